/*
 * Runs a sauce page: a picked bottle becomes the cursor, taps put its sauce on the pieces, and OK
 * plays the sparkle and then sends the data on. arrive, run from the frame script, resets the
 * children and listens for bottles; jiangHandler opens the plate for taps, and clickHandler
 * records them. Progress isn't counted: a piece is done when its `jiang` layer is visible, which
 * is what the cue and checkOK read. confirmed_ ends the picking.
 */
#include "levels/common/sauce_pages.h"

#include <climits>

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/plate_parts.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/tool_art.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kPlateY = -300;

// The sushi type whose pieces a kind of piece shows.
unsigned typeOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::L05: return 5;
        case PieceKind::L06: return 6;
        case PieceKind::L07First:
        case PieceKind::L07Second: return 7;
        case PieceKind::L08: return 8;
        case PieceKind::L09: return 9;
        case PieceKind::L10: return 10;
        case PieceKind::L11: return 11;
    }
    return 8;
}

std::shared_ptr<const rt::ClipDef> pieceDef(PieceKind kind, int index, double scale) {
    kit::SushiClips::PieceSpec spec;
    spec.type = typeOf(kind);
    spec.scale = scale;
    spec.index = index;
    // Level 10 shows a look by turning the whole piece to a frame, so its def needs one frame per
    // look; the other kinds have a single frame.
    spec.frames = kind == PieceKind::L10 ? SushiPieceClip::kLooks : 1;
    // Level 05's and 11's pieces carry their topping as a layer `cai` that the pages set, one
    // frame per topping look (level 11's strip offers every one).
    spec.toppingLayer = kind == PieceKind::L05 || kind == PieceKind::L11;
    spec.toppingFrames = SushiPieceClip::kToppingLooks;
    return kit::SushiClips::pieceDef(spec);
}

std::shared_ptr<const rt::ClipDef> pageDef(const SauceMember& m) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    parts::addInputSurface(*def, 1);
    parts::stepCaption(*def, 1, texts::kSauce, 1, 1);
    const int n = m.pieces;
    const PieceKind kind = m.kind;
    const PlateRow row = plateRow(n);
    def->place("sushi", [n, kind, row] {
        auto plate = rt::make<rt::Container>();
        drawSaucePlate(plate->graphics, row);
        plate->mouseEnabled = false;  // taps off the pieces reach the page, not the plate
        for (int k = 1; k <= n; ++k) {
            auto p = rt::make<SushiPieceClip>(kind, k, row.scale);
            // piece, firstUnsaucedPiece and clickHandler find the pieces by this name and its
            // 1-based number, so all of them must agree on it.
            p->name = "ss" + std::to_string(k);
            const rt::Point at = row.place(k);
            p->x = at.x;
            p->y = at.y;
            plate->addChild(p);
        }
        return plate;
    }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    placeSauceTools(*def, kPlateY);
    return def;
}

}  // namespace

// ---------------------------------------------------------------- clips

SushiPieceClip::SushiPieceClip(PieceKind kind, int index, double scale) : rt::Clip(pieceDef(kind, index, scale)), kind_(kind) {
    // pageDef sets x and y only after making the piece, so the constructor itself would be too
    // early to read initX and initY. With mouseChildren off a tap's target is the piece, and
    // clickHandler accepts only a direct child of the plate.
    addFrameScript(1, [this] {
        mouseChildren = false;
        switch (kind_) {
            case PieceKind::L08: return;  // plays on (one frame only)
            case PieceKind::L07First: stop(); return;
            case PieceKind::L06:
                stop();
                initX = x;
                initY = y;
                if (rt::Node* j = getChildByName("jiang")) j->visible = false;
                return;
            case PieceKind::L05:
            case PieceKind::L07Second:
                stop();
                initX = x;
                initY = y;
                return;
            case PieceKind::L09:
            case PieceKind::L10:
            case PieceKind::L11: stop(); return;
        }
    });
}

// The bottle in hand, upside down over the pointer, a drop of its sauce at the nozzle.
SauceCursorClip::SauceCursorClip() : rt::Clip([] {
      // One frame for each of the bottles p1 to p3, so a bottle's number is also its frame here.
      // The def is built once and shared by every cursor.
      static const auto def = parts::framesDef(3, [](rt::Graphics& g, int f) {
          art::squeezeBottlePouring(g, kit::sauceLook(f).rgb);
      });
      return std::shared_ptr<const rt::ClipDef>(def);
  }()) {
    makeCursor(*this);
    addFrameScript(1, [this] { stop(); });
}

