#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Everything the command line can set.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string script;  // empty: none
    int screenWidth = 540, screenHeight = 960;
    std::optional<std::string> language;      // unset: from the user's locale
    std::optional<std::string> manufacturer;  // unset: from the operating system
    std::string dataDir;                      // empty: the user's data folder
    std::optional<uint64_t> seed;             // unset: 1 with --headless, else a fresh one
    std::string privacyServer, gameListServer, adsServer;
    std::vector<std::string> storeLinks;
    std::string contactAddress;  // a build setting only; empty: none
    // With a script: time each frame's step and render and print a summary at the end.
    bool profile = false;
    // Draw every frame whole instead of only what changed since the frame before.
    bool fullRedraw = false;
    // For tests of the window: render this many frames, save the window's pixels, quit.
    std::string screenshot;
    int frames = 60;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // one line; empty when the command line is good
    bool ok() const { return error.empty(); }
};

// The build's server settings and store links, before the command line overrides them.
AppOptions defaultOptions();
ParseResult parseOptions(const std::vector<std::string>& args);  // args without the program name
ParseResult parseOptions(int argc, char** argv);
std::string usage(const std::string& program);

// Splits "a;b;;c" into its non-empty parts.
std::vector<std::string> splitList(const std::string& s, char sep = ';');

}  // namespace platform
