#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kit/design_canvas.h"
#include "runtime/node.h"

// Placeholder art helpers of the cover module, on the design canvas (kit/design_canvas.h).
namespace game::cover {

// A centred, bold or plain label at (x, y) that takes no input; wrap 0: one line.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y,
                                    bool bold = false, double wrap = 0);
// Centres a label on its own bounds once it can measure itself.
void centre(rt::TextNode& t, double cx, double cy);

}  // namespace game::cover
