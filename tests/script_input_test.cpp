// Script files and lines that the driver cannot play are errors: one line naming the file
// or the script line, exit code 2, and nothing played in their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/driver.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace {

// The three paths fail at different stages. The folder and the missing file are refused by name,
// while /dev/zero opens and supplies endless bytes with no newline, so only the line length limit
// ends the read.
TEST(ScriptInput, UnreadableFilesFailNamingTheFile) {
    gamerun::TempDataDir dir("script_input");
    const std::pair<std::string, std::string> cases[] = {
        {dir.path.string(), "is a folder"},
        {(dir.path / "missing.txt").string(), "No such file"},
        {"/dev/zero", "script line 1: longer than 4096 characters"},
    };
    for (auto& [path, error] : cases) {
        rt::Runtime rt;
        std::ostringstream out;
        rt::ScriptDriver d(rt, out);
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.runFile(path), 2) << path;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(error), std::string::npos) << path << " gave " << err;
        // A file that opened is reported by script line instead of by path, hence the switch on
        // the "/dev/" prefix.
        EXPECT_NE(err.find(path.substr(0, 5) == "/dev/" ? "script line" : path), std::string::npos) << err;
        EXPECT_EQ(rt.clock().frame(), 0u) << path;
    }
    // The program's exit code is the driver's.
    auto r = gamerun::runGame("--headless --script \"" + dir.path.string() + "\" --data-dir \"" + dir.path.string() + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(dir.path.string() + ": is a folder"), std::string::npos) << r.output;
}

TEST(ScriptInput, CountsAndTimesOutOfRangeFailTheirLine) {
    const char* bad[] = {
        "frames 1e10",          "frames 2147483648",   "frames -1",       "frames 1.5",  "frames 10000001",
        "moves stage 3e9",      "moves stage 0.5",     "seconds 1e300",   "seconds -0.1", "seconds 333334",
        "until stage x=1 1e300", "alert 1e300",        "alert -1",        "frames NaN",  "frames inf",
    };
    for (const char* line : bad) {
        rt::Runtime rt;
        std::ostringstream out;
        rt::ScriptDriver d(rt, out);
        // The bad line sits between two good ones, so the clock tells the outcomes apart: 1 means
        // the run stopped there, while skipping the line would give at least 6.
        std::istringstream script(std::string("frames 1\n") + line + "\nframes 5\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.run(script), 2) << line;
        std::string err = testing::internal::GetCapturedStderr();
        // rfind with position 0 matches only at the start, so the message must begin with this
        // text.
        EXPECT_EQ(err.rfind("script line 2: bad ", 0), 0u) << line << " gave " << err;
        EXPECT_EQ(rt.clock().frame(), 1u) << line;
    }
}

TEST(ScriptInput, LinesHaveALengthLimitAndCountsTheirRange) {
    rt::Runtime rt;
    std::ostringstream out;
    rt::ScriptDriver d(rt, out);
    // 4096 characters is still a line; the limits themselves are still counts.
    std::istringstream good("frames 2" + std::string(4088, ' ') + "\nseconds 0.1\nmoves stage 2\nuntil stage x=0 0\nframes 0");
    EXPECT_EQ(d.run(good), 0) << out.str();
    // "frames 2" gives two of the seven frames and the lines after it the other five, so the
    // padded line was played and did not end the script.
    EXPECT_EQ(rt.clock().frame(), 7u);
    // Two characters plus 4095 make 4097, one over the limit, which holds for a "#" line too.
    std::istringstream longLine("frames 1\n# " + std::string(4095, 'x') + "\nframes 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(longLine), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "script line 2: longer than 4096 characters\n");
    // The clock carries on from 7 because the driver and runtime are reused: the first line adds
    // one, and the line after the long one would have made it 9.
    EXPECT_EQ(rt.clock().frame(), 8u);
}

}  // namespace
