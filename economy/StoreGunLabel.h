#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// A label of the store panel that names the gun on the stand: the name, by gun id, of the one
// whose model shows, marked " - OWNED" once the player has it.
class StoreGunLabel : public engine::Component {
public:
    // The guns' names, by gun id.
    std::vector<std::string> names;

    void reflect(engine::Reflector& r) override;
    void onUpdate() override;
};
