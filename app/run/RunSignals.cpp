/*
 * Records the first ending signal in one flag: Install points five signals at a handler that
 * writes it, and Pending hands it to whoever polls.
 */
#include "app/run/RunSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t pending = 0;

extern "C" void NoteSignal(int signal) {
  if (!pending) pending = signal;
}

constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

}  // namespace

void RunSignals::Install() {
  // The braces zero sa_flags: without SA_RESTART, an interrupted blocking call can fail with EINTR
  // instead of resuming.
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kEnding) sigaction(s, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int RunSignals::Pending() { return pending; }

const char* RunSignals::Name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    case SIGPIPE: return "SIGPIPE";
    default: return "signal";
  }
}

void RunSignals::ClearForTests() { pending = 0; }
