#include "restaurant/sushi_piece.h"

#include "kit/look_table.h"
#include "restaurant/art.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

std::shared_ptr<const rt::ClipDef> sauceDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(3);
        for (int s = 1; s <= 3; ++s) {
            d->place("drop", factory([s] {
                auto n = rt::make<rt::Node>();
                kit::drawSauce(n->graphics, s, 60, 22, 0, -31);
                kit::drawSauce(n->graphics, s, 16, 16, -18, -24);  // a drip
                return n;
            }), s, s);
        }
        return d;
    }();
    return def;
}

// What a piece's look number chooses: the levels of types 3, 5 and 11 send the topping of
// each piece, that of type 4 the wrapper of the roll; the others send look 1.
enum class LookKind { Plain, Topping, Wrapper };
LookKind lookKind(unsigned type) {
    if (type == 3 || type == 5 || type == 11) return LookKind::Topping;
    if (type == 4) return LookKind::Wrapper;
    return LookKind::Plain;
}

std::shared_ptr<const rt::ClipDef> pieceDef(unsigned type) {
    static std::shared_ptr<const rt::ClipDef> defs[kSushiTypes + 1];
    if (type > kSushiTypes) type = 0;
    if (!defs[type]) {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kPieceLooks);
        const uint32_t base = sushiColour(type);
        const LookKind kind = lookKind(type);
        for (int look = 1; look <= kPieceLooks; ++look) {
            d->place("look", factory([base, kind, look] {
                auto n = rt::make<rt::Node>();
                auto& g = n->graphics;
                if (kind == LookKind::Wrapper) kit::drawWrapper(g, look, 124, 100);  // a ring round the rice
                g.lineStyle(3, 0x333333);
                g.beginFill(0xFFFFFF);
                g.drawRoundRect(-48, -36, 96, 72, 24);  // rice
                g.endFill();
                g.noLine();
                if (kind == LookKind::Topping) {
                    kit::drawTopping(g, look, 88, 34, 0, -23);
                } else {
                    g.beginFill(base);
                    g.drawRoundRect(-44, -40, 88, 34, 16);  // the type's topping
                    g.endFill();
                }
                return n;
            }), look, look);
        }
        d->place("jiang", factory([] { return rt::make<kit::StillClip>(sauceDef()); }), 1, kPieceLooks);
        defs[type] = d;
    }
    return defs[type];
}

}  // namespace

SushiPiece::SushiPiece(unsigned type) : kit::StillClip(pieceDef(type)) { mouseChildren = false; }

}  // namespace game::eat
