#include "platform/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <functional>
#include <iostream>
#include <mutex>
#include <signal.h>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace platform {

namespace {

std::string errnoText() { return std::strerror(errno); }

bool makeDirs(const std::string& dir, std::string& error) {
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = dir.find('/', pos + 1);
        cur = dir.substr(0, next);
        pos = next;
        if (cur.empty() || cur == "/") continue;
        if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make folder " + cur + ": " + errnoText();
            return false;
        }
    }
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = dir + " is not a folder";
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Reads at most `limit` bytes; `tooLarge` when the file holds more.
bool readWholeFile(const std::string& path, size_t limit, std::string& content, bool& tooLarge, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText();
        return false;
    }
    content.clear();
    tooLarge = false;
    char buf[16384];
    for (;;) {
        if (content.size() > limit) {
            tooLarge = true;
            break;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        content.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

const char* kTempMark = ".tmp-";

// A record holds a few small fields. A file beyond these limits is not a record of ours,
// and reading it would cost the game its memory or its stack (the JSON library copies,
// writes and frees values recursively).
constexpr size_t kMaxRecordBytes = 1 << 20;
constexpr int kMaxRecordDepth = 64;

// Whether the arrays and objects of a JSON text nest at most `maxDepth` deep. Only counts
// brackets outside strings; the parser judges the rest.
bool nestingWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Whether a value nests at most `maxDepth` arrays and objects deep (a scalar is depth 0),
// walked without recursion.
bool nestingWithin(const rt::Json& value, int maxDepth) {
    std::vector<std::pair<const rt::Json*, int>> todo{{&value, 0}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        if (depth + 1 > maxDepth) return false;
        for (const auto& child : *v) todo.push_back({&child, depth + 1});
    }
    return true;
}

// Temporary files left by a process that died during a flush.
void removeStaleTemps(const std::string& dir, const std::string& fileName) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::string prefix = fileName + kTempMark;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(prefix, 0) != 0) continue;
        long pid = std::strtol(n.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;  // still running
        ::unlink((dir + "/" + n).c_str());
    }
    ::closedir(d);
}

// One record's content waiting to be written.
struct RecordWrite {
    std::string name, dir, path, text;
};

// Makes the folder and replaces the record's file; false with the line for the debug log.
bool writeRecord(const RecordWrite& w, std::string& line) {
    std::string error;
    if (makeDirs(w.dir, error) && writeFileAtomically(w.path, w.text, error)) return true;
    line = "store " + w.name + ": " + w.path + " could not be written (" + error + ")";
    return false;
}

}  // namespace

// The background writer of a service: a queue of records (the latest content per path, the
// paths in the order they were first queued) and the thread that writes them one at a time.
// Every member but `pollTicket` is guarded by `m`; `pollTicket` is the main thread's.
struct FileStoreService::Writer {
    std::mutex m;
    std::condition_variable wake;  // the thread: work queued, or closing
    std::condition_variable idle;  // waiters: nothing queued and nothing in hand
    std::deque<std::string> order;
    std::map<std::string, RecordWrite> queued;
    bool writing = false, closing = false;
    std::thread thread;
    std::vector<std::string> failures;  // debug lines waiting for the main thread
    bool failedSinceWait = false;
    std::function<void(const std::string&)> beforeWrite;
    // Alive while a poll waits in the runtime's posted work (it expires when a runtime that
    // ends drops the poll unrun).
    std::weak_ptr<void> pollTicket;

    // False once the writer has ended: the caller writes the record itself.
    bool enqueue(RecordWrite w) {
        std::lock_guard lock(m);
        if (closing) return false;
        auto it = queued.find(w.path);
        if (it != queued.end()) {
            it->second = std::move(w);  // still waiting: only the latest content is written
        } else {
            order.push_back(w.path);
            queued.emplace(order.back(), std::move(w));
        }
        if (!thread.joinable()) thread = std::thread([this] { run(); });
        wake.notify_one();
        return true;
    }

    bool pending() {
        std::lock_guard lock(m);
        return writing || !order.empty();
    }

