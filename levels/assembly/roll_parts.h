#pragma once
#include <cstdint>
#include <string>

#include "runtime/node.h"

// Placeholder art shared by the assembly pages (roll, pouch and box pages): the tools that
// slide in below the work area and the cursors that follow the finger.

namespace levels::assembly_art {

// A container tool: a 260 x 200 tray with its contents `mc` (hidden while a cursor stands in
// for them) and a caption; it takes presses as a whole.
rt::NodePtr containerTool(const std::string& text, uint32_t contents);

// A whole tool (film, mat, spatula on the rack): a w x h panel with a caption below; it takes
// presses as a whole.
rt::NodePtr wholeTool(const std::string& text, uint32_t rgb, double w, double h);

// The filling cursor: three frames, frame k a 300 x 60 strip of fillings[k - 1]; it follows
// the finger and takes no input.
rt::NodePtr fillingCursor(const uint32_t (&fillings)[3]);

// The spatula cursor: frame 1 the spatula; with `pressedFrame` a second, darker frame shown
// while it presses.
rt::NodePtr spatula(bool pressedFrame = false);

// The drop target of the fillings: a faint 500 x 120 outline around its origin.
void drawFillingTarget(rt::Graphics& g);
// The same as a node that takes no input (the named target of a filling drop).
rt::NodePtr fillingTarget();
// A filling laid on the rice: a 460 x 28 stripe of `rgb`, decoration.
rt::NodePtr laidFilling(uint32_t rgb);

}  // namespace levels::assembly_art
