#pragma once
#include <string>

#include "runtime/node.h"

// What the files of the host (app/rice_crafter_new*.cpp) share and nothing else uses.
namespace game::host {

// The module a node belongs to, for the trace: its module's name, else its own.
inline std::string moduleNameOf(const rt::Node* n) {
    if (!n) return "?";
    if (auto* ctx = n->moduleContext()) return ctx->name();
    return n->name;
}

}  // namespace game::host
