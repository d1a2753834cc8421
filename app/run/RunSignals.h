#pragma once
// Signals that end a run: SIGINT, SIGTERM, SIGHUP, SIGQUIT and a broken pipe. The handler
// only sets a flag; the frame loop reads it once a frame and ends the run the normal way
// (summary written, exit code 128 + the signal). Installed before the display opens, so
// the graphics library keeps its hands off them.
//
// A file-size limit (SIGXFSZ) is ignored instead: the write then fails and says so.
class RunSignals {
 public:
  static void Install();
  // The signal that arrived first, or 0.
  static int Pending();
  // "SIGTERM", as the summary's `exit` names it.
  static const char* Name(int signal);
  static void ClearForTests();
};