    // The failures so far to the debug log; kept while no runtime runs (`last`: to the
    // standard error then, at the service's end).
    void report(bool last = false) {
        bool log = rt::Runtime::exists();
        if (!log && !last) return;
        std::vector<std::string> lines;
        {
            std::lock_guard lock(m);
            lines.swap(failures);
        }
        for (auto& l : lines) {
            if (log) rt::debug(l);
            else std::cerr << l << "\n";
        }
    }

    // Reports the failures at the next frame step, and at each one after while writes are
    // pending (posted work runs on the main thread).
    static void poll(const std::weak_ptr<Writer>& weak) {
        auto w = weak.lock();
        if (!w || !w->pollTicket.expired() || !rt::Runtime::exists()) return;
        auto ticket = std::make_shared<bool>();
        w->pollTicket = ticket;
        rt::runtime().post([weak, ticket] {
            auto w = weak.lock();
            if (!w) return;
            w->pollTicket.reset();
            bool more = w->pending();  // read first: a write that ends after it polls again
            w->report();
            if (more) poll(weak);
        });
    }

    bool wait() {
        bool ok;
        {
            std::unique_lock lock(m);
            idle.wait(lock, [this] { return !writing && order.empty(); });
            ok = !failedSinceWait;
            failedSinceWait = false;
        }
        report();
        return ok;
    }

    // Lets the thread write what is queued, then ends it.
    void close() {
        {
            std::lock_guard lock(m);
            closing = true;
            wake.notify_one();
        }
        if (thread.joinable()) thread.join();
    }

    // The thread: writes until it finds the queue empty while closing.
    void run() {
        std::unique_lock lock(m);
        for (;;) {
            wake.wait(lock, [this] { return closing || !order.empty(); });
            if (order.empty()) return;
            auto it = queued.find(order.front());
            RecordWrite w = std::move(it->second);
            queued.erase(it);
            order.pop_front();
            writing = true;
            auto hook = beforeWrite;
            lock.unlock();
            if (hook) hook(w.path);
            std::string line;
            bool ok = writeRecord(w, line);
            lock.lock();
            writing = false;
            if (!ok) {
                failures.push_back(std::move(line));
                failedSinceWait = true;
            }
            if (order.empty()) idle.notify_all();
        }
    }
};

namespace {

class FileLocalStore : public rt::LocalStore {
public:
    FileLocalStore(std::string name, std::string dir, std::string path, std::shared_ptr<FileStoreService::Writer> writer)
        : LocalStore(std::move(name)), dir_(std::move(dir)), path_(std::move(path)), writer_(std::move(writer)) {}

