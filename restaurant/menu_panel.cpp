/*
 * Turns taps on the menu into page changes, a sushi choice or the start of cooking. An arrow
 * disarms the items of the current page and plays one of two page-turn clips; on its third frame
 * that clip moves the panel, and the frame script of the new page arms its own items. An item
 * stores its type in the parent scene before cooking starts. Closing slides the panel up, then
 * hides it and puts it back on the card. Children are found by name, so the names in the timeline
 * and in the lookups must agree.
 */
#include "restaurant/menu_panel.h"

#include "kit/sushi_clips.h"
#include "restaurant/art.h"
#include "restaurant/restaurant_scene.h"
#include "restaurant/sushi_picture.h"
#include "restaurant/texts.h"
#include "runtime/runtime.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

// Gives lambdas of different return types one common type. They run later, so they must capture by
// value.
template <class F>
std::function<rt::NodePtr()> factory(F f) {
    return std::function<rt::NodePtr()>(f);
}

// Built on first use and shared by both fans. Nothing is placed on frame 1, so a resting fan shows
// no sheet.
std::shared_ptr<const rt::ClipDef> pageTurnDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(PageTurnClip::kFrames);
        d->place("sheet", factory([] {
                     auto n = rt::make<rt::Node>();
                     n->graphics.lineStyle(4, 0xB08D57);
                     n->graphics.beginFill(0xFFF8E7, 0.9);
                     n->graphics.drawRect(0, 130, 400, 760);
                     n->graphics.endFill();
                     n->mouseEnabled = false;
                     return n;
                 }),
                 2, PageTurnClip::kFrames, rt::Keyframe{2, 0, 0, 1, 1});
        // The sheet is drawn from x = 0 to 400 and ends at a horizontal scale of -1, so it flips
        // about x = 0 and finishes over -400 to 0.
        d->key(rt::Keyframe{PageTurnClip::kFrames, 0, 0, -1, 1});
        return d;
    }();
    return def;
}

// A timeline places its children at their keyframes: a label goes inside a holder.
rt::NodePtr framed(rt::NodePtr inner) {
    auto holder = rt::make<rt::Container>();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    holder->addChild(std::move(inner));
    return holder;
}

// The type travels in the name: itemHandler reads 7 back from "m7", so the format must match the
// one in menuDef and armItems.
rt::NodePtr makeItem(unsigned type, double cx) {
    auto item = rt::make<rt::Container>();
    item->name = "m" + std::to_string(type);
    item->x = cx;
    item->y = 480;
    item->graphics.lineStyle(5, 0xB08D57);
    item->graphics.beginFill(0xFFFFFF);
    item->graphics.drawRoundRect(-170, -200, 340, 400, 30);
    item->graphics.endFill();
    auto pic = kit::SushiClips::picture(type, 300.0 / 240);
    pic->y = -40;
    item->addChild(pic);
    item->addChild(makeLabel(sushiName(type), 0, 140, 320, 44, 0x5A3A22));
    item->mouseChildren = false;
    return item;
}

