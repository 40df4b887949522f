#pragma once
#include <functional>

#include "platform/options.h"
#include "runtime/runtime.h"

namespace platform {

// Sets up the game on a new runtime; the options are those of the command line.
using Boot = std::function<void(rt::Runtime&, const AppOptions&)>;

// Runs the game from the command line: parses the options, builds the desktop services and
// the runtime, lets `boot` set up the game, then plays a script headless, opens the window,
// or both (a script shown in the window). Returns the process exit code.
int runApp(int argc, char** argv, const Boot& boot);
// The same for a boot that needs only the runtime.
int runApp(int argc, char** argv, const std::function<void(rt::Runtime&)>& boot);

// The desktop services for a run. Headless runs make no sound and never start a browser.
rt::Services desktopServices(const AppOptions& options);

}  // namespace platform
