/*
 * Turns swipes into cuts of one ingredient and ends by starting the page's sparkle. The frame 1
 * action builds the cutter from the picture and listens on the display root; a press fills
 * `point1`, a release fills `point2` and hands the lengthened line to the cutter, and the cutter's
 * CUTTER event leads through the knife trail to moveEnd, which counts the cut. `canCut` is the
 * gate they share: closed when a cut succeeds, open again when its trail ends. A tick beside this
 * path shows or hides the stroke cue from the same state.
 */
#include "levels/common/swipe_cut_clip.h"

#include <cmath>

#include "kit/gesture_cue.h"
#include "levels/common/art.h"
#include "levels/common/effects.h"
#include "levels/common/food_art.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr IngredientLook kLooks[8] = {
    {1, texts::kCucumber, 560, 110, 0x3D7A2A, 0x1F4A14}, {2, texts::kEggRoll, 520, 140, 0xF7CF45, 0xC79A00},
    {3, texts::kCrab, 540, 90, 0xE0452F, 0xA32A18},      {4, texts::kTuna, 500, 150, 0xB52436, 0x6E1420},
    {5, texts::kSalmon, 500, 140, 0xF7844F, 0xBF5A3A},   {6, texts::kAvocado, 480, 130, 0x9EC25A, 0x4E6E24},
    {7, texts::kCarrot, 560, 100, 0xF28A1E, 0xB26A00},   {8, texts::kEel, 520, 120, 0x7A4222, 0x4E2E1A},
};

std::shared_ptr<const rt::ClipDef> clipDef(SwipeCutArt art, rt::Point at, std::function<rt::NodePtr()> name) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    def->place("cai",
               [art]() -> rt::NodePtr {
                   // A missing maker or a null result becomes an empty container, so the placement
                   // still yields a node.
                   std::shared_ptr<rt::Container> c = art ? art() : nullptr;
                   if (!c) c = rt::make<rt::Container>();
                   return c;
               },
               1, 1, {1, at.x, at.y, 1, 1, 0, 1});
    if (name) def->place("instanceName", std::move(name), 1, 1, {1, at.x, at.y, 1, 1, 0, 1});
    // The trail lies along its own vertical axis.
    def->place(
        "aline",
        [] {
            auto c = rt::make<rt::Container>();
            c->mouseEnabled = false;
            c->mouseChildren = false;
            c->graphics.lineStyle(12, 0xFFFFFF, 0.9);
            c->graphics.moveTo(0, -170);
            c->graphics.lineTo(0, 170);
            c->graphics.lineStyle(4, 0xB0BEC5, 0.9);
            c->graphics.moveTo(0, -150);
            c->graphics.lineTo(0, 150);
            c->graphics.noLine();
            return c;
        },
        1, 1);
    return def;
}

}  // namespace

// Adding 8 before the second % keeps the index in 0 ... 7 for numbers below 1 too: look 9 gives 8
// % 8 = 0, the first entry, and look 0 gives (-1 + 8) % 8 = 7, the last.
const IngredientLook& ingredientLook(int look) { return kLooks[static_cast<size_t>(((look - 1) % 8 + 8) % 8)]; }

void drawIngredient(rt::Graphics& g, const IngredientLook& l) { art::ingredient(g, l.kind, l.w, l.h); }

// The picture is centred, so its lower edge is at h / 2: for a height of 110 and a gap of 24 the
// tag's top is at 55 + 24 = 79.
rt::NodePtr ingredientName(const IngredientLook& l, double gap) {
    return art::nameTag(texts::tr(l.label), l.h / 2 + gap + art::kTagSize * 0.6);
}

SwipeCutArt swipeCutArt(int look) {
    const IngredientLook l = ingredientLook(look);
    return [l] {
        auto c = rt::make<rt::Container>();
        c->mouseEnabled = false;
        c->mouseChildren = false;
        drawIngredient(c->graphics, l);
        return c;
    };
}

std::shared_ptr<SwipeCutClip> makeSwipeCutClip(int look, rt::Point at) {
    const IngredientLook l = ingredientLook(look);
    return rt::make<SwipeCutClip>(swipeCutArt(look), at, [l] { return ingredientName(l); });
}

SwipeCutClip::SwipeCutClip(SwipeCutArt art, rt::Point at, std::function<rt::NodePtr()> name)
    : rt::Clip(clipDef(std::move(art), at, std::move(name))) {
    // Presses go through to what lies beneath; the stage hears them all the same.
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { frame1(); });
}

bool SwipeCutClip::onScreen() const {
    if (!onStage()) return false;
    for (const rt::Node* n = this; n; n = n->parent())
        if (!n->visible) return false;
    return true;
}

