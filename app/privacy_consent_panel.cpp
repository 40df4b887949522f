/*
 * Asks for consent to the privacy policy and remembers a yes. The script of frame 1 reads the
 * store and either leaves the panel hidden or shows it, connects the buttons and requests the
 * policy text. The text area begins with a placeholder that a successful download replaces, and
 * the buttons work without waiting for it. Either answer goes out as an event from the module root
 * before the panel hides.
 */
#include "app/privacy_consent_panel.h"

#include "app/cover_art.h"
#include "app/cover_button.h"
#include "app/cover_texts.h"
#include "app/store_names.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "shared/server_settings.h"

namespace game {

using cover::centre;
using cover::label;

namespace {

using kit::kDesignHeight;
using kit::kDesignWidth;

// One definition serves every panel, while the factories make fresh nodes for each.
std::shared_ptr<const rt::ClipDef> privacyDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place(
            "frame",
            [] {
                auto n = rt::make<rt::Container>();
                auto& g = n->graphics;
                g.beginFill(0x000000, 0.6);  // takes the taps meant for the cover beneath
                g.drawRect(0, 0, kDesignWidth, kDesignHeight);
                g.endFill();
                g.beginFill(0xFFFDF5);
                g.lineStyle(6, 0x7B241C);
                g.drawRoundRect(80, 160, 920, 1560, 40);
                g.endFill();
                auto title = label(kit::Language::text(cover_texts::kPrivacyTitle), 64, 0x7B241C, 0, 0, true);
                centre(*title, kDesignWidth / 2, 250);
                n->addChild(title);
                return n;
            },
            1, 1);
        d->place(
            "tt",
            [] {
                auto area = rt::make<platform::TextArea>(840, 1100);
                area->setText(PrivacyConsentPanel::placeholderText());
                return area;
            },
            1, 1, rt::Keyframe{1, 120, 320});
        d->place(
            "exitBtn",
            [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kDisagree), 340, 140, 0x56646A); }, 1, 1,
            rt::Keyframe{1, 320, 1560});
        d->place(
            "readBtn",
            [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kAgree), 340, 140, 0x1A7A40); }, 1, 1,
            rt::Keyframe{1, 760, 1560});
        return d;
    }();
    return def;
}

}  // namespace

const char* PrivacyConsentPanel::placeholderText() { return kit::Language::text(cover_texts::kPolicyPlaceholder); }

PrivacyConsentPanel::PrivacyConsentPanel() : rt::Clip(privacyDef()) {
    wbys.size = 40;
    wbys.font = "Arial";
    wbys.letterSpacing = 2;
    wbys.leading = 25;
    wbys.color = 0x333333;
    addFrameScript(1, [this] { frame1(); });
}

// Hides first and shows only when no answer is stored, so a player who has agreed gets neither
// listeners nor a download.
void PrivacyConsentPanel::frame1() {
    stop();
    visible = false;
    firstTimeSO = rt::services().stores->getLocal(kPrivacyReadStore);
    rt::Json readed = firstTimeSO->get(kReadedField);
    // A missing value and an empty string count as unanswered. Anything else counts as answered,
    // including the number 1 that agreeTap() writes.
    bool answered = !readed.is_null() && !(readed.is_string() && readed.get<std::string>().empty());
    if (answered) return;
    visible = true;
    if (auto* readBtn = getChildByName("readBtn"))
        readBtn->addEventListener(rt::ev::Click, this, &PrivacyConsentPanel::agreeTap);
    if (auto* exitBtn = getChildByName("exitBtn"))
        exitBtn->addEventListener(rt::ev::Click, this, &PrivacyConsentPanel::disagreeTap);
    auto* tt = child<platform::TextArea>("tt");
    if (tt) {
        // The format is set before the download is requested, so it is in place when loaded()
        // swaps the text.
        tt->setTextFormat(wbys);
        tt->setEditable(false);
        tt->setBackgroundSkin(std::nullopt);
    }
    std::string url = serverAddress(serverSettings().privacyServer, kPrivacyPath);
    if (url.empty()) {
        rt::debug("privacy panel: no privacy server configured; the placeholder text stays");
        return;
    }
    if (!rt::services().web) return;
    // Passes this as the owner along with the callback that uses it. On failure only a debug line
    // is written and the placeholder stays readable.
    rt::services().web->loadText(
        url, this, [this](std::string text) { loaded(text); },
        [](std::string why) { rt::debug("privacy panel: the policy text could not be fetched: " + why); });
}

void PrivacyConsentPanel::loaded(const std::string& text) {
    if (auto* tt = child<platform::TextArea>("tt")) tt->setText(text);
}

// Catches whatever a listener throws, so that the caller still gets to its next steps: saving the
// consent and closing the panel. The exception ends here, with a debug line.
void PrivacyConsentPanel::answer(const char* event) {
    try {
        root()->dispatch(event);
    } catch (const std::exception& ex) {
        rt::debug(std::string("privacy panel: the answer ") + event + " failed in a listener: " + ex.what());
    } catch (...) { rt::debug(std::string("privacy panel: the answer ") + event + " failed in a listener"); }
}

void PrivacyConsentPanel::agreeTap(rt::Event&) {
    answer("agree");
    // The store was opened in frame1() before this listener was added, so the pointer is set by
    // now. The flush writes the answer at once instead of leaving it for later.
    firstTimeSO->set(kReadedField, 1);
    firstTimeSO->flush();
    visible = false;
}

// Stores nothing, so the question comes up again the next time a panel is made, unless consent has
// been saved by then.
void PrivacyConsentPanel::disagreeTap(rt::Event&) {
    answer("disagree");
    visible = false;
}

}  // namespace game
