#include "restaurant/tray_clip.h"

#include "kit/look_table.h"
#include "restaurant/art.h"
#include "restaurant/sushi_piece.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

rt::NodePtr makeDot(const std::string& name, double x, double y) {
    auto n = rt::make<rt::Node>();
    n->name = name;
    n->x = x;
    n->y = y;
    n->mouseEnabled = false;
    return n;
}

std::shared_ptr<const rt::ClipDef> leavesDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kLeavesLooks);
        for (int f = 1; f <= kLeavesLooks; ++f) {
            d->place("leaf", factory([f] {
                auto n = rt::make<rt::Node>();
                kit::drawGarnish(n->graphics, f, 160, 50);
                return n;
            }), f, f);
        }
        return d;
    }();
    return def;
}

// The pieces layer of one tray frame.
rt::NodePtr makeSushiLayer(unsigned type) {
    auto layer = rt::make<rt::Container>();
    layer->name = "sushi";
    int n = piecesOfType(type);
    const double spacing = 112;
    for (int i = 0; i < n; ++i) {
        auto piece = rt::make<SushiPiece>(type);
        piece->name = "ss" + std::to_string(i + 1);
        piece->x = piece->initX = (i - (n - 1) / 2.0) * spacing;
        piece->y = piece->initY = (i % 2 == 0) ? 0 : 12;
        layer->addChild(piece);
    }
    // Where the customer at the counter eats: the mouth, in the layer's space.
    layer->addChild(makeDot("mouth", 10, -764));
    return layer;
}

}  // namespace

TrayClip::TrayClip()
    : kit::StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              d->place("plate", factory([] {
                  auto n = rt::make<rt::Node>();
                  n->graphics.lineStyle(6, 0x37474F);
                  n->graphics.beginFill(0xECEFF1);
                  n->graphics.drawEllipse(-440, -110, 880, 240);
                  n->graphics.endFill();
                  n->mouseEnabled = false;
                  return n;
              }), 1, kSushiTypes);
              d->place("leaves", factory([] { return rt::make<kit::StillClip>(leavesDef()); }), 1, kSushiTypes,
                       rt::Keyframe{1, -330, 70});
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("sushi", factory([t] { return makeSushiLayer(t); }), int(t), int(t));
              return d;
          }();
          return def;
      }()) {}

}  // namespace game::eat
