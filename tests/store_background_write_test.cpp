// The file store's background writers: a flush only queues the record, the queue keeps the
// latest content of each record, a slow record holds back no other, the service's end waits
// for them, a write that fails reaches the debug log on the main thread and is tried again,
// and a headless run stopped by a signal still lands what was flushed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "platform/frontend.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/game_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Holds the writers before each write (of `held` only, when given) until released, and keeps
// the paths they were given.
class WriteGate {
public:
    void install(platform::FileStoreService& stores, const std::string& held = "") {
        stores.setBeforeWrite([this, held](const std::string& path) {
            std::unique_lock lock(m_);
            paths_.push_back(path);
            changed_.notify_all();
            if (held.empty() || path == held) changed_.wait(lock, [this] { return open_; });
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

// Waits (at most ten seconds, so that a fault fails rather than hangs) until the file holds
// the text.
bool landsWithin10s(const std::string& path, const std::string& text) {
    for (int i = 0; i < 10000; ++i) {
        if (readFile(path) == text) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// While one record's write is held (a slow disk), another record lands; the held one then
// writes only the latest of the flushes made meanwhile.
TEST(StoreBackgroundWrite, ASlowRecordHoldsBackNoOtherAndOnlyItsLatestContentWaits) {
    gamerun::TempDataDir dir("store_latest");
    rt::Runtime rt;
    WriteGate gate;
    platform::FileStoreService stores(dir.path.string());
    gate.install(stores, stores.pathOf("a"));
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
    EXPECT_TRUE(landsWithin10s(stores.pathOf("b"), "{\"n\":50}\n"));
    EXPECT_FALSE(fs::exists(stores.pathOf("a")));
    gate.release();
    ASSERT_TRUE(stores.waitForWrites());
    EXPECT_EQ(readFile(stores.pathOf("a")), "{\"n\":5}\n");
    auto paths = gate.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), stores.pathOf("a")), 2) << "the first content and the latest";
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
    for (auto& name : names)
        EXPECT_EQ(readFile(dir.path / platform::storeFileName(name)), "{\"v\":\"" + name + "\"}\n");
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
                case Heard::ServiceEnd: EXPECT_EQ(failureLines(), 0u); break;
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
    auto heard = [&](const std::string& name) {
        return rt.log().contains("store " + name + ": " + (blocker / "sub").string() + "/" + name +
                                 ".json could not be written");
    };
    for (int i = 0; i < 5000 && !(heard("x") && heard("y")); ++i) {
        if (i == 0) stores.getLocal("y")->flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rt.step();
    }
    EXPECT_TRUE(heard("x"));  // flushed under the first runtime
    EXPECT_TRUE(heard("y"));
}

// A record whose write failed stays queued: the next flush of any store tries it again, and so
// does the service's end, which names on the standard error a record it still cannot write.
TEST(StoreBackgroundWrite, AFailedWriteIsTriedAgainAtTheNextFlushAndAtTheEnd) {
    enum class Then { OtherFlush, End, StillFailing };
    for (Then then : {Then::OtherFlush, Then::End, Then::StillFailing}) {
        SCOPED_TRACE(static_cast<int>(then));
        gamerun::TempDataDir dir("store_retry");
        rt::Runtime rt;
        std::string path, err;
        {
            platform::FileStoreService stores(dir.path.string());
            auto type = stores.getLocal("maki_pals.buy_succ");
            auto other = stores.getLocal("privacy_read");
            path = stores.pathOf("maki_pals.buy_succ");
            // A folder where the record goes: it cannot be replaced (as on a full disk).
            fs::create_directories(fs::path(path) / "in_the_way");
            type->set("sushiType", 4);
            ASSERT_TRUE(type->flush());
            EXPECT_FALSE(stores.waitForWrites());
            EXPECT_TRUE(rt.log().contains(path + " could not be written"));
            if (then != Then::StillFailing) fs::remove_all(path);  // room again
            EXPECT_TRUE(stores.waitForWrites());
            EXPECT_FALSE(fs::is_regular_file(path)) << "only a flush or the end tries again";
            if (then == Then::OtherFlush) {
                other->set("readed", 1);
                other->flush();
                EXPECT_TRUE(stores.waitForWrites());
                EXPECT_EQ(readFile(path), "{\"sushiType\":4}\n");
            }
            testing::internal::CaptureStderr();
        }
        err = testing::internal::GetCapturedStderr();
        if (then == Then::StillFailing) {
            EXPECT_NE(err.find("store maki_pals.buy_succ: " + path + " could not be written"), std::string::npos)
                << err;
            EXPECT_NE(err.find("it is not saved"), std::string::npos) << err;
        } else {
            EXPECT_EQ(readFile(path), "{\"sushiType\":4}\n");
            EXPECT_EQ(err, "");
        }
    }
}

// A store held past its runtime (and its service) still writes, on its caller's thread.
TEST(StoreBackgroundWrite, AStoreUsedAfterTheRuntimeEndedStillWrites) {
    for (bool serviceEnded : {false, true}) {
        SCOPED_TRACE(serviceEnded);
        gamerun::TempDataDir dir("store_after_runtime");
        auto stores = std::make_unique<platform::FileStoreService>(dir.path.string());
        std::shared_ptr<rt::LocalStore> kept;
        {
            rt::Runtime rt;
            kept = stores->getLocal("late");
        }
        if (serviceEnded) stores.reset();
        EXPECT_NO_THROW(kept->set("v", 1));
        bool flushed = false;
        EXPECT_NO_THROW(flushed = kept->flush());
        EXPECT_TRUE(flushed);
        if (stores) { EXPECT_TRUE(stores->waitForWrites()); }
        EXPECT_EQ(readFile(dir.path / "late.json"), "{\"v\":1}\n");
    }
}

// A headless run stopped by SIGTERM or SIGINT soon after a save lands every record flushed,
// on a disk slow enough (half a second a write) that they are still being written, and ends
// with 128 + the signal.
TEST(StoreBackgroundWrite, AHeadlessRunStoppedByASignalLandsWhatWasFlushed) {
    const std::vector<std::string> names = {"maki_pals.buy_succ", "maki_pals.firstopened", "privacy_read"};
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        gamerun::TempDataDir dir("store_signal");
        const fs::path script = dir.path / "wait.txt", data = dir.path / "data", err = dir.path / "err.txt";
        std::string longWait;
        for (int i = 0; i < 50; ++i) longWait += "seconds 100000\n";
        writeFile(script, longWait);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            auto boot = [&](rt::Runtime& rt) {
                auto stores = std::dynamic_pointer_cast<platform::FileStoreService>(rt.services().stores);
                stores->setBeforeWrite(
                    [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
                for (auto& name : names) {
                    auto s = rt.services().stores->getLocal(name);
                    s->set("v", name);
                    s->flush();
                }
                (void)!::write(ready[1], "x", 1);
            };
            std::vector<std::string> args = {"sushi",         "--headless", "--script",
                                             script.string(), "--data-dir", data.string()};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            int code =
                platform::runApp(static_cast<int>(args.size()), argv.data(),
                                 platform::Boot([&](rt::Runtime& rt, const platform::AppOptions&) { boot(rt); }));
            std::fflush(nullptr);
            ::_exit(code);
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, sig);
        int status = 0;
        for (int i = 0; i < 3000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the run did not end";
        }
        ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << readFile(err);
        for (auto& name : names)
            EXPECT_EQ(readFile(data / platform::storeFileName(name)), "{\"v\":\"" + name + "\"}\n") << name;
        EXPECT_NE(readFile(err).find("stopped by"), std::string::npos) << readFile(err);
    }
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
