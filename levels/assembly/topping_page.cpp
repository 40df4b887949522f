#include "levels/assembly/topping_page.h"

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/tool_art.h"
#include "levels/common/plate_parts.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/sauce_pages.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kWorkY = -250;
constexpr double kToolY = kToolRowY;
constexpr double kHolderY = 600;
constexpr double kToolStartX = 1024;
constexpr rt::Point kScoopSpot{218, -120};

double pieceX(ToppingLevel l) { return l == ToppingLevel::L05 ? -244 : -200; }
int toppingsOf(ToppingLevel l) { return l == ToppingLevel::L05 ? first::kToppings05 : first::kToppings03; }
double iconGap(ToppingLevel l) { return l == ToppingLevel::L05 ? 280 : 250; }

// The rice on the board: a loose heap, or pressed into a nigiri's oblong.
void riceLump(rt::Graphics& g, bool shaped) {
    if (shaped) art::riceBed(g, 180, 90, 40, 0, 5, 6);
    else art::riceHeap(g, 160, 100, 0, 5, 6);
}

// Level 05's fish, one slice of it.
void fishSlice(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0) { art::ingredient(g, 5, w, h, cx, cy); }

// The piece: frame 1 rice on the board, frame 2 shaped; level 05 frame 3 with the plate item
// and the topping layer `cai`; level 03 frame N + 2 with topping N.
rt::NodePtr pieceClip(ToppingLevel l) {
    const int n = toppingsOf(l);
    const int frames = l == ToppingLevel::L05 ? 3 : n + 2;
    auto def = parts::framesDef(frames, [l](rt::Graphics& g, int f) {
        riceLump(g, f >= 2);
        if (l == ToppingLevel::L05 && f == 3) fishSlice(g, 160, 36, 0, -42);
        if (l == ToppingLevel::L03 && f >= 3) kit::drawTopping(g, f - 2, 200, 56, 0, -22);
    });
    if (l == ToppingLevel::L05) {
        def->place("cai", [] {
            auto d = parts::framesDef(first::kToppings05, [](rt::Graphics& g, int f) { kit::drawTopping(g, f, 200, 60); });
            auto c = rt::make<kit::StillClip>(d);
            c->mouseEnabled = false;
            return c;
        }, 1, frames, {1, 0, -40, 1, 1, 0, 1});
    }
    auto c = rt::make<kit::StillClip>(def);
    c->mouseChildren = false;
    c->graphics.noLine();
    c->graphics.beginFill(0xFFFFFF, 0.0);
    c->graphics.drawRect(-110, -80, 220, 150);
    c->graphics.endFill();
    return c;
}

rt::NodePtr riceTool() { return assembly_art::riceTool(); }

// Level 05's plate: frame f shows 4 - f items; it stops on frame 1 and takes presses whole.
class FishPlateTool : public rt::Clip {
public:
    FishPlateTool() : rt::Clip(def()) {
        addFrameScript(1, [this] {
            stop();
            mouseChildren = false;
        });
        art::shadow(graphics, 8, 12, 320, 160);
        art::dish(graphics, 320, 160);
    }
    const char* className() const override { return "FishPlateTool"; }

private:
    static std::shared_ptr<const rt::ClipDef> def() {
        static const auto d = [] {
            auto x = parts::framesDef(4, [](rt::Graphics& g, int f) {
                for (int i = 0; i < 4 - f; ++i) fishSlice(g, 65, 44, -77 + i * 75, 0);
            });
            x->place("instanceLabel", [] { return art::nameTag(texts::tr(texts::kFishSlice), 116, 28); }, 1, 4);
            return std::shared_ptr<const rt::ClipDef>(x);
        }();
        return d;
    }
};

rt::NodePtr stripHolder(ToppingLevel l) {
    const int n = toppingsOf(l);
    const double gap = iconGap(l);
    auto holder = rt::make<rt::Container>();
    art::shelf(holder->graphics, {-20, -100, 1120, 200});
    auto icons = rt::make<rt::Container>();
    icons->name = "icons";
    for (int k = 1; k <= n; ++k) {
        auto icon = rt::make<rt::Container>();
        icon->name = "c" + std::to_string(k);
        icon->x = 130 + (k - 1) * gap;
        // Each topping on its card, named.
        art::card(icon->graphics, 190, 150);
        auto mc = parts::deco([k](rt::Graphics& g) { kit::drawTopping(g, k, 150, 56, 0, -22); });
        mc->name = "mc";
        icon->addChild(mc);
        icon->addChild(art::nameTag(kit::Language::name(kit::toppingLook(k)), 44, 26));
        icons->addChild(icon);
    }
    holder->addChild(icons);
    return holder;
}

