/*
 * Runs a one-frame page on which a sauce is picked from a bottle and put on a roll with a tap. The
 * parts are placed by name in a shared clip definition, and the methods find them again by that
 * name, skipping a part that is absent. Control passes through listeners that arm one another:
 * arriving arms the bottles and OK, a pick arms the pointer and the roll, a tap on the roll brings
 * OK in, and OK starts the sparkle whose end sends the sushi data. The choice travels between
 * these steps in num, while confirmed_ and then done_ close the page in two stages.
 */
#include "levels/common/single_sauce_page.h"

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "levels/common/clips.h"
#include "levels/common/plate_parts.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/sauce_pages.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

constexpr double kRollY = -300;

// The big roll, served as its slices (kit::SushiDrawing's type 2), and its garnish.
constexpr double kRollScale = 1.7;

// The roll's sauce layer: frame 1 without sauce, frame N + 1 sauce N.
rt::NodePtr rollSauce() {
    auto c = rt::make<kit::StillClip>(kit::SushiClips::sauceLayerDef(2, kRollScale, true));
    c->mouseChildren = false;
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    // Built on the first call and then shared by every page of this class, so the factories in it
    // must not capture anything that belongs to one page.
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        parts::addInputSurface(*d, 1);
        parts::stepCaption(*d, 1, texts::kSauceRoll, 1, 1);
        d->place("pan", [] { return plate(860); }, 1, 1, {1, 0, kRollY, 1, 1, 0, 1});
        d->place("hua", [] {
            return kit::SushiClips::art([](kit::ArtPen& p) { kit::SushiDrawing::garnish(p, 2, 1, 200, 90); });
        }, 1, 1, {1, -300, kRollY - 120, 1, 1, 0, 1});
        d->place("sushi", [] {
            auto roll = rt::make<rt::Container>();
            roll->mouseChildren = false;  // a tap on the sauce drawn on it is a tap on the roll
            roll->addChild(kit::SushiClips::art([](kit::ArtPen& p) {
                // The same factor goes into the sauce layer's definition; the two have to change
                // together or the sauce no longer fits the roll.
                kit::ArtPen at = p.at(0, 0, kRollScale);
                kit::SushiDrawing::piece(at, 2, 1);
            }));
            auto layer = rollSauce();
            // The page's cursor clip is also called "jiang". The two don't clash because
            // clickHandler looks for this one inside the roll and the other methods look for
            // theirs on the page itself.
            layer->name = "jiang";
            roll->addChild(layer);
            return roll;
        }, 1, 1, {1, 0, kRollY, 1, 1, 0, 1});
        d->place("ping", [] { return parts::sauceBottles(); }, 1, 1, {1, 0, 430, 1, 1, 0, 1});
        d->place("hand1", [] { return pointingHand(); }, 1, 1, {1, -250, 430, 1, 1, 0, 1});
        d->place("hand2", [] { return pointingHand(); }, 1, 1, {1, 0, kRollY, 1, 1, 0, 1});
        d->place("okBtn", [] { return parts::okButton(); }, 1, 1, {1, 0, kOkParkYLow, 1, 1, 0, 1});
        d->place("jiang", [] { return rt::make<SauceCursorClip>(); }, 1, 1, {1, 0, 0, 1, 1, 0, 1});
        d->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, kRollY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

}  // namespace

SingleSaucePage::SingleSaucePage() : MakePage(pageDef()) {
    addFrameScript(1, [this] { arrive(); });
}

void SingleSaucePage::arrive() {
    stop();
    if (rt::Node* cursor = getChildByName("jiang")) cursor->visible = false;
    rt::Node* ok = getChildByName("okBtn");
    if (ok) ok->y = kOkParkYLow;
    if (auto* ping = dynamic_cast<rt::Container*>(getChildByName("ping"))) {
        // One listener on the holder serves all three bottles; jiangHandler tells them apart by
        // the event's target.
        ping->addEventListener(rt::ev::MouseDown, this, &SingleSaucePage::jiangHandler);
        for (int k = 1; k <= 3; ++k)
            if (rt::Node* b = ping->getChildByName("p" + std::to_string(k))) makeWholePressTarget(*b);
    }
    if (rt::Node* h = getChildByName("hand2")) h->visible = false;
    for (const char* n : {"pan", "sushi", "hua"}) {
        rt::Node* node = getChildByName(n);
        if (!node) continue;
        // The placed position must be read before the node is shifted, as it is the tween's goal:
        // the garnish, placed at -300, starts at -150 and slides back to -300.
        double placed = node->x;
        node->x = placed + kSlide;
        rt::TweenProps to;
        to.x = placed;
        tweenChild(node, to, rt::Ease::QuadOut);
    }
    if (ok) {
        makeWholePressTarget(*ok);
        ok->addEventListener(rt::ev::Click, this, &SingleSaucePage::continueHandler);
    }
}

