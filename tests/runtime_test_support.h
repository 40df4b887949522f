#pragma once
// Small fixtures for the display runtime's own tests.
#include <string>

#include "runtime/runtime.h"

namespace rt_test {

// A filled rectangle with its corner at the node's origin.
inline std::shared_ptr<rt::Node> box(double w, double h, const std::string& name = "") {
    auto n = rt::make<rt::Node>();
    n->graphics.beginFill(0x336699);
    n->graphics.drawRect(0, 0, w, h);
    n->graphics.endFill();
    if (!name.empty()) n->name = name;
    return n;
}

}  // namespace rt_test
