/*
 * Runs a table of renderer names through IsSoftwareRasteriser and names the failing entry in the
 * message.
 */
#include <gtest/gtest.h>

#include "engine/render/EdgeFilterTarget.h"

using engine::render_detail::IsSoftwareRasteriser;

TEST(EdgeFilter, OnlyRasterisersThatRunOnTheCpuTradeMultisamplingForTheFilter) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The SwiftShader entry starts with ANGLE and has the deciding word further inside, so comparing
  // only the start of the name would not be enough.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"softpipe", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}
