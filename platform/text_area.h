#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/node.h"

namespace platform {

// The look of a text area's text, in the area's own units.
struct TextFormat {
    double size = 24;
    std::string font = "DejaVu Sans";
    double letterSpacing = 0;  // extra space between characters
    double leading = 0;        // extra space between lines
    uint32_t color = 0x000000;
};

// A read-only multi-line text area: plain text laid out by the runtime's text node, wrapped
// to the area's width, clipped to its box and scrolled by dragging it up and down.
class TextArea : public rt::Container {
public:
    static constexpr double kPadding = 8;

    TextArea(double width, double height);
    ~TextArea() override;
    const char* className() const override { return "TextArea"; }

    // Shows `text` as it stands: nothing in it is read as markup. Bytes that are not UTF-8
    // are replaced, line ends are made uniform; the scroll goes back to the top.
    void setText(const std::string& text);
    const std::string& text() const;
    static std::string plainText(const std::string& raw);

    void setTextFormat(const TextFormat& format);
    const TextFormat& textFormat() const { return format_; }

    // The area never takes typing; the switch exists for the callers that set it.
    void setEditable(bool editable);
    bool editable() const { return false; }

    // The background behind the text: a filled box, or nothing (an empty skin).
    void setBackgroundSkin(std::optional<uint32_t> rgb);
    bool hasBackground() const { return background_.has_value(); }

    double width() const { return width_; }
    double height() const { return height_; }
    // Scroll offset in pixels from the top, 0 ... maxScroll().
    double scrollV() const { return scroll_; }
    double maxScroll() const;
    // Height of the laid-out text, as the text node lays it out.
    double contentHeight() const;
    void setScroll(double v);

    const rt::TextNode& textNode() const { return *text_; }

private:
    void redraw();
    void layoutText();
    void onPress(rt::Event&);
    void onDragMove(rt::Event&);
    void onDragEnd(rt::Event&);

    double width_, height_;
    TextFormat format_;
    std::optional<uint32_t> background_;
    std::shared_ptr<rt::TextNode> text_;
    std::shared_ptr<rt::Node> maskShape_;
    double scroll_ = 0;
    bool dragging_ = false;
    double dragStartY_ = 0, dragStartScroll_ = 0;
};

}  // namespace platform
