#pragma once
#include <string>

namespace platform {

// True for an absolute http or https address with a host and no spaces or control characters.
bool isHttpUrl(const std::string& url);

}  // namespace platform
