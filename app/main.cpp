/*
 * Passes the boot function to the platform; the result of runApp becomes the exit code.
 */
#include "app/game.h"
#include "platform/frontend.h"

int main(int argc, char** argv) { return platform::runApp(argc, argv, game::bootWithOptions); }
