#pragma once

#include "engine/core/Component.h"

// Keeps its object for the first mission only: on any later mission (the saved level counter
// above 0) it switches the object off as it first comes on. For notes that explain the screen
// to a new player and would only crowd it later.
class FirstMissionOnly : public engine::Component {
public:
    void onStart() override;
};
