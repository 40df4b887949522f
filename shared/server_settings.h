#pragma once
#include <string>
#include <vector>

namespace game {

// The game's server settings: base addresses (empty: none), the store links of the
// restaurant's recommend icon and the address the cover's contact card gives (empty: none). One set per process: the
// front end fills it from the command line and the build settings before the game boots, and the cover, the host and
// the restaurant read it when they need an address.
struct ServerSettings {
    std::string privacyServer, gameListServer, adsServer;
    std::vector<std::string> storeLinks;
    std::string contactAddress;
};

ServerSettings& serverSettings();

// A server setting joined with a path, without the setting's trailing slashes; empty when no
// server is configured.
std::string serverAddress(const std::string& server, const std::string& path);

}  // namespace game
