/*
 * Builds scene modules by name and completes load requests through posted callbacks.
 * ModuleRegistry::create runs a factory with a fresh context set as the current one, so moduleOf
 * has an answer before the root carries that context. ModuleLoader::load posts the completion,
 * which builds the root unless buildRequested has already done so. Both paths share one Request,
 * held by the callback and only watched by requested_.
 */
#include "runtime/module.h"

#include <exception>

#include "runtime/runtime.h"

namespace rt {

namespace {
// The module whose root is being made: nodes made meanwhile belong to it.
thread_local ModuleContext* g_constructing = nullptr;
}  // namespace

// A context found on the node or its containers wins; the one under construction is a fallback for
// nodes not yet attached to their root.
ModuleContext* moduleOf(const Node& n) {
    if (auto* c = n.moduleContext()) return c;
    return g_constructing;
}

NodePtr ModuleRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto ctx = std::make_shared<ModuleContext>(name);
    // A factory may itself create a module, so the outer context is put back afterwards, also when
    // the factory throws.
    ModuleContext* saved = g_constructing;
    g_constructing = ctx.get();
    NodePtr root;
    try {
        root = it->second();
    } catch (...) {
        g_constructing = saved;
        throw;
    }
    g_constructing = saved;
    if (root) root->setModuleContext(ctx);
    return root;
}

// A load on its way: the root once built, or why it could not be.
struct ModuleLoader::Request {
    std::string name;
    bool built = false;
    NodePtr root;
    std::string why;
};

void ModuleLoader::build(Request& r) {
    // Set before the attempt, so a failed build is not repeated at completion; why keeps the
    // reason until then.
    r.built = true;
    try {
        r.root = Runtime::current().modules().create(r.name);
        if (!r.root) r.why = "no module named \"" + r.name + "\"";
    } catch (const std::exception& e) { r.why = "module \"" + r.name + "\" failed to load: " + e.what(); }
}

void ModuleLoader::load(const std::string& name, const Owner* owner, Done done, Fail fail) {
    Runtime& r = Runtime::current();
    r.trace().emit("load", {name});
    auto request = std::make_shared<Request>();
    request->name = name;
    std::erase_if(requested_, [](const std::weak_ptr<Request>& w) { return w.expired(); });
    requested_.push_back(request);
    r.post(
        [this, request, done = std::move(done), fail = std::move(fail)] {
            Runtime& rr = Runtime::current();
            if (!request->built) build(*request);
            NodePtr root = std::move(request->root);
            if (root) {
                rr.trace().emit("loaded", {request->name});
                if (done) done(root);
            } else {
                rr.trace().emit("loadError", {request->name});
                rr.log().write(request->why);
                if (fail) fail(request->why);
            }
        },
        owner);
}

std::vector<NodePtr> ModuleLoader::buildRequested() {
    std::vector<NodePtr> roots;
    // A module may ask for loads while it is built: those are built when they complete.
    const std::vector<std::weak_ptr<Request>> requested = requested_;
    // A copy, because a factory that calls load changes requested_ during this loop.
    for (const auto& w : requested) {
        auto request = w.lock();
        if (!request || request->built) continue;
        build(*request);
        // The request keeps its own reference, which the completion hands over later.
        if (request->root) roots.push_back(request->root);
    }
    return roots;
}

}  // namespace rt
