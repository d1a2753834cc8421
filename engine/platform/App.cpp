/*
 * Keeps the application's version, headless flag and recorded addresses in one state behind a
 * mutex, and opens web addresses. OpenUrl validates the address first, then either records it or
 * launches it, through the browser's window or a spawned process. The mutex is not recursive, so
 * code holding it must not call the other accessors here.
 */
#include "engine/platform/App.h"

#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {

namespace {

struct AppState {
  std::mutex mutex;
  std::string version = "1.0.0";
  bool headless = false;
  std::vector<std::string> opened;
};

AppState& State() {
  // Built on first use, which C++ makes thread-safe, so even another file's static initialiser may
  // call in.
  static AppState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string App::version() {
  std::lock_guard lock(State().mutex);
  return State().version;
}

void App::SetVersion(std::string version) {
  std::lock_guard lock(State().mutex);
  State().version = std::move(version);
}

Platform App::platform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__)
  return Platform::MacOS;
#elif defined(_WIN32)
  return Platform::Windows;
#else
  // Whatever matched no branch above ends here, the browser build included.
  return Platform::Linux;
#endif
}

std::string_view App::platformId() {
  switch (platform()) {
    case Platform::Linux: return "linux";
    case Platform::Windows: return "windows";
    case Platform::MacOS: return "macos";
    case Platform::Android: return "android";
    case Platform::IOS: return "ios";
  }
  return "unknown";
}

bool App::headless() {
  std::lock_guard lock(State().mutex);
  return State().headless;
}

void App::SetHeadless(bool headless) {
  std::lock_guard lock(State().mutex);
  State().headless = headless;
}

bool App::IsOpenableUrl(std::string_view url) {
  std::size_t schemeLength;
  if (StartsWithNoCase(url, "https://")) schemeLength = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
  else return false;
  if (url.size() == schemeLength || url[schemeLength] == '/') return false;  // no host
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters,
    // refusing UTF-8 text.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool App::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning(fmt::format("OpenUrl refused \"{}\": only http and https addresses are opened", Log::Printable(url)));
    return false;
  }
  // A string_view need not end in a null, which the calls below rely on.
  const std::string address(url);
  {
    // Held over both the flag and the list, then released before anything is launched.
    std::lock_guard lock(State().mutex);
    if (State().headless) {
      State().opened.push_back(address);
      Log::Info(fmt::format("OpenUrl (headless, recorded): {}", address));
      return true;
    }
  }
#ifdef __EMSCRIPTEN__
  // A new tab, cut off from this page; the address was checked above and goes over as data.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
  Log::Info(fmt::format("OpenUrl: {}", address));
  return true;
#else
  char program[] = "xdg-open";
  std::vector<char> argument(address.begin(), address.end());
  argument.push_back('\0');
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself, hence strerror(rc) below. Zero means the launcher started,
  // not that a page opened.
  const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning(fmt::format("OpenUrl could not start xdg-open for {}: {}", address, std::strerror(rc)));
    return false;
  }
  // Reap the launcher when it exits so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    // Only an interrupted wait is retried; other errors end the loop. The thread outlives this
    // call, so it holds its own copy of pid.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  Log::Info(fmt::format("OpenUrl: {}", address));
  return true;
#endif
}

std::vector<std::string> App::openedUrls() {
  std::lock_guard lock(State().mutex);
  // Returns a copy, which the caller can read without the lock.
  return State().opened;
}

void App::ClearOpenedUrls() {
  std::lock_guard lock(State().mutex);
  State().opened.clear();
}

}  // namespace engine
