#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/json.h"

// Local stores: named persistent records of JSON fields, and the store service that opens
// them (rt::services().stores). The runtime header that brings in the whole JSON library:
// include it only where records or JSON values are read or written.
namespace rt {

// A named persistent record of fields, written through an explicit flush.
class LocalStore {
public:
    explicit LocalStore(std::string name) : name_(std::move(name)), data_(Json::object()) {}
    virtual ~LocalStore() = default;
    const std::string& name() const { return name_; }
    bool has(const std::string& field) const { return data_.contains(field); }
    Json get(const std::string& field) const { return has(field) ? data_.at(field) : Json(); }
    void set(const std::string& field, Json value);
    const Json& data() const { return data_; }
    // Hands the record to the service to be kept. True when it is kept or, with a service
    // that writes in the background, queued for writing (a write that fails later goes to the
    // debug log); false (and a debug line) when the service can tell at once that it cannot.
    bool flush();

protected:
    virtual bool persist(const Json& data) = 0;
    std::string name_;
    Json data_;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // The same object for the same name during a run; a missing record reads as empty.
    virtual std::shared_ptr<LocalStore> getLocal(const std::string& name) = 0;
};

// Keeps flushed records in memory; a new service built on the same backing sees them.
class MemoryStoreService : public StoreService {
public:
    using Backing = std::map<std::string, Json>;
    explicit MemoryStoreService(std::shared_ptr<Backing> backing = std::make_shared<Backing>())
        : backing_(std::move(backing)) {}
    std::shared_ptr<LocalStore> getLocal(const std::string& name) override;
    std::shared_ptr<Backing> backing() const { return backing_; }

private:
    std::shared_ptr<Backing> backing_;
    std::map<std::string, std::shared_ptr<LocalStore>> open_;
};

}  // namespace rt
