/*
 * Builds the contact card in its constructor: frame, title, message and close button. The message
 * is chosen once, from the server settings as they stand at that moment, so these have to be set
 * before the cover is made. The close button does not hide the card itself but lets the
 * surrounding clip play on.
 */
#include "app/mail_card.h"

#include "app/cover_art.h"
#include "app/cover_button.h"
#include "app/cover_texts.h"
#include "runtime/clip.h"
#include "shared/server_settings.h"

namespace game {

using cover::centre;
using cover::label;

MailCard::MailCard() {
    graphics.beginFill(0xFFFDF5);
    graphics.lineStyle(6, 0x7B241C);
    // Drawn evenly round the origin, so that the panel's scaling grows the card from its middle.
    graphics.drawRoundRect(-410, -300, 820, 600, 36);
    graphics.endFill();
    auto title = label(kit::Language::text(cover_texts::kContactTitle), 60, 0x7B241C, 0, 0, true);
    centre(*title, 0, -180);
    addChild(title);
    // With a contact address from the build settings the card gives it; without one it only thanks.
    const std::string& address = serverSettings().contactAddress;
    const std::string text = address.empty()
                                 ? kit::Language::text(cover_texts::kContactThanks)
                                 : std::string(kit::Language::text(cover_texts::kContactWrite)) + "\n" + address;
    // Wrapping at 700 leaves 60 units to each side of the 820 wide card.
    auto body = label(text, 40, 0x333333, 0, 0, false, 700);
    body->name = "contactText";
    centre(*body, 0, 20);
    addChild(body);
    auto close = rt::make<CoverButton>(kit::Language::text(cover_texts::kClose), 90, 90, 0xC0392B);
    close->name = "closeBtn";
    close->x = 360;
    close->y = -250;
    addChild(close);
    close->addEventListener(rt::ev::Click, this, &MailCard::onClose);
}

void MailCard::onClose(rt::Event&) {
    // From the open frame, playing on runs the closing frames. If the parent is not a clip, the
    // tap does nothing.
    if (auto* panel = dynamic_cast<rt::Clip*>(parent())) panel->play();
}

}  // namespace game
