/*
 * Builds the drawn parts that make pages are put together from: pictures, effect clips, gesture
 * cues, captions, buttons, sauce bottles and knife zones. The node builders return a new node that
 * the caller places, while the timeline helpers add tracks to a clip definition whose factories
 * make their nodes later. Whatever such a factory captures must therefore live as long as the
 * definition. The choice of pointer input matters throughout: pictures let presses through, while
 * surfaces, buttons and bottles take them. The drag helpers supply drop tests and reactions to
 * MakePage, which runs the drag itself, and the frame art at the end picks its drawing by the
 * frame its page is on.
 */
#include "levels/common/page_parts.h"

#include <cmath>

#include "kit/gesture_cue.h"
#include "kit/look_table.h"
#include "levels/common/art.h"
#include "levels/common/make_page.h"
#include "levels/common/placement.h"
#include "levels/common/tool_art.h"

namespace levels::parts {

// Takes no pointer input, so a picture laid over a tool does not catch the presses meant for it.
// An empty `draw` gives a blank node.
rt::NodePtr deco(const Draw& draw) {
    auto n = rt::make<rt::Node>();
    n->mouseEnabled = false;
    if (draw) draw(n->graphics);
    return n;
}

// Differs from deco() only in leaving pointer input on, so what it draws can be pressed.
rt::NodePtr surface(const Draw& draw) {
    auto n = rt::make<rt::Node>();
    if (draw) draw(n->graphics);
    return n;
}

rt::NodePtr workBoard(double w, double h) {
    return deco([w, h](rt::Graphics& g) { art::cuttingBoard(g, w, h); });
}

// Line j stands at j/pieces of the width, measured from the left edge: with w 400, 4 pieces and 3
// cuts the lines fall at x -100, 0 and 100. A cut count equal to `pieces` would put the last line
// on the right edge. `pieces` must not be 0.
void drawCutLines(rt::Graphics& g, int pieces, double w, double h, int cuts) {
    g.lineStyle(8, 0xF6EBD9);
    for (int j = 1; j <= cuts; ++j) {
        double x = -w / 2 + w * j / pieces;
        g.moveTo(x, -h / 2 - 6);
        g.lineTo(x, h / 2 + 6);
    }
    g.noLine();
}

// Each drawing is placed for its own frame alone, so exactly one shows at a time. The factories
// hold a copy of `draw`, because they run after this call has returned.
std::shared_ptr<rt::ClipDef> framesDef(int frames, const FrameDraw& draw) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    for (int k = 1; k <= frames; ++k) {
        def->place(
            "instanceArt" + std::to_string(k), [draw, k] { return deco([&](rt::Graphics& g) { draw(g, k); }); }, k, k);
    }
    return def;
}

EffectClip::EffectClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
    // The clip rests on frame 1 until something plays it on.
    addFrameScript(1, [this] { stop(); });
}

// The star is placed from frame 2, so a clip resting on frame 1 shows nothing. It then grows from
// 0.3 to 1.2 of its size, turning 60 degrees and fading out by the last frame; `frames` must be
// above 2 for that to be seen.
std::shared_ptr<const rt::ClipDef> burstDef(int frames, double size, uint32_t rgb) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("instanceBurst",
               [size, rgb] { return deco([&](rt::Graphics& g) { art::star(g, size, size * 0.45, rgb, 6); }); }, 2,
               frames, {2, 0, 0, 0.3, 0.3, 0, 1});
    def->key({frames, 0, 0, 1.2, 1.2, 60, 0});
    return def;
}

void addInputSurface(rt::ClipDef& def, int frames) {
    def.place(
        "instanceSurface",
        [] {
            // The fill is fully transparent but gives the node an area to press. The page offset
            // is taken off its corner so that it covers the whole design canvas, not just the part
            // right of and below the page's origin.
            return surface([](rt::Graphics& g) {
                g.noLine();
                g.beginFill(0xFFFFFF, 0.0);
                g.drawRect(-kPageX, -kPageY, kit::kDesignWidth, kit::kDesignHeight);
                g.endFill();
            });
        },
        1, frames);
}

rt::NodePtr dragHint() { return kit::GestureCue::glide(kDragHintFrom, kDragHintTo); }

rt::NodePtr handHint(rt::Point from, rt::Point to) { return kit::GestureCue::glide(from, to); }

