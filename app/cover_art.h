#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kit/design_canvas.h"
#include "runtime/node.h"

// The cover module's art, on the design canvas (kit/design_canvas.h).
namespace game::cover {

// The shop front behind the cover's buttons: a tiled roof, the sign board that the title
// stands on (kSignCentreY), a noren and two lanterns over the entrance, and a counter with a
// board of sushi, over the whole canvas; it takes presses. The large areas are plain
// rectangles and the shapes with curves small nodes of their own, so that the buttons'
// fade-in redraws only what it crosses.
std::shared_ptr<rt::Node> shopFront();
inline constexpr double kSignCentreY = 470, kSignTextWidth = 720;
inline constexpr uint32_t kSignTextColour = 0xFFF1D0;  // on the sign's dark wood

// A centred, bold or plain label at (x, y) that takes no input; wrap 0: one line.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y,
                                    bool bold = false, double wrap = 0);
// Centres a label on its own bounds once it can measure itself.
void centre(rt::TextNode& t, double cx, double cy);

}  // namespace game::cover
