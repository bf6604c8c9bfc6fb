#pragma once

namespace app {

// SIGTERM (a logout, a closed terminal, a service manager) and SIGINT (Ctrl+C) ask the game to
// stop: the handler only notes the signal; the hosts' frame loops see it, end the run, and the
// game saves on its way out as when the window closes. The game installs it before anything else
// of the program runs; calling this again (first thing in main) is harmless.
void installStopSignals();

// The signal that asked the game to stop, or 0.
int stopSignal();

}  // namespace app
