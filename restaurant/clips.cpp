/*
 * Builds the restaurant's parts as clips whose frame number is a state: a sushi type, a customer,
 * a mood, a sauce or a look. Clip definitions are made on first use and kept in statics, except
 * the reactions', which are made per clip; the factories inside them make the nodes. Clips nest: a
 * tray frame holds pieces, a piece holds a sauce clip, and a customer's mc holds the reactions.
 * Still clips change by a jump to a frame, while reactions and coins play and are stopped by frame
 * scripts.
 */
#include "restaurant/clips.h"

#include <cmath>

#include "restaurant/texts.h"
#include "runtime/runtime.h"

namespace game::eat {

namespace {

// Entry 0 is the grey for an unknown type; real types count from 1.
const uint32_t kTypeColours[kSushiTypes + 1] = {0x999999, 0xE8553E, 0xF2A541, 0x5DA271, 0x3E7CB1, 0xB04FA0, 0xE07A9A,
                                                0x8C6D46, 0x2F9C95, 0xC9C34A, 0x6F5BD3, 0xD94A4A};
// Entry 0 here and in the next two tables is filler, because customers, sauces and looks count
// from 1 like the frames that show them.
const uint32_t kCustomerColours[kCustomers + 1] = {0, 0xF4C27A, 0x9AD0EC, 0xC7E59A, 0xF2A1C0};
const uint32_t kSauceColours[4] = {0, 0xF6D743, 0xD7301F, 0x7CC142};  // 1 mayo, 2 chili, 3 wasabi
const uint32_t kLookColours[kPieceLooks + 1] = {0, 0xFFFFFF, 0xFF8A65, 0xFFD54F, 0x81C784,
                                                0x64B5F6, 0xBA68C8, 0xA1887F, 0x4DB6AC};

// Fixes the return type to NodePtr, so a lambda may return a pointer to a derived node such as a
// Container or a clip.
template <class F> std::function<rt::NodePtr()> factory(F f) { return std::function<rt::NodePtr()>(f); }

// A node with no graphics that only marks a named position; it takes no input, so it can't catch a
// tap.
rt::NodePtr makeDot(const std::string& name, double x, double y) {
    auto n = rt::make<rt::Node>();
    n->name = name;
    n->x = x;
    n->y = y;
    n->mouseEnabled = false;
    return n;
}

}  // namespace

// An unknown type has 0 pieces, which makes makeSushiLayer() build a layer with just the mouth
// marker.
int piecesOfType(unsigned type) { return type >= 1 && type <= kSushiTypes ? kPiecesOfType[type] : 0; }

// Types past the table take the name at index 0, and sushiColour() does the same with the colour,
// so neither reads out of bounds.
std::string sushiName(unsigned type) { return kit::Language::text(texts::kSushiNames[type <= kSushiTypes ? type : 0]); }
uint32_t sushiColour(unsigned type) { return type <= kSushiTypes ? kTypeColours[type] : kTypeColours[0]; }

// Uses the view's own graphics, not child nodes. Later shapes cover earlier ones: the rail must
// follow the wall, and the dark edge must follow the counter.
void drawRestaurantBackground(rt::Node& view) {
    auto& g = view.graphics;
    g.beginFill(0xFBEBD0);
    g.drawRect(-540, 0, 1080, 1150);  // wall
    g.beginFill(0xE9CFA3);
    g.drawRect(-540, 80, 1080, 20);   // rail
    g.beginFill(0x9B6B43);
    g.drawRect(-540, 1150, 1080, 770);  // counter
    g.beginFill(0x7A5233);
    g.drawRect(-540, 1150, 1080, 30);
    g.endFill();
}

rt::NodePtr makeBox(const std::string& name, double x, double y, double w, double h, uint32_t rgb, double radius) {
    auto n = rt::make<rt::Node>();
    // With an empty name the node keeps the one it was made with.
    if (!name.empty()) n->name = name;
    n->graphics.beginFill(rgb);
    if (radius > 0) n->graphics.drawRoundRect(x, y, w, h, radius);
    else n->graphics.drawRect(x, y, w, h);
    n->graphics.endFill();
    return n;
}

rt::NodePtr makeLabel(const std::string& text, double cx, double cy, double width, double size, uint32_t rgb) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->align = rt::TextNode::Align::Center;
    t->wrapWidth = width;
    t->x = cx - width / 2;
    // Lifts the text by a bit more than half its size so that one line sits around cy: size 44 at
    // cy = 0 gives y = -28.6.
    t->y = cy - size * 0.65;
    t->mouseEnabled = false;
    return t;
}

