#include "runtime/store.h"

#include <iostream>

#include "runtime/runtime.h"

namespace rt {

// A store may be held past the runtime it was opened under (its service writes on then):
// without a runtime there is no trace, and debug lines go to the standard error.
void LocalStore::set(const std::string& field, Json value) {
    if (Runtime::exists())
        trace("storeWrite", {name_, field, value.dump(-1, ' ', false, Json::error_handler_t::replace)});
    data_[field] = std::move(value);
}

bool LocalStore::flush() {
    if (Runtime::exists()) trace("storeFlush", {name_});
    if (persist(data_)) return true;
    const std::string line = "local store \"" + name_ + "\" could not be written";
    if (Runtime::exists()) debug(line);
    else std::cerr << line << "\n";
    return false;
}

namespace {
class MemoryLocalStore : public LocalStore {
public:
    MemoryLocalStore(std::string name, std::shared_ptr<MemoryStoreService::Backing> backing)
        : LocalStore(std::move(name)), backing_(std::move(backing)) {
        auto it = backing_->find(name_);
        // A stored value that isn't an object is ignored, leaving the empty object from the base,
        // since fields are accessed by string key.
        if (it != backing_->end() && it->second.is_object()) data_ = it->second;
    }

protected:
    bool persist(const Json& data) override {
        (*backing_)[name_] = data;
        return true;
    }

private:
    std::shared_ptr<MemoryStoreService::Backing> backing_;
};
}  // namespace

std::shared_ptr<LocalStore> MemoryStoreService::getLocal(const std::string& name) {
    auto& s = open_[name];
    // Created once per name, so later callers share the same object and see its unflushed changes.
    if (!s) s = std::make_shared<MemoryLocalStore>(name, backing_);
    return s;
}

}  // namespace rt
