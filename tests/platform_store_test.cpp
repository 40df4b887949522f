/*
 * Exercises a record store kept in files, using real temporary folders. Most tests write through
 * one service and read back through a second one on the same folder, so the values compared come
 * from disk and not from the first service's memory. Before the files are looked at, either
 * waitForWrites() is called or the writing service has gone out of scope. The last test instead
 * kills writer processes at varying moments and checks that the file still holds one whole record.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "platform/file_store.h"
#include "runtime/runtime.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp() replaces the X characters in place, so it needs this writable string and not a
        // literal.
        std::string tmpl = (fs::temp_directory_path() / "sushi-store-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The overload with an error code does not report file system errors by throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A set makes the comparison independent of the order in which the directory is read.
std::set<std::string> listDir(const fs::path& p) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(p)) out.insert(e.path().filename().string());
    return out;
}

TEST(PlatformStore, RecordsSurviveANewServiceAndFolderIsMade) {
    TempDir tmp;
    // Neither "deep" nor "sushi" exists yet, so the store has to create both levels.
    std::string dir = (tmp.path / "deep" / "sushi").string();
    rt::Runtime rt;
    {
        platform::FileStoreService stores(dir);
        auto s = stores.getLocal("maki_pals.buy_succ");
        // The same name yields the same object, so two users of a record see each other's changes.
        EXPECT_EQ(s, stores.getLocal("maki_pals.buy_succ"));
        EXPECT_TRUE(s->data().empty());
        s->set("sushiType", 7);
        s->set("note", "寿司");
        ASSERT_TRUE(s->flush());
    }
    // Comparing the whole listing also shows that no temporary file stayed behind.
    EXPECT_EQ(listDir(dir), (std::set<std::string>{"maki_pals.buy_succ.json"}));
    platform::FileStoreService again(dir);
    auto s = again.getLocal("maki_pals.buy_succ");
    EXPECT_EQ(s->get("sushiType"), 7);
    EXPECT_EQ(s->get("note"), "寿司");
    EXPECT_FALSE(rt.log().contains("corrupt"));
}

TEST(PlatformStore, NamesNeverLeaveTheFolderAndStayDistinct) {
    // A slash, a leading dot and the percent sign itself are written as % and two hex digits.
    // Escaping the percent sign keeps "a/b" (a%2Fb) apart from a record really named "a%2Fb"
    // (a%252Fb). The empty name becomes a lone %, which no escaped name can equal.
    const std::pair<std::string, std::string> cases[] = {
        {"maki_pals.firstopened", "maki_pals.firstopened.json"},
        {"rice_stall_first_time222", "rice_stall_first_time222.json"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.json"},
        {"..", "%2E..json"},
        {".hidden", "%2Ehidden.json"},
        {"a/b", "a%2Fb.json"},
        {"a%2Fb", "a%252Fb.json"},
        {"", "%.json"},
        {"寿", "%E5%AF%BF.json"},
    };
    for (auto& [name, file] : cases) EXPECT_EQ(platform::storeFileName(name), file) << name;

    // These names share their first 400 characters, so merely cutting them to the limit would put
    // both records in one file.
    std::string longA(400, 'a'), longB = longA + "b";
    std::string fa = platform::storeFileName(longA), fb = platform::storeFileName(longB);
    EXPECT_LE(fa.size(), 200u);
    EXPECT_NE(fa, fb);
    // 300 slashes would grow to 900 characters when escaped, so the limit has to hold for the
    // escaped name.
    EXPECT_LE(platform::storeFileName(std::string(300, '/')).size(), 200u);

    TempDir tmp;
    fs::path dir = tmp.path / "data";
    rt::Runtime rt;
    platform::FileStoreService stores(dir.string());
    std::set<std::string> files;
    for (const std::string& name : {std::string("../escape"), std::string("/abs/path"), std::string(".."),
                                    std::string("."), std::string("a\nb"), longA, longB}) {
        auto s = stores.getLocal(name);
        s->set("v", name);
        ASSERT_TRUE(s->flush()) << name;
        files.insert(platform::storeFileName(name));
    }
    ASSERT_TRUE(stores.waitForWrites());
    EXPECT_EQ(listDir(dir), files);
    // A name that got out through "../" would leave its file here, beside "data".
    EXPECT_EQ(listDir(tmp.path), (std::set<std::string>{"data"}));
    platform::FileStoreService again(dir.string());
    EXPECT_EQ(again.getLocal(longB)->get("v"), longB);
    EXPECT_EQ(again.getLocal("../escape")->get("v"), "../escape");
}

TEST(PlatformStore, UnreadableRecordsReadAsEmptyAndAreKept) {
    // The binary case gives its length, 3 control bytes and 7 letters, because a string built from
    // the bare literal would stop at the leading zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"broken json", "{\"firstopen\": 1,"},
        {"empty file", ""},
        {"not a record", "[1, 2, 3]"},
        {"bad utf-8", "{\"a\": \"\xff\xfe\"}"},
        {"binary", std::string("\0\x01\x02garbage", 10)},
        // Too large to read safely, or too deep and broken (a field too deep in a good record
        // is only left out: store_corrupt_test).
        {"150000 arrays deep, unclosed", "{\"firstopen\": 1, \"x\": " + std::string(150000, '[')},
        {"65 arrays deep, not a record", std::string(65, '[') + std::string(65, ']')},
        {"over 1 MiB", "{\"firstopen\": 1, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}"},
    };
    for (auto& [what, content] : cases) {
        TempDir tmp;
        rt::Runtime rt;
        platform::FileStoreService stores(tmp.path.string());
        fs::path file = stores.pathOf("maki_pals.firstopened");
        // The file is put in place before the first getLocal(), so that call is the one that meets
        // the bad content.
        writeFile(file, content);
        auto s = stores.getLocal("maki_pals.firstopened");
        EXPECT_TRUE(s->data().empty()) << what;
        // The bad content is kept byte for byte under a second name, which frees the record's own
        // name for the next flush.
        EXPECT_EQ(readFile(file.string() + ".corrupt"), content) << what;
        EXPECT_FALSE(fs::exists(file)) << what;
        size_t lines = 0;
        for (auto& l : rt.log().lines()) lines += l.find("maki_pals.firstopened") != std::string::npos;
        EXPECT_EQ(lines, 1u) << what;
        // The next flush writes a good record again.
        s->set("firstopen", 1);
        ASSERT_TRUE(s->flush()) << what;
        ASSERT_TRUE(stores.waitForWrites()) << what;
        platform::FileStoreService again(tmp.path.string());
        EXPECT_EQ(again.getLocal("maki_pals.firstopened")->get("firstopen"), 1) << what;
    }
}

TEST(PlatformStore, KilledDuringFlushesLeavesTheOldOrTheNewRecord) {
    TempDir tmp;
    const std::string dir = tmp.path.string();
    const std::string file = dir + "/" + platform::storeFileName("maki_pals.buy_succ");
    // The fixed seed repeats the same series of delays, though where a kill lands still depends on
    // the machine.
    std::mt19937 rng(7);
    int64_t lastSeen = -1;
    int killedMidway = 0;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            // The child goes on from the stored count and flushes as fast as it can until killed.
            rt::Runtime crt;
            platform::FileStoreService stores(dir);
            auto s = stores.getLocal("maki_pals.buy_succ");
            int64_t n = s->has("n") ? s->get("n").get<int64_t>() : 0;
            for (;;) {
                ++n;
                s->set("n", n);
                // The length follows from the count, for example n = 100 gives 3 * 211 = 633
                // characters. A file mixing an old count with a new pad would therefore be
                // noticed.
                s->set("pad", std::string(static_cast<size_t>(n % 97) * 211, 'x'));
                s->flush();
                if (ready[1] >= 0) {  // tell the parent that the loop runs and a record landed
                    // Waiting before the byte is sent means that the parent finds a record on disk
                    // in every round, the first included.
                    stores.waitForWrites();
                    (void)!::write(ready[1], "x", 1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ::close(ready[1]);
        char byte;
        // If the child dies early, the pipe closes and read() returns 0, which fails here instead
        // of blocking.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // A pause of 0 to 4 ms lets the kill fall at different points of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string text = readFile(file);
        // With exceptions turned off, a broken text gives a discarded value, so the message below
        // can show its start.
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round << ": " << text.substr(0, 80);
        ASSERT_TRUE(j.is_object());
        int64_t n = j.at("n").get<int64_t>();
        EXPECT_EQ(j.at("pad").get<std::string>().size(), static_cast<size_t>(n % 97) * 211);
        // Each child continues from the stored count, so a smaller number would mean that an older
        // record came back.
        EXPECT_GE(n, lastSeen);
        lastSeen = n;
        // Leftovers are only counted and reported, since it is chance whether a kill hits a write
        // midway.
        for (auto& name : listDir(dir)) killedMidway += name.find(".tmp-") != std::string::npos;
        EXPECT_FALSE(fs::exists(file + ".corrupt"));
    }
    EXPECT_GE(lastSeen, 40);  // every child flushed at least once
    // A later run clears the temporary files of killed writers.
    rt::Runtime rt;
    platform::FileStoreService stores(dir);
    stores.getLocal("maki_pals.buy_succ");
    for (auto& name : listDir(dir)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    RecordProperty("killedMidway", killedMidway);
}

}  // namespace
