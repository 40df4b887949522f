#pragma once
#include <string>

#include "platform/options.h"
#include "runtime/services.h"

namespace platform {

// The device's language code from a POSIX locale name: "zh_CN.UTF-8" gives "zh-CN",
// "zh_TW" "zh-TW", "en_US" "en"; "C", "POSIX" and empty give "en".
std::string languageFromLocale(const std::string& locale);
// The language of the user's locale (LC_ALL, then LC_MESSAGES, then LANG).
std::string systemLanguage();
// The maker of the machine as the firmware reports it, or "Desktop".
std::string systemManufacturer(const std::string& vendorFile = "/sys/devices/virtual/dmi/id/sys_vendor");

rt::DeviceInfo deviceInfo(const AppOptions& options);

}  // namespace platform
