#include "platform/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/store.h"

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
    struct stat st {};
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
// A record's file name without ".json" is at most this long (file systems allow 255 bytes;
// room is left for the suffixes)...
constexpr size_t kMaxBaseName = 180;
// ... and the longest name of a file the service makes, a temporary one: the base, ".json",
// the mark, a process id of up to 7 digits, '-' and a 32-bit counter.
constexpr size_t kLongestFileName = kMaxBaseName + 5 + 5 + 7 + 1 + 10;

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

// Where a line for maintainers goes: the debug log, or the standard error when no runtime runs.
void note(const std::string& line) {
    if (rt::Runtime::exists()) rt::debug(line);
    else std::cerr << line << "\n";
}

// Builds a record from JSON text without the fields that nest deeper than kMaxRecordDepth
// (the record's own braces counted): what the game reads stays readable when one field is
// not. Walks the parser's events, so a deep value is never built.
class TrimmingReader : public nlohmann::json_sax<rt::Json> {
public:
    rt::Json record = rt::Json::object();
    std::vector<std::string> dropped;  // the fields left out, in file order
    bool notRecord = false;            // the text holds something other than an object

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(std::move(v)); }
    bool binary(binary_t& v) override { return value(rt::Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(rt::Json::object()); }
    bool start_array(std::size_t) override { return open(rt::Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) field_ = k;
        else if (!skipping_) keys_.back() = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Where a value goes: the current field, or the innermost open container of it.
    rt::Json& place(rt::Json v) {
        if (open_.empty()) return record[field_] = std::move(v);
        rt::Json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return top.back();
        }
        return top[keys_.back()] = std::move(v);
    }
    bool value(rt::Json v) {
        if (depth_ == 0) {
            notRecord = true;
            return false;
        }
        if (!skipping_) place(std::move(v));
        return true;
    }
    bool open(rt::Json v) {
        if (depth_ == 0) {
            if (!v.is_object()) notRecord = true;
            depth_ = 1;
            return !notRecord;
        }
        ++depth_;
        if (skipping_) return true;
        if (depth_ > kMaxRecordDepth) {
            skipping_ = true;
            return true;
        }
        rt::Json& made = place(std::move(v));
        open_.push_back(&made);
        keys_.emplace_back();
        return true;
    }
    bool close() {
        if (--depth_ == 0) return true;
        if (!skipping_) {
            open_.pop_back();
            keys_.pop_back();
        }
        if (depth_ == 1 && skipping_) {
            skipping_ = false;
            record.erase(field_);
            dropped.push_back(field_);
            open_.clear();
            keys_.clear();
        }
        return true;
    }

    int depth_ = 0;  // open arrays and objects, the record's own included
    std::string field_;
    bool skipping_ = false;          // the current field nests too deep: its events are passed over
    std::vector<rt::Json*> open_;    // the open containers of the current field, outermost first
    std::vector<std::string> keys_;  // the key waiting in each of them
};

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

// The background writer of a service. Each record has a slot: the latest content waiting to
// be written, and the content whose write failed last (kept until a flush of any store or the
// service's end tries it again, unless newer content replaces it). A record with content
// waiting has a thread of its own, which writes it until nothing waits and then ends, so a
// record on a slow disk holds back no other. Every member but `pollTicket` and `saving` is
// guarded by `m`; those two are the main thread's.
struct FileStoreService::Writer {
    struct Slot {
        std::optional<RecordWrite> next;    // the latest content, waiting
        std::optional<RecordWrite> failed;  // its last write failed and nothing newer waits
        std::string failure;                // the line of that failure
        bool running = false;               // a thread writes this record
        std::thread thread;                 // the last one started (joined before the next)
    };

    std::mutex m;
    std::condition_variable idle;       // waiters: no thread writes
    std::map<std::string, Slot> slots;  // by path
    size_t running = 0;
    bool closed = false;                // the service has ended: callers write their records themselves
    bool saving = true;                 // false: the folder cannot be written, nothing is written (main thread)
    std::vector<std::string> failures;  // debug lines waiting for the main thread
    bool failedSinceWait = false;
    std::function<void(const std::string&)> beforeWrite;
    // Alive while a poll waits in the runtime's posted work (it expires when a runtime that
    // ends drops the poll unrun).
    std::weak_ptr<void> pollTicket;

    // Queues the content (taken from `w`); false once the writer has ended, or when no thread
    // can be started: the caller then writes it itself (`w` is left as it was). Every record
    // whose last write failed is tried again.
    bool enqueue(RecordWrite& w) {
        std::lock_guard lock(m);
        if (closed) return false;
        retryFailed();
        Slot& s = slots[w.path];
        s.failed.reset();
        std::optional<RecordWrite> older = std::move(s.next);
        s.next = std::move(w);
        if (start(s)) return true;
        w = std::move(*s.next);
        s.next = std::move(older);
        return false;
    }

    bool pending() {
        std::lock_guard lock(m);
        return running > 0;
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
            idle.wait(lock, [this] { return running == 0; });
            ok = !failedSinceWait;
            failedSinceWait = false;
        }
        report();
        return ok;
    }

    // The end: the writes under way finish and their failures go to the debug log; every
    // record whose last write failed is tried once more, and each that is still not written
    // then is named on the standard error. Later flushes are written by their callers.
    void close() {
        {
            std::unique_lock lock(m);
            if (closed) return;
            idle.wait(lock, [this] { return running == 0; });
        }
        report(true);
        std::vector<std::string> unsaved;
        std::vector<std::thread> ended;
        {
            std::unique_lock lock(m);
            retryFailed();
            closed = true;
            idle.wait(lock, [this] { return running == 0; });
            failures.clear();  // the last tries' failures are the lines below
            for (auto& [path, s] : slots) {
                if (s.failed) unsaved.push_back(s.failure + "; it is not saved");
                if (s.thread.joinable()) ended.push_back(std::move(s.thread));
            }
        }
        for (auto& t : ended) t.join();
        for (auto& l : unsaved) std::cerr << l << "\n";
    }

