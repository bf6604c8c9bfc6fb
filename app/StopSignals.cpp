/*
 * Keeps the last stop signal in one variable that the handler writes and the frame loops poll.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

// A volatile sig_atomic_t can be written from a signal handler without tearing.
volatile std::sig_atomic_t received = 0;

void noteSignal(int signal) { received = signal; }

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return received; }

}  // namespace app