// The box is drawn around the button's own origin and then placed with x and y, so scaling the
// button keeps its centre where it is.
std::shared_ptr<rt::Container> makeButton(const std::string& name, const std::string& text, double cx, double cy, double w,
                                          double h, uint32_t rgb) {
    auto b = rt::make<rt::Container>();
    b->name = name;
    b->x = cx;
    b->y = cy;
    b->graphics.lineStyle(6, 0x5A3A22);
    b->graphics.beginFill(rgb);
    b->graphics.drawRoundRect(-w / 2, -h / 2, w, h, 30);
    b->graphics.endFill();
    b->addChild(makeLabel(text, 0, 0, w, std::min(48.0, h * 0.45), 0x3A2414));
    // Without this the label or another child could become the target of a tap instead of the
    // button.
    b->mouseChildren = false;
    return b;
}

// ---------------------------------------------------------------- StillClip

StillClip::StillClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    // Halts the clip at once and gives each frame a script that halts it again, so if it is set
    // playing it stops at the next frame whose script runs. Subclasses can then treat the frame
    // purely as a state.
    stop();
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
}

// ---------------------------------------------------------------- pieces and tray

namespace {

std::shared_ptr<const rt::ClipDef> sauceDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(3);
        for (int s = 1; s <= 3; ++s) {
            // The sauce number is also the frame number. s is captured by value because the
            // factory can run long after the loop has ended.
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

// Keeps one definition per type in defs, filled on first request and shared by the pieces of that
// type. Types out of range share entry 0.
std::shared_ptr<const rt::ClipDef> pieceDef(unsigned type) {
    static std::shared_ptr<const rt::ClipDef> defs[kSushiTypes + 1];
    if (type > kSushiTypes) type = 0;
    if (!defs[type]) {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kPieceLooks);
        uint32_t base = sushiColour(type);
        for (int look = 1; look <= kPieceLooks; ++look) {
            // Looks of one type differ only in the colour of the round mark; the topping's colour
            // comes from the type. Both values are copied into the lambda, which outlives this
            // call.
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
        // One placement spans the whole timeline, so the sauce is not tied to a look: the piece's
        // own frame picks the look and the frame of jiang picks the sauce.
        d->place("jiang", factory([] { return rt::make<StillClip>(sauceDef()); }), 1, kPieceLooks);
        defs[type] = d;
    }
    return defs[type];
}

std::shared_ptr<const rt::ClipDef> leavesDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kLeavesLooks);
        const uint32_t colours[kLeavesLooks + 1] = {0, 0x3F9B3A, 0x7BC043, 0x2E7D32, 0xA5D6A7};
        for (int f = 1; f <= kLeavesLooks; ++f) {
            // Copies the colour itself into the lambda, since the local array is gone once the
            // definition has been built.
            d->place("leaf", factory([c = colours[f]] {
                auto n = rt::make<rt::Node>();
                n->graphics.beginFill(c);
                n->graphics.drawEllipse(-70, -22, 140, 44);
                n->graphics.endFill();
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
        // Names count from 1 while i counts from 0, so the first piece is ss1.
        piece->name = "ss" + std::to_string(i + 1);
        // Centres the row on x = 0: three pieces land at -112, 0 and 112, four at -168, -56, 56
        // and 168. initX and initY record this starting place separately from the current
        // position, and must be set together with it.
        piece->x = piece->initX = (i - (n - 1) / 2.0) * spacing;
        // Every second piece sits 12 lower, which staggers the row.
        piece->y = piece->initY = (i % 2 == 0) ? 0 : 12;
        layer->addChild(piece);
    }
    // Where the customer at the counter eats: the mouth, in the layer's space.
    layer->addChild(makeDot("mouth", 10, -764));
    return layer;
}

}  // namespace

// The piece takes input as a whole, so a press on its sauce or topping counts as a press on the
// piece.
SushiPiece::SushiPiece(unsigned type) : StillClip(pieceDef(type)) { mouseChildren = false; }

// The frame number is the sushi type. Plate and leaves span all frames, while each frame has its
// own sushi layer, so going to another type changes the pieces and leaves the rest in place.
TrayClip::TrayClip()
    : StillClip([] {
          // The base class needs its definition before the constructor body runs, so a lambda in
          // the initialiser list supplies it; the static inside builds it for the first tray and
          // hands the same one to later trays.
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
              d->place("leaves", factory([] { return rt::make<StillClip>(leavesDef()); }), 1, kSushiTypes,
                       rt::Keyframe{1, -330, 70});
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("sushi", factory([t] { return makeSushiLayer(t); }), int(t), int(t));
              return d;
          }();
          return def;
      }()) {}

// ---------------------------------------------------------------- customers and reactions

namespace {

// The face starts at scale 0.6, overshoots to 1.2 about halfway and settles at 1 on the last
// frame. With lastFrame = 53 the peak is on frame 26. The max() keeps the peak's key after the one
// on frame 1, even for a very short clip.
std::shared_ptr<rt::ClipDef> reactionDef(int lastFrame, const std::string& word, uint32_t rgb) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(lastFrame);
    d->place("face", factory([word, rgb] {
        auto n = rt::make<rt::Container>();
        n->graphics.beginFill(rgb, 0.85);
        n->graphics.drawEllipse(-120, -60, 240, 120);
        n->graphics.endFill();
        n->addChild(makeLabel(word, 0, 0, 240, 44, 0xFFFFFF));
        n->mouseChildren = false;
        return n;
    }), 1, lastFrame, rt::Keyframe{1, 0, -140, 0.6, 0.6});
    d->key(rt::Keyframe{std::max(2, lastFrame / 2), 0, -170, 1.2, 1.2});
    d->key(rt::Keyframe{lastFrame, 0, -150, 1, 1});
    return d;
}

// Looks like the end of a reaction but has no timeline, so unlike ReactionClip it does not send mc
// back to idle; the mood stays until other code changes the frame.
rt::NodePtr stillFace(const std::string& word, uint32_t rgb) {
    auto n = rt::make<rt::Container>();
    n->y = -150;
    n->graphics.beginFill(rgb, 0.85);
    n->graphics.drawEllipse(-120, -60, 240, 120);
    n->graphics.endFill();
    n->addChild(makeLabel(word, 0, 0, 240, 44, 0xFFFFFF));
    n->mouseChildren = false;
    return n;
}

// The customer's `mc`: frame 1 idle, 2-4 the reactions to sauces 1-3.
std::shared_ptr<const rt::ClipDef> moodDef(int customer) {
    // customer indexes this table unchecked, so it must be 1 to kCustomers, which is the range
    // CustomerClip's loop passes.
    static std::shared_ptr<const rt::ClipDef> defs[kCustomers + 1];
    if (!defs[customer]) {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(4);
        // Customer 1 gets an animated reaction to each sauce; the others show still faces for the
        // first two and animate only the wasabi. Nothing is placed on frame 1, so idle is just the
        // body.
        if (customer == 1) {
            // The word is looked up inside the factory and not when the definition is cached, so
            // each new reaction asks for the text afresh.
            d->place("laugh", factory([] { return rt::make<ReactionClip>("Customer1LaughClip", 14, kit::Language::text(texts::kYum), 0xF9A825); }), 2, 2);
            d->place("chili", factory([] { return rt::make<ReactionClip>("Customer1ChiliClip", 32, kit::Language::text(texts::kHot), 0xD84315); }), 3, 3);
            d->place("wasabi", factory([] { return rt::make<ReactionClip>("Customer1WasabiClip", 53, kit::Language::text(texts::kWasabi), 0x558B2F); }), 4, 4);
        } else {
            static const char* wasabiClass[kCustomers + 1] = {"", "", "Customer2WasabiClip", "Customer3WasabiClip",
                                                              "Customer4WasabiClip"};
            // Last frame of the wasabi reaction, indexed by customer like the names above:
            // customer 3 plays 50 frames of Customer3WasabiClip. The first two entries only fill
            // the places of 0 and customer 1.
            static const int wasabiLast[kCustomers + 1] = {0, 0, 51, 50, 46};
            const char* cls = wasabiClass[customer];
            int last = wasabiLast[customer];
            d->place("happy", factory([] { return stillFace(kit::Language::text(texts::kYum), 0xF9A825); }), 2, 2);
            d->place("hot", factory([] { return stillFace(kit::Language::text(texts::kHot), 0xD84315); }), 3, 3);
            // cls and last are copied into the lambda; cls points to a string literal, so it stays
            // valid after this function returns.
            d->place("wasabi", factory([cls, last] { return rt::make<ReactionClip>(cls, last, kit::Language::text(texts::kWasabi), 0x558B2F); }), 4, 4);
        }
        defs[customer] = d;
    }
    return defs[customer];
}

// The origin is at the customer's feet, with y going up as it falls. The body reaches -400 and the
// head -520 - 115 = -635, which stays inside the hit zone's -650; mc sits at -640, just above the
// head. c must be a real customer number, as it indexes the colours directly.
rt::NodePtr makeCustomerBody(int c) {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.lineStyle(5, 0x4E342E);
    g.beginFill(kCustomerColours[c]);
    g.drawRoundRect(-150, -400, 300, 400, 60);  // body
    g.beginFill(0xFFE0BD);
    g.drawCircle(0, -520, 115);                  // head
    g.noLine();
    g.beginFill(0x3E2723);
    g.drawCircle(-40, -540, 12);
    g.drawCircle(40, -540, 12);
    g.beginFill(0xC62828);
    g.drawEllipse(-25, -485, 50, 22);            // mouth
    g.endFill();
    n->addChild(makeLabel(std::to_string(c), 0, -220, 200, 90, 0x4E342E));
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

}  // namespace

ReactionClip::ReactionClip(const char* cls, int lastFrame, const std::string& word, uint32_t rgb)
    : rt::Clip(reactionDef(lastFrame, word, rgb)), cls_(cls) {
    mouseEnabled = false;
    mouseChildren = false;
    // Runs when the reaction reaches its end and returns the customer's mc to idle. stop() comes
    // first because frame 1 of mc does not hold this clip. The cast gives null if there is no
    // parent or it is not a clip, and then the reaction simply stays on its last frame.
    addFrameScript(lastFrame, [this] {
        stop();
        if (auto* mc = dynamic_cast<rt::Clip*>(parent())) mc->gotoAndStop(1);
    });
}

// Frame c is customer c. Body, hit zone and mc are each placed for that one frame, so changing the
// customer also changes the set of moods that mc holds.
CustomerClip::CustomerClip()
    : StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kCustomers);
              for (int c = 1; c <= kCustomers; ++c) {
                  d->place("body", factory([c] { return makeCustomerBody(c); }), c, c);
                  d->place("hit1", factory([] {
                      // An invisible zone: its bounds are the drop test.
                      auto n = rt::make<rt::Node>();
                      n->graphics.beginFill(0xFFFFFF, 0);
                      // Slightly larger than the figure: 340 wide against a body of 300, and 650
                      // high against 635 to the top of the head.
                      n->graphics.drawRect(-170, -650, 340, 650);
                      n->graphics.endFill();
                      n->mouseEnabled = false;
                      return n;
                  }), c, c);
                  d->place("mc", factory([c] { return rt::make<StillClip>(moodDef(c)); }), c, c, rt::Keyframe{c, 0, -640});
              }
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
    mouseEnabled = false;
}

