#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/run/AppOptions.h"
#include "app/run/AssetCheck.h"
#include "app/run/GameApp.h"
#ifdef __EMSCRIPTEN__
#include "app/run/WebHost.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = AppOptions::Parse(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "supermarket: %s\n\n%s", parsed.error.c_str(), AppOptions::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(AppOptions::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.checkAssets) return RunAssetCheck(stdout, parsed.options.cataloguePath);
  // What escapes the run is a resource the machine could not give (memory above all): one
  // clear line and a failed exit instead of an abort.
  try {
#ifdef __EMSCRIPTEN__
    return RunInBrowser(std::move(parsed.options));
#else
    return GameApp(std::move(parsed.options)).Run();
#endif
  } catch (const std::bad_alloc&) {
    std::fputs("supermarket: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "supermarket: %s\n", e.what());
  }
  return 1;
}
