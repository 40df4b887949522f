#include "levels/common/swipe_cut_clip.h"

#include <cmath>

#include "kit/sound_manager.h"
#include "levels/common/effects.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cutting_page.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<const rt::ClipDef> swipeCutClipDef(const IngredientLook& look, double pictureX) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    def->place("cai", [look] {
        auto c = rt::make<rt::Container>();
        c->mouseEnabled = false;
        c->mouseChildren = false;
        const double w = look.width, h = look.height;
        c->graphics.lineStyle(6, look.rim);
        c->graphics.beginFill(look.rgb);
        c->graphics.drawRoundRect(-w / 2, -h / 2, w, h, h / 2);
        c->graphics.endFill();
        c->graphics.noLine();
        c->graphics.beginFill(0xFFFFFF, 0.35);
        c->graphics.drawRoundRect(-w / 2 + 30, -h / 2 + 14, w - 60, h / 4, h / 8);
        c->graphics.endFill();
        return c;
    }, 1, 1, {1, pictureX, 0, 1, 1, 0, 1});
    std::string text = look.label;
    const double below = look.height / 2 + 40;
    def->place("instanceLabel", [text, below] { return parts::caption(text, below); }, 1, 1,
               {1, pictureX, 0, 1, 1, 0, 1});
    def->place("aline", [] {
        auto c = rt::make<rt::Container>();
        c->mouseEnabled = false;
        c->mouseChildren = false;
        c->graphics.lineStyle(10, 0xFFFFFF, 0.9);
        c->graphics.moveTo(0, -160);
        c->graphics.lineTo(0, 160);
        c->graphics.noLine();
        return c;
    }, 1, 1);
    return def;
}

SwipeCutClip::SwipeCutClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
    // One frame and no stop: the arming must run once per clip, when it first shows.
    addFrameScript(1, [this] { arm(); });
}

SwipeCutClip::~SwipeCutClip() = default;

void SwipeCutClip::arm() {
    if (armed_) return;
    armed_ = true;
    if (rt::Node* trail = getChildByName("aline")) trail->visible = false;
    cutTimes = 0;
    auto* picture = dynamic_cast<rt::Container*>(getChildByName("cai"));
    cuto = picture ? kit::CutItem::parseItem(std::static_pointer_cast<rt::Container>(picture->ptr())) : nullptr;
    contro = std::make_unique<kit::ExCutterController>();
    contro->addEventListener(kit::ExCutterController::CUTTER, this, &SwipeCutClip::cutSuccHandler);
    if (cuto) contro->addItem(cuto);
    else rt::debug("levels: swipe-cut clip " + name + " has no picture to cut");
    canCut = true;
    displayRoot().addEventListener(rt::ev::MouseDown, this, &SwipeCutClip::downHandler);
    displayRoot().addEventListener(rt::ev::MouseUp, this, &SwipeCutClip::upHandler);
}

rt::Point SwipeCutClip::pointerHere() const { return globalToLocal(rt::runtime().pointer().position()); }

void SwipeCutClip::downHandler(rt::Event&) {
    if (!canCut) return;
    point1 = pointerHere();
}

void SwipeCutClip::upHandler(rt::Event&) {
    if (!canCut) return;
    point2 = pointerHere();
    if (!point1 || !contro) return;
    // The same lengthening as on the swipe cutting page (a vertical swipe along y, a tap
    // cuts nothing).
    auto line = SwipeCuttingPage::cutLine(localToGlobal(*point1), localToGlobal(*point2));
    if (!line) return;
    contro->doCut(line->first, line->second);
}

void SwipeCutClip::cutSuccHandler(rt::Event&) {
    canCut = false;
    kit::SoundManager::GetInstance(*this).playEffectSound(kEffectCut);
    rt::Node* trail = getChildByName("aline");
    if (trail && point1 && point2) {
        double angle = std::atan2(point2->y - point1->y, point2->x - point1->x) * 180 / M_PI;
        trail->visible = true;
        trail->rotation = angle + 90;
        trail->x = point1->x;
        trail->y = point1->y;
        rt::TweenSpec s;
        s.seconds = kTrailSeconds;
        s.to.x = point2->x;
        s.to.y = point2->y;
        s.ease = rt::Ease::QuadOut;
        s.owner = this;
        s.onComplete = [this] { moveEnd(); };
        rt::tweens().to(*trail, std::move(s));
    } else {
        // Without a trail the cut counts at once.
        rt::clock().delay(this, kTrailSeconds * 1000, [this] { moveEnd(); });
    }
    if (rt::Container* page = parent())
        if (rt::Node* hand = page->getChildByName("handView")) hand->visible = false;
}

void SwipeCutClip::moveEnd() {
    if (done_) return;
    if (rt::Node* trail = getChildByName("aline")) trail->visible = false;
    canCut = true;
    ++cutTimes;
    if (cutTimes < kValidCuts) return;
    release();
    if (rt::Container* page = parent()) {
        if (auto* shan = dynamic_cast<rt::Clip*>(page->getChildByName("shan"))) shan->play();
        else rt::debug("levels: swipe-cut clip " + name + " finds no sparkle to play");
    }
}

void SwipeCutClip::release() {
    done_ = true;
    canCut = false;
    displayRoot().removeEventListener(rt::ev::MouseDown, this, &SwipeCutClip::downHandler);
    displayRoot().removeEventListener(rt::ev::MouseUp, this, &SwipeCutClip::upHandler);
    if (contro) {
        contro->removeEventListener(kit::ExCutterController::CUTTER, this, &SwipeCutClip::cutSuccHandler);
        contro->destroy();
    }
}

void SwipeCutClip::dispose() {
    // The listeners on the display root end with the clip (their owner); the controller and
    // the pieces it holds go with it.
    done_ = true;
    canCut = false;
    contro.reset();
    cuto.reset();
    rt::Clip::dispose();
}

}  // namespace levels