rt::NodePtr swipeHint(rt::Point from, rt::Point to) { return kit::GestureCue::glide(from, to); }

rt::NodePtr cutHint() { return swipeHint({0, -170}, {0, 170}); }

rt::NodePtr tapHint() { return kit::GestureCue::tap(); }

// Points the cue down through the middle of the widest piece still inside `within`, as the next
// cut to make. Returns false and leaves the cue as it was when it is no glide cue or no piece
// counts.
bool aimNextCut(rt::Node& cue, const std::vector<kit::CutItemPtr>& pieces, const rt::Node& within, double reach) {
    auto* glide = dynamic_cast<kit::GestureCue*>(&cue);
    const auto* holder = dynamic_cast<const rt::Container*>(&within);
    std::optional<rt::Rect> widest, all;
    for (const auto& piece : pieces) {
        if (!piece || !piece->view || !holder || !holder->contains(piece->view.get())) continue;
        rt::Rect b = piece->view->getBounds(nullptr);
        if (b.isEmpty()) continue;
        // Strictly wider, so among equal pieces the first in the list is kept and the cue does not
        // jump between them.
        if (!widest || b.width > widest->width) widest = b;
        all = all ? all->united(b) : b;
    }
    if (!glide || !widest) return false;
    const double x = widest->x + widest->width / 2;
    // `reach` is in the cue's own units while the bounds are global: at a cue scale of 0.5, a
    // reach of 40 adds 20 at each end. The floor keeps the scale above zero.
    const double scale = std::max(1e-6, std::hypot(cue.concatenatedMatrix().a, cue.concatenatedMatrix().b));
    glide->aim(cue.globalToLocal({x, all->y - reach * scale}), cue.globalToLocal({x, all->bottom() + reach * scale}));
    return true;
}

rt::NodePtr landingMark(double w, double h) {
    return deco([w, h](rt::Graphics& g) {
        // Dashes along the outline, white under the cue colour.
        const double dash = 36, gap = 24;
        std::vector<std::pair<rt::Point, rt::Point>> dashes;
        auto side = [&](rt::Point a, rt::Point b) {
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            // A side of 80 gets dashes 0 to 36 and 60 to 80, the last cut short at the corner.
            // Each side starts afresh with a dash, and a side of length 0 gets none, so the
            // divisions by `len` are never reached with zero.
            for (double t = 0; t < len; t += dash + gap) {
                double e = std::min(len, t + dash);
                dashes.push_back({{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len},
                                  {a.x + (b.x - a.x) * e / len, a.y + (b.y - a.y) * e / len}});
            }
        };
        const double x = w / 2, y = h / 2;
        side({-x, -y}, {x, -y});
        side({x, -y}, {x, y});
        side({x, y}, {-x, y});
        side({-x, y}, {-x, -y});
        // All dashes are drawn wide first and narrow second, which leaves a 3.5 rim on either side
        // of the accent colour.
        for (auto [colour, width] :
             {std::pair{kit::GestureCue::kEdge, 14.0}, std::pair{kit::GestureCue::kAccent, 7.0}}) {
            g.lineStyle(width, colour, 0.9);
            for (auto& [a, b] : dashes) {
                g.moveTo(a.x, a.y);
                g.lineTo(b.x, b.y);
            }
        }
        g.noLine();
    });
}

// `words` is captured by reference and read when the timeline makes the node, so it must outlive
// the definition; the language is the one in force at that moment. MakePage recognises the
// "instanceTitle" prefix and keeps these tracks on top.
void stepCaption(rt::ClipDef& def, int step, const kit::Words& words, int from, int to, rt::Point at) {
    def.place("instanceTitle" + std::to_string(step),
              [&words] { return stepCaptionNode(kit::Language::text(words), 0); }, from, to,
              {from, at.x, at.y, 1, 1, 0, 1});
}

void stepCue(rt::ClipDef& def, int step, std::function<rt::NodePtr()> cue, rt::Point at, int from, int to) {
    def.place("instanceCue" + std::to_string(step), std::move(cue), from, to, {from, at.x, at.y, 1, 1, 0, 1});
}

// One hidden ancestor is enough to make this false. Alpha and position are not looked at, so a
// node outside the canvas can still count as shown.
bool shownOnScreen(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible) return false;
    return n.onStage();
}

