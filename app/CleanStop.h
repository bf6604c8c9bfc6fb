#pragma once

namespace engine {
class Preferences;
}

namespace app {

// The run's last save, at its clean stop (the window closed, the autopilot done, a stop signal):
// writes what is still pending. True when the run's progress is all on disk (or the run saves
// nothing at all); otherwise the loss is logged with its reason.
bool saveAtCleanStop(engine::Preferences& preferences);

}  // namespace app