// ---------------------------------------------------------------- the page

SauceMember sauceMember(const std::string& module) {
    if (module == "06") return {7, PieceKind::L06, true, SauceMember::Looks::None};
    if (module == "07") return {3, PieceKind::L07Second, false, SauceMember::Looks::None};
    if (module == "09") return {3, PieceKind::L09, false, SauceMember::Looks::None};
    if (module == "10") return {3, PieceKind::L10, false, SauceMember::Looks::PieceFrame};
    if (module == "11") return {4, PieceKind::L11, false, SauceMember::Looks::ToppingLayer};
    return {5, PieceKind::L08, false, SauceMember::Looks::None};
}

SaucePage::SaucePage(SauceMember member) : MakePage(pageDef(member)), member_(member) {
    addFrameScript(1, [this] { arrive(); });
}

// Null when the plate or the child is missing or of another class; arrive then skips the piece,
// while checkOK counts it as not done.
SushiPieceClip* SaucePage::piece(int k) const {
    rt::Container* p = plate();
    return p ? dynamic_cast<SushiPieceClip*>(p->getChildByName("ss" + std::to_string(k))) : nullptr;
}

void SaucePage::arrive() {
    stop();
    if (rt::Node* cursor = getChildByName("jiang")) cursor->visible = false;
    rt::Node* ok = getChildByName("okBtn");
    if (ok) ok->y = kOkParkY;
    if (rt::Container* ping = bottles()) {
        if (member_.pickByMove) {
            ping->addEventListener(rt::ev::MouseMove, this, &SaucePage::jiangHandler);
            // A touch screen has no hover: a press on a bottle picks it too.
            ping->addEventListener(rt::ev::MouseDown, this, &SaucePage::jiangHandler);
        } else {
            ping->addEventListener(rt::ev::Click, this, &SaucePage::jiangHandler);
        }
        showTapCue(*ping, &texts::kTapBottle);
    }
    if (rt::Container* p = plate()) {
        // The laid-out x is saved before the shift, as it is where the one-second slide has to
        // end.
        double placed = p->x;
        p->x = placed + kSlide;
        rt::TweenSpec t;
        t.seconds = 1;
        t.to.x = placed;
        t.ease = rt::Ease::QuadOut;
        t.owner = this;
        rt::tweens().to(*p, std::move(t));
    }
    LevelRoot* root = levelRoot();
    for (int k = 1; k <= member_.pieces; ++k) {
        SushiPieceClip* pc = piece(k);
        if (!pc) continue;
        // A visible layer means a sauced piece, so each must start hidden, or checkOK would count
        // the piece as done.
        if (rt::Node* j = pc->getChildByName("jiang")) j->visible = false;
        if (member_.looks == SauceMember::Looks::None) continue;
        pc->mouseChildren = false;
        // Piece k reads entry k - 1; without a root, a list or an entry it shows look 1.
        long long look = 1;
        if (root && root->piArr && static_cast<size_t>(k - 1) < root->piArr->size()) look = (*root->piArr)[k - 1];
        if (member_.looks == SauceMember::Looks::PieceFrame) levels::showFrame(*pc, look);
        else if (auto* cai = dynamic_cast<rt::Clip*>(pc->getChildByName("cai"))) levels::showFrame(*cai, look);
    }
    for (int k = 1; k <= 3; ++k) {
        if (rt::Container* ping = bottles())
            if (rt::Node* b = ping->getChildByName("p" + std::to_string(k))) makeWholePressTarget(*b);
    }
    if (ok) {
        makeWholePressTarget(*ok);
        ok->addEventListener(rt::ev::Click, this, &SaucePage::continueHandler);
    }
}

// Takes a bottle into the hand; a target that is no bottle leaves the earlier pick in num. The
// plate gets its tap listener only here, so a piece can't be sauced before a bottle is chosen.
void SaucePage::jiangHandler(rt::Event& e) {
    rt::Container* ping = bottles();
    rt::Node* target = e.target;
    if (confirmed_ || !ping || !target) return;
    auto k = pickSauceBottle(*ping, *target, dynamic_cast<rt::Clip*>(getChildByName("jiang")));
    if (!k) return;
    num = *k;
    displayRoot().addEventListener(rt::ev::MouseMove, this, &SaucePage::moveHandler);
    if (rt::Container* p = plate()) p->addEventListener(rt::ev::Click, this, &SaucePage::clickHandler);
    cueNextPiece();
}

