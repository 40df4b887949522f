#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/clock.h"
#include "runtime/node.h"

namespace rt {

// What one loaded scene module owns: its name and its own instances of shared singletons
// (its own fade overlay, its own sound table), never one process-wide static.
class ModuleContext {
public:
    explicit ModuleContext(std::string n) : name_(std::move(n)) {}
    const std::string& name() const { return name_; }

    template <class T, class... A>
    T& singleton(A&&... args) {
        auto& slot = singletons_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(std::forward<A>(args)...);
        return *std::static_pointer_cast<T>(slot);
    }
    template <class T>
    T* find() const {
        auto it = singletons_.find(std::type_index(typeid(T)));
        return it == singletons_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void reset() {
        singletons_.erase(std::type_index(typeid(T)));
    }

private:
    std::string name_;
    std::map<std::type_index, std::shared_ptr<void>> singletons_;
};

// The module of any node (through its module root); nullptr outside modules.
ModuleContext* moduleOf(const Node& n);

using ModuleFactory = std::function<NodePtr()>;

// Scene modules by name. A load completes on a later frame with the module root.
class ModuleRegistry {
public:
    void add(const std::string& name, ModuleFactory factory) { factories_[name] = std::move(factory); }
    bool has(const std::string& name) const { return factories_.count(name) > 0; }
    // Makes a module root with its own context; nullptr when the name is unknown.
    NodePtr create(const std::string& name) const;

private:
    std::map<std::string, ModuleFactory> factories_;
};

class ModuleLoader {
public:
    using Done = std::function<void(NodePtr root)>;
    using Fail = std::function<void(const std::string& message)>;
    // Completes (or fails) on the next frame, never inside the call.
    void load(const std::string& name, const Owner* owner, Done done, Fail fail);
    // Builds now the roots of the loads requested and not complete yet, so that their
    // completion on the next frame only hands them over (a failure to build is still
    // reported then). Returns the roots built. For the boot, before the first frame: a root
    // built ahead sees the state of this moment, not that of the frame it completes on, and
    // what its making asks for (loads, delays) starts now. Loads asked for meanwhile are
    // built when they complete.
    std::vector<NodePtr> buildRequested();

private:
    struct Request;
    void build(Request& r);
    std::vector<std::weak_ptr<Request>> requested_;
};

}  // namespace rt