// The definition is built once, but the texts are looked up inside the factories, so a label takes
// the text that is current when it is made.
std::shared_ptr<const rt::ClipDef> menuDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(MenuPanel::kLastPage);
        const int first = MenuPanel::kFirstPage, last = MenuPanel::kLastPage;
        // The suggestion card.
        d->place("title", factory([] {
                     return framed(makeLabel(kit::Language::text(texts::kTodaysOrder), 0, 110, 700, 60, 0x5A3A22));
                 }),
                 1, 1);
        d->place("shousi", factory([] { return rt::make<SushiPicture>(); }), 1, 1, rt::Keyframe{1, 0, 420});
        d->place("cookBtn", factory([] {
                     return makeButton("cookBtn", kit::Language::text(texts::kCook), 0, 0, 360, 140, 0xFFB74D);
                 }),
                 1, 1, rt::Keyframe{1, 0, 820});
        // The pages.
        d->place("closeBtn", factory([] {
                     return makeButton("closeBtn", kit::Language::text(texts::kClose), 0, 0, 110, 110, 0xEF9A9A);
                 }),
                 first, last, rt::Keyframe{first, 340, 70});
        d->place("leftBtn", factory([] { return makeButton("leftBtn", "<", 0, 0, 160, 130, 0xFFE082); }), first, last,
                 rt::Keyframe{first, -280, 900});
        d->place("rightBtn", factory([] { return makeButton("rightBtn", ">", 0, 0, 160, 130, 0xFFE082); }), first, last,
                 rt::Keyframe{first, 280, 900});
        for (int f = first; f <= last; ++f) {
            d->place("pageNo", factory([f] {
                         return framed(makeLabel(
                             std::string(kit::Language::text(texts::kMenuPage)) + " " + std::to_string(f - 1) + "/6", 0,
                             110, 500, 54, 0x5A3A22));
                     }),
                     f, f);
            auto types = MenuPanel::itemsOf(f);
            for (size_t i = 0; i < types.size(); ++i) {
                unsigned t = types[i];
                // Two tiles 340 wide, centred at -190 and 190, cover -360 to -20 and 20 to 360
                // with a gap of 40; a lone tile stands in the middle.
                double cx = types.size() == 1 ? 0 : (i == 0 ? -190 : 190);
                d->place("m" + std::to_string(t), factory([t, cx] { return makeItem(t, cx); }), f, f,
                         rt::Keyframe{f, cx, 480});
            }
        }
        // The fans span all the pages, so a turn begun on one page can play on after the panel has
        // moved to the next.
        d->place("fan1", factory([] { return rt::make<PageTurnForward>(); }), first, last);
        d->place("fan2", factory([] { return rt::make<PageTurnBack>(); }), first, last,
                 rt::Keyframe{first, 0, 0, -1, 1});
        return d;
    }();
    return def;
}

}  // namespace

// ---------------------------------------------------------------- page turns

PageTurnClip::PageTurnClip(int direction) : rt::Clip(pageTurnDef()), direction_(direction) {
    mouseEnabled = false;
    mouseChildren = false;
    stop();
    addFrameScript(1, [this] { stop(); });
    addFrameScript(3, [this] {
        auto* panel = dynamic_cast<MenuPanel*>(parent());
        if (!panel) return;
        int target = panel->currentFrame() + direction_;
        if (target < MenuPanel::kFirstPage || target > MenuPanel::kLastPage) return;
        panel->gotoAndStop(target);
    });
}

// ---------------------------------------------------------------- the panel

std::vector<unsigned> MenuPanel::itemsOf(int frame) {
    // Frame 2 gives 2 * 0 + 1 = 1, so types 1 and 2; frame 6 gives 9 and 10; frame 7 gives 11
    // alone. The range check comes first because the card frame would give -1, which the cast to
    // unsigned turns into a huge number.
    if (frame < kFirstPage || frame > kLastPage) return {};
    unsigned first = static_cast<unsigned>(2 * (frame - kFirstPage) + 1);
    if (first == 11) return {11};
    return {first, first + 1};
}

MenuPanel::MenuPanel() : rt::Clip(menuDef()) {
    graphics.lineStyle(8, 0x8D6E63);
    graphics.beginFill(0xFFF3D6);
    graphics.drawRoundRect(-420, 0, 840, 1040, 50);
    graphics.endFill();
    stop();
    // Listeners are added in the frame script because the card's children are placed on this frame
    // alone.
    addFrameScript(kCardFrame, [this] {
        stop();
        if (auto* s = getChildByName("shousi")) s->addEventListener(rt::ev::Click, this, &MenuPanel::cookHandler);
        if (auto* b = getChildByName("cookBtn")) b->addEventListener(rt::ev::Click, this, &MenuPanel::cookHandler);
    });
    // The arrows and the close button span all the pages and are wired here alone, so the pages
    // have to be entered through this frame.
    addFrameScript(kFirstPage, [this] {
        stop();
        if (auto* b = getChildByName("leftBtn")) b->addEventListener(rt::ev::Click, this, &MenuPanel::leftHandler);
        if (auto* b = getChildByName("rightBtn")) b->addEventListener(rt::ev::Click, this, &MenuPanel::rightHandler);
        if (auto* b = getChildByName("closeBtn")) b->addEventListener(rt::ev::Click, this, &MenuPanel::closeHandler);
        armItems(kFirstPage, true);
    });
    for (int f = kFirstPage + 1; f <= kLastPage; ++f)
        addFrameScript(f, [this, f] {
            stop();
            armItems(f, true);
        });
}

