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

// Each case gets its own runtime and driver, so a clock still at frame 0 proves that nothing
// played. /dev/zero opens like a file but yields zero bytes without end and never a newline, so it
// is the line length limit that stops the read.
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
        // GoogleTest allows one stderr capture at a time, so each capture is fetched before the
        // next begins. The check in between is an EXPECT, which does not leave the test and so
        // cannot skip the fetch.
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.runFile(path), 2) << path;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(error), std::string::npos) << path << " gave " << err;
        // The /dev/zero case fails inside its first line, so its message carries a line number;
        // the other two must carry the path.
        EXPECT_NE(err.find(path.substr(0, 5) == "/dev/" ? "script line" : path), std::string::npos) << err;
        EXPECT_EQ(rt.clock().frame(), 0u) << path;
    }
    // The program's exit code is the driver's.
    auto r =
        gamerun::runGame("--headless --script \"" + dir.path.string() + "\" --data-dir \"" + dir.path.string() + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(dir.path.string() + ": is a folder"), std::string::npos) << r.output;
}

// The values sit on both sides of the range: 2147483648 is one past the largest 32-bit int, and
// 333334 seconds at 30 frames each make 10000020 frames, more than the 10000001 refused as a plain
// count.
TEST(ScriptInput, CountsAndTimesOutOfRangeFailTheirLine) {
    const char* bad[] = {
        "frames 1e10",           "frames 2147483648", "frames -1",     "frames 1.5",   "frames 10000001",
        "moves stage 3e9",       "moves stage 0.5",   "seconds 1e300", "seconds -0.1", "seconds 333334",
        "until stage x=1 1e300", "alert 1e300",       "alert -1",      "frames NaN",   "frames inf",
    };
    for (const char* line : bad) {
        rt::Runtime rt;
        std::ostringstream out;
        rt::ScriptDriver d(rt, out);
        std::istringstream script(std::string("frames 1\n") + line + "\nframes 5\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.run(script), 2) << line;
        std::string err = testing::internal::GetCapturedStderr();
        // rfind with position 0 can match at the very start alone, so this is a "starts with"
        // test; the rest of the message is left open.
        EXPECT_EQ(err.rfind("script line 2: bad ", 0), 0u) << line << " gave " << err;
        EXPECT_EQ(rt.clock().frame(), 1u) << line;
    }
}

TEST(ScriptInput, LinesHaveALengthLimitAndCountsTheirRange) {
    rt::Runtime rt;
    std::ostringstream out;
    rt::ScriptDriver d(rt, out);
    // 4096 characters is still a line; the limits themselves are still counts.
    std::istringstream good("frames 2" + std::string(4088, ' ') +
                            "\nseconds 0.1\nmoves stage 2\nuntil stage x=0 0\nframes 0");
    EXPECT_EQ(d.run(good), 0) << out.str();
    // 2 frames, 3 for the 0.1 seconds and 2 for the moves; the until already holds and takes none.
    EXPECT_EQ(rt.clock().frame(), 7u);
    // "# " and 4095 more characters make 4097, one too many even for a comment. The driver is used
    // again on the same clock, so the first line takes it from 7 to 8 and the third is not played.
    std::istringstream longLine("frames 1\n# " + std::string(4095, 'x') + "\nframes 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(longLine), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "script line 2: longer than 4096 characters\n");
    EXPECT_EQ(rt.clock().frame(), 8u);
}

// Numbers are decimal: no hexadecimal, exponents or '+'. A command given words it does not take
// fails rather than ignoring them.
TEST(ScriptInput, NumbersAreDecimalAndExtraWordsFailTheirLine) {
    // Each text is the start of the expected message. The "try" case shows that a surplus word
    // fails the script even there, and that the message names the inner command.
    const std::pair<const char*, const char*> bad[] = {
        {"frames 0x10", "bad count \"0x10\""},
        {"frames 1e1", "bad count \"1e1\""},
        {"frames +3", "bad count \"+3\""},
        {"seconds 0x1p1", "bad time \"0x1p1\""},
        {"tap @0x10,0x10", "bad point \"@0x10,0x10\""},
        {"move @1e1,2", "bad point \"@1e1,2\""},
        {"alert 0x1", "bad button \"0x1\""},
        {"frames 1 2", "\"frames\" takes at most 1 argument(s), not \"2\""},
        {"key back now", "\"key\" takes at most 1 argument(s), not \"now\""},
        {"activate now", "\"activate\" takes at most 0 argument(s), not \"now\""},
        {"until stage x=0 1 2", "\"until\" takes at most 3 argument(s), not \"2\""},
        {"swipe @1,1 @2,2 @3,3", "\"swipe\" takes at most 2 argument(s), not \"@3,3\""},
        {"swipe stage d", "bad direction \"d\" (want h or v)"},
        {"try tap stage/none more", "\"tap\" takes at most 1 argument(s), not \"more\""},
        {"dump stage stage", "\"dump\" takes at most 1 argument(s), not \"stage\""},
    };
    for (auto& [line, error] : bad) {
        rt::Runtime rt;
        std::ostringstream out;
        rt::ScriptDriver d(rt, out);
        std::istringstream script(std::string("frames 1\n") + line + "\nframes 5\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.run(script), 2) << line;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(std::string("script line 2: ") + error, 0), 0u) << line << " gave " << err;
        EXPECT_EQ(rt.clock().frame(), 1u) << line;
    }
    rt::Runtime rt;
    std::ostringstream out;
    rt::ScriptDriver d(rt, out);
    // Still decimal: a whole count written 2.0, a point with no digit before or after it, a minus
    // sign on a coordinate, and a comment after a command.
    std::istringstream good("frames 2.0\nseconds .1\nmove @-3.5,10.\nuntil stage x=0 0 # a comment\nswipe stage v\n");
    EXPECT_EQ(d.run(good), 0) << out.str();
    EXPECT_EQ(rt.clock().frame(), 2u + 3 + 1 + 10);  // .1 s is 3 frames; a swipe takes 10
}

// A byte-order mark before the first line (as some editors save) is skipped; elsewhere it is
// part of the line.
TEST(ScriptInput, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    rt::Runtime rt;
    std::ostringstream out;
    rt::ScriptDriver d(rt, out);
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and would swallow the "f" of "frames".
    std::istringstream marked(
        "\xEF\xBB\xBF"
        "frames 3\n");
    EXPECT_EQ(d.run(marked), 0) << out.str();
    EXPECT_EQ(rt.clock().frame(), 3u);
    std::istringstream later(
        "frames 1\n\xEF\xBB\xBF"
        "frames 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(later), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("script line 2: unknown command", 0), 0u);
}

// A trace that cannot be written (the standard output closed, or full) fails the run, saying so.
TEST(ScriptInput, ATraceThatCannotBeWrittenFailsTheRun) {
    gamerun::TempDataDir dir("script_trace_lost");
    const auto script = dir.path / "play.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(script) << "frames 5\ndump stage\nframes 5\n";
    for (const char* out : {">/dev/full", ">&-"}) {
        // The order of redirections matters: 2>&1 first points stderr at the pipe, then stdout
        // alone is sent away. The other way round, the error message would be lost with the trace.
        const std::string cmd = std::string("\"") + SUSHI_BINARY + "\" --headless --script \"" + script.string() +
                                "\" --data-dir \"" + (dir.path / "data").string() + "\" 2>&1 " + out;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string err;
        char buf[4096];
        // Reads until the game closes its end of the pipe, so the whole message is in hand before
        // pclose waits for the exit.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) err.append(buf, n);
        const int status = pclose(p);
        // pclose gives a wait status, not the exit code, so it has to be unpacked; a run ended by
        // a signal fails the first half.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out << ": " << status << " " << err;
        EXPECT_NE(err.find("the trace cannot be written"), std::string::npos) << out << ": " << err;
    }
}

}  // namespace
