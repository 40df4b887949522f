#pragma once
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

// Local stores as JSON files in one folder. A flush replaces the file atomically (a
// temporary file in the same folder, fsync, rename, fsync of the folder), so a crash leaves
// the old or the new record, written compactly. A file that cannot be read or parsed, or
// that is too large (over 1 MiB) or nests too deep (over 64 arrays and objects) to read
// safely, reads as empty and is kept beside as "<file>.corrupt", with one debug line. A
// field that code set too deep to write is left out of the file, with a debug line.
class FileStoreService : public rt::StoreService {
public:
    explicit FileStoreService(std::string dir);
    std::shared_ptr<rt::LocalStore> getLocal(const std::string& name) override;
    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& storeName) const { return dir_ + "/" + storeFileName(storeName); }

private:
    std::string dir_;
    std::map<std::string, std::shared_ptr<rt::LocalStore>> open_;
};

// Writes a whole file atomically; false with a reason when any step fails.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error);

}  // namespace platform
