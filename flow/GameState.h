#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Reflect.h"

// The state of one load of the gameplay scene.
enum class GameState : int32_t {
    Home = 0,      // home screen shown, level prepared but not started
    Gameplay = 1,  // the level is being played
    Complete = 2,  // every target destroyed; the level is won
    Fail = 3,      // the player's health reached zero; the level is lost
};

// The names scene data uses for game states.
std::span<const engine::EnumName> enumNames(GameState);
