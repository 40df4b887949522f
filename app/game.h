#pragma once

namespace rt {
class Runtime;
}
namespace platform {
struct AppOptions;
}

namespace game {

// Registers the scene modules by name ("Main", "eat", "01" ... "11") and their sounds.
void registerModules(rt::Runtime& rt);
// Registers the modules and puts the host on the stage; the host loads the cover.
void bootGame(rt::Runtime& rt);
// Takes the server settings from the command-line options, then boots the game.
void bootWithOptions(rt::Runtime& rt, const platform::AppOptions& options);

}  // namespace game
