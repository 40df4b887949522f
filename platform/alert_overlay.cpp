/*
 * Draws an alert as a dimmed stage with a centred box, and keeps the open alerts as a stack whose
 * last entry is the newest. Opening one builds its overlay, puts it on the stage and pushes it
 * with its texts; a click on a button passes that button's number to press(). Closing pops the
 * newest entry and destroys its overlay. While alerts are open, a tick on the newest one keeps all
 * of them above the other children of their parent.
 */
#include "platform/alert_overlay.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace platform {

namespace {

// The last button's fill: dark enough for its white label to read (above 4.5 : 1).
constexpr uint32_t kPrimaryFill = 0xC2461C;
constexpr uint32_t kPrimaryEdge = 0x9A3414;

std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, bool bold, double width) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->bold = bold;
    t->wrapWidth = width;
    t->align = rt::TextNode::Align::Center;
    t->fontFamily = OverlayAlertService::kFontFamily;
    // The label ignores the pointer, so a click on the text counts for the button beneath.
    t->mouseEnabled = false;
    return t;
}

// Takes the measured height where there is one, else estimates it from the line breaks: two lines
// at size 24 give 2 * 24 * 1.3 = 62.4.
double textHeight(const rt::TextNode& t) {
    if (t.text.empty()) return 0;
    if (auto b = t.selfBounds()) return b->height;
    size_t lines = 1 + std::count(t.text.begin(), t.text.end(), '\n');
    return lines * t.fontSize * 1.3;
}

}  // namespace

std::shared_ptr<rt::Container> buildAlertOverlay(const rt::AlertSpec& params, int stageWidth, int stageHeight,
                                                 std::function<void(int)> onPress) {
    const double W = stageWidth, H = stageHeight;
    // One scale for all sizes, taken from the tighter side: 540 x 960 gives 1, 1080 x 960 also 1,
    // and tiny stages stop at 0.25.
    const double k = std::max(0.25, std::min(W / 540.0, H / 960.0));
    auto overlay = rt::make<rt::Container>();
    overlay->name = "alertOverlay";
    overlay->graphics.beginFill(0x000000, 0.45);
    overlay->graphics.drawRect(0, 0, W, H);
    overlay->graphics.endFill();
    // Nothing under the dim layer hears the pointer while the alert is open.
    for (const char* type :
         {rt::ev::MouseDown, rt::ev::MouseUp, rt::ev::Click, rt::ev::MouseMove, rt::ev::MouseOver, rt::ev::MouseOut}) {
        overlay->addListener(type, overlay.get(), "swallow", [](rt::Event& e) { e.stopPropagation(); });
    }

    // On a 540 x 960 stage the box is 442.8 wide (82% is below 460), leaving 394.8 for text.
    const double boxW = std::min(W * 0.82, 460 * k), pad = 24 * k, textW = boxW - 2 * pad;
    auto box = rt::make<rt::Container>();
    box->name = "alertBox";
    overlay->addChild(box);

    double y = pad;
    auto title = label(params.title, 28 * k, 0x202020, true, textW);
    title->name = "title";
    // An empty title takes no room, so the message moves up to the top padding.
    if (!params.title.empty()) {
        title->x = pad;
        title->y = y;
        y += textHeight(*title) + 14 * k;
    }
    box->addChild(title);
    auto message = label(params.message, 24 * k, 0x333333, false, textW);
    message->name = "message";
    message->x = pad;
    message->y = y;
    // Even an empty message keeps the height of 24 * k above the buttons.
    y += std::max(textHeight(*message), 24 * k) + pad;
    box->addChild(message);

    // Buttons whose label is empty are left out; an alert without any gets one "OK".
    std::vector<std::pair<int, std::string>> buttons;
    // The number travels with the label, so a lone second button still reports 2.
    if (!params.button1.empty()) buttons.push_back({1, params.button1});
    if (!params.button2.empty()) buttons.push_back({2, params.button2});
    if (buttons.empty()) buttons.push_back({1, "OK"});
    const double gap = 16 * k, btnH = 64 * k;
    // The buttons share the text width: of 394.8, one gets it all and two get 189.4 each with a
    // gap of 16.
    const double btnW = (textW - gap * (buttons.size() - 1)) / buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto [n, text] = buttons[i];
        auto b = rt::make<rt::Container>();
        b->name = "button" + std::to_string(n);
        b->mouseChildren = false;
        b->x = pad + i * (btnW + gap);
        b->y = y;
        bool primary = i + 1 == buttons.size();
        b->graphics.beginFill(primary ? kPrimaryFill : 0xF0F0F0);
        b->graphics.lineStyle(2 * k, primary ? kPrimaryEdge : 0xC8C8C8);
        b->graphics.drawRoundRect(0, 0, btnW, btnH, 14 * k);
        b->graphics.endFill();
        auto t = label(text, 24 * k, primary ? 0xFFFFFF : 0x202020, true, btnW - 8 * k);
        t->x = 4 * k;
        t->y = (btnH - textHeight(*t)) / 2;
        b->addChild(t);
        int which = n;
        b->addListener(rt::ev::Click, b.get(), "press", [onPress, which](rt::Event&) { onPress(which); });
        box->addChild(b);
    }
    y += btnH + pad;

    // The frame is drawn last because its height is known only after the buttons are placed.
    box->graphics.beginFill(0xFFFFFF);
    box->graphics.lineStyle(2 * k, 0x9A9A9A);
    box->graphics.drawRoundRect(0, 0, boxW, y, 20 * k);
    box->graphics.endFill();
    box->x = (W - boxW) / 2;
    // A box taller than the stage starts at the top edge instead of above it.
    box->y = std::max(0.0, (H - y) / 2);
    return overlay;
}

void OverlayAlertService::open(rt::AlertSpec params) {
    auto& stage = rt::runtime().stage();
    auto overlay = buildAlertOverlay(params, stage.stageWidth, stage.stageHeight, [this](int n) { press(n); });
    // Keep the open alerts above whatever the game adds to the stage later; the newest
    // alert's tick restacks them all, oldest first.
    rt::Container* raw = overlay.get();
    rt::clock().addTick(raw, [this, raw] {
        // Each open alert has such a tick, but only the newest one's goes on, and only while it
        // has a parent.
        if (open_.empty() || open_.back().overlay.get() != raw || !raw->parent()) return;
        rt::Container* parent = raw->parent();
        size_t n = open_.size(), count = parent->numChildren();
        bool inPlace = count >= n;
        // The last n children must be the overlays in stack order: with 5 children and 2 alerts,
        // children 3 and 4 are compared with entries 0 and 1.
        for (size_t i = 0; inPlace && i < n; ++i) inPlace = parent->getChildAt(count - n + i) == open_[i].overlay.get();
        if (inPlace) return;
        for (auto& o : open_) {
            // Moving each overlay to the end, oldest first, leaves the newest on top.
            if (o.overlay->parent() == parent) parent->setChildIndex(o.overlay.get(), parent->numChildren() - 1);
        }
    });
    // Added before the next line moves the pointer away.
    stage.addChild(overlay);
    open_.push_back({std::move(params), std::move(overlay)});
}

// Needs an open alert. The entry leaves the stack before its overlay is destroyed, so the alert
// below is already the current one by then.
rt::AlertSpec OverlayAlertService::close() {
    Open o = std::move(open_.back());
    open_.pop_back();
    if (o.overlay) o.overlay->destroy();
    return std::move(o.params);
}

}  // namespace platform
