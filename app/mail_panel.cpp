/*
 * Drives the contact panel's opening and closing by its timeline alone, with stops at the closed
 * and open frames.
 */
#include "app/mail_panel.h"

#include "app/mail_card.h"

namespace game {

namespace {

std::shared_ptr<const rt::ClipDef> mailPanelDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(9);
        d->place(
            "card", [] { return rt::make<MailCard>(); }, 1, 9, rt::Keyframe{1, 0, 0, 0.3, 0.3, 0, 0});
        d->key(rt::Keyframe{2, 0, 0, 0.3, 0.3, 0, 0.3});
        d->key(rt::Keyframe{5, 0, 0, 1, 1, 0, 1});
        // Repeats the pose of frame 5, so the card begins to shrink from full size once play goes
        // on.
        d->key(rt::Keyframe{6, 0, 0, 1, 1, 0, 1});
        d->key(rt::Keyframe{8, 0, 0, 0.3, 0.3, 0, 0.3});
        d->key(rt::Keyframe{9, 0, 0, 0.3, 0.3, 0, 0});
        return d;
    }();
    return def;
}

}  // namespace

MailPanel::MailPanel() : rt::Clip(mailPanelDef()) {
    // Also hides the panel, so opening it takes both visible = true and play().
    addFrameScript(1, [this] {
        stop();
        visible = false;
    });
    addFrameScript(5, [this] { stop(); });
    addFrameScript(9, [this] { gotoAndStop(1); });
}

}  // namespace game
