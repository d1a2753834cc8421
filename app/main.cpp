/*
 * Parses the command line and passes the options to the browser host or the native app, whose
 * result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#ifdef __EMSCRIPTEN__
#include "app/WebHost.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = AppOptions::Parse(args);
  // Errors come before help, so 2 is returned when both are set.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "supermarket: %s\n\n%s", parsed.error.c_str(), AppOptions::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(AppOptions::Usage().c_str(), stdout);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  return RunInBrowser(std::move(parsed.options));
#else
  return GameApp(std::move(parsed.options)).Run();
#endif
}
