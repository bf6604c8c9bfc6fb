#pragma once

#include "app/Registration.h"
#include "engine/core/Log.h"

namespace fuzz {

// Every component of the game registered once, and the log kept off the console.
inline void prepareGame() {
    static const bool ready = [] {
        engine::log::setConsole(false);
        app::registerAllComponents();
        return true;
    }();
    (void)ready;
}

}  // namespace fuzz
