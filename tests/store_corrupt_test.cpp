// Saved records that would cost the game its stack or its memory to read or to write (the
// records too deep or too large to read are among the unreadable ones in platform_store_test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_store.h"
#include "runtime/runtime.h"
#include "tests/test_files.h"
#include "tests/game_run.h"

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

std::string nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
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
    ASSERT_TRUE(stores.waitForWrites());
    EXPECT_EQ(readFile(stores.pathOf("maki_pals.buy_succ")), "{\"list\":[1,2],\"sushiType\":7}\n");
    EXPECT_TRUE(rt.log().contains("field deep nests too deep to be written"));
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
