/*
 * Builds the tap and drag cues as containers that take no input, each holding an animated gesture
 * and, if there are words, a chip with them. Only the gesture is mirrored or scaled, so the words
 * stay readable and keep the owner's coordinates. A drag cue can be aimed anew later because its
 * gesture is found again by name.
 */
#include "restaurant/cue_art.h"

#include "kit/gesture_cue.h"

namespace game::eat {

namespace {

constexpr uint32_t kInk = 0x3B2418;
constexpr double kWordsSize = 40;

// The drag cue's gesture: its child of this name, scaled and mirrored, so a point of the
// owner is (-x, y) / kDragCueScale there.
constexpr const char* kGestureName = "gesture";
// With the scale of 0.7 the owner's point (-70, 35) becomes (100, 50) here, and the child's
// scaling by -0.7 and 0.7 brings it back.
rt::Point gestureAt(rt::Point p) { return {-p.x / kDragCueScale, p.y / kDragCueScale}; }

std::shared_ptr<rt::Container> holder(const std::string& name) {
    auto c = rt::make<rt::Container>();
    c->name = name;
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

}  // namespace

rt::NodePtr makeCueWords(const std::string& words) {
    auto chip = rt::make<rt::Container>();
    auto t = rt::make<rt::TextNode>(words, kWordsSize, kInk);
    t->bold = true;
    t->mouseEnabled = false;
    auto b = t->selfBounds();
    // Without bounds the size is estimated at 22 per byte of text and 48 high, so ten bytes give a
    // width of 220.
    const double w = b ? b->width : words.size() * kWordsSize * 0.55, h = b ? b->height : kWordsSize * 1.2;
    const double pad = 20;
    // Takes off the bounds' own offset, so that the visible text is centred and not the node's
    // origin.
    t->x = -w / 2 - (b ? b->x : 0);
    t->y = -h / 2 - (b ? b->y : 0);
    chip->graphics.lineStyle(4, kInk);
    chip->graphics.beginFill(0xFFFBF2);
    chip->graphics.drawRoundRect(-w / 2 - pad, -h / 2 - 8, w + 2 * pad, h + 16, (h + 16) / 2);
    chip->graphics.endFill();
    chip->addChild(t);
    chip->mouseEnabled = false;
    chip->mouseChildren = false;
    return chip;
}

rt::NodePtr makeTapCue(const std::string& name, const std::string& words, rt::Point wordsAt, bool fromLeft) {
    auto c = holder(name);
    auto cue = kit::GestureCue::tap();
    if (fromLeft) cue->scaleX = -1;
    c->addChild(cue);
    if (!words.empty()) {
        auto w = makeCueWords(words);
        w->x = wordsAt.x;
        w->y = wordsAt.y;
        c->addChild(w);
    }
    return c;
}

rt::NodePtr makeDragCue(const std::string& name, rt::Point from, rt::Point to, const std::string& words,
                        rt::Point wordsAt) {
    auto c = holder(name);
    auto cue = kit::GestureCue::glide(gestureAt(from), gestureAt(to));
    cue->name = kGestureName;
    cue->scaleX = -kDragCueScale;
    cue->scaleY = kDragCueScale;
    c->addChild(cue);
    if (!words.empty()) {
        auto w = makeCueWords(words);
        w->x = wordsAt.x;
        w->y = wordsAt.y;
        c->addChild(w);
    }
    return c;
}

void aimDragCue(rt::Node& cue, rt::Point from, rt::Point to) {
    auto* c = dynamic_cast<rt::Container*>(&cue);
    auto* gesture = c ? c->child<kit::GestureCue>(kGestureName) : nullptr;
    // A node that is no container, or has no such child, is left as it is.
    if (!gesture) return;
    gesture->aim(gestureAt(from), gestureAt(to));
    gesture->gotoAndPlay(1);
}

}  // namespace game::eat
