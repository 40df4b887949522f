/*
 * Draws a round button with an envelope in it and, on a click, shows the sibling clip named
 * email_mc and sets it playing. The clip is found by name through the parent, so both must sit in
 * the same container.
 */
#include "app/contact_button.h"

namespace game {

namespace {

std::shared_ptr<const rt::ClipDef> contactDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        return d;
    }();
    return def;
}

}  // namespace

ContactButton::ContactButton() : rt::Clip(contactDef()) {
    mouseChildren = false;
    graphics.beginFill(0xFFFFFF);
    graphics.lineStyle(6, 0x7B241C);
    graphics.drawCircle(0, 0, 60);
    graphics.endFill();
    graphics.noLine();
    graphics.beginFill(0x7B241C);
    graphics.drawRect(-34, -22, 68, 44);
    graphics.endFill();
    graphics.lineStyle(4, 0xFFFFFF);
    graphics.moveTo(-34, -22);
    graphics.lineTo(0, 6);
    graphics.lineTo(34, -22);
    stop();
    addEventListener(rt::ev::Click, this, &ContactButton::onContect);
}

void ContactButton::onContect(rt::Event&) {
    // Without a parent, or when the sibling is no clip, the tap does nothing.
    auto* panel = parent() ? dynamic_cast<rt::Clip*>(parent()->getChildByName("email_mc")) : nullptr;
    if (!panel) return;
    panel->visible = true;
    panel->play();
}

}  // namespace game
