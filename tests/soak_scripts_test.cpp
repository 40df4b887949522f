// The soak's generated scripts: the same seed gives the same script, and a script plays to
// its end (exit 0), whatever is on screen when its commands come.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/game_run.h"
#include "tests/test_files.h"

namespace {

using testfiles::readFile;

// Runs the generator into a file; its exit code.
int generate(const std::string& args, const std::filesystem::path& out) {
    // The args go in unquoted so the shell splits them into seed and count, while the quotes keep
    // a path with spaces whole.
    const std::string cmd =
        std::string("\"") + SUSHI_SOAK_GEN + "\" " + args + " > \"" + out.string() + "\" 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // A generator ended by a signal has no exit code; -1 keeps that apart from success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the rest of the "# name: " line, or an empty string when there is none. The 4 counts "#
// " and ": ", so for "events" the value starts 10 characters in.
std::string header(const std::string& script, const std::string& name) {
    auto at = script.find("# " + name + ": ");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return script.substr(at, script.find('\n', at) - at);
}

TEST(SoakScripts, SeededScriptsAreRepeatableAndPlayToTheirEnd) {
    gamerun::TempDataDir dir("soak_scripts");
    for (int seed : {1, 2, 3, 4}) {
        const auto script = dir.path / ("soak" + std::to_string(seed) + ".txt");
        const auto again = dir.path / ("again" + std::to_string(seed) + ".txt");
        ASSERT_EQ(generate(std::to_string(seed) + " 1500", script), 0);
        ASSERT_EQ(generate(std::to_string(seed) + " 1500", again), 0);
        const std::string text = readFile(script);
        EXPECT_EQ(readFile(again), text);
        // The generator tests its count only between steps, so it may overshoot: a swipe begun at
        // 1499 ends at 1510.
        EXPECT_GE(std::stol(header(text, "events")), 1500) << text.substr(0, 200);
        const auto data = dir.path / ("data" + std::to_string(seed));
        std::filesystem::create_directories(data);
        auto play = gamerun::runGame("--headless --script \"" + script.string() + "\" --data-dir \"" + data.string() +
                                     "\" " + header(text, "args"));
        // Only the last 2000 characters are shown; the size test keeps the unsigned subtraction
        // from wrapping on shorter output.
        EXPECT_EQ(play.exitCode, 0) << "seed " << seed << ": "
                                    << play.output.substr(play.output.size() > 2000 ? play.output.size() - 2000 : 0);
        EXPECT_EQ(play.output.find("script line"), std::string::npos) << "seed " << seed;
    }
    // Zero is below the minimum of one event, and "x" leaves unparsed text after the seed; both
    // exit with 2.
    EXPECT_NE(generate("1 0", dir.path / "none.txt"), 0);
    EXPECT_NE(generate("x 10", dir.path / "none.txt"), 0);
}

}  // namespace
