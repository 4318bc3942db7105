#include "platform/os/quit_signals.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <csignal>
#include <cstdio>

namespace os {
namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler only; a lock-free atomic is what a handler may touch.
volatile std::sig_atomic_t g_QuitSignal = 0;

void OnQuitSignal(int number) {
    if (g_QuitSignal != 0) {
        // The second request: the default action, which ends the process, as soon as this
        // handler returns (the signal is blocked while it runs).
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    g_QuitSignal = number;
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    // Restarted system calls: a read or a wait the signal interrupts just goes on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int number : kQuitSignals) sigaddset(&action.sa_mask, number);
    for (int number : kQuitSignals) sigaction(number, &action, nullptr);
    signal(SIGXFSZ, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

int QuitSignalNumber() { return g_QuitSignal; }

void EndByQuitSignal() {
    const int number = g_QuitSignal;
    if (number == 0) return;
    std::fflush(nullptr);
    signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
}

}  // namespace os
