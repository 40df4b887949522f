#include "levels/common/effects.h"

#include "runtime/module.h"
#include "runtime/runtime.h"

namespace levels {

namespace {
std::string moduleName(rt::Node& n) {
    rt::ModuleContext* ctx = rt::moduleOf(n);
    return ctx ? ctx->name() : std::string();
}
}  // namespace

void playEffect(rt::Node& moduleNode, int effect) {
    const char* id = nullptr;
    switch (effect) {
        case kEffectClick: id = "ClickSound"; break;
        case kEffectCut: id = "CutSound"; break;
        case kEffectKnifeCut: id = "CutSound2"; break;
        default: return;
    }
    if (auto& sound = rt::services().sound) sound->play(moduleName(moduleNode), id);
}

void flashDark(rt::Node& moduleNode) {
    rt::trace("dark", {moduleName(moduleNode)});
}

}  // namespace levels
