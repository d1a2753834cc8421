// Mesa keeps allocations alive on purpose until the process ends, which LeakSanitizer
// reports as leaks. Leak checks run from an exit handler, so a sanitizer build leaves by
// _Exit once the tests are done (the same as detect_leaks=0, whatever the environment says).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  std::fflush(nullptr);
  std::_Exit(result);
#endif
  return result;
}
