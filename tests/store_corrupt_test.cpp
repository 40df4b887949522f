// Saved records that would cost the game its stack or its memory to read or to write (the
// records too deep or too large to read are among the unreadable ones in platform_store_test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/buy_so.h"
#include "platform/file_store.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/game_run.h"
#include "tests/test_files.h"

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

// A field too deep to read is left out and the others are read: the file is kept beside as it
// was, and the record is written again without the field, so the next start reads it plainly.
TEST(StoreCorrupt, AFieldTooDeepToReadIsLeftOutAndTheOthersAreRead) {
    struct Case {
        const char* what;
        std::string content;
        rt::Json kept;
        const char* line;
    };
    const Case cases[] = {
        {"the saved type beside a field 100 arrays deep",
         "{\"sushiType\": 4, \"x\": " + nested(100) + "}",
         {{"sushiType", 4}},
         "field \"x\" nests deeper than 64 levels"},
        {"65 levels with the record",
         "{\"a\": " + nested(64) + ", \"b\": " + nested(63) + "}",
         {{"b", rt::Json::parse(nested(63))}},
         "field \"a\" nests"},
        {"objects, strings with brackets and two deep fields",
         "{\"x\": {\"y\": " + nested(30000) +
             "}, \"sushiType\": 4, \"list\": [1, {\"a\": [2, \"]]\"]}], "
             "\"s\": \"[[{\", \"z\": [" +
             nested(70, "{\"k\": 1}") + ", 2]}",
         {{"sushiType", 4}, {"list", rt::Json::parse("[1, {\"a\": [2, \"]]\"]}]")}, {"s", "[[{"}},
         "fields \"x\" and 1 more nest"},
        {"the only field, 150000 deep", "{\"sushiType\": " + nested(150000) + "}", rt::Json::object(),
         "field \"sushiType\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gamerun::TempDataDir dir("store_deep_field");
        rt::Services services = rt::Services::inMemory();
        auto stores = std::make_shared<platform::FileStoreService>(dir.path.string());
        services.stores = stores;
        rt::Runtime rt({}, services);
        const std::string path = stores->pathOf("maki_pals.buy_succ");
        writeFile(path, c.content);
        EXPECT_EQ(stores->getLocal("maki_pals.buy_succ")->data(), c.kept);
        EXPECT_EQ(game::BuySo::getCurrentSushiType(), c.kept.contains("sushiType") ? 4u : 1u);
        EXPECT_EQ(readFile(path + ".corrupt"), c.content);
        ASSERT_EQ(rt.log().lines().size(), 1u);
        EXPECT_NE(rt.log().lines()[0].find(c.line), std::string::npos) << rt.log().lines()[0];
        ASSERT_TRUE(stores->waitForWrites());
        EXPECT_EQ(rt::Json::parse(readFile(path)), c.kept);
        platform::FileStoreService again(dir.path.string());
        EXPECT_EQ(again.getLocal("maki_pals.buy_succ")->data(), c.kept);
        EXPECT_EQ(rt.log().lines().size(), 1u) << "the next start reads the record plainly";
    }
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
        auto r = gamerun::runGame("--headless --script \"" + script.string() + "\" --data-dir \"" + dir.path.string() +
                                  "\"");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("corrupt") != std::string::npos, run == 0) << r.output;
    }
    EXPECT_TRUE(fs::exists(dir.path / "maki_pals.buy_succ.json.corrupt"));
    EXPECT_TRUE(fs::exists(dir.path / "maki_pals.firstopened.json.corrupt"));
}

}  // namespace
