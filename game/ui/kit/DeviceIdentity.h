#pragma once
// The identifiers the local kit reports: made up once per process, then kept. They are
// not secrets, only stand-ins for what a phone's kit would report.
#include <random>
#include <string>

namespace kit {

struct DeviceIdentity {
  std::string deviceId;
  std::string installId;
  std::string ssId;
  std::string userUniqueId;

  static const DeviceIdentity& Process();
  // A random version-4 UUID in its usual 8-4-4-4-12 hex form.
  static std::string MakeUuid(std::mt19937_64& random);
};

}  // namespace kit
