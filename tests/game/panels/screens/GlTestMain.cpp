// Mesa keeps allocations alive until the process ends; a sanitizer build leaves by _Exit
// once the tests are done so that LeakSanitizer does not report them.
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
