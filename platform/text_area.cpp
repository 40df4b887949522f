/*
 * Shows wrapped text in a fixed box and scrolls it by dragging. New text is cleaned by plainText
 * before it reaches the child text node, and changes of text, format or scroll end in layoutText,
 * which turns the scroll offset into the node's vertical position. A press attaches move and
 * release listeners to the stage rather than to the area, so a drag goes on when the pointer
 * leaves the box; the release detaches them.
 */
#include "platform/text_area.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace platform {

namespace {
constexpr const char* kDragMoveKey = "textArea.dragMove";
constexpr const char* kDragEndKey = "textArea.dragEnd";

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t utf8Sequence(const std::string& s, size_t i) {
    // Unsigned, because char may be signed and bytes from 0x80 up would then spoil the masks and
    // shifts.
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else return 0;
    // A sequence cut off by the end of the string is rejected before the loop can read past it.
    if (i + n > s.size()) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
    // 0x20AC.
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0, below 0x80, so
    // this overlong form is rejected, as are surrogates.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

TextArea::TextArea(double width, double height) : width_(width), height_(height) {
    mouseChildren = false;
    text_ = rt::make<rt::TextNode>();
    text_->name = "text";
    text_->mouseEnabled = false;
    addChild(text_);
    maskShape_ = rt::make<rt::Node>();
    maskShape_->graphics.beginFill(0xFFFFFF);
    maskShape_->graphics.drawRect(0, 0, width_, height_);
    maskShape_->graphics.endFill();
    setMask(maskShape_);
    // Needs text_ to exist already, since it writes to the node and lays it out.
    setTextFormat(format_);
    redraw();
    addEventListener(rt::ev::MouseDown, this, &TextArea::onPress);
}

TextArea::~TextArea() = default;

std::string TextArea::plainText(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    size_t i = raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    while (i < raw.size()) {
        char c = raw[i];
        if (c == '\r') {
            out.push_back('\n');
            i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        size_t n = utf8Sequence(raw, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Only one byte is skipped, so valid text after a stray byte survives: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        if (n == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            ++i;  // other control characters are dropped
            continue;
        }
        out.append(raw, i, n);
        i += n;
    }
    return out;
}

void TextArea::setText(const std::string& text) {
    text_->text = plainText(text);
    scroll_ = 0;
    layoutText();
}

const std::string& TextArea::text() const { return text_->text; }

void TextArea::setTextFormat(const TextFormat& format) {
    format_ = format;
    text_->fontSize = format.size;
    // The families after the first stand in where it lacks a glyph or is not installed.
    text_->fontFamily = format.font + ", DejaVu Sans, WenQuanYi Micro Hei";
    text_->letterSpacing = format.letterSpacing;
    text_->leading = format.leading;
    text_->color = format.color;
    layoutText();
}

void TextArea::setEditable(bool editable) {
    if (editable) rt::debug("TextArea: the area is read-only; editing stays off");
}

void TextArea::setBackgroundSkin(std::optional<uint32_t> rgb) {
    background_ = rgb;
    redraw();
}

void TextArea::redraw() {
    graphics.clear();
    // A transparent box takes the drags; a skin fills it.
    graphics.beginFill(background_.value_or(0xFFFFFF), background_ ? 1.0 : 0.0);
    graphics.drawRect(0, 0, width_, height_);
    graphics.endFill();
}

double TextArea::contentHeight() const {
    auto b = text_->selfBounds();
    return b ? std::max(0.0, b->bottom()) : 0.0;
}

// Padding counts above and below: a text 184 high in a box of 100 scrolls by 184 + 16 - 100 = 100.
// A text that fits gives 0.
double TextArea::maxScroll() const { return std::max(0.0, contentHeight() + 2 * kPadding - height_); }

void TextArea::setScroll(double v) {
    scroll_ = std::clamp(v, 0.0, maxScroll());
    layoutText();
}

void TextArea::layoutText() {
    // The wrap width comes first because it decides the text height, on which the clamp of the
    // scroll below depends.
    text_->wrapWidth = std::max(1.0, width_ - 2 * kPadding);
    text_->x = kPadding;
    scroll_ = std::clamp(scroll_, 0.0, maxScroll());
    text_->y = kPadding - scroll_;
}

void TextArea::onPress(rt::Event& e) {
    if (!rt::Runtime::exists()) return;
    auto& stage = rt::runtime().stage();
    dragging_ = true;
    dragStartY_ = globalToLocal({e.stageX, e.stageY}).y;
    dragStartScroll_ = scroll_;
    stage.addListener(rt::ev::MouseMove, this, kDragMoveKey, [this](rt::Event& ev) { onDragMove(ev); });
    stage.addListener(rt::ev::MouseUp, this, kDragEndKey, [this](rt::Event& ev) { onDragEnd(ev); });
}

void TextArea::onDragMove(rt::Event& e) {
    if (!dragging_) return;
    double y = globalToLocal({e.stageX, e.stageY}).y;
    // Measured from the start of the drag, so clamping at an end adds up no error. Pressed at y 60
    // with scroll 10 and moved to 40, the scroll becomes 10 - (40 - 60) = 30.
    setScroll(dragStartScroll_ - (y - dragStartY_));
}

void TextArea::onDragEnd(rt::Event&) {
    // Cleared before the check, so the drag ends even when no runtime is left.
    dragging_ = false;
    if (!rt::Runtime::exists()) return;
    auto& stage = rt::runtime().stage();
    stage.removeListener(rt::ev::MouseMove, this, kDragMoveKey);
    stage.removeListener(rt::ev::MouseUp, this, kDragEndKey);
}

}  // namespace platform
