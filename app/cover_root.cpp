#include "app/cover_root.h"

#include <cmath>

#include "app/contact_button.h"
#include "app/cover_art.h"
#include "app/cover_panel.h"
#include "app/cover_texts.h"
#include "app/mail_panel.h"
#include "app/privacy_consent_panel.h"
#include "app/sound_manager_m.h"
#include "runtime/runtime.h"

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
    n->addChild(cover::shopFront());
    auto title = label(kit::Language::text(cover_texts::kTitle), 150, cover::kSignTextColour, 0, 0, true);
    // The title fits on the sign in either language.
    if (auto b = title->selfBounds(); b && b->width > cover::kSignTextWidth)
        title->fontSize = std::floor(title->fontSize * cover::kSignTextWidth / b->width);
    centre(*title, kDesignWidth / 2, cover::kSignCentreY);
    n->addChild(title);
    return n;
}

std::shared_ptr<const rt::ClipDef> coverRootDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place(
            "bg", [] { return coverBackground(); }, 1, 1);
        d->place(
            "cover_mc", [] { return rt::make<CoverPanel>(); }, 1, 1, rt::Keyframe{1, 0, 900});
        d->place(
            "contact_btn", [] { return rt::make<ContactButton>(); }, 1, 1, rt::Keyframe{1, 980, 90});
        d->place(
            "email_mc", [] { return rt::make<MailPanel>(); }, 1, 1, rt::Keyframe{1, 540, 960});
        d->place(
            "privacy_mc", [] { return rt::make<PrivacyConsentPanel>(); }, 1, 1);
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
