// Level 01's rice spread art and the module: building the root and registering "01".
#include "levels/level01/level01.h"

#include <cmath>
#include <exception>

#include "kit/still_clip.h"
#include "levels/common/board_cutting_page.h"
#include "levels/common/effects.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "runtime/bitmap.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace levels::l01 {

// ---------------------------------------------------------------- rice spread clip

namespace {

std::shared_ptr<const rt::ClipDef> spreadDef() {
    static auto d = [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(1);
        def->place(
            "mo2_mc",
            [] {
                auto holder = rt::make<rt::Container>();
                // The rice stays on the nori that the page lays beneath: everything held here
                // shows only within the sheet's outline.
                auto sheet = rt::make<rt::Node>();
                // The mask's shape counts, not its colour. It is inset by 2 on each side, so the
                // rice stops just short of the kSheetW x kSheetH outline.
                sheet->graphics.beginFill(0x000000);
                sheet->graphics.drawRoundRect(-kSheetW / 2 + 2, -kSheetH / 2 + 2, kSheetW - 4, kSheetH - 4, 8);
                sheet->graphics.endFill();
                holder->setMask(sheet);
                // The rice to spread: the scoop dropped on the sheet, where the painting starts.
                auto rice = rt::make<kit::StillClip>(art01::looks(2, [](int frame) -> rt::NodePtr {
                    return art01::deco([frame](rt::Graphics& g) {
                        // Frame 2 draws nothing, so moving `mo_mc` to it takes the scoop away.
                        if (frame == 1) levels::art::riceHeap(g, 220, 120, 0, 0, 3);
                    });
                }));
                rice->name = "mo_mc";
                holder->addChild(rice);
                // The target: the sheet to cover with rice.
                auto match = rt::make<rt::Node>();
                match->name = "match_mc";
                match->graphics.beginFill(0x000000);
                // The target has the full sheet size, 2 more on each side than the mask, so its
                // outermost edge is not shown.
                match->graphics.drawRect(-kSheetW / 2, -kSheetH / 2, kSheetW, kSheetH);
                match->graphics.endFill();
                holder->addChild(match);
                // This node starts empty and is added last, so what is drawn in it lies over the
                // heap and the target.
                auto draw = rt::make<rt::Node>();
                draw->name = "draw_mc";
                holder->addChild(draw);
                return std::static_pointer_cast<rt::Node>(holder);
            },
            1, 1);
        // The salmon, over the rice as it spreads.
        def->place(
            "filling", [] { return art01::deco(drawSheetFilling); }, 1, 1);
        // The hand that shows the spreading stroke; a press on the sheet (its box) hides it.
        def->place(
            "hand",
            [] {
                auto c = rt::make<rt::Container>();
                // With its children out of the pointer's reach, a press lands on this container,
                // through its 440 x 280 box, and not on the hint. The stroke from x -160 to 160
                // fits inside that box.
                c->mouseChildren = false;
                art01::keepBox(c->graphics, 440, 280);
                c->addChild(levels::parts::handHint({-160, -70}, {160, -20}));
                return std::static_pointer_cast<rt::Node>(c);
            },
            1, 1);
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return d;
}

}  // namespace

// The strip leaves 20 free at the left and right. Its centre is 36 above the sheet's lower edge
// and it is 44 high, so its bottom lies 36 - 22 = 14 above that edge.
void drawSheetFilling(rt::Graphics& g) { art01::salmonStrip(g, kSheetW - 40, 44, 0, kSheetH / 2 - 36); }

rt::NodePtr makeRiceSpread01() { return rt::make<levels::RiceSpreadClip>(spreadDef(), kRiceSpread01); }

// ---------------------------------------------------------------- the module

levels::BoardCuttingMember boardCuttingMember(std::function<void(levels::BoardCuttingPage&)> click,
                                              std::function<void(levels::BoardCuttingPage&)> transition) {
    levels::BoardCuttingMember m;
    m.toolTargets = {-60, -60, -330};
    m.looks = {5, 3, 1};
    // An empty std::function tests as false, so a caller may leave out either handler and get the
    // general behaviour: the click effect here, and below it the transition found by name on the
    // page's root.
    m.onToolPress = click ? std::move(click)
                          : [](levels::BoardCuttingPage& page) { levels::playEffect(page, levels::kEffectClick); };
    m.onEnd = transition ? std::move(transition) : [](levels::BoardCuttingPage& page) {
        rt::Node* root = page.root();
        // A dynamic_cast of null gives null, so a page without a root ends at the debug message.
        auto* container = dynamic_cast<rt::Container*>(root);
        auto* zc = container ? dynamic_cast<rt::Clip*>(container->getChildByName("zc_mc")) : nullptr;
        if (zc) zc->gotoAndPlay(2);
        else rt::debug("BoardCuttingPage: no page transition zc_mc on the module root");
    };
    return m;
}

levels::PageFactory boardCuttingFactory() {
    // The handlers look up Level01Root when they run and do not capture it: buildLevel01 passes
    // this factory to the root's constructor, before there is a root to hold. If none is found,
    // both do nothing.
    return [] {
        return levels::makeBoardCuttingPage(boardCuttingMember(
            [](levels::BoardCuttingPage& page) {
                if (Level01Root* r = rootOf(page)) r->soundHandler();
            },
            [](levels::BoardCuttingPage& page) {
                Level01Root* r = rootOf(page);
                if (rt::Clip* t = r ? r->transition() : nullptr) t->gotoAndPlay(2);
            }));
    };
}

std::shared_ptr<Level01Root> buildLevel01() {
    auto root = rt::make<Level01Root>(boardCuttingFactory());
    // A root that already is a module root keeps the context it has; otherwise it gets one under
    // kModule.
    if (!root->isModuleRoot()) root->setModuleContext(std::make_shared<rt::ModuleContext>(kModule));
    return root;
}

}  // namespace levels::l01

namespace levels {

void registerLevel01(rt::Runtime& rt) {
    // Registering hands over a maker and builds nothing yet; each call of it makes a new root.
    rt.modules().add(l01::kModule, [] { return std::static_pointer_cast<rt::Node>(l01::buildLevel01()); });
}

}  // namespace levels
