// Plays the start script: in-process through the script driver, and through the game binary.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace {

const std::string kScript = gamerun::scriptPath("host_start.txt");

// Turns "12 load Main" into "load Main", so the checks do not depend on the frame in which
// something happened. Lines that do not begin with a digit, such as the driver's display dumps,
// are skipped.
std::vector<std::string> kinds(const std::string& text) {
    // "<frame> <kind> <args>" without the frame.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        auto sp = l.find(' ');
        // The cast matters: isdigit is undefined for negative values, which a plain char can hold
        // for non-ASCII text.
        if (sp == std::string::npos || l.empty() || !isdigit(static_cast<unsigned char>(l[0]))) continue;
        out.push_back(l.substr(sp + 1));
    }
    return out;
}

// Gives the first match, or -1 if there is none. As -1 is smaller than every index, a missing line
// can satisfy a "less than" check, so the left side needs its own check against 0.
long indexOf(const std::vector<std::string>& ls, const std::string& line) {
    for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i] == line) return static_cast<long>(i);
    return -1;
}

// What the start script must show, whether or not the restaurant module is in the build.
void checkStartTrace(const std::vector<std::string>& t) {
    long loadMain = indexOf(t, "load Main"), loadedMain = indexOf(t, "loaded Main"), loadEat = indexOf(t, "load eat");
    long agree = indexOf(t, "agree Main"), stored = indexOf(t, "storeWrite rice_stall_first_time222 readed 1");
    long click = indexOf(t, "sound Main ClickSound 1 1"), start = indexOf(t, "startGame Main");
    ASSERT_GE(loadMain, 0);
    EXPECT_LT(loadMain, loadedMain);
    EXPECT_LT(loadedMain, loadEat);
    EXPECT_GE(agree, 0);
    EXPECT_LT(agree, stored);
    EXPECT_GE(indexOf(t, "storeWrite maki_pals.firstopened firstopen 1"), 0);
    ASSERT_GE(start, 0);
    // The click sound must come directly before the start, with no other traced line between them.
    EXPECT_EQ(click + 1, start);
    // A build without the restaurant module never reports it as loaded, and the hand-over to it
    // can then not be expected.
    if (indexOf(t, "loaded eat") >= 0) {
        long from = indexOf(t, "setIsFromStart true");
        EXPECT_GT(from, start);
        EXPECT_EQ(indexOf(t, "setInfo 0 1 [] [] 1 true android"), from + 1);
    }
}

TEST(HostScript, StartScriptInProcess) {
    rt::Runtime rt({540, 960});
    game::bootGame(rt);
    std::ostringstream out;
    rt::ScriptDriver driver(rt, out);
    int code = driver.runFile(kScript);
    // On failure the whole driver output is printed, since the exit code alone does not tell which
    // script step went wrong.
    ASSERT_EQ(code, 0) << out.str();
    checkStartTrace(kinds(out.str()));
    EXPECT_NE(out.str().find("class=CoverButton frame=1/1 visible=1 x=330 y=530 alpha=1"), std::string::npos)
        << out.str();
}

TEST(HostScript, StartScriptThroughTheGameBinary) {
    const auto r = gamerun::playScript("host_start.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    checkStartTrace(kinds(r.output));
}

// The server options of the command line reach the cover and the host.
TEST(HostScript, TheGameBinaryUsesTheServersOfItsCommandLine) {
    const auto r = gamerun::playScript("host_start.txt",
                                       "--manufacturer Android --privacy-server http://127.0.0.1:1/ "
                                       "--ads-server https://ads.example/");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    checkStartTrace(kinds(r.output));
    // Only the request has to appear in the trace; the test does not depend on an answer from that
    // address.
    EXPECT_GE(indexOf(kinds(r.output), "webRequest http://127.0.0.1:1/app/privacy.txt"), 0) << r.output;
    EXPECT_NE(r.output.find("(server \"https://ads.example/ads?\")"), std::string::npos) << r.output;
}

}  // namespace
