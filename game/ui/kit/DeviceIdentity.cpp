/*
 * Makes four independent random ids on the first call to Process() and hands out the same object
 * afterwards.
 */
#include "game/ui/kit/DeviceIdentity.h"

#include <fmt/format.h>

namespace kit {

const DeviceIdentity& DeviceIdentity::Process() {
  static const DeviceIdentity identity = [] {
    std::random_device seed;
    // One draw of the seed gives 32 bits, so two are joined into a 64-bit seed.
    std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
    DeviceIdentity id;
    id.deviceId = MakeUuid(random);
    id.installId = MakeUuid(random);
    id.ssId = MakeUuid(random);
    id.userUniqueId = MakeUuid(random);
    return id;
  }();
  return identity;
}

std::string DeviceIdentity::MakeUuid(std::mt19937_64& random) {
  std::uint64_t hi = random();
  std::uint64_t lo = random();
  hi = (hi & ~std::uint64_t{0xF000}) | 0x4000;                        // version 4
  // Only the top two bits are forced: a leading hex digit F (1111) becomes B (1011).
  lo = (lo & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);  // variant 10xx
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                     lo & 0xFFFFFFFFFFFFull);
}

}  // namespace kit
