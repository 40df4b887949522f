#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/store.h"

namespace platform {

// The user's data folder of the game: $XDG_DATA_HOME/sushi, else ~/.local/share/sushi.
std::string defaultDataDir();

// The file name (no folder) that keeps a record: the name with every character outside
// [A-Za-z0-9_-] and every dot at its start written as %XX, plus ".json". Distinct names
// give distinct files and no name leaves the folder. Very long names are shortened with a
// hash of the whole name.
std::string storeFileName(const std::string& storeName);

// Local stores as JSON files in one folder. A flush costs its caller only the serialising of
// the record: the file is written in the background, by a thread of the record's own while it
// has content to write (so a record on a slow disk holds back no other), which replaces it
// atomically (a temporary file in the same folder, fsync, rename, fsync of the folder), so a
// crash or a kill leaves the old or the new record, written compactly. The in-memory record
// is the truth: reads see their own writes at once, and a store reopened by name in the same
// service is the same object. The writes of one record land in the order of its flushes; a
// flush of a record whose older content still waits replaces that content, so only the latest
// is written. A write that fails goes to the debug log (with the path and the reason) on the
// main thread: at the next frame step after it (posted work), at the next flush or wait of the
// service, or at its end (to the standard error when no runtime is left by then). The record
// stays queued: the next flush of any store of the service tries it again, and so does the
// service's end, which names on the standard error each record it still could not write.
// After the end (close, or the destructor) a store still held elsewhere writes on its
// caller's thread, with or without a runtime.
//
// A file that cannot be read or parsed, or that is too large (over 1 MiB), reads as empty and
// is kept beside as "<file>.corrupt", with one debug line. A field that nests too deep to read
// safely (over 64 arrays and objects, the record's own braces counted) is left out of the
// record and the others are read: the file is copied beside as "<file>.corrupt" and written
// again without it. A field that code set too deep to write is left out of the file, with a
// debug line.
//
// The service, its stores, probe, waitForWrites and close are for the main thread (the one
// that runs the runtime); only the writers run beside it.
class FileStoreService : public rt::StoreService {
public:
    explicit FileStoreService(std::string dir);
    ~FileStoreService() override;
    FileStoreService(const FileStoreService&) = delete;
    FileStoreService& operator=(const FileStoreService&) = delete;

    std::shared_ptr<rt::LocalStore> getLocal(const std::string& name) override;
    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& storeName) const { return dir_ + "/" + storeFileName(storeName); }

    // Makes the folder and checks that a file with the longest name a record's file can take
    // can be made in it. False with the reason when it cannot: the service then writes
    // nothing (flushes keep the records in memory only, without a line each).
    bool probe(std::string& reason);
    // Waits until every queued write has landed or failed, and writes the failures to the
    // debug log. True when none failed since the last wait. A failed record stays queued
    // for the next flush; the wait does not try it again.
    bool waitForWrites();
    // The service's end: tries every failed record once more, waits for all writes and names
    // each record still not written on the standard error. Later flushes write on their
    // caller's thread. The destructor calls it; once is enough.
    void close();
    // Called on a writer thread with a record's path before each write of it (tests hold
    // the writers here). Set it before the first flush.
    void setBeforeWrite(std::function<void(const std::string& path)> hook);

    struct Writer;

private:
    std::string dir_;
    std::map<std::string, std::shared_ptr<rt::LocalStore>> open_;
    std::shared_ptr<Writer> writer_;
};

// Writes a whole file atomically; false with a reason when any step fails.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error);

}  // namespace platform