// ---------------------------------------------------------------- order bubble and pictures

namespace {

// Sizes are fractions of w, so the order bubble (200) and the large picture (420) share one
// drawing. At w = 200 the white base is 200 x 80 from y = -40, the coloured top 184 x 44 from y =
// -56, and the type's number is centred on y = 64.
rt::NodePtr sushiPicture(unsigned t, double w) {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.lineStyle(4, 0x333333);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-w / 2, -w * 0.2, w, w * 0.4, w * 0.15);
    g.noLine();
    g.beginFill(sushiColour(t));
    g.drawRoundRect(-w * 0.46, -w * 0.28, w * 0.92, w * 0.22, w * 0.1);
    g.endFill();
    n->addChild(makeLabel(std::to_string(t), 0, w * 0.32, w, w * 0.22, 0x333333));
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

}  // namespace

// Frame t shows the picture of type t, while the cloud spans the timeline and stays behind as the
// order changes.
OrderBubble::OrderBubble()
    : StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              d->place("cloud", factory([] {
                  auto n = rt::make<rt::Node>();
                  n->graphics.lineStyle(6, 0x5D4037);
                  n->graphics.beginFill(0xFFFFFF);
                  n->graphics.drawEllipse(-170, -130, 340, 260);
                  // The bubble's tail, pointing down and to the left.
                  n->graphics.drawPolygon({{-120, 90}, {-170, 170}, {-60, 110}});
                  n->graphics.endFill();
                  return n;
              }), 1, kSushiTypes);
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("pic", factory([t] { return sushiPicture(t, 200); }), int(t), int(t), rt::Keyframe{int(t), 0, -20});
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
}

