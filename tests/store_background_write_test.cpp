// The file store's background writer: a flush only queues the record, the queue keeps the
// latest content of each record, the service's end waits for it, and a write that fails
// reaches the debug log on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Holds the writer before each write until released, and keeps the paths it was given.
class WriteGate {
public:
    void install(platform::FileStoreService& stores) {
        stores.setBeforeWrite([this](const std::string& path) {
            std::unique_lock lock(m_);
            paths_.push_back(path);
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        });
    }
    // Waits until the writer holds at `count` writes seen.
    void waitForWriter(size_t count) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return paths_.size() >= count; });
    }
    void release() {
        std::lock_guard lock(m_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> paths() {
        std::lock_guard lock(m_);
        return paths_;
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<std::string> paths_;
    bool open_ = false;
};

TEST(StoreBackgroundWrite, FlushReturnsBeforeTheFileIsWritten) {
    gamerun::TempDataDir dir("store_queued");
    rt::Runtime rt;
    WriteGate gate;
    {
        platform::FileStoreService stores((dir.path / "sushi").string());
        gate.install(stores);
        auto s = stores.getLocal("maki_pals.buy_succ");
        s->set("sushiType", 7);
        ASSERT_TRUE(s->flush());
        gate.waitForWriter(1);
        // The writer holds the record: nothing is on disk, the record in memory is the truth.
        EXPECT_FALSE(fs::exists(dir.path / "sushi"));
        EXPECT_EQ(stores.getLocal("maki_pals.buy_succ"), s);
        EXPECT_EQ(stores.getLocal("maki_pals.buy_succ")->get("sushiType"), 7);
        EXPECT_TRUE(rt.trace().contains("storeFlush maki_pals.buy_succ"));
        gate.release();
        EXPECT_TRUE(stores.waitForWrites());
        EXPECT_EQ(readFile(stores.pathOf("maki_pals.buy_succ")), "{\"sushiType\":7}\n");
    }
    EXPECT_FALSE(rt.log().contains("could not be written"));
}

TEST(StoreBackgroundWrite, OnlyTheLatestOfQueuedFlushesIsWrittenInOrder) {
    gamerun::TempDataDir dir("store_latest");
    rt::Runtime rt;
    WriteGate gate;
    platform::FileStoreService stores(dir.path.string());
    gate.install(stores);
    auto a = stores.getLocal("a"), b = stores.getLocal("b");
    a->set("n", 1);
    a->flush();
    gate.waitForWriter(1);  // the writer holds a's first content
    for (int n = 2; n <= 5; ++n) {
        a->set("n", n);
        a->flush();
        b->set("n", n * 10);
        b->flush();
    }
    gate.release();
    ASSERT_TRUE(stores.waitForWrites());
    // a's first write, then a's and b's latest, in the order they were first queued.
    EXPECT_EQ(gate.paths(), (std::vector<std::string>{stores.pathOf("a"), stores.pathOf("a"), stores.pathOf("b")}));
    EXPECT_EQ(readFile(stores.pathOf("a")), "{\"n\":5}\n");
    EXPECT_EQ(readFile(stores.pathOf("b")), "{\"n\":50}\n");
}

TEST(StoreBackgroundWrite, TheServicesEndWaitsForQueuedWrites) {
    gamerun::TempDataDir dir("store_end");
    rt::Runtime rt;
    const std::vector<std::string> names = {"maki_pals.buy_succ", "maki_pals.firstopened", "privacy_read"};
    {
        platform::FileStoreService stores(dir.path.string());
        stores.setBeforeWrite([](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        for (auto& name : names) {
            auto s = stores.getLocal(name);
            s->set("v", name);
            ASSERT_TRUE(s->flush());
        }
    }
    for (auto& name : names) EXPECT_EQ(readFile(dir.path / platform::storeFileName(name)), "{\"v\":\"" + name + "\"}\n");
    // A store held past its service still writes, on its caller's thread.
    std::shared_ptr<rt::LocalStore> kept;
    {
        platform::FileStoreService stores(dir.path.string());
        kept = stores.getLocal("late");
    }
    kept->set("v", 1);
    ASSERT_TRUE(kept->flush());
    EXPECT_EQ(readFile(dir.path / "late.json"), "{\"v\":1}\n");
}

// A folder that cannot be made (its path runs through a plain file): the flush is queued,
// and the failure reaches the debug log with the path and the reason by each of the ways the
// main thread hears of it, once for each failed write.
TEST(StoreBackgroundWrite, AFailedWriteReachesTheDebugLog) {
    enum class Heard { Wait, FrameStep, NextFlush, ServiceEnd };
    for (Heard heard : {Heard::Wait, Heard::FrameStep, Heard::NextFlush, Heard::ServiceEnd}) {
        SCOPED_TRACE(static_cast<int>(heard));
        gamerun::TempDataDir dir("store_fail");
        fs::path blocker = dir.path / "file";
        writeFile(blocker, "x");
        rt::Runtime rt;
        const std::string path = (blocker / "sub" / "x.json").string();
        auto failureLines = [&] {
            size_t n = 0;
            for (auto& l : rt.log().lines()) {
                n += l.find(path) != std::string::npos && l.find("could not be written") != std::string::npos &&
                     l.find("Not a directory") != std::string::npos;
            }
            return n;
        };
        size_t flushes = 1;
        {
            platform::FileStoreService stores((blocker / "sub").string());
            auto s = stores.getLocal("x");
            s->set("a", 1);
            EXPECT_TRUE(s->flush());  // queued
            switch (heard) {
            case Heard::Wait:
                EXPECT_FALSE(stores.waitForWrites());
                EXPECT_EQ(failureLines(), 1u);
                EXPECT_TRUE(stores.waitForWrites());  // nothing failed since
                break;
            case Heard::FrameStep:
                for (int i = 0; i < 5000 && failureLines() == 0; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    rt.step();
                }
                EXPECT_EQ(failureLines(), 1u);
                break;
            case Heard::NextFlush:
                // No step and no wait: the next flushes report what failed before them.
                for (int i = 0; i < 5000 && failureLines() == 0; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    s->flush();
                    ++flushes;
                }
                EXPECT_GE(failureLines(), 1u);
                break;
            case Heard::ServiceEnd:
                EXPECT_EQ(failureLines(), 0u);
                break;
            }
        }
        EXPECT_GE(failureLines(), 1u);
        EXPECT_LE(failureLines(), flushes);
    }
}

// A service that outlives the runtime it was used under reports its failures under the next.
TEST(StoreBackgroundWrite, AFailureReachesTheNextRuntimesLog) {
    gamerun::TempDataDir dir("store_next_runtime");
    fs::path blocker = dir.path / "file";
    writeFile(blocker, "x");
    platform::FileStoreService stores((blocker / "sub").string());
    {
        rt::Runtime first;
        stores.getLocal("x")->flush();  // its report waits in this runtime's posted work, unrun
    }
    rt::Runtime rt;
    size_t lines = 0;
    for (int i = 0; i < 5000 && lines < 2; ++i) {
        if (i == 0) stores.getLocal("y")->flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rt.step();
        lines = 0;
        for (auto& l : rt.log().lines()) lines += l.find("could not be written") != std::string::npos;
    }
    EXPECT_EQ(lines, 2u);  // x's, flushed under the first runtime, and y's
}

// A run that ends by the player's quit lands the records the game flushed on its way (the
// consent panel's, flushed a frame before the end).
TEST(StoreBackgroundWrite, TheProgramsEndLandsTheGamesRecords) {
    gamerun::TempDataDir dir("store_quit");
    auto r = gamerun::runGame("--headless --manufacturer Android --script \"" +
                              gamerun::scriptPath("ads_start_consent_quit.txt") + "\" --data-dir \"" +
                              dir.path.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("storeFlush maki_pals.firstopened"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(dir.path / "maki_pals.firstopened.json"), "{\"firstopen\":1}\n");
    EXPECT_TRUE(fs::exists(dir.path / "rice_stall_first_time222.json"));
    EXPECT_EQ(r.output.find("could not be written"), std::string::npos) << r.output;
}

}  // namespace