// The cue goes by piece number, not by the order of the taps: if ss2 is sauced first, it stays on
// ss1. With every piece sauced it goes away.
void SaucePage::cueNextPiece() {
    rt::Container* p = plate();
    if (rt::Node* next = p ? firstUnsaucedPiece(*p, member_.pieces) : nullptr) showTapCue(*next, &texts::kTapPieces);
    else hideTapCue();
}

void SaucePage::moveHandler(rt::Event&) {
    // The listener sits on the display root, so moves may arrive while this page isn't on the
    // screen.
    if (!parts::shownOnScreen(*this)) return;
    if (rt::Node* cursor = getChildByName("jiang")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
}

// Puts the sauce in hand on the tapped piece and stores its number: bottle 2 on ss3 sets list[2]
// to 2. A sauced piece may be tapped again with another bottle; its layer and entry are then
// overwritten.
void SaucePage::clickHandler(rt::Event& e) {
    rt::Container* p = plate();
    rt::Node* target = e.target;
    if (confirmed_ || !p || !target || target->parent() != p || num < 1 || num > 3) return;
    auto k = itemNumber(target->name, "ss", member_.pieces);
    if (!k) return;
    auto* pc = dynamic_cast<SushiPieceClip*>(target);
    if (!pc) return;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    if (auto* layer = dynamic_cast<rt::Clip*>(pc->getChildByName("jiang"))) {
        layer->gotoAndStop(clampFrame(*layer, num));
        // Must come before cueNextPiece and checkOK, which read this flag.
        layer->visible = true;
    }
    if (LevelRoot* root = levelRoot(); root && root->jiangNumArray) {
        auto& list = *root->jiangNumArray;
        // A list that is too short costs the record, not the play: the piece keeps its sauce and a
        // debug line is written.
        if (static_cast<size_t>(*k - 1) < list.size()) list[static_cast<size_t>(*k - 1)] = static_cast<int>(num);
        else rt::debug("sauce page: piece ss" + std::to_string(*k) + " has no entry in the sauce list");
    }
    cueNextPiece();
    if (checkOK()) {
        if (rt::Node* ok = getChildByName("okBtn")) {
            rt::TweenSpec t;
            t.seconds = 1;
            t.to.y = kOkShowY;
            t.ease = rt::Ease::BackOut;
            t.owner = this;
            rt::tweens().to(*ok, std::move(t));
        }
    }
}

// True once each piece shows its sauce. A missing piece or layer gives false, and the button then
// doesn't rise.
bool SaucePage::checkOK() const {
    for (int k = 1; k <= member_.pieces; ++k) {
        SushiPieceClip* pc = piece(k);
        rt::Node* layer = pc ? pc->getChildByName("jiang") : nullptr;
        if (!layer || !layer->visible) return false;
    }
    return true;
}

void SaucePage::continueHandler(rt::Event&) {
    if (confirmed_) return;
    // Set before anything else, so a second tap returns early and jiangHandler and clickHandler
    // ignore what still comes in.
    confirmed_ = true;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    rt::Node* ok = getChildByName("okBtn");
    if (ok) {
        rt::TweenSpec t;
        t.seconds = 1;
        t.to.y = kOkParkY;
        t.ease = rt::Ease::BackOut;
        t.owner = this;
        rt::tweens().to(*ok, std::move(t));
        ok->removeEventListener(rt::ev::Click, this, &SaucePage::continueHandler);
    }
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &SaucePage::moveHandler);
    if (rt::Container* ping = bottles()) {
        ping->removeEventListener(rt::ev::Click, this, &SaucePage::jiangHandler);
        ping->removeEventListener(rt::ev::MouseMove, this, &SaucePage::jiangHandler);
        ping->removeEventListener(rt::ev::MouseDown, this, &SaucePage::jiangHandler);
    }
    if (rt::Container* p = plate()) p->removeEventListener(rt::ev::Click, this, &SaucePage::clickHandler);
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) {
        // Listening starts before the sparkle plays, so its end can't go unheard.
        s->addEventListener(kShanOver, this, &SaucePage::shanOver);
        s->gotoAndPlay(2);
    }
}

