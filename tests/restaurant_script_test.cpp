// Plays the restaurant's driver script against the real game binary and checks its trace:
// from the cover to the restaurant, a customer's order, and the card and the menu handing
// the chosen types to the host.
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
    int exitCode = -1;
    std::string output;
};

RunResult runGame(const std::string& args) {
    RunResult r;
    const std::string cmd = std::string("\"") + SUSHI_BINARY + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The index of the first trace line at or after `from` whose text after the frame starts
// with `what`; -1 when there is none.
long findLine(const std::vector<std::string>& ls, const std::string& what, long from = 0) {
    for (long i = std::max(from, 0L); i < static_cast<long>(ls.size()); ++i) {
        const auto sp = ls[i].find(' ');
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) return i;
    }
    return -1;
}

TEST(RestaurantScript, CoverToRestaurantOrderFromTheCardAndTheMenu) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("sushi_restaurant_script_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const auto script = std::filesystem::path(SUSHI_TEST_DATA).parent_path() / "scripts" / "restaurant_order.txt";
    const auto r = runGame("--headless --script \"" + script.string() + "\" --data-dir \"" + dataDir.string() + "\"");
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto ls = lines(r.output);

    const long loaded = findLine(ls, "loaded eat");
    ASSERT_GE(loaded, 0) << r.output;
    const long start = findLine(ls, "setInfo 0 1 [] [] 1 true android", loaded);
    ASSERT_GE(start, 0) << r.output;
    // Customer 1 walks in with its sound and stands at the counter ordering type 1.
    EXPECT_GE(findLine(ls, "sound eat CustomerSound", start), 0) << r.output;
    EXPECT_NE(r.output.find("eat/**/role class=CustomerClip frame=1/4 visible=1 x=10 "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("eat/**/order_mc class=OrderBubble frame=1/11 visible=1"), std::string::npos) << r.output;
    // The card shows after the bubble tap and hands over type 1; then the menu hands over 2.
    EXPECT_NE(r.output.find("eat/**/menu class=MenuPanel frame=1/7 visible=1"), std::string::npos) << r.output;
    const long click = findLine(ls, "sound eat ClickSound", start);
    ASSERT_GE(click, 0) << r.output;
    const long card = findLine(ls, "beginCook 1 1", click);
    ASSERT_GE(card, 0) << r.output;
    EXPECT_GE(findLine(ls, "beginCook 1 2", card), 0) << r.output;
}

}  // namespace
