#pragma once
#include <cstdint>
#include <string>

#include "runtime/node.h"

namespace game {

// A labelled button of the cover's art; takes taps as a whole.
class CoverButton : public rt::Container {
public:
    CoverButton(const std::string& label, double width, double height, uint32_t rgb);
    const char* className() const override { return "CoverButton"; }
};

}  // namespace game