void SingleSaucePage::jiangHandler(rt::Event& e) {
    auto* ping = dynamic_cast<rt::Container*>(getChildByName("ping"));
    rt::Node* target = e.target;
    if (confirmed_ || !ping || !target) return;
    auto k = pickSauceBottle(*ping, *target, dynamic_cast<rt::Clip*>(getChildByName("jiang")));
    // A press that yields no bottle leaves num, the cursor's listener and the hands as they were.
    if (!k) return;
    num = *k;
    // This listener sits on the display root, outside the page, so continueHandler has to take it
    // off explicitly.
    displayRoot().addEventListener(rt::ev::MouseMove, this, &SingleSaucePage::moveHandler);
    if (rt::Node* roll = getChildByName("sushi")) roll->addEventListener(rt::ev::Click, this, &SingleSaucePage::clickHandler);
    if (rt::Node* h = getChildByName("hand1")) h->visible = false;
    if (rt::Node* h = getChildByName("hand2")) h->visible = true;
}

void SingleSaucePage::moveHandler(rt::Event&) {
    // A parked level still hears the display root's moves: its cursor stays where it was.
    if (!parts::shownOnScreen(*this)) return;
    if (rt::Node* cursor = getChildByName("jiang")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
}

void SingleSaucePage::clickHandler(rt::Event&) {
    // The range check also keeps the frame shown below within 2 to 4, the frames that carry a
    // sauce.
    if (confirmed_ || num < 1 || num > 3) return;
    if (rt::Node* h = getChildByName("hand2")) h->visible = false;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    // Frame 1 is the bare roll, so sauce 2 shows frame 3. Until OK is pressed, another pick and
    // tap replace the sauce.
    if (auto* roll = dynamic_cast<rt::Container*>(getChildByName("sushi")))
        if (auto* layer = dynamic_cast<rt::Clip*>(roll->getChildByName("jiang"))) levels::showFrame(*layer, num + 1);
    // Recorded on the tap and not on the pick, so the root holds the sauce that was put on the
    // roll, not one merely picked up.
    if (LevelRoot* root = levelRoot()) root->jiangNum = num;
    rt::TweenProps to;
    to.y = kOkShowY;
    tweenChild(getChildByName("okBtn"), to, rt::Ease::BackOut);
}

void SingleSaucePage::continueHandler(rt::Event&) {
    if (done_) return;
    // From here the sauce is fixed: both handlers that could change it test this flag, and their
    // listeners come off below.
    confirmed_ = true;
    rt::TweenProps to;
    to.y = kOkParkYLow;
    tweenChild(getChildByName("okBtn"), to, rt::Ease::BackOut);
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &SingleSaucePage::moveHandler);
    if (rt::Node* ping = getChildByName("ping")) ping->removeEventListener(rt::ev::MouseDown, this, &SingleSaucePage::jiangHandler);
    if (rt::Node* roll = getChildByName("sushi")) roll->removeEventListener(rt::ev::Click, this, &SingleSaucePage::clickHandler);
    // The page is finished only from the sparkle's end event, so without this clip no sushi data
    // is sent.
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) {
        s->addEventListener(kShanOver, this, &SingleSaucePage::shanOver);
        s->gotoAndPlay(2);
    }
}

void SingleSaucePage::shanOver(rt::Event&) {
    if (done_) return;
    // Set before anything else so that a repeated end event, or a late press of OK, returns at
    // once and the data goes out a single time.
    done_ = true;
    if (rt::Node* s = getChildByName("shan")) s->removeEventListener(kShanOver, this, &SingleSaucePage::shanOver);
    if (rt::Node* ok = getChildByName("okBtn")) ok->removeEventListener(rt::ev::Click, this, &SingleSaucePage::continueHandler);
    sendSushiData();
}

rt::NodePtr makeSingleSaucePage() { return rt::make<SingleSaucePage>(); }

}  // namespace levels::first
