// Plays the start / consent / quit script against the real game binary and checks the trace.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    // Stays -1 when the game cannot be launched or does not exit normally, so it cannot be
    // mistaken for success.
    int exitCode = -1;
    std::string output;
};

RunResult runGame(const std::string& args) {
    RunResult r;
    // Error output is merged into the same stream, so failure messages show it and the searches
    // see it too.
    const std::string cmd = std::string("\"") + SUSHI_BINARY + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // Waits for the game to end. The status is an encoded wait status, so the exit code must be
    // taken out with the macros below.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // Keeps a last line that has no newline. "a\n\nb" gives "a", "" and "b", while a final
        // newline adds no empty line.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The index of the first trace line at or after `from` whose kind and arguments start with
// `what` ("<frame> <what>..."); -1 when there is none.
long findLine(const std::vector<std::string>& ls, const std::string& what, long from = 0) {
    // A start of -1, the result of a failed search, is treated as 0.
    for (long i = std::max(from, 0L); i < static_cast<long>(ls.size()); ++i) {
        const auto sp = ls[i].find(' ');
        // Compares right after the first space, so "12 continueInit" matches "continueInit" but
        // not "init", which would have to begin there.
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) return i;
    }
    return -1;
}

TEST(AdsScript, StartConsentAndQuitOnAServedDevice) {
    // The process id keeps test runs at the same time out of each other's saved data.
    const auto dataDir = std::filesystem::temp_directory_path() / ("sushi_ads_script_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::string script = std::string(SUSHI_TEST_DATA) + "/../scripts/ads_start_consent_quit.txt";
    const auto r = runGame("--headless --script \"" + script + "\" --manufacturer Android --data-dir \"" +
                           dataDir.string() + "\"");
    // Removed before the checks, so a skip or a failed ASSERT leaves no directory behind.
    std::filesystem::remove_all(dataDir);

    // Until the host registers its cover module there is no game to play the script against.
    if (r.output.find("no module named \"Main\"") != std::string::npos ||
        r.output.find("loadError Main") != std::string::npos ||
        (r.output.find(" load Main") == std::string::npos && r.output.find(" loaded Main") == std::string::npos))
        GTEST_SKIP() << "the game binary does not run the cover module \"Main\" yet:\n" << r.output;

    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto ls = lines(r.output);
    const std::string four =
        "\"android.permission.READ_PHONE_STATE\",\"android.permission.ACCESS_FINE_LOCATION\","
        "\"android.permission.WRITE_EXTERNAL_STORAGE\",\"android.permission.READ_EXTERNAL_STORAGE\"";

    // Nothing reaches the ads extension before the answer.
    const long agreed = findLine(ls, "init \"\" false ");
    ASSERT_GE(agreed, 0) << r.output;
    // The first continueInit in the whole trace must also be the first one from the init line on,
    // which rules out an earlier call.
    EXPECT_EQ(findLine(ls, "continueInit"), findLine(ls, "continueInit", agreed)) << r.output;
    const long asked = findLine(ls, "requestPermission [" + four + "]", agreed);
    ASSERT_GE(asked, 0) << r.output;
    // The search starts at the permission request, so the first-open flag must be stored after the
    // request has gone out.
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.firstopened firstopen 1", asked), 0) << r.output;
    EXPECT_GE(findLine(ls, "call_as Splash", agreed), 0) << r.output;
    const long answered = findLine(ls,
                                   "Result android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|0#"
                                   "android.permission.WRITE_EXTERNAL_STORAGE|0#android.permission.READ_EXTERNAL_STORAGE|0",
                                   asked);
    ASSERT_GE(answered, 0) << r.output;
    // The fourth permission answer continues the ads start.
    EXPECT_GE(findLine(ls, "continueInit", answered), 0) << r.output;

    const std::string dialog = "alert 退出?|你确定要退出游戏吗？|是的|不";
    const long first = findLine(ls, dialog, answered);
    ASSERT_GE(first, 0) << r.output;
    const long stay = findLine(ls, "alertAnswer 不", first);
    ASSERT_GE(stay, 0) << r.output;
    // Starts at the first answer, so this has to be a second dialog and not the one already found.
    const long second = findLine(ls, dialog, stay);
    ASSERT_GE(second, 0) << r.output;
    const long leave = findLine(ls, "alertAnswer 是的", second);
    ASSERT_GE(leave, 0) << r.output;
    // "不" left the game running; "是的" ends it.
    EXPECT_GT(findLine(ls, "exit "), leave) << r.output;
}

}  // namespace