rt::NodePtr caption(const std::string& text, double y, double size) {
    // A holder, so that a timeline placing the caption keeps the text's own offset.
    auto holder = rt::make<rt::Container>();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    auto t = rt::make<rt::TextNode>(text, size, 0x3A2A1A);
    t->mouseEnabled = false;
    // Centred on the holder's origin with no wrap width (that would widen the bounds, and
    // bounds decide drops).
    t->align = rt::TextNode::Align::Center;
    // Lifts the text so that its line sits roughly centred on `y`: size 40 at y 0 puts the text
    // node at -24.
    t->y = y - size * 0.6;
    holder->addChild(t);
    return holder;
}

rt::NodePtr stepCaptionNode(const std::string& text, double y, double size) {
    auto holder = std::dynamic_pointer_cast<rt::Container>(caption(text, y, size));
    // The plate around the text's box: its own padding, rounded ends.
    constexpr double kPadX = 26, kPadY = 10;
    constexpr uint32_t kPlate = 0xFFF8EC, kRim = 0xD9C7A8;
    if (holder && holder->numChildren() > 0) {
        // Text without bounds gets no plate. Otherwise the corner radius is half the plate's
        // height: a box 40 high gives a plate of 60 with radius 30.
        if (auto b = holder->getChildAt(0)->getBounds(holder.get()); !b.isEmpty()) {
            auto& g = holder->graphics;
            g.lineStyle(3, kRim);
            g.beginFill(kPlate, 0.94);
            g.drawRoundRect(b.x - kPadX, b.y - kPadY, b.width + 2 * kPadX, b.height + 2 * kPadY, b.height / 2 + kPadY);
            g.endFill();
            g.noLine();
        }
    }
    return holder;
}

rt::NodePtr okButton() {
    // A raised game button: a dark rim that shows below the face as its lip, the face with a
    // gloss along its top, and bold white lettering. Everything lies inside the 300 x 130 box
    // (its 4 px outline included), which is also where it takes presses.
    constexpr double kW = 300, kH = 130, kRadius = 34;
    constexpr double kInset = 8, kLip = 14;  // the rim beside and below the face
    constexpr uint32_t kRim = 0x1D4F19, kFace = 0x2A8226, kFaceEdge = 0x5FBF4A, kText = 0xFFFFFF;
    auto b = rt::make<rt::Container>();
    b->mouseChildren = false;
    auto& g = b->graphics;
    g.lineStyle(4, kRim);
    g.beginFill(kRim);
    g.drawRoundRect(-kW / 2, -kH / 2, kW, kH, kRadius);
    g.endFill();
    // The face is 108 high, from y -57 to 51, which leaves the 14 of the lip showing beneath it.
    const double faceW = kW - 2 * kInset, faceH = kH - kInset - kLip;
    g.lineStyle(2, kFaceEdge);
    g.beginFill(kFace);
    g.drawRoundRect(-faceW / 2, -kH / 2 + kInset, faceW, faceH, kRadius - kInset);
    g.endFill();
    g.noLine();
    // The gloss stays above the lettering, so that the text reads on the face's own colour.
    g.beginFill(0xFFFFFF, 0.24);
    g.drawRoundRect(-faceW / 2 + 12, -kH / 2 + kInset + 5, faceW - 24, 22, 11);
    g.endFill();
    auto t = rt::make<rt::TextNode>("OK", 56, kText);
    t->bold = true;
    t->align = rt::TextNode::Align::Center;
    t->mouseEnabled = false;
    // -kLip / 2 + 4 is -3, the middle of the face rather than of the whole button; change the
    // inset or the lip and this must follow.
    t->y = -kLip / 2 + 4 - 56 * 0.6;
    b->addChild(t);
    return b;
}

rt::NodePtr sauceBottle(int k) {
    auto c = rt::make<rt::Container>();
    // A press on the name tag counts as a press on the bottle itself.
    c->mouseChildren = false;
    art::squeezeBottle(c->graphics, kit::sauceLook(k).rgb);
    c->addChild(art::nameTag(kit::Language::name(kit::sauceLook(k)), 150));
    return c;
}