rt::NodePtr toppingCursor(ToppingLevel l) {
    const bool withPlateItem = l == ToppingLevel::L05;
    auto def = parts::framesDef(toppingsOf(l) + (withPlateItem ? 1 : 0), [withPlateItem](rt::Graphics& g, int f) {
        if (withPlateItem && f == 1) {
            fishSlice(g, 160, 44);
            return;
        }
        kit::drawTopping(g, withPlateItem ? f - 1 : f, 200, 60);
    });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef(ToppingLevel l) {
    auto d = std::make_shared<rt::ClipDef>();
    const int frames = (l == ToppingLevel::L05 ? 30 : 24) + 1;
    d->frames(frames);
    parts::addInputSurface(*d, frames);
    // Each piece: the rice, its shaping, (level 05: the fish from the plate,) the topping.
    const int cycle = l == ToppingLevel::L05 ? 10 : 8;
    int step = 0;
    for (int piece = 0; piece < 3; ++piece) {
        const int b = piece * cycle;
        parts::stepCaption(*d, ++step, texts::kRiceOnBoard, b + 1, b + 3);
        parts::stepCaption(*d, ++step, texts::kTapShape, b + 4, b + 4);
        if (l == ToppingLevel::L05) {
            parts::stepCaption(*d, ++step, texts::kFishOnRice, b + 5, b + 6);
            parts::stepCaption(*d, ++step, texts::kPullTopping, b + 7, b + 10);
        } else {
            parts::stepCaption(*d, ++step, texts::kPullTopping, b + 5, b + 8);
        }
    }
    parts::stepCaption(*d, ++step, texts::kToppingRounds, frames, frames);
    d->place("anban", [] {
        auto c = rt::make<rt::Container>();
        c->mouseEnabled = false;
        c->mouseChildren = false;
        art::cuttingBoard(c->graphics, 840, 400);
        return c;
    }, 1, frames, {1, -60, kWorkY, 1, 1, 0, 1});
    d->place("shousi", [l] { return pieceClip(l); }, 1, frames, {1, pieceX(l), kWorkY, 1, 1, 0, 1});
    d->place("tool1", [] { return riceTool(); }, 1, frames, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    if (l == ToppingLevel::L05)
        d->place("tool2", [] { return rt::make<FishPlateTool>(); }, 1, frames, {1, 1160, kToolY, 1, 1, 0, 1});
    d->place(l == ToppingLevel::L05 ? "tool3" : "tool2", [l] { return stripHolder(l); }, 1, frames,
             {1, 350, kHolderY, 1, 1, 0, 1});
    const int stop = riceScoopStopFrame(l == ToppingLevel::L05 ? "05" : "03");
    d->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop); }, 1, frames,
             {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("cai_mouse", [l] { return toppingCursor(l); }, 1, frames, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 330, 1, 1, 0, 1}).hidden();
    d->place("okBtn", [] { return parts::okButton(); }, 1, frames, {1, 0, kOkParkY, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, pieceX(l), kWorkY, 1, 1, 0, 1});
    return d;
}

}  // namespace

ToppingLevel toppingLevel(const std::string& module) {
    return module == "05" ? ToppingLevel::L05 : ToppingLevel::L03;
}

ToppingPage::ToppingPage(ToppingLevel level) : MakePage(pageDef(level)), level_(level) {
    if (level_ == ToppingLevel::L05) {
        setSlideVariant({true, true});
        frames05();
    } else {
        frames03();
    }
    addFrameScript(lastFrame(), [this] { stepRoot(); });
}

double ToppingPage::okParkY() const { return level_ == ToppingLevel::L05 ? kOkParkYLow : kOkParkY; }
int ToppingPage::toppings() const { return toppingsOf(level_); }

void ToppingPage::frames05() {
    for (int piece = 1; piece <= 3; ++piece) {
        const int b = (piece - 1) * 10;
        addFrameScript(b + 1, [this, piece] { pieceStart(piece); });
        addFrameScript(b + 2, [this] { openScoop(); });
        addFrameScript(b + 3, [this, piece] {
            showPiece(piece, -244);
            if (rt::Node* t = at("tool1")) wpMoveFun2(*t, -900);
        });
        addFrameScript(b + 4, [this] { armShaping(); });
        addFrameScript(b + 5, [this, piece] {
            rt::Node* plate = at("tool2");
            if (!plate) return;
            plate->visible = true;
            if (piece > 1) plate->x = 1160;
            wpMoveFun1(*plate, 0);
        });
        addFrameScript(b + 6, [this] { openPlate(); });
        addFrameScript(b + 7, [this, piece] {
            rt::Node* holder = at("tool3");
            if (!holder) return;
            holder->visible = true;
            if (piece > 1) holder->x = 350;
            wpMoveFun1(*holder, -528);
        });
        addFrameScript(b + 8, [this, piece] { openStrip(piece); });
        addFrameScript(b + 9, [this] {
            if (rt::Node* h = at("tool3")) wpMoveFun2(*h, -900);
        });
        addFrameScript(b + 10, [this] {
            if (rt::Node* p = at("shousi")) wpMoveFun2(*p, -900);
        });
    }
}

