#include "app/CleanStop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace app {

bool saveAtCleanStop(engine::Preferences& preferences) {
    // In memory, or read but not written: the player was told at the start.
    if (!preferences.isPersistent()) return true;
    if (preferences.save()) {
        if (preferences.failedSaves() > 0)
            engine::log::info("Progress saved at the end; " + std::to_string(preferences.failedSaves()) +
                              " saves failed on the way");
        return true;
    }
    engine::log::error("Progress not saved: " + preferences.saveProblem() + "; what was played since the " +
                       "last save that worked is lost");
    return false;
}

}  // namespace app
