#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/node.h"

// Placeholder art of the level framework: plain shapes and labels drawn in code.

namespace levels::art {

// A filled rectangle centred on the node's origin.
void box(rt::Graphics& g, double w, double h, uint32_t rgb, double alpha = 1.0);
// A filled rounded rectangle centred on the node's origin, with an outline.
void panel(rt::Graphics& g, double w, double h, uint32_t rgb, uint32_t outline = 0x333333);
// A text label centred on its origin that never takes pointer input.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size = 36, uint32_t rgb = 0x222222);
// A star of `points` tips centred on the origin.
void star(rt::Graphics& g, double outer, double inner, uint32_t rgb, int points = 5);

}  // namespace levels::art
