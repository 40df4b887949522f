/*
 * Finds a node's language code, preferring the copy held by its module.
 */
#include "kit/language.h"

#include "runtime/module.h"
#include "runtime/runtime.h"

namespace kit {

const std::string& Language::language() { return rt::services().device.language; }

const std::string& Language::language(const rt::Node& anyNode) {
    rt::ModuleContext* ctx = rt::moduleOf(anyNode);
    if (!ctx) return language();
    if (auto* l = ctx->find<Language>()) return l->code;
    auto& l = ctx->singleton<Language>();
    // Filled at once, because later calls return the found entry unchecked.
    l.code = language();
    return l.code;
}

}  // namespace kit
