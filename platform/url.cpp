/*
 * Judges an address by its text alone: the scheme in any letter case, then forbidden bytes
 * anywhere, then the host.
 */
#include "platform/url.h"

#include <cctype>

namespace platform {

bool isHttpUrl(const std::string& url) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme;
    for (size_t i = 0; i < schemeEnd; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    size_t hostStart = schemeEnd + 3;
    // The authority ends at the first slash, question mark or hash, so an '@' later in the path is
    // not taken for credentials.
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Credentials before an '@' are allowed by the syntax; the host after them must be present.
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    // A leading colon means a port without a host.
    return !host.empty() && host[0] != ':';
}

}  // namespace platform