void ToppingPage::frames03() {
    for (int piece = 1; piece <= 3; ++piece) {
        const int b = (piece - 1) * 8;
        addFrameScript(b + 1, [this, piece] { pieceStart(piece); });
        addFrameScript(b + 2, [this] { openScoop(); });
        addFrameScript(b + 3, [this, piece] {
            showPiece(piece, -200);
            if (rt::Node* t = at("tool1")) wpMoveFun2(*t, -900);
        });
        addFrameScript(b + 4, [this] { armShaping(); });
        addFrameScript(b + 5, [this, piece] {
            rt::Node* holder = at("tool2");
            if (!holder) return;
            holder->visible = true;
            if (piece > 1) {
                holder->alpha = 1;
                holder->x = -50;
            }
            wpMoveFun1(*holder, -528);
        });
        addFrameScript(b + 6, [this, piece] { openStrip(piece); });
        addFrameScript(b + 7, [this] {
            if (rt::Node* p = at("shousi")) wpMoveFun2(*p, -1000);
        });
        addFrameScript(b + 8, [this] {
            if (rt::Node* h = at("tool2")) wpMoveFun2(*h, -1400);
        });
    }
}

void ToppingPage::pieceStart(int piece) {
    if (piece == 1) {
        stop();
        if (rt::Node* b = at("okBtn")) {
            ok_.attach(*this, *b, {okParkY(), okParkY(), 1.0, false, false});
            ok_.park();
        }
    }
    rt::Node* p = at("shousi");
    if (p) p->visible = false;
    if (auto* pc = dynamic_cast<rt::Container*>(p))
        if (rt::Node* cai = pc->getChildByName("cai")) cai->visible = false;
    if (rt::Node* h = at(holderName())) h->visible = false;
    auto* tool = as<rt::Container>("tool1");
    if (!tool) return;
    if (piece > 1) {
        tool->visible = true;
        if (level_ == ToppingLevel::L03) tool->alpha = 1;
        if (rt::Node* mc = tool->getChildByName("mc")) mc->visible = true;
    }
    tool->x = kToolStartX;
    wpMoveFun1(*tool, 0);
}

void ToppingPage::openScoop() {
    auto* tool = as<rt::Container>("tool1");
    auto* scoop = as<rt::Clip>("shaozi");
    rt::Node* board = at("anban");
    if (!tool || !scoop || !board) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = board;
    // Played at the fixed spot; its stop frame moves the page on.
    armCursorDrag(*tool, *scoop, 1, parts::overlapping(*scoop, *board), playScoopAt(*scoop, kScoopSpot), opts, 1);
}

void ToppingPage::showPiece(int piece, double x) {
    auto* p = as<rt::Clip>("shousi");
    if (!p) return;
    p->visible = true;
    p->gotoAndStop(1);
    if (piece > 1) {
        p->alpha = 1;
        p->x = x;
    }
}

void ToppingPage::armShaping() {
    if (rt::Node* p = at("shousi")) {
        p->addEventListener(rt::ev::Click, this, &ToppingPage::shousiHandler);
        showTapCue(*p);
    }
}

void ToppingPage::shousiHandler(rt::Event&) {
    auto* p = as<rt::Clip>("shousi");
    if (!p) return;
    p->removeEventListener(rt::ev::Click, this, &ToppingPage::shousiHandler);
    if (level_ == ToppingLevel::L05) kit::SoundManager::GetInstance(*this).playEffectSound(1);
    p->gotoAndStop(2);
    okFun();
}