void SaucePage::shanOver(rt::Event&) {
    if (rt::Node* s = getChildByName("shan")) s->removeEventListener(kShanOver, this, &SaucePage::shanOver);
    // A second end event stops here, so this handler sends the data only once.
    if (sent_) return;
    sent_ = true;
    sendSushiData();
}

// Fewer pieces get wider gaps and a larger scale within the single row. Its plate is n gaps plus
// 90 wide: five pieces give 5 x 185 + 90 = 1015.
PlateRow plateRow(int pieces) {
    PlateRow r;
    r.pieces = pieces;
    if (pieces >= 7) {
        r.gap = 200, r.scale = 1.45, r.plateW = 960, r.plateH = 430;
    } else if (pieces >= 5) {
        r.gap = 185, r.scale = 1.4, r.plateW = pieces * 185 + 90, r.plateH = 300;
    } else if (pieces == 4) {
        r.gap = 215, r.scale = 1.5, r.plateW = 4 * 215 + 90, r.plateH = 300;
    } else {
        r.gap = 240, r.scale = 1.7, r.plateW = pieces * 240 + 90, r.plateH = 300;
    }
    return r;
}

// An odd count puts the extra piece in the back row: (7 + 1) / 2 = 4 behind, 3 in front. A single
// row of four lies at x = -322.5, -107.5, 107.5 and 322.5.
rt::Point PlateRow::place(int k) const {
    if (pieces >= 7) {
        const int back = (pieces + 1) / 2;
        if (k <= back) return {(k - (back + 1) / 2.0) * gap, -90};
        const int front = pieces - back;
        return {(k - back - (front + 1) / 2.0) * gap, 95};
    }
    return {-(pieces - 1) * gap / 2 + (k - 1) * gap, 0};
}

void drawSaucePlate(rt::Graphics& g, const PlateRow& row) {
    const double w = row.plateW, h = row.plateH;
    g.lineStyle(6, 0x9FB3C8);
    g.beginFill(0xFFFFFF);
    g.drawEllipse(-w / 2, -h / 2 + 20, w, h);
    g.endFill();
    g.lineStyle(3, 0xDCE6EF);
    g.drawEllipse(-w / 2 + 26, -h / 2 + 44, w - 52, h - 48);
    g.noLine();
}

std::optional<unsigned> pickSauceBottle(rt::Container& ping, rt::Node& target, rt::Clip* cursor) {
    if (target.parent() != &ping) return std::nullopt;
    auto k = itemNumber(target.name, "p", 3);
    if (!k) return std::nullopt;
    const auto num = static_cast<unsigned>(*k);
    // Every bottle is shown again before the picked one is hidden, so the one held before returns
    // to its place: picking p1 and then p3 leaves only p3 hidden.
    for (int i = 1; i <= 3; ++i)
        if (rt::Node* b = ping.getChildByName("p" + std::to_string(i))) b->visible = true;
    target.visible = false;
    if (cursor) {
        cursor->visible = true;
        cursor->gotoAndStop(clampFrame(*cursor, num));
    }
    return num;
}

// Goes by the lowest number; a piece without a sauce layer is passed over, and null means there is
// nothing left to cue.
rt::Node* firstUnsaucedPiece(const rt::Container& plate, int pieces) {
    for (int k = 1; k <= pieces; ++k) {
        auto* piece = dynamic_cast<rt::Container*>(plate.getChildByName("ss" + std::to_string(k)));
        rt::Node* layer = piece ? piece->getChildByName("jiang") : nullptr;
        if (piece && layer && !layer->visible) return piece;
    }
    return nullptr;
}

// arrive and the handlers look the tools up by these names. plateY moves the sparkle alone; the
// rest have fixed places. `jiang` here is the cursor, a child of the page, while a piece's own
// child `jiang` is its sauce layer.
void placeSauceTools(rt::ClipDef& def, double plateY) {
    def.place("ping", [] { return parts::sauceBottles(); }, 1, 1, {1, 0, 430, 1, 1, 0, 1});
    def.place("okBtn", [] { return parts::okButton(); }, 1, 1, {1, 0, kOkParkY, 1, 1, 0, 1});
    def.place("jiang", [] { return rt::make<SauceCursorClip>(); }, 1, 1, {1, 0, 0, 1, 1, 0, 1});
    def.place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, plateY, 1, 1, 0, 1});
}

rt::NodePtr makeSaucePage(SauceMember member) { return rt::make<SaucePage>(member); }

}  // namespace levels