RestaurantScene* MenuPanel::view() const { return dynamic_cast<RestaurantScene*>(parent()); }

void MenuPanel::armItems(int frame, bool on) {
    for (unsigned t : itemsOf(frame)) {
        auto* item = getChildByName("m" + std::to_string(t));
        if (!item) continue;
        if (on) item->addEventListener(rt::ev::Click, this, &MenuPanel::itemHandler);
        else item->removeEventListener(rt::ev::Click, this, &MenuPanel::itemHandler);
    }
}

bool MenuPanel::turning() const {
    auto* f1 = dynamic_cast<PageTurnClip*>(getChildByName("fan1"));
    auto* f2 = dynamic_cast<PageTurnClip*>(getChildByName("fan2"));
    return (f1 && f1->turning()) || (f2 && f2->turning());
}

void MenuPanel::cookHandler(rt::Event&) {
    if (auto* v = view()) v->startCook();
}

void MenuPanel::turn(int direction) {
    // A tap while a page turn still plays is ignored: a second turn would leave the items of
    // the page it lands on disarmed.
    if (turning()) return;
    int frame = currentFrame();
    // These checks must come before the disarming: a forward turn on frame 7 would move nothing,
    // so no page script would run to arm the items again.
    if (direction > 0 && frame >= kLastPage) return;
    if (direction < 0 && frame <= kFirstPage) return;
    auto* fan = dynamic_cast<rt::Clip*>(getChildByName(direction > 0 ? "fan1" : "fan2"));
    if (!fan) return;
    armItems(frame, false);
    fan->play();
}

void MenuPanel::rightHandler(rt::Event&) { turn(+1); }
void MenuPanel::leftHandler(rt::Event&) { turn(-1); }

void MenuPanel::closeHandler(rt::Event&) {
    rt::tweens().to(*this, {kSlideSeconds, toY(y - kCloseSlide), rt::Ease::QuadOut, 0, [this] { disapeard(); }, this});
    // The listeners go at once, so a second tap during the half-second slide can't start another
    // one. The script of kFirstPage adds them again.
    if (auto* b = getChildByName("leftBtn")) b->removeEventListener(rt::ev::Click, this, &MenuPanel::leftHandler);
    if (auto* b = getChildByName("rightBtn")) b->removeEventListener(rt::ev::Click, this, &MenuPanel::rightHandler);
    if (auto* b = getChildByName("closeBtn")) b->removeEventListener(rt::ev::Click, this, &MenuPanel::closeHandler);
    if (auto* v = view()) v->effect(1);
}

void MenuPanel::disapeard() {
    visible = false;
    gotoAndStop(kCardFrame);
    // The slide ends 200 above wherever it began, so a fixed resting place keeps repeated closings
    // from carrying the panel further up each time.
    if (auto* v = view()) y = v->menuInitY - kSlide;
}

void MenuPanel::itemHandler(rt::Event& e) {
    auto* item = dynamic_cast<rt::Node*>(e.currentTarget);
    auto* v = view();
    if (!item || !v || item->name.size() < 2 || item->name[0] != 'm') return;
    int type = std::atoi(item->name.c_str() + 1);
    // atoi gives 0 when no number follows the m, and this check rejects it.
    if (type < 1 || type > kSushiTypes) return;
    v->shousiTypeNext = static_cast<uint32_t>(type);
    v->startCook();
}

}  // namespace game::eat
