/*
 * Runs the cover page as a one-frame clip whose two buttons come in one after the other. The clip
 * definition places them at their starting heights; the script of frame 1 hooks up the taps and
 * starts the first tween, whose completion starts the second. A tap plays a sound and then sends
 * an event from the module root, where the host listens.
 */
#include "app/cover_panel.h"

#include "app/cover_button.h"
#include "app/cover_texts.h"
#include "app/sound_manager_m.h"
#include "runtime/runtime.h"

namespace game {

namespace {

// Built on the first call and shared by later panels. The button texts are looked up inside the
// factories, so each new button asks for its language afresh.
std::shared_ptr<const rt::ClipDef> coverPanelDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place(
            "startBtn",
            [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kStart), 340, 150, 0xB34A12); }, 1, 1,
            rt::Keyframe{1, 330, CoverPanel::kStartFrom});
        d->place(
            "moreBtn",
            [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kMore), 340, 150, 0x1F6AA0); }, 1, 1,
            rt::Keyframe{1, 750, CoverPanel::kMoreFrom});
        return d;
    }();
    return def;
}

}  // namespace

CoverPanel::CoverPanel() : rt::Clip(coverPanelDef()) {
    addFrameScript(1, [this] { frame1(); });
}

void CoverPanel::frame1() {
    stop();
    auto* startBtn = getChildByName("startBtn");
    auto* moreBtn = getChildByName("moreBtn");
    if (!startBtn || !moreBtn) return;
    startBtn->addEventListener(rt::ev::Click, this, &CoverPanel::startHandler);
    moreBtn->addEventListener(rt::ev::Click, this, &CoverPanel::moreHandler);
    // Both start invisible, as the second button has to stay unseen until its own tween begins.
    startBtn->alpha = 0;
    moreBtn->alpha = 0;
    rt::TweenSpec params;
    params.seconds = 1;
    params.to.y = kStartY;
    params.to.alpha = 1;
    params.ease = rt::Ease::QuadOut;
    params.onComplete = [this] { endFun(); };
    params.owner = this;
    rt::tweens().to(*startBtn, params);
}

// Runs when the start button has arrived after 1 second; with its own half second the more button
// comes to rest about 1.5 seconds after the page opens.
void CoverPanel::endFun() {
    auto* moreBtn = getChildByName("moreBtn");
    if (!moreBtn) return;
    rt::TweenSpec params;
    params.seconds = 0.5;
    params.to.y = kMoreY;
    params.to.alpha = 1;
    params.ease = rt::Ease::QuadOut;
    params.owner = this;
    rt::tweens().to(*moreBtn, params);
}

void CoverPanel::startHandler(rt::Event&) {
    SoundManagerM::GetInstance(*this).playEffectSound(1);
    root()->dispatch("startGame");
}

void CoverPanel::moreHandler(rt::Event&) {
    SoundManagerM::GetInstance(*this).playEffectSound(1);
    root()->dispatch("moreGame");
}

}  // namespace game