    void load() {
        std::string content, error;
        struct stat st{};
        std::string problem;
        if (::stat(path_.c_str(), &st) != 0) {
            if (errno == ENOENT) return;  // no record yet
            problem = "cannot be read (" + errnoText() + ")";
        } else if (!S_ISREG(st.st_mode)) {
            problem = "not a regular file";
        } else if (st.st_size > static_cast<off_t>(kMaxRecordBytes)) {
            problem = "is larger than " + std::to_string(kMaxRecordBytes) + " bytes";
        } else if (bool tooLarge = false; !readWholeFile(path_, kMaxRecordBytes, content, tooLarge, error)) {
            problem = "cannot be read (" + error + ")";
        } else if (tooLarge) {
            problem = "is larger than " + std::to_string(kMaxRecordBytes) + " bytes";
        } else if (!nestingWithin(content, kMaxRecordDepth)) {
            problem = "nests deeper than " + std::to_string(kMaxRecordDepth) + " levels";
        } else {
            rt::Json j = rt::Json::parse(content, nullptr, false);
            if (j.is_discarded()) problem = "cannot be parsed";
            else if (!j.is_object()) problem = "does not hold a record";
            else {
                data_ = std::move(j);
                return;
            }
        }
        std::string kept = path_ + ".corrupt";
        if (::rename(path_.c_str(), kept.c_str()) == 0) {
            rt::debug("store " + name_ + ": " + path_ + " " + problem + "; reading it as empty, kept as " + kept);
        } else {
            rt::debug("store " + name_ + ": " + path_ + " " + problem + "; reading it as empty (could not keep it: " +
                      errnoText() + ")");
        }
    }

protected:
    // Serialises the record and queues it for the writer.
    bool persist(const rt::Json& data) override {
        writer_->report();
        RecordWrite w{name_, dir_, path_, {}};
        // Written compactly. A field too deep to write safely (only code can have set one)
        // is left out.
        // The record is copied only when a field must be left out.
        auto tooDeep = [](const rt::Json& v) { return !nestingWithin(v, kMaxRecordDepth - 1); };
        const rt::Json* record = &data;
        rt::Json trimmed;
        if (std::any_of(data.begin(), data.end(), tooDeep)) {
            trimmed = rt::Json::object();
            for (auto it = data.begin(); it != data.end(); ++it) {
                if (!tooDeep(it.value())) trimmed[it.key()] = it.value();
                else rt::debug("store " + name_ + ": field " + it.key() + " nests too deep to be written; left out");
            }
            record = &trimmed;
        }
        try {
            w.text = record->dump(-1, ' ', false, rt::Json::error_handler_t::replace);
        } catch (const std::exception& e) {
            rt::debug("store " + name_ + ": the record cannot be serialised (" + e.what() + ")");
            return false;
        }
        w.text += "\n";
        if (writer_->enqueue(w)) {
            FileStoreService::Writer::poll(writer_);
            return true;
        }
        // The service has ended: written here.
        std::string line;
        if (writeRecord(w, line)) return true;
        rt::debug(line);
        return false;
    }

private:
    std::string dir_, path_;
    std::shared_ptr<FileStoreService::Writer> writer_;
};

}  // namespace

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/sushi";
    const char* home = std::getenv("HOME");
    std::string h = home && home[0] == '/' ? home : "";
    if (h.empty()) {
        if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    if (h.empty()) h = ".";
    return h + "/.local/share/sushi";
}

std::string storeFileName(const std::string& storeName) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    if (storeName.empty()) out = "%";  // '%' alone never comes out of a non-empty name
    for (size_t i = 0; i < storeName.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(storeName[i]);
        bool plain = std::isalnum(c) || c == '_' || c == '-' || (c == '.' && i > 0);
        if (plain && c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    constexpr size_t kMaxBase = 180;  // file systems allow 255 bytes; leave room for suffixes
    if (out.size() > kMaxBase) {
        // FNV-1a over the whole name keeps long names apart.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : storeName) {
            h ^= c;
            h *= 1099511628211ull;
        }
        char tail[24];
        std::snprintf(tail, sizeof tail, "%%~%016llx", static_cast<unsigned long long>(h));
        size_t cut = kMaxBase - std::strlen(tail);
        // Never cut through a %XX escape.
        if (out[cut - 1] == '%') cut -= 1;
        else if (out[cut - 2] == '%') cut -= 2;
        out.resize(cut);
        out += tail;
    }
    return out + ".json";
}

bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::string dir = folderOf(path);
    std::string tmp = path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot make " + tmp + ": " + errnoText();
        return false;
    }
    auto failWith = [&](const std::string& what) {
        error = what + " " + tmp + ": " + errnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failWith("cannot sync");
    if (::close(fd) != 0) {
        error = "cannot close " + tmp + ": " + errnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + errnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is durable only once the folder itself is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

FileStoreService::FileStoreService(std::string dir) : dir_(std::move(dir)), writer_(std::make_shared<Writer>()) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

FileStoreService::~FileStoreService() {
    writer_->close();
    writer_->report(true);
}

bool FileStoreService::waitForWrites() { return writer_->wait(); }

void FileStoreService::setBeforeWrite(std::function<void(const std::string& path)> hook) {
    std::lock_guard lock(writer_->m);
    writer_->beforeWrite = std::move(hook);
}

std::shared_ptr<rt::LocalStore> FileStoreService::getLocal(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    std::string file = storeFileName(name);
    removeStaleTemps(dir_, file);
    auto store = std::make_shared<FileLocalStore>(name, dir_, dir_ + "/" + file, writer_);
    store->load();
    open_[name] = store;
    return store;
}

}  // namespace platform
