/*
 * Builds the cover scene from a one-frame definition: background, button page, contact button,
 * mail panel and consent panel, stacked in that order. The root itself only places them and sets
 * up the sounds; the clips do the work and send their events through this root to the host.
 */
#include "app/cover_root.h"

#include "app/contact_button.h"
#include "app/cover_art.h"
#include "app/cover_panel.h"
#include "app/mail_panel.h"
#include "app/privacy_consent_panel.h"
#include "app/sound_manager_m.h"
#include "runtime/runtime.h"
#include "app/cover_texts.h"

namespace game {

using cover::centre;
using cover::label;

namespace {

using kit::kDesignHeight;
using kit::kDesignWidth;

// The cover's art over its whole canvas. It takes every press that misses the buttons, so
// that none reaches the restaurant waiting beneath the cover; it acts on none of them.
std::shared_ptr<rt::Node> coverBackground() {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.beginFill(0xF7E6C4);
    g.drawRect(0, 0, kDesignWidth, kDesignHeight);
    g.endFill();
    g.beginFill(0xC0392B);
    g.drawRect(0, 0, kDesignWidth, 180);
    g.endFill();
    // A plate of sushi.
    g.beginFill(0xFFFFFF);
    g.drawEllipse(190, 760, 700, 260);
    g.endFill();
    g.lineStyle(6, 0x2C3E50);
    for (int i = 0; i < 3; ++i) {
        // The middles fall at 360, 540 and 720, even about 540, the middle of the plate that spans
        // 190 to 890.
        double cx = 360 + i * 180;
        g.beginFill(0x1E3B2A);
        g.drawCircle(cx, 860, 70);
        g.endFill();
        // The inner circles have no outline; the line is set again at the end of the pass for the
        // next outer circle.
        g.noLine();
        g.beginFill(0xFFFDF5);
        g.drawCircle(cx, 860, 50);
        g.endFill();
        g.beginFill(0xE74C3C);
        g.drawCircle(cx, 860, 22);
        g.endFill();
        g.lineStyle(6, 0x2C3E50);
    }
    g.noLine();
    auto title = label(kit::Language::text(cover_texts::kTitle), 150, 0x7B241C, 0, 0, true);
    centre(*title, kDesignWidth / 2, 500);
    n->addChild(title);
    return n;
}

// The names are a contract: the contact button looks up email_mc, so renaming it here leaves that
// button without effect. privacy_mc comes last, as it has to cover the rest while it asks.
std::shared_ptr<const rt::ClipDef> coverRootDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place("bg", [] { return coverBackground(); }, 1, 1);
        d->place("cover_mc", [] { return rt::make<CoverPanel>(); }, 1, 1, rt::Keyframe{1, 0, 900});
        d->place("contact_btn", [] { return rt::make<ContactButton>(); }, 1, 1, rt::Keyframe{1, 980, 90});
        d->place("email_mc", [] { return rt::make<MailPanel>(); }, 1, 1, rt::Keyframe{1, 540, 960});
        d->place("privacy_mc", [] { return rt::make<PrivacyConsentPanel>(); }, 1, 1);
        return d;
    }();
    return def;
}

}  // namespace

CoverRoot::CoverRoot() : rt::Clip(coverRootDef()) {
    // Without a runtime or sound service the cover still builds, only without its sounds.
    if (rt::Runtime::exists() && rt::services().sound) registerCoverSounds(rt::services().sound->library());
    stop();
}

}  // namespace game