void ToppingPage::openPlate() {
    auto* plate = as<rt::Clip>("tool2");
    auto* cursor = as<rt::Clip>("cai_mouse");
    rt::Node* piece = at("shousi");
    if (!plate || !cursor || !piece) return;
    std::weak_ptr<rt::Node> wp = plate->ptr(), wc = cursor->ptr(), wpiece = piece->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = piece;
    // The plate hands over one item at the press and takes it back after a miss.
    opts.onPress = [wp] {
        if (auto p = std::dynamic_pointer_cast<rt::Clip>(wp.lock())) p->nextFrame();
    };
    opts.onMiss = [wp] {
        if (auto p = std::dynamic_pointer_cast<rt::Clip>(wp.lock())) p->prevFrame();
    };
    armCursorDrag(*plate, *cursor, 1, [wc, wpiece] {
        auto c = wc.lock();
        auto p = wpiece.lock();
        return c && p && overlapTest(*c, *p);
    }, [this, wp, wpiece] {
        if (auto p = std::dynamic_pointer_cast<rt::Clip>(wpiece.lock())) p->gotoAndStop(3);
        if (auto p = wp.lock()) wpMoveFun2(*p, -900);
    }, opts, 1);
}

void ToppingPage::openStrip(int piece) {
    auto* holder = as<rt::Container>(holderName());
    auto* icons = holder ? holder->child<rt::Container>("icons") : nullptr;
    if (!holder || !icons) return;
    if (piece == 1) {
        shousiType = 0;
        shousiId = 0;
        for (const auto& icon : icons->children()) makeWholePressTarget(*icon);
    }
    strip_.attach(*this, *holder, *icons, level_ == ToppingLevel::L05 ? -650 : -980);
    strip_.arm({[this](rt::Node* p) { stripPress(p); }, [this](rt::Event& e) { stripMove(e); },
                [this](rt::Node* p, bool s) { stripRelease(p, s); }});
    ok_.arm([this] { okHandler(); });
    // From the toppings in view up to the piece.
    if (rt::Node* p = at("shousi")) aimHint(at("tip_drag"), middleInView(*icons, 0.25), {p->x, p->y});
    showHint(at("tip_drag"), 1);
    if (piece > 1) {
        rt::TweenSpec t;
        t.seconds = 0.8;
        t.to.x = 0;
        t.ease = rt::Ease::QuadOut;
        t.owner = this;
        rt::tweens().to(*icons, std::move(t));
    }
}

rt::Node* ToppingPage::iconPicture(rt::Node* icon) const {
    auto* c = dynamic_cast<rt::Container*>(icon);
    return c ? c->getChildByName("mc") : nullptr;
}

void ToppingPage::stripPress(rt::Node* pressed) {
    currentCai_ = pressed ? pressed->ptr() : nullptr;
    pulled_ = false;
}

void ToppingPage::stripMove(rt::Event&) {
    rt::Node* cai = currentCai();
    if (!pullTest(pointer().y, kPullLine, cai, "c")) return;
    auto n = itemNumber(cai->name, "c", toppings());
    auto* cursor = as<rt::Clip>("cai_mouse");
    if (!n || !cursor) return;
    strip_.stopScrolling();
    levels::showFrame(*cursor, level_ == ToppingLevel::L05 ? *n + 1 : *n);
    followPointer(*cursor);
    hideHint(at("tip_drag"));
    if (level_ == ToppingLevel::L03)
        if (rt::Node* pic = iconPicture(cai)) pic->visible = false;
    pulled_ = true;
}

void ToppingPage::stripRelease(rt::Node*, bool) {
    auto* cursor = as<rt::Clip>("cai_mouse");
    auto* piece = as<rt::Clip>("shousi");
    rt::Node* cai = currentCai();
    if (!cursor || !piece) return;
    cursor->stopDrag();
    bool hit = overlapTest(*cursor, *piece);
    cursor->x = kCursorParkX;
    if (!hit) {
        if (level_ == ToppingLevel::L03 && pulled_)
            if (rt::Node* pic = iconPicture(cai)) pic->visible = true;
        return;
    }
    auto n = cai ? itemNumber(cai->name, "c", toppings()) : std::nullopt;
    if (!n) return;
    shousiType = static_cast<unsigned>(*n);
    if (level_ == ToppingLevel::L05) {
        if (auto* layer = piece->child<rt::Clip>("cai")) {
            layer->visible = true;
            levels::showFrame(*layer, *n);
        }
    } else {
        levels::showFrame(*piece, *n + 2);
    }
    ok_.show();
}

void ToppingPage::okHandler() {
    if (LevelRoot* root = levelRoot(); root && root->piArr) {
        if (shousiId < root->piArr->size()) (*root->piArr)[shousiId] = static_cast<int>(shousiType);
        else rt::debug("topping page: piece " + std::to_string(shousiId + 1) + " has no entry in the look list");
    }
    ++shousiId;
    strip_.disarm();
    if (auto* s = as<rt::Clip>("shan")) s->gotoAndPlay(2);
}

rt::NodePtr makeToppingPage(ToppingLevel level) { return rt::make<ToppingPage>(level); }

}  // namespace levels