void SwipeCutClip::frame1() {
    // A one-frame clip shows its frame once; the guard keeps the arming to that first time.
    if (armed_) return;
    armed_ = true;
    if (rt::Node* trail = getChildByName("aline")) trail->visible = false;
    cutTimes = 0;
    rt::Node* art = getChildByName("cai");
    auto view = art ? std::dynamic_pointer_cast<rt::Container>(art->ptr()) : nullptr;
    cuto = view ? kit::CutItem::parseItem(view) : nullptr;
    contro = std::make_unique<kit::ExCutterController>();
    contro->addEventListener(kit::ExCutterController::CUTTER, this, &SwipeCutClip::cutSuccHandler);
    if (cuto) contro->addItem(cuto);
    else rt::debug("SwipeCutClip: " + name + " has no picture to cut");
    canCut = true;
    displayRoot().addEventListener(rt::ev::MouseDown, this, &SwipeCutClip::downHandler);
    displayRoot().addEventListener(rt::ev::MouseUp, this, &SwipeCutClip::upHandler);
    auto cue = parts::cutHint();
    cue->name = "instanceCutCue";
    cue->visible = false;
    addChild(cue);
    cutCue_ = cue;
    // Polled, because what the cue depends on, such as the page's hand hint or a running slide,
    // changes without telling this clip.
    rt::clock().addTick(this, [this] { showCutCue(); });
}

void SwipeCutClip::showCutCue() {
    auto cue = cutCue_.lock();
    if (!cue) return;
    rt::Container* page = parent();
    rt::Node* hand = page ? page->getChildByName("handView") : nullptr;
    // Not while the page slides the clip in: the page may show its hand hint once it is in.
    const bool want = !done_ && canCut && contro && !(hand && hand->visible) && !rt::tweens().isTweening(*this);
    // The cue is aimed only as it goes from hidden to shown; when no aim is found it stays hidden
    // and the next tick tries again.
    if (want && !cue->visible) {
        if (!parts::aimNextCut(*cue, contro->items(), *this)) return;
        // Above the pieces the cuts have put on top.
        setChildIndex(cue.get(), numChildren() - 1);
        // Still: a moving hand over the cut pieces would have them drawn again on every frame.
        if (auto* c = dynamic_cast<rt::Clip*>(cue.get())) c->gotoAndStop(kit::GestureCue::kPressedFrame);
        cue->visible = true;
        return;
    }
    if (!want) cue->visible = false;
}

void SwipeCutClip::downHandler(rt::Event& e) {
    if (!canCut || !onScreen()) return;
    // Kept in clip coordinates and turned back to screen ones at the release, so if the clip
    // slides in between, the start of the line moves along with it.
    point1 = globalToLocal({e.stageX, e.stageY});
}

void SwipeCutClip::upHandler(rt::Event& e) {
    if (!canCut || !onScreen()) return;
    point2 = globalToLocal({e.stageX, e.stageY});
    if (!point1 || !contro) return;
    // The swipe lengthened at both ends, in screen pixels (a tap gives no line).
    auto line = SwipeCuttingPage::cutLine(localToGlobal(*point1), localToGlobal(*point2));
    if (!line) return;
    contro->doCut(line->first, line->second);
}

void SwipeCutClip::cutSuccHandler(rt::Event&) {
    canCut = false;
    playEffect(*this, kEffectCut);
    rt::Node* trail = getChildByName("aline");
    if (trail && point1 && point2) {
        // The trail runs between the press and the release themselves, not along the lengthened
        // line given to the cutter.
        SwipeCuttingPage::playTrail(*trail, *point1, *point2, kTrailSeconds, this, [this] { moveEnd(); });
    } else {
        rt::debug("SwipeCutClip: " + name + " has no knife trail");
        // The same wait as the trail would take, 0.3 s * 1000 = 300 ms, so the count in moveEnd
        // keeps its pace.
        rt::clock().delay(this, kTrailSeconds * 1000, [this] { moveEnd(); });
    }
    if (rt::Container* page = parent()) hideHint(page->getChildByName("handView"));
}

void SwipeCutClip::moveEnd() {
    if (done_) return;
    if (rt::Node* trail = getChildByName("aline")) trail->visible = false;
    canCut = true;
    ++cutTimes;
    // Counted before the test: the fourth cut gives 4 < 5 and cutting goes on, the fifth gives 5
    // and falls through to the close. `canCut` is open by then, but `done_` and the removed
    // listeners let no further swipe in.
    if (cutTimes < kValidCuts) return;
    done_ = true;
    stopListening();
    if (rt::Container* page = parent()) {
        if (auto* shan = dynamic_cast<rt::Clip*>(page->getChildByName("shan"))) shan->play();
        else rt::debug("SwipeCutClip: " + name + " finds no sparkle to play");
    }
}

// The tick from frame1 is not ended here; `done_`, set before this call, keeps the cue hidden from
// then on.
void SwipeCutClip::stopListening() {
    displayRoot().removeEventListener(rt::ev::MouseDown, this, &SwipeCutClip::downHandler);
    displayRoot().removeEventListener(rt::ev::MouseUp, this, &SwipeCutClip::upHandler);
    if (contro) {
        contro->removeEventListener(kit::ExCutterController::CUTTER, this, &SwipeCutClip::cutSuccHandler);
        contro->destroy();
    }
}

}  // namespace levels
