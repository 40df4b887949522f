// Saved records that would cost the game its stack or its memory to read or to write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_store.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace fs = std::filesystem;

namespace {

std::string nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary);
    out << s;
}

size_t linesNaming(const rt::DebugLog& log, const std::string& what) {
    size_t n = 0;
    for (auto& l : log.lines()) n += l.find(what) != std::string::npos;
    return n;
}

TEST(StoreCorrupt, TooDeepOrTooLargeReadsAsEmptyAndIsKept) {
    const std::pair<const char*, std::string> cases[] = {
        {"150000 arrays deep", "{\"sushiType\": " + nested(150000) + "}"},
        {"65 levels with the record", "{\"a\": " + nested(64) + "}"},
        {"deep inside a field the game never reads", "{\"sushiType\": 3, \"x\": {\"y\": " + nested(30000) + "}}"},
        {"over 1 MiB", "{\"sushiType\": 3, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}"},
    };
    for (auto& [what, content] : cases) {
        gamerun::TempDataDir dir("store_corrupt");
        rt::Runtime rt;
        platform::FileStoreService stores(dir.path.string());
        fs::path file = stores.pathOf("maki_pals.buy_succ");
        writeFile(file, content);
        auto s = stores.getLocal("maki_pals.buy_succ");
        EXPECT_TRUE(s->data().empty()) << what;
        EXPECT_FALSE(fs::exists(file)) << what;
        EXPECT_EQ(readFile(file.string() + ".corrupt"), content) << what;
        EXPECT_EQ(linesNaming(rt.log(), "maki_pals.buy_succ"), 1u) << what;
    }
}

TEST(StoreCorrupt, DeepButReadableBracketsInStringsAreKept) {
    gamerun::TempDataDir dir("store_strings");
    rt::Runtime rt;
    platform::FileStoreService stores(dir.path.string());
    // 63 levels under the record, and brackets (and escaped quotes) inside strings.
    const std::string text = "{\"a\": " + nested(63) + ", \"s\": \"[[[{{\\\"[[\"}";
    writeFile(stores.pathOf("r"), text);
    auto s = stores.getLocal("r");
    EXPECT_EQ(s->get("s"), "[[[{{\"[[");
    EXPECT_TRUE(s->get("a").is_array());
    EXPECT_FALSE(fs::exists(stores.pathOf("r") + ".corrupt"));
}

TEST(StoreCorrupt, RecordsAreWrittenCompactlyWithoutTooDeepFields) {
    gamerun::TempDataDir dir("store_compact");
    rt::Runtime rt;
    platform::FileStoreService stores(dir.path.string());
    auto s = stores.getLocal("maki_pals.buy_succ");
    s->set("sushiType", 7);
    s->set("list", rt::Json::array({1, 2}));
    rt::Json deep = 1;
    for (int i = 0; i < 100; ++i) deep = rt::Json::array({deep});
    s->set("deep", deep);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(readFile(stores.pathOf("maki_pals.buy_succ")), "{\"list\":[1,2],\"sushiType\":7}\n");
    EXPECT_EQ(linesNaming(rt.log(), "deep"), 1u);
}

// The host reads the saved type and the consent fields at every start: a start must get
// past them, and the next start must not meet the same file again.
TEST(StoreCorrupt, GameStartsOverADeepSavedTypeAndConsentField) {
    gamerun::TempDataDir dir("store_start");
    writeFile(dir.path / "maki_pals.buy_succ.json", "{\"sushiType\": " + nested(150000) + "}");
    writeFile(dir.path / "maki_pals.firstopened.json", "{\"firstopen\": " + nested(150000) + "}");
    const fs::path script = dir.path / "start.txt";
    writeFile(script, "frames 30\n");
    for (int run = 0; run < 2; ++run) {
        auto r = gamerun::runGame("--headless --script \"" + script.string() + "\" --data-dir \"" +
                                  dir.path.string() + "\"");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("corrupt") != std::string::npos, run == 0) << r.output;
    }
    EXPECT_TRUE(fs::exists(dir.path / "maki_pals.buy_succ.json.corrupt"));
    EXPECT_TRUE(fs::exists(dir.path / "maki_pals.firstopened.json.corrupt"));
}

}  // namespace
