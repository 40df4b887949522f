#pragma once
#include <string>
#include <vector>

namespace game {

// The game's server settings: base addresses (empty: none) and the store links of the
// restaurant's recommend icon. One set per process: the front end fills it from the command
// line and the build settings before the game boots, and the cover, the host and the
// restaurant read it when they need an address.
struct ServerSettings {
    std::string privacyServer, gameListServer, adsServer;
    std::vector<std::string> storeLinks;
};

ServerSettings& serverSettings();

// A server setting joined with a path, without the setting's trailing slashes; empty when no
// server is configured.
std::string serverAddress(const std::string& server, const std::string& path);

}  // namespace game