rt::NodePtr sauceBottles() {
    auto g = rt::make<rt::Container>();
    g->mouseEnabled = false;
    for (int k = 1; k <= kit::kSauceLooks; ++k) {
        auto b = sauceBottle(k);
        // The names have the form that itemNumber() reads with the prefix "p".
        b->name = "p" + std::to_string(k);
        // Centres the row on the holder's origin, 250 apart: three bottles would stand at -250, 0
        // and 250.
        b->x = (k - (kit::kSauceLooks + 1) / 2.0) * 250.0;
        g->addChild(b);
    }
    return g;
}

// Holds both nodes weakly, so the test keeps neither alive and reports a miss once either is gone.
std::function<bool()> overlapping(rt::Node& dragged, rt::Node& target) {
    std::weak_ptr<rt::Node> wd = dragged.ptr(), wt = target.ptr();
    return [wd, wt] {
        auto d = wd.lock();
        auto t = wt.lock();
        return d && t && overlapTest(*d, *t);
    };
}

// A release above `line` (page coordinates) hides the tool and steps the page; any other release
// is a miss, and armToolDrag() takes the tool home. The handlers refer to the page directly,
// relying on the drag ending with the page.
Home armLiftAway(MakePage& page, rt::Node& tool, double line, DragOptions opts, int hintFrame) {
    std::weak_ptr<rt::Node> wt = tool.ptr();
    return page.armToolDrag(
        tool,
        [&page, wt, line] {
            auto n = wt.lock();
            return n && liftTest(*n, page, line);
        },
        [&page, wt] {
            // Hidden before the step, because okFun() may take the page away and has to come last.
            if (auto n = wt.lock()) n->visible = false;
            page.okFun();
        },
        std::move(opts), hintFrame);
}

// A Clip rather than a plain node, as armCursorDrag() needs a cursor with frames.
rt::NodePtr knife() {
    auto c = rt::make<rt::Clip>();
    art::knife(c->graphics);
    makeCursor(*c);
    return c;
}

rt::NodePtr cuttingBoard() {
    return deco([](rt::Graphics& g) { art::cuttingBoard(g, 840, 480); });
}

// `ys` must run in order from top to bottom, since the guide line and the cue use only its first
// and last values. An empty list returns the bare holder before either is read.
rt::NodePtr knifeCutZones(double x, const std::vector<double>& ys) {
    auto holder = rt::make<rt::Container>();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    if (ys.empty()) return holder;
    holder->graphics.lineStyle(3, 0xE2574C, 0.5);
    holder->graphics.moveTo(x, ys.front());
    holder->graphics.lineTo(x, ys.back());
    holder->graphics.noLine();
    for (size_t i = 0; i < ys.size(); ++i) holder->addChild(knifeZone(x, ys[i], "hit" + std::to_string(i + 1)));
    // The stroke overshoots the outer zones by 90: for ys -100, 0 and 100 it runs from -190 to
    // 190.
    auto cue = swipeHint({x, ys.front() - 90}, {x, ys.back() + 90});
    cue->name = "instanceCue";
    holder->addChild(cue);
    return holder;
}

// The circle is drawn about the node's origin, so x and y give its centre. overlapTest() goes by
// the bounding box, so its corners count as well.
rt::NodePtr knifeZone(double x, double y, const std::string& name) {
    auto n = rt::make<rt::Node>();
    n->name = name;
    n->mouseEnabled = false;
    n->x = x;
    n->y = y;
    n->graphics.lineStyle(4, 0xE2574C, 0.9);
    n->graphics.beginFill(0xE2574C, 0.25);
    n->graphics.drawCircle(0, 0, 35);
    n->graphics.endFill();
    n->graphics.noLine();
    return n;
}

}  // namespace levels::parts

#include "levels/common/make_page.h"

namespace levels::parts {

// The page is looked up at each call, so the drawing follows the playhead with nothing to update.
// Outside a page, frame 1 is used.
const rt::Graphics& PageFrameArt::current() const {
    MakePage* page = enclosingPage(*this);
    return drawing_.at(page ? page->currentFrame() : 1);
}

void PageFrameArt::drawSelf(cairo_t* cr) const { current().render(cr); }

// The fixed bounds are the least area reported, whatever the frame; a larger drawing extends them
// and an empty one leaves them as they are.
std::optional<rt::Rect> PageFrameArt::selfBounds() const {
    auto drawn = current().bounds();
    return drawn ? bounds_.united(*drawn) : bounds_;
}

std::optional<uint64_t> PageFrameArt::drawVersion() const { return current().version(); }

}  // namespace levels::parts
