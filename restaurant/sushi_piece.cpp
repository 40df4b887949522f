#include "restaurant/sushi_piece.h"

#include "app/sushi_types.h"
#include "restaurant/art.h"

namespace game::eat {

namespace {

const uint32_t kSauceColours[4] = {0, 0xF6D743, 0xD7301F, 0x7CC142};  // 1 mayo, 2 chili, 3 wasabi
const uint32_t kLookColours[kPieceLooks + 1] = {0, 0xFFFFFF, 0xFF8A65, 0xFFD54F, 0x81C784,
                                                0x64B5F6, 0xBA68C8, 0xA1887F, 0x4DB6AC};

std::shared_ptr<const rt::ClipDef> sauceDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(3);
        for (int s = 1; s <= 3; ++s) {
            d->place("drop", factory([s] {
                auto n = rt::make<rt::Node>();
                n->graphics.beginFill(kSauceColours[s]);
                n->graphics.drawEllipse(-30, -42, 60, 22);
                n->graphics.drawCircle(-18, -24, 8);
                n->graphics.endFill();
                return n;
            }), s, s);
        }
        return d;
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> pieceDef(unsigned type) {
    static std::shared_ptr<const rt::ClipDef> defs[kSushiTypes + 1];
    if (type > kSushiTypes) type = 0;
    if (!defs[type]) {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kPieceLooks);
        uint32_t base = sushiColour(type);
        for (int look = 1; look <= kPieceLooks; ++look) {
            d->place("look", factory([base, look] {
                auto n = rt::make<rt::Node>();
                auto& g = n->graphics;
                g.lineStyle(3, 0x333333);
                g.beginFill(0xFFFFFF);
                g.drawRoundRect(-48, -36, 96, 72, 24);  // rice
                g.noLine();
                g.beginFill(base);
                g.drawRoundRect(-44, -40, 88, 34, 16);  // topping
                g.beginFill(kLookColours[look]);
                g.drawCircle(0, 14, 12);                 // the look's mark
                g.endFill();
                return n;
            }), look, look);
        }
        d->place("jiang", factory([] { return rt::make<StillClip>(sauceDef()); }), 1, kPieceLooks);
        defs[type] = d;
    }
    return defs[type];
}

}  // namespace

SushiPiece::SushiPiece(unsigned type) : StillClip(pieceDef(type)) { mouseChildren = false; }

}  // namespace game::eat
