#include "runtime/module.h"

#include <exception>

#include "runtime/runtime.h"

namespace rt {

namespace {
// The module whose root is being made: nodes made meanwhile belong to it.
thread_local ModuleContext* g_constructing = nullptr;
}  // namespace

ModuleContext* moduleOf(const Node& n) {
    if (auto* c = n.moduleContext()) return c;
    return g_constructing;
}

NodePtr ModuleRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto ctx = std::make_shared<ModuleContext>(name);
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

void ModuleLoader::load(const std::string& name, const Owner* owner, Done done, Fail fail) {
    Runtime& r = Runtime::current();
    r.trace().emit("load", {name});
    r.post(
        [name, done = std::move(done), fail = std::move(fail)] {
            Runtime& rr = Runtime::current();
            NodePtr root;
            std::string why;
            try {
                root = rr.modules().create(name);
                if (!root) why = "no module named \"" + name + "\"";
            } catch (const std::exception& e) {
                why = "module \"" + name + "\" failed to load: " + e.what();
            }
            if (root) {
                rr.trace().emit("loaded", {name});
                if (done) done(root);
            } else {
                rr.trace().emit("loadError", {name});
                rr.log().write(why);
                if (fail) fail(why);
            }
        },
        owner);
}

}  // namespace rt