// Follows the same frame rule as OrderBubble, with a larger picture and no cloud.
SushiPicture::SushiPicture()
    : StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("pic", factory([t] { return sushiPicture(t, 420); }), int(t), int(t));
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
}

// ---------------------------------------------------------------- coins

CoinClip::CoinClip()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              // The timeline holds two separate moves. From kAppearStart to kAppearEnd the coin
              // rises 40 and grows from a tenth to full size; from kCollectStart to kCollectEnd it
              // rises another 220 and shrinks to 0.6. The face is placed from kAppearStart on, so
              // earlier frames are empty.
              d->frames(kCollectEnd);
              d->place("face", factory([] {
                  auto n = rt::make<rt::Container>();
                  n->graphics.lineStyle(6, 0xB8860B);
                  n->graphics.beginFill(0xFFD54F);
                  n->graphics.drawCircle(0, 0, 60);
                  n->graphics.endFill();
                  n->addChild(makeLabel("$", 0, 0, 100, 64, 0xB8860B));
                  return n;
              }), kAppearStart, kCollectEnd, rt::Keyframe{kAppearStart, 0, 40, 0.1, 0.1, 0, 0.3});
              d->key(rt::Keyframe{kAppearEnd, 0, 0, 1, 1, 0, 1});
              d->key(rt::Keyframe{kCollectStart, 0, 0, 1.1, 1.1, 0, 1});
              d->key(rt::Keyframe{kCollectEnd, 0, -220, 0.6, 0.6, 0, 0});
              return d;
          }();
          return def;
      }()) {
    // The coin waits until someone plays it from kAppearStart.
    stop();
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
    });
    // Ends the first move and leaves the coin resting at full size. Collecting it takes a new play
    // from kCollectStart, which runs until the script on kCollectEnd stops it.
    addFrameScript(kAppearEnd, [this] { stop(); });
    addFrameScript(kCollectEnd, [this] { stop(); });
    // Also set in the script of frame 1; doing it here makes it hold before that script has run.
    mouseChildren = false;
}

