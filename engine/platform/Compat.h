#pragma once
// The few library features that one of our toolchains lacks, in one place.
//
// The browser build's standard library (libc++ 13, wasm32) has coroutines only under
// std::experimental, no floating-point std::from_chars and no std::bit_cast. Code of ours
// that needs them takes them from here; everything else sticks to what both have (no
// ranges views, no lambda capture of a structured binding, nothing that assumes 8-byte
// pointers).
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
// Without tail calls (wasm has none here) a routine that awaits another resumes it nested
// instead of by symmetric transfer.
#define ENGINE_NESTED_RESUME 1
#endif

namespace engine {

// std::from_chars for a double in the general format, done with strtod: the same
// acceptance (no leading space, '+' or hex) and the same error codes.
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__EMSCRIPTEN__) || (defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars))
  return FromCharsByStrtod(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace engine
