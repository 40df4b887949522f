#pragma once
#include <memory>
#include <string>

#include "platform/text_area.h"
#include "runtime/clip.h"
#include "runtime/services.h"

namespace game {

// The cover module "Main": the cover page with its start and more buttons, the contact
// button and panel, and the privacy consent panel. It talks to the host only by events on
// its module root.

inline constexpr const char* kCoverModule = "Main";

// Registers the cover's library sounds with the sound service.
void registerCoverSounds(rt::SoundLibrary& library);

// A labelled button of the cover's art; takes taps as a whole.
class CoverButton : public rt::Container {
public:
    CoverButton(const std::string& label, double width, double height, uint32_t rgb);
    const char* className() const override { return "CoverButton"; }
};

// The module root: a plain clip with the cover's clips placed in it.
class CoverRoot : public rt::Clip {
public:
    CoverRoot();
    const char* className() const override { return "CoverRoot"; }
};

// The cover page: the start and more buttons slide and fade in.
class CoverPanel : public rt::Clip {
public:
    static constexpr double kStartY = 530, kMoreY = 520;        // where the buttons come to rest
    static constexpr double kStartFrom = 700, kMoreFrom = 660;   // where they are placed
    CoverPanel();
    const char* className() const override { return "CoverPanel"; }

private:
    void frame1();
    void startHandler(rt::Event&);
    void moreHandler(rt::Event&);
    void endFun();
};

// The contact button: a tap opens the contact panel `email_mc` beside it.
class ContactButton : public rt::Clip {
public:
    ContactButton();
    const char* className() const override { return "ContactButton"; }

private:
    void onContect(rt::Event&);
};

// The contact panel: 1 closed and hidden, 2-4 opening, 5 open, 6-8 closing, 9 back to 1.
class MailPanel : public rt::Clip {
public:
    MailPanel();
    const char* className() const override { return "MailPanel"; }
};

// The card inside the contact panel, with its close button.
class MailCard : public rt::Container {
public:
    MailCard();
    const char* className() const override { return "MailCard"; }

private:
    void onClose(rt::Event&);
};

// The cover's sound singleton, one per module instance.
class SoundManagerM : public rt::Clip {
public:
    SoundManagerM();
    const char* className() const override { return "SoundManagerM"; }
    // The instance of the module that `anyNode` belongs to.
    static SoundManagerM& GetInstance(const rt::Node& anyNode);
    void playEffectSound(int effect);
    const std::string& clickSound() const { return _pClickSound; }

private:
    void initAllSound();
    std::string _pClickSound;
};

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
    void answer(const char* event);

    std::shared_ptr<rt::LocalStore> firstTimeSO;
    platform::TextFormat wbys;
};

}  // namespace game
