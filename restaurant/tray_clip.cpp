/*
 * Builds the tray as a clip whose frame number is the sushi type, with one plate under all frames
 * and a garnish and row of pieces per type. Plate, garnish and mouth marker are closed to the
 * mouse, so they don't take presses meant for the pieces. The clip definition is made once and
 * shared by later trays.
 */
#include "restaurant/tray_clip.h"

#include "kit/look_table.h"
#include "kit/sushi_clips.h"
#include "kit/sushi_form.h"
#include "restaurant/art.h"
#include "restaurant/sushi_piece.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

constexpr double kGarnishX = -330, kGarnishY = 72, kGarnishW = 234,
                 kGarnishH = 90;  // as level 03's garnish page, smaller

rt::NodePtr makeDot(const std::string& name, double x, double y) {
    auto n = rt::make<rt::Node>();
    n->name = name;
    n->x = x;
    n->y = y;
    n->mouseEnabled = false;
    return n;
}

// The garnish of a type's tray.
rt::NodePtr makeLeaves(unsigned type) {
    auto c = rt::make<kit::StillClip>(kit::SushiClips::garnishDef(type, kGarnishW, kGarnishH, kLeavesLooks));
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// How the pieces of a type lie on the tray: centre to centre, and their size.
struct Row {
    double spacing, scale;
};
// The step shrinks as the count grows, which keeps the row on the 880 wide plate: between outer
// centres it spans 380 for 3 pieces, 525 for 4, 600 for 5 and 708 for 7.
Row rowOf(unsigned type) {
    switch (kit::sushiForm(type).pieces) {
        case 1: return {0, 1.3};
        case 3: return {190, 1.35};
        case 4: return {175, 1.25};
        case 5: return {150, 1.1};
        default: return {118, 0.98};
    }
}

// The pieces layer of one tray frame.
rt::NodePtr makeSushiLayer(unsigned type) {
    auto layer = rt::make<rt::Container>();
    layer->name = "sushi";
    int n = kit::sushiForm(type).pieces;
    const Row row = rowOf(type);
    const double spacing = row.spacing;
    for (int i = 0; i < n; ++i) {
        auto piece = rt::make<SushiPiece>(type, i + 1, row.scale);
        piece->name = "ss" + std::to_string(i + 1);
        // Centres the row on x 0: 4 pieces 175 apart stand at -262.5, -87.5, 87.5 and 262.5.
        // Dividing by 2.0 keeps the half step that an even count needs.
        piece->x = piece->initX = (i - (n - 1) / 2.0) * spacing;
        // Every second piece sits 12 lower, and initY records that too, so the home position
        // matches the place drawn.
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
                       }),
                       1, kSushiTypes);
              // Each type's garnish and pieces start and end on frame t, so changing frame swaps
              // both together.
              for (unsigned t = 1; t <= kSushiTypes; ++t) {
                  d->place("leaves", factory([t] { return makeLeaves(t); }), int(t), int(t),
                           rt::Keyframe{int(t), kGarnishX, kGarnishY});
                  d->place("sushi", factory([t] { return makeSushiLayer(t); }), int(t), int(t));
              }
              return d;
          }();
          return def;
      }()) {}

}  // namespace game::eat
