#include "levels/common/sauce_pages.h"

#include <climits>

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "levels/assembly/piece_topping_page.h"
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

constexpr double kPieceGap = 135;

std::shared_ptr<const rt::ClipDef> pieceDef(PieceKind kind) {
    const bool looksOnFrames = kind == PieceKind::L10;
    const int frames = looksOnFrames ? SushiPieceClip::kLooks : 1;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    for (int f = 1; f <= frames; ++f) {
        uint32_t filling = kit::toppingLook(looksOnFrames ? f : 1).rgb;
        def->place("instanceBody" + std::to_string(f), [filling] {
            return parts::deco([filling](rt::Graphics& g) {
                g.lineStyle(5, 0x1B2A1B);
                g.beginFill(0x2E4A2E);
                g.drawCircle(0, 0, 58);
                g.endFill();
                g.noLine();
                g.beginFill(0xFFFDF5);
                g.drawCircle(0, 0, 46);
                g.endFill();
                g.beginFill(filling);
                g.drawCircle(0, 0, 20);
                g.endFill();
            });
        }, f, f);
    }
    if (kind == PieceKind::L11) {
        // Level 11's pieces carry the toppings of its piece topping page.
        def->place("cai", [] {
            auto c = rt::make<kit::StillClip>(pieceToppingLayerDef());
            c->mouseEnabled = false;
            return c;
        }, 1, frames, {1, 0, -40, 0.6, 0.6, 0, 1});
    } else if (kind == PieceKind::L05) {
        def->place("cai", [] {
            auto d = parts::framesDef(SushiPieceClip::kToppingLooks, [](rt::Graphics& g, int f) {
                kit::drawTopping(g, f, 100, 40, 0, -50);
            });
            auto c = rt::make<kit::StillClip>(d);
            c->mouseEnabled = false;
            return c;
        }, 1, frames);
    }
    def->place("jiang", [] { return first::sauceLayer(60); }, 1, frames, {1, 0, -8, 1, 1, 0, 1});
    return def;
}

std::shared_ptr<const rt::ClipDef> pageDef(const SauceMember& m) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    parts::addInputSurface(*def, 1);
    parts::stepCaption(*def, 1, texts::kSauce, 1, 1);
    const int n = m.pieces;
    const PieceKind kind = m.kind;
    def->place("sushi", [n, kind] {
        auto plate = rt::make<rt::Container>();
        double w = n * kPieceGap + 80;
        plate->graphics.lineStyle(6, 0x9FB3C8);
        plate->graphics.beginFill(0xFFFFFF);
        plate->graphics.drawEllipse(-w / 2, -110, w, 220);
        plate->graphics.endFill();
        plate->graphics.noLine();
        plate->mouseEnabled = false;  // taps off the pieces reach the page, not the plate
        for (int k = 1; k <= n; ++k) {
            auto p = rt::make<SushiPieceClip>(kind);
            p->name = "ss" + std::to_string(k);
            p->x = pieceRowX(k, n, kPieceGap);
            plate->addChild(p);
        }
        return plate;
    }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    placeSauceTools(*def, kPlateY);
    return def;
}

}  // namespace

// ---------------------------------------------------------------- clips

SushiPieceClip::SushiPieceClip(PieceKind kind) : rt::Clip(pieceDef(kind)), kind_(kind) {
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

SauceCursorClip::SauceCursorClip() : rt::Clip([] {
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
        if (rt::Node* j = pc->getChildByName("jiang")) j->visible = false;
        if (member_.looks == SauceMember::Looks::None) continue;
        pc->mouseChildren = false;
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

void SaucePage::jiangHandler(rt::Event& e) {
    rt::Container* ping = bottles();
    rt::Node* target = e.target;
    if (confirmed_ || !ping || !target) return;
    auto k = pickSauceBottle(*ping, *target, dynamic_cast<rt::Clip*>(getChildByName("jiang")));
    if (!k) return;
    num = *k;
    displayRoot().addEventListener(rt::ev::MouseMove, this, &SaucePage::moveHandler);
    if (rt::Container* p = plate()) {
        p->addEventListener(rt::ev::Click, this, &SaucePage::clickHandler);
        showTapCue(*p, &texts::kTapPieces);
    }
}

void SaucePage::moveHandler(rt::Event&) {
    if (!parts::shownOnScreen(*this)) return;
    if (rt::Node* cursor = getChildByName("jiang")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
}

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
        layer->visible = true;
    }
    if (LevelRoot* root = levelRoot(); root && root->jiangNumArray) {
        auto& list = *root->jiangNumArray;
        if (static_cast<size_t>(*k - 1) < list.size()) list[static_cast<size_t>(*k - 1)] = static_cast<int>(num);
        else rt::debug("sauce page: piece ss" + std::to_string(*k) + " has no entry in the sauce list");
    }
    if (checkOK()) {
        hideTapCue();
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
        s->addEventListener(kShanOver, this, &SaucePage::shanOver);
        s->gotoAndPlay(2);
    }
}

void SaucePage::shanOver(rt::Event&) {
    if (rt::Node* s = getChildByName("shan")) s->removeEventListener(kShanOver, this, &SaucePage::shanOver);
    if (sent_) return;
    sent_ = true;
    sendSushiData();
}

std::optional<unsigned> pickSauceBottle(rt::Container& ping, rt::Node& target, rt::Clip* cursor) {
    if (target.parent() != &ping) return std::nullopt;
    auto k = itemNumber(target.name, "p", 3);
    if (!k) return std::nullopt;
    const auto num = static_cast<unsigned>(*k);
    for (int i = 1; i <= 3; ++i)
        if (rt::Node* b = ping.getChildByName("p" + std::to_string(i))) b->visible = true;
    target.visible = false;
    if (cursor) {
        cursor->visible = true;
        cursor->gotoAndStop(clampFrame(*cursor, num));
    }
    return num;
}

void placeSauceTools(rt::ClipDef& def, double plateY) {
    def.place("ping", [] { return parts::sauceBottles(); }, 1, 1, {1, 0, 430, 1, 1, 0, 1});
    def.place("okBtn", [] { return parts::okButton(); }, 1, 1, {1, 0, kOkParkY, 1, 1, 0, 1});
    def.place("jiang", [] { return rt::make<SauceCursorClip>(); }, 1, 1, {1, 0, 0, 1, 1, 0, 1});
    def.place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, plateY, 1, 1, 0, 1});
}

rt::NodePtr makeSaucePage(SauceMember member) { return rt::make<SaucePage>(member); }

}  // namespace levels
