#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/node.h"

// Placeholder art helpers of the cover module, on the 1080 x 1920 design canvas.
namespace game::cover {

inline constexpr double kW = 1080, kH = 1920;

// A centred, bold or plain label at (x, y) that takes no input; wrap 0: one line.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y,
                                    bool bold = false, double wrap = 0);
// Centres a label on its own bounds once it can measure itself.
void centre(rt::TextNode& t, double cx, double cy);

}  // namespace game::cover
