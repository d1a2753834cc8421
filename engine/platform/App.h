#pragma once
// Application services: the version, the platform the game runs on, and opening web
// addresses in the user's browser.
//
// OpenUrl accepts only http:// and https:// addresses with a host and without spaces or
// control characters; anything else is refused and logged. The address is handed to
// xdg-open as one argument, never through a shell (in the browser, to window.open as a
// string). In headless mode (tests, autoplay)
// nothing is launched: the address is recorded in openedUrls() instead.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { Linux, Windows, MacOS, Android, IOS };

class App {
 public:
  static std::string version();
  static void SetVersion(std::string version);

  static Platform platform();
  static std::string_view platformId();  // "linux", "windows", "macos", "android", "ios"
  static bool IsMobile() { return platform() == Platform::Android || platform() == Platform::IOS; }

  static bool headless();
  static void SetHeadless(bool headless);

  // True when the address was launched (or recorded, headless).
  static bool OpenUrl(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  static std::vector<std::string> openedUrls();
  static void ClearOpenedUrls();
};

}  // namespace engine
