#include "app/CleanStop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace app {

bool saveAtCleanStop(engine::Preferences& preferences) {
    // Read but not written, or in memory: the player was told at the start. A save that could not
    // even be started on a full disk is not all on disk, though.
    if (!preferences.isPersistent()) {
        if (preferences.saveProblem().empty()) return true;
        engine::log::error("Progress not saved: " + preferences.saveProblem() +
                           "; nothing of this run is saved");
        return false;
    }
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
