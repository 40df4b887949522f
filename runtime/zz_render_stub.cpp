// TEMPORARY: lets the core build until the rendering lands.
#include "runtime/bitmap.h"
#include "runtime/node.h"
namespace rt {
void TextNode::drawSelf(cairo_t*) const {}
// An estimate from the length alone, without measuring glyphs: a size() of 4 at fontSize 20 gives
// a box 48 wide and 24 high. hitSelf() tests against this same box.
std::optional<Rect> TextNode::selfBounds() const { return Rect{0, 0, text.size() * fontSize * 0.6, fontSize * 1.2}; }
bool TextNode::hitSelf(Point p) const { auto b = selfBounds(); return b && b->contains(p); }
void BitmapNode::drawSelf(cairo_t*) const {}
std::optional<Rect> BitmapNode::selfBounds() const { return std::nullopt; }
bool BitmapNode::hitSelf(Point) const { return false; }
// The result is always null, so callers must check it before use.
std::shared_ptr<BitmapData> renderStage(const Node&, int, int, uint32_t) { return nullptr; }
bool BitmapData::writePng(const std::string&) const { return false; }
}