// Brings in two coins one after the other: frame 1 hides both, frame 2 starts the first, and frame
// 6 starts the second four frames later. Each coin then plays on its own timeline, so the pair can
// stop on frame 6 while the second is still appearing.
CoinPairClip::CoinPairClip()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(6);
              d->place("coin1", factory([] { return rt::make<CoinClip>(); }), 1, 6, rt::Keyframe{1, -95, 0});
              d->place("coin2", factory([] { return rt::make<CoinClip>(); }), 1, 6, rt::Keyframe{1, 95, 0});
              return d;
          }();
          return def;
      }()) {
    stop();
    // Looks the coin up each time a script runs instead of keeping a pointer; the scripts skip a
    // coin that is not found.
    auto coin = [this](const char* n) { return child<rt::Clip>(n); };
    addFrameScript(1, [this, coin] {
        stop();
        if (auto* c = coin("coin1")) c->visible = false;
        if (auto* c = coin("coin2")) c->visible = false;
    });
    // Has no stop(), so the pair runs on to frame 6. The second coin is hidden here too, for a
    // play that starts at frame 2 and skips the script of frame 1.
    addFrameScript(2, [coin] {
        if (auto* c = coin("coin1")) {
            c->visible = true;
            c->gotoAndPlay(CoinClip::kAppearStart);
        }
        if (auto* c = coin("coin2")) c->visible = false;
    });
    addFrameScript(6, [this, coin] {
        stop();
        if (auto* c = coin("coin2")) {
            c->visible = true;
            c->gotoAndPlay(CoinClip::kAppearStart);
        }
    });
}

