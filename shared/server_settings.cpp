/*
 * Keeps one settings object, built on the first call, and joins addresses as plain text, adding no
 * slash itself.
 */
#include "shared/server_settings.h"

namespace game {

ServerSettings& serverSettings() {
    static ServerSettings settings;
    return settings;
}

std::string serverAddress(const std::string& server, const std::string& path) {
    if (server.empty()) return {};
    std::string s = server;
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s + path;
}

}  // namespace game