private:
    // Under `m`: the content of every record whose last write failed waits again.
    void retryFailed() {
        for (auto& [path, s] : slots) {
            if (!s.failed || s.next) continue;
            s.next = std::move(s.failed);
            s.failed.reset();
            if (!start(s)) {
                s.failed = std::move(s.next);
                s.next.reset();
            }
        }
    }

    // Under `m`: a thread for the slot unless one runs; false when none can be started.
    bool start(Slot& s) {
        if (s.running) return true;
        if (s.thread.joinable()) s.thread.join();  // it has nothing left to do but return
        try {
            s.thread = std::thread([this, &s] { run(s); });
        } catch (const std::system_error&) { return false; }
        s.running = true;
        ++running;
        return true;
    }

    // A slot's thread: writes the record until no content waits.
    void run(Slot& s) {
        std::unique_lock lock(m);
        while (s.next) {
            RecordWrite w = std::move(*s.next);
            s.next.reset();
            auto hook = beforeWrite;
            lock.unlock();
            if (hook) hook(w.path);
            std::string line;
            bool ok = writeRecord(w, line);
            lock.lock();
            if (ok) continue;
            failedSinceWait = true;
            failures.push_back(line);
            if (!s.next) {
                s.failure = std::move(line);
                s.failed = std::move(w);
            }
        }
        s.running = false;
        if (--running == 0) idle.notify_all();
    }
};

namespace {

class FileLocalStore : public rt::LocalStore {
public:
    FileLocalStore(std::string name, std::string dir, std::string path,
                   std::shared_ptr<FileStoreService::Writer> writer)
        : LocalStore(std::move(name)), dir_(std::move(dir)), path_(std::move(path)), writer_(std::move(writer)) {}

    void load() {
        std::string content, error;
        struct stat st {};
        std::string problem;
        if (::stat(path_.c_str(), &st) != 0) {
            // No record yet; or a folder that was found unwritable at the start (said then).
            if (errno == ENOENT || !writer_->saving) return;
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
            TrimmingReader reader;
            if (rt::Json::sax_parse(content, &reader) && !reader.notRecord) {
                loadTrimmed(content, reader);
                return;
            }
            problem = reader.notRecord ? "does not hold a record" : "cannot be parsed";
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
            note("store " + name_ + ": " + path_ + " " + problem + "; reading it as empty, kept as " + kept);
        } else {
            note("store " + name_ + ": " + path_ + " " + problem +
                 "; reading it as empty (could not keep it: " + errnoText() + ")");
        }
    }

protected:
    // Serialises the record and queues it for the writer.
    bool persist(const rt::Json& data) override {
        if (!writer_->saving) return true;  // said once at the start: nothing is saved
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
                else note("store " + name_ + ": field " + it.key() + " nests too deep to be written; left out");
            }
            record = &trimmed;
        }
        try {
            w.text = record->dump(-1, ' ', false, rt::Json::error_handler_t::replace);
        } catch (const std::exception& e) {
            note("store " + name_ + ": the record cannot be serialised (" + e.what() + ")");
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
        note(line);
        return false;
    }

private:
    // A record with fields too deep to read: the others are read, the file is kept as it was
    // beside, and the record is written again without them (until then the file still reads
    // the same way).
    void loadTrimmed(const std::string& content, TrimmingReader& reader) {
        data_ = std::move(reader.record);
        const std::string kept = path_ + ".corrupt";
        const size_t n = reader.dropped.size();
        std::string what = (n > 1 ? "fields " : "field ") +
                           rt::Json(reader.dropped.front()).dump(-1, ' ', false, rt::Json::error_handler_t::replace);
        if (n > 1) what += " and " + std::to_string(n - 1) + " more";
        what +=
            (n > 1 ? " nest" : " nests") + std::string(" deeper than ") + std::to_string(kMaxRecordDepth) + " levels";
        std::string error = "nothing is saved";
        if (!writer_->saving || !writeFileAtomically(kept, content, error)) {
            note("store " + name_ + ": " + path_ + ": " + what +
                 "; reading the other fields (could not keep the file: " + error + ")");
            return;
        }
        note("store " + name_ + ": " + path_ + ": " + what + "; reading the other fields, the file kept as " + kept);
        persist(data_);
    }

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
    if (out.size() > kMaxBaseName) {
        // FNV-1a over the whole name keeps long names apart.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : storeName) {
            h ^= c;
            h *= 1099511628211ull;
        }
        char tail[24];
        std::snprintf(tail, sizeof tail, "%%~%016llx", static_cast<unsigned long long>(h));
        size_t cut = kMaxBaseName - std::strlen(tail);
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

FileStoreService::~FileStoreService() { close(); }

void FileStoreService::close() { writer_->close(); }

bool FileStoreService::probe(std::string& reason) {
    // As long as the longest name a record's temporary file can have, so that a folder whose
    // path leaves no room for one fails here.
    std::string name = ".probe-" + std::to_string(::getpid()) + "-";
    name.resize(kLongestFileName, 'x');
    const std::string path = dir_ + "/" + name;
    std::string error;
    bool ok = makeDirs(dir_, error);
    if (ok) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = "cannot make a file in it: " + errnoText();
            ok = false;
        } else {
            ::close(fd);
            ::unlink(path.c_str());
        }
    }
    if (!ok) {
        reason = error;
        writer_->saving = false;
    }
    return ok;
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
