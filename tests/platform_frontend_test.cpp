/*
 * Drives the whole front end inside the test process: a command line goes in, and the exit code,
 * both output streams and whatever the boot callback saw come out. The callback runs once the
 * options are accepted and the runtime exists, so a flag set in it tells whether a run got that
 * far. Runs that boot are headless and keep their data in a temporary folder. Exit code 0 stands
 * for a finished run or the help text, 2 for a bad command line, a failed script or an unwritable
 * data folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/frontend.h"
#include "runtime/runtime.h"
#include "runtime/store.h"

namespace fs = std::filesystem;

namespace {

// Runs the front end in this process with a given command line, capturing its output.
struct AppRun {
    // Starts at a value that no test expects.
    int code = -1;
    std::string out, err;
};

// A template, so that a test can pass a callback taking just the runtime or one taking the runtime
// and the parsed options.
template <class Boot>
AppRun runApp(std::vector<std::string> args, const Boot& boot) {
    args.insert(args.begin(), "sushi");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must not be changed or moved from here
    // on.
    for (auto& a : args) argv.push_back(a.data());
    // As in main, the list ends with a null pointer that the argument count leaves out.
    argv.push_back(nullptr);
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    AppRun r;
    r.code = platform::runApp(static_cast<int>(args.size()), argv.data(), boot);
    // The streams get their own buffers back before the local ones are destroyed; otherwise later
    // output would go to dead buffers.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string. What it returns points
        // into that string and is copied into `path`.
        std::string tmpl = (fs::temp_directory_path() / "sushi-front-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(PlatformFrontend, HeadlessScriptRunsAgainstTheDesktopServices) {
    TempDir tmp;
    fs::path script = tmp.path / "play.txt";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the run reads it.
    std::ofstream(script) << "frames 2\nalert 2\nframes 1\n";
    rt::DeviceInfo device;
    std::string privacy, ads;
    std::vector<std::string> links;
    uint64_t firstRandom = 0;
    int answered = 0;
    // Everything of interest is copied out here, because the runtime is gone by the time runApp
    // returns.
    auto boot = [&](rt::Runtime& rt, const platform::AppOptions& o) {
        device = rt.services().device;
        privacy = o.privacyServer;
        ads = o.adsServer;
        links = o.storeLinks;
        // Scaled to a whole number, so that two runs can be compared exactly.
        firstRandom = static_cast<uint64_t>(rt.random().next() * 1e9);
        // The flush writes the record, and the test later looks for its file, named after the
        // store, in the given data folder.
        auto store = rt.services().stores->getLocal("maki_pals.firstopened");
        store->set("firstopen", 1);
        store->flush();
        // The script's "alert 2" answers this one, so the second callback must run once.
        rt.services().alert->show({"", "你确定要放弃本次制作吗？", "继续", "放弃", nullptr, [&] { ++answered; }});
    };
    // Values are given both as a separate argument and after an equals sign, and both forms must
    // reach the options.
    AppRun r = runApp({"--headless", "--script", script.string(), "--screen", "600x800", "--language", "zh-CN",
                       "--manufacturer", "Android", "--data-dir", (tmp.path / "data").string(), "--seed", "9",
                       "--privacy-server", "http://127.0.0.1:1", "--ads-server=https://ads.example"},
                      boot);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(answered, 1);
    EXPECT_NE(r.out.find("alertAnswer 放弃"), std::string::npos) << r.out;
    EXPECT_EQ(device.screenWidth, 600);
    EXPECT_EQ(device.screenHeight, 800);
    EXPECT_EQ(device.language, "zh-CN");
    EXPECT_EQ(device.manufacturer, "Android");
    EXPECT_EQ(device.os, "Linux");
    EXPECT_EQ(privacy, "http://127.0.0.1:1");
    EXPECT_EQ(ads, "https://ads.example");
    // No option sets the store links here, so the defaults must come through unchanged.
    EXPECT_EQ(links, platform::defaultOptions().storeLinks);
    EXPECT_TRUE(fs::exists(tmp.path / "data" / "maki_pals.firstopened.json"));

    // The same seed gives the same run.
    uint64_t first = firstRandom;
    // This run has no script, so its alert stays unanswered and only the random draw is compared.
    // The boot callback overwrites `firstRandom`, hence the copy taken before.
    AppRun again = runApp({"--headless", "--seed", "9", "--data-dir", (tmp.path / "data").string()}, boot);
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(firstRandom, first);
}

TEST(PlatformFrontend, HeadlessWithoutScriptRunsAFewFrames) {
    TempDir tmp;
    uint64_t frames = 0;
    // Compared with null only; the runtime it pointed to no longer exists after the run.
    rt::Runtime* seen = nullptr;
    AppRun r = runApp({"--headless", "--data-dir", tmp.path.string()}, [&](rt::Runtime& rt) {
        seen = &rt;
        rt.clock().addTick(nullptr, [&] { ++frames; });
    });
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(seen, nullptr);
    EXPECT_GT(frames, 0u);
    // The runtime must be torn down before runApp returns, so that the next run in this process
    // can build its own.
    EXPECT_FALSE(rt::Runtime::exists());
}

TEST(PlatformFrontend, BadCommandLinesAndFailedScriptsExitWithTwo) {
    bool booted = false;
    auto boot = [&](rt::Runtime&) { booted = true; };
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--screen", "wide"}, {"--seed"}, {"--headless", "--language", "a b"}}) {
        AppRun r = runApp(args, boot);
        EXPECT_EQ(r.code, 2) << args[0];
        // Exactly one line of error text, which also points to --help.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(booted);

    TempDir tmp;
    fs::path script = tmp.path / "bad.txt";
    // This command line is valid, so the game boots and the script fails afterwards, unlike the
    // cases above.
    std::ofstream(script) << "frames 1\nalert 1\n";  // no alert is open
    AppRun r = runApp({"--headless", "--script", script.string(), "--data-dir", tmp.path.string()}, boot);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(booted);
    AppRun missing =
        runApp({"--headless", "--script", (tmp.path / "none.txt").string(), "--data-dir", tmp.path.string()}, boot);
    // Only the exit code is checked, since `booted` is already true from the run before.
    EXPECT_EQ(missing.code, 2);
}

TEST(PlatformFrontend, HelpListsTheOptionsAndRunsNothing) {
    bool booted = false;
    AppRun r = runApp({"--help"}, [&](rt::Runtime&) { booted = true; });
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(booted);
    for (const char* o : {"--headless", "--script", "--screen", "--language", "--manufacturer", "--data-dir", "--seed",
                          "--privacy-server", "--gamelist-server", "--ads-server"})
        EXPECT_NE(r.out.find(o), std::string::npos) << o;
}

// A data folder that cannot be written is found at the start, with one debug line; a headless
// run then stops with exit code 2 before the game boots.
TEST(PlatformFrontend, ADataFolderThatCannotBeWrittenStopsAHeadlessRun) {
    TempDir tmp;
    std::ofstream(tmp.path / "file") << "x";
    // A folder that can be made, but leaves no room in a path for a record's file name.
    std::string nearLimit = tmp.path.string();
    while (nearLimit.size() < 3950) nearLimit += "/" + std::string(std::min<size_t>(200, 3950 - nearLimit.size()), 'd');
    fs::path readOnly = tmp.path / "read_only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // The cases fail for different reasons: something other than a folder in the way, a single
    // name of 300 characters, a path that leaves no room for records, and a place where the kernel
    // lets nobody make folders.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"a file", (tmp.path / "file").string()},
        {"a folder under a file", (tmp.path / "file" / "sushi").string()},
        {"/dev/null", "/dev/null"},
        {"a path too long", tmp.path.string() + "/" + std::string(300, 'x')},
        {"a folder too deep for its records", nearLimit},
        {"a folder that cannot be made", "/proc/sushi-data"},
    };
    if (::geteuid() != 0) cases.push_back({"a read-only folder", readOnly.string()});  // the superuser writes anywhere
    for (auto& [what, dir] : cases) {
        bool booted = false;
        AppRun r = runApp({"--headless", "--data-dir", dir}, [&](rt::Runtime&) { booted = true; });
        EXPECT_EQ(r.code, 2) << what;
        EXPECT_FALSE(booted) << what;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
        // The folder must appear exactly as it was given, followed by the reason in brackets.
        EXPECT_NE(r.err.find("data folder " + dir + " cannot be written ("), std::string::npos)
            << what << ": " << r.err;
        EXPECT_NE(r.err.find("; nothing will be saved"), std::string::npos) << what << ": " << r.err;
    }
    // Write permission comes back before the temporary folder is cleaned up.
    fs::permissions(readOnly, fs::perms::owner_all);
    // A folder that is not there yet is made.
    AppRun fresh = runApp({"--headless", "--data-dir", (tmp.path / "new" / "sushi").string()}, [](rt::Runtime&) {});
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    // Neither "new" nor "sushi" existed, so missing parents are made as well. The folder must also
    // be empty: the check for writing leaves nothing behind.
    EXPECT_TRUE(fs::is_directory(tmp.path / "new" / "sushi"));
    EXPECT_TRUE(fs::is_empty(tmp.path / "new" / "sushi"));
}

}  // namespace
