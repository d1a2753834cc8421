#pragma once
// The three web pages of the privacy settings, as the scene configures them. The
// defaults sit under one domain of ours; a scene may point them elsewhere.
#include <string>

struct SettingsWebPages {
  std::string systemPrivileges = "https://legal.velmora.example/supermarket/system-privileges.html";
  std::string personalList = "https://legal.velmora.example/supermarket/personal-information-list.html";
  std::string sdkList = "https://legal.velmora.example/supermarket/third-party-sdk-list.html";
};