// ---------------------------------------------------------------- recommend icon

RecommendIcon::RecommendIcon()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kRecommendLooks);
              const uint32_t colours[kRecommendLooks + 1] = {0, 0xFF7043, 0x42A5F5, 0x66BB6A, 0xAB47BC};
              for (int f = 1; f <= kRecommendLooks; ++f) {
                  // The look's number is drawn into the label, so f is captured along with the
                  // copied colour.
                  d->place("look", factory([c = colours[f], f] {
                      auto n = rt::make<rt::Container>();
                      n->graphics.lineStyle(5, 0xFFFFFF);
                      n->graphics.beginFill(c);
                      n->graphics.drawRoundRect(-75, -75, 150, 150, 36);
                      n->graphics.endFill();
                      n->addChild(makeLabel(std::string(kit::Language::text(texts::kApp)) + " " + std::to_string(f), 0, 0, 150, 34, 0xFFFFFF));
                      return n;
                  }), f, f);
              }
              return d;
          }();
          return def;
      }()) {
    stop();
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        addEventListener(rt::ev::Click, this, &RecommendIcon::reHandler);
    });
    for (int f = 2; f <= kRecommendLooks; ++f) addFrameScript(f, [this] { stop(); });
    // Armed at once as well, so that a tap works before the first frame has run.
    addEventListener(rt::ev::Click, this, &RecommendIcon::reHandler);
}

void RecommendIcon::run() {
    num = static_cast<unsigned>(std::floor(rt::runtime().random().next() * kRecommendLooks)) + 1;
    gotoAndStop(static_cast<int>(num));
}

// Tells the module root about the tap before looking for a link, so "recommend" is dispatched even
// when there is nothing to open. The root check skips this while the icon is not under a module.
void RecommendIcon::reHandler(rt::Event&) {
    rt::Node* r = root();
    if (r && r->isModuleRoot()) r->dispatch("recommend");
    const auto& links = rt::services().storeLinks;
    // Looks 1 to 3 use links 0 to 2, and every other num uses link 3: num = 2 opens links[1], num
    // = 4 opens links[3].
    size_t index = (num >= 1 && num <= 3) ? num - 1 : 3;
    // The list may be shorter than four or have empty entries; both count as no link, which is
    // logged and ends the handler.
    if (index >= links.size() || links[index].empty()) {
        rt::debug("restaurant: no store link " + std::to_string(index + 1) + " for the recommend icon");
        return;
    }
    rt::services().links->open(links[index]);
}

// A one-frame wrapper that holds the icon under the name re, which is how run() finds it.
RecommendHolder::RecommendHolder()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(1);
              d->place("re", factory([] { return rt::make<RecommendIcon>(); }), 1, 1);
              return d;
          }();
          return def;
      }()) {
    stop();
    addFrameScript(1, [this] { stop(); });
}

void RecommendHolder::run() {
    // Passes the call on to the icon so that it picks a new look; without a child of that name and
    // type nothing happens.
    if (auto* icon = child<RecommendIcon>("re")) icon->run();
}

}  // namespace game::eat
