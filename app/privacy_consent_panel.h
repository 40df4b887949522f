/*
 * Declares a one-frame clip that asks for consent to the privacy policy and reports the answer as
 * an event on the root.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/text_area.h"
#include "runtime/clip.h"
#include "runtime/services.h"

namespace game {

// The privacy consent panel: shown until the player has agreed once.
class PrivacyConsentPanel : public rt::Clip {
public:
    static constexpr const char* kPrivacyPath = "/app/privacy.txt";
    static const char* placeholderText();
    PrivacyConsentPanel();
    const char* className() const override { return "PrivacyConsentPanel"; }

private:
    void frame1();
    void agreeTap(rt::Event&);
    void disagreeTap(rt::Event&);
    void loaded(const std::string& text);
    // Dispatches the event on the root and logs whatever a listener throws instead of passing it
    // on.
    void answer(const char* event);

    // Empty until frame1 opens the store.
    std::shared_ptr<rt::LocalStore> firstTimeSO;
    platform::TextFormat wbys;
};

}  // namespace game
