#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

// A volatile sig_atomic_t can be written from a signal handler without tearing.
volatile std::sig_atomic_t received = 0;

void noteSignal(int signal) { received = signal; }

void installHandler() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&stops, signal);
    }
    // A launcher that blocked them (a supervisor waiting on signals) would leave the game
    // stoppable only by a kill; one that came before this point is taken now.
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

// The first code of the program to run, once the loader has mapped the libraries and before any
// of them (or any static object) is set up: a stop signal from then on is a clean stop.
[[gnu::used, gnu::section(".preinit_array")]] void (*const installFirst)() = installHandler;

}  // namespace

void installStopSignals() { installHandler(); }

int stopSignal() { return received; }

}  // namespace app
