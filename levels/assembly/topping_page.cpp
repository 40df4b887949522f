/*
 * Runs a page on which three pieces are made one after another, each through the same cycle of
 * frames: rice scooped onto the board, a tap to shape it, a fish slice where the settings ask for
 * one, then a topping pulled up from a scrolling strip. Frame scripts slide the tools and arm one
 * gesture at a time. The nodes stay placed for the whole page, so each cycle must undo what the
 * last one left in position, visibility and frame. `shousiType` holds the topping chosen for the
 * current piece and `shousiId` counts pieces from 0; the ok button writes the choice into the
 * level root's list. The first cycle has to run first, since it attaches the button and resets
 * both numbers.
 */
#include "levels/assembly/topping_page.h"

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kWorkY = -250;
constexpr double kToolY = kToolRowY;
constexpr double kHolderY = 600;
constexpr double kToolStartX = 1024;
constexpr double kPlateStartX = 1160;
constexpr double kHolderStartX = 350;
constexpr rt::Point kScoopSpot{218, -120};
constexpr const char* kUsedName = "instanceUsed";  // an icon's empty dish
constexpr double kPullFromHigh = 0.35;             // the pull cue starts on the icon's picture

// The rice on the board: a loose heap, or pressed into a nigiri's oblong.
void riceLump(rt::Graphics& g, bool shaped) {
    if (shaped) art::riceBed(g, 180, 90, 40, 0, 5, 6);
    else art::riceHeap(g, 160, 100, 0, 5, 6);
}

// The fish of the fish plate, one slice of it.
void fishSlice(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0) {
    art::ingredient(g, 5, w, h, cx, cy);
}

// The fish slice on the rice, and the topping layer over it (sizes and the middle's page y):
// the topping lies on the slice's upper part, so that the slice shows below it, a layer of its
// own between the rice and the topping; both stay within the piece's press box.
struct Layer {
    double width, height, y;
};
// The slice covers y -42 to -10 and the topping -80 to -30, so the slice's lower 20 units stay
// visible. The topping's top edge just meets the press box drawn in `pieceClip`, which starts at y
// -80; a taller or higher topping would leave the box.
constexpr Layer kFishOnPiece{160, 32, -26}, kToppingOnFish{200, 50, -55};

// The piece: frame 1 rice on the board, frame 2 shaped; with the fish plate frame 3 with the
// plate item and the topping layer `cai`; without, frame N + 2 with topping N.
rt::NodePtr pieceClip(const ToppingMember& m) {
    // Without the plate the topping is part of the piece's own frame: six toppings make 8 frames,
    // and topping 4 is on frame 6. With the plate the piece needs only 3 frames, as the choice is
    // made on the frames of `cai`. `stripRelease` relies on both numberings.
    const int n = m.toppings;
    const bool fish = m.fishPlate;
    const int frames = fish ? 3 : n + 2;
    auto def = parts::framesDef(frames, [fish](rt::Graphics& g, int f) {
        riceLump(g, f >= 2);
        if (fish && f == 3) fishSlice(g, kFishOnPiece.width, kFishOnPiece.height, 0, kFishOnPiece.y);
        if (!fish && f >= 3) kit::drawTopping(g, f - 2, 200, 56, 0, -22);
    });
    if (fish) {
        // `cai` is placed on all the frames, so its visibility decides when it shows, not the
        // piece's frame: `pieceStart` hides it and `stripRelease` reveals it.
        def->place("cai",
                   [n] {
                       auto d = parts::framesDef(n, [](rt::Graphics& g, int f) {
                           kit::drawTopping(g, f, kToppingOnFish.width, kToppingOnFish.height);
                       });
                       auto c = rt::make<kit::StillClip>(d);
                       c->mouseEnabled = false;
                       return c;
                   },
                   1, frames, {1, 0, kToppingOnFish.y, 1, 1, 0, 1});
    }
    auto c = rt::make<kit::StillClip>(def);
    c->mouseChildren = false;
    // An invisible 220 x 150 box keeps the press area the same whichever frame is drawn. The
    // children take no mouse input, so a click reaches the piece itself, where `armShaping`
    // listens.
    c->graphics.noLine();
    c->graphics.beginFill(0xFFFFFF, 0.0);
    c->graphics.drawRect(-110, -80, 220, 150);
    c->graphics.endFill();
    return c;
}

rt::NodePtr riceTool() { return assembly_art::riceTool(); }

// The fish plate: frame f shows 4 - f items; it stops on frame 1 and takes presses whole.
class FishPlateTool : public rt::Clip {
public:
    // The stop waits in a frame 1 script, so the plate does not run through its frames by itself
    // and `openPlate` can step it one item at a time.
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
                // The slices stand at x -77, -2 and 73, and the rightmost goes first: frame 2
                // draws the first two, frame 4 none.
                for (int i = 0; i < 4 - f; ++i) fishSlice(g, 65, 44, -77 + i * 75, 0);
            });
            x->place(
                "instanceLabel", [] { return art::nameTag(texts::tr(texts::kFishSlice), 116); }, 1, 4);
            return std::shared_ptr<const rt::ClipDef>(x);
        }();
        return d;
    }
};

rt::NodePtr stripHolder(const ToppingMember& m) {
    const int n = m.toppings;
    const double gap = m.iconGap;
    auto holder = rt::make<rt::Container>();
    // The shelf is drawn on the holder and the cards sit in the inner `icons` container, so the
    // cards can scroll while the shelf stays put.
    art::shelf(holder->graphics, {-20, -100, 1120, 200});
    auto icons = rt::make<rt::Container>();
    icons->name = "icons";
    for (int k = 1; k <= n; ++k) {
        auto icon = rt::make<rt::Container>();
        // The name carries the topping number: `stripMove` and `stripRelease` read it back from
        // "c1", "c2" and so on, so the prefix and the count from 1 must match there.
        icon->name = "c" + std::to_string(k);
        icon->x = 130 + (k - 1) * gap;
        // Each topping on its card, named; beneath the picture, shown once the picture has left
        // the card, the empty dish that says the topping is in use.
        art::card(icon->graphics, 190, 150);
        auto used = parts::deco([](rt::Graphics& g) {
            art::shadow(g, 0, 4, 130, 40);
            art::dish(g, 130, 44);
        });
        // Added before `mc`, so it lies under the picture. It starts hidden, and `showIconPicture`
        // shows one of the two at a time.
        used->name = kUsedName;
        used->y = -22;
        used->visible = false;
        icon->addChild(used);
        auto mc = parts::deco([k](rt::Graphics& g) { kit::drawTopping(g, k, 150, 56, 0, -22); });
        mc->name = "mc";
        icon->addChild(mc);
        icon->addChild(art::nameTag(kit::Language::name(kit::toppingLook(k)), 44, art::kCardTagSize));
        icons->addChild(icon);
    }
    holder->addChild(icons);
    return holder;
}

rt::NodePtr toppingCursor(const ToppingMember& m) {
    const bool withPlateItem = m.fishPlate;
    // With the plate, frame 1 is the fish slice that `openPlate` drags and topping k moves to
    // frame k + 1; without it topping k is on frame k. `stripMove` makes the same shift.
    auto def = parts::framesDef(m.toppings + (withPlateItem ? 1 : 0), [withPlateItem](rt::Graphics& g, int f) {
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

std::shared_ptr<const rt::ClipDef> pageDef(const ToppingMember& m) {
    auto d = std::make_shared<rt::ClipDef>();
    const int cycle = m.cycle();
    // The extra frame after the three cycles is the closing one, whose script moves the level root
    // on. With a cycle of 10 the page has 31 frames and the second piece begins on frame 11.
    const int frames = 3 * cycle + 1;
    d->frames(frames);
    parts::addInputSurface(*d, frames);
    // Each piece: the rice, its shaping, (with the plate: the fish from it,) the topping.
    int step = 0;
    // Caption numbers run on across the pieces: four steps each with the plate, so the closing
    // caption is step 13; three each without, so it is step 10. The frame ranges must follow the
    // scripts set in `pieceFrames`.
    for (int piece = 0; piece < 3; ++piece) {
        const int b = piece * cycle;
        parts::stepCaption(*d, ++step, texts::kRiceOnBoard, b + 1, b + 3);
        parts::stepCaption(*d, ++step, texts::kTapShape, b + 4, b + 4);
        if (m.fishPlate) {
            parts::stepCaption(*d, ++step, texts::kFishOnRice, b + 5, b + 6);
            parts::stepCaption(*d, ++step, texts::kPullTopping, b + 7, b + 10);
        } else {
            parts::stepCaption(*d, ++step, texts::kPullTopping, b + 5, b + 8);
        }
    }
    parts::stepCaption(*d, ++step, texts::kToppingRounds, frames, frames);
    d->place("anban",
             [] {
                 auto c = rt::make<rt::Container>();
                 c->mouseEnabled = false;
                 c->mouseChildren = false;
                 art::cuttingBoard(c->graphics, 840, 400);
                 return c;
             },
             1, frames, {1, -60, kWorkY, 1, 1, 0, 1});
    d->place("shousi", [m] { return pieceClip(m); }, 1, frames, {1, m.pieceX, kWorkY, 1, 1, 0, 1});
    d->place("tool1", [] { return riceTool(); }, 1, frames, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    if (m.fishPlate)
        d->place("tool2", [] { return rt::make<FishPlateTool>(); }, 1, frames, {1, kPlateStartX, kToolY, 1, 1, 0, 1});
    // The strip's name depends on whether `tool2` is already taken by the fish plate, so the
    // handlers ask `holderName()` for it; that name has to agree with the one placed here.
    d->place(m.fishPlate ? "tool3" : "tool2", [m] { return stripHolder(m); }, 1, frames,
             {1, kHolderStartX, kHolderY, 1, 1, 0, 1});
    const int stop = m.scoopStop;
    d->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop); }, 1, frames,
             {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("cai_mouse", [m] { return toppingCursor(m); }, 1, frames, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 330, 1, 1, 0, 1}).hidden();
    d->place("okBtn", [] { return parts::okButton(); }, 1, frames, {1, 0, kOkParkY, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, m.pieceX, kWorkY, 1, 1, 0, 1});
    return d;
}

}  // namespace

// The base class is built before `member_`, so `pageDef` reads the argument before it is moved
// from. The body has to use `member_`.
ToppingPage::ToppingPage(ToppingMember member) : MakePage(pageDef(member)), member_(std::move(member)) {
    setSlideVariant(member_.slides);
    for (int piece = 1; piece <= 3; ++piece) pieceFrames(piece);
    addFrameScript(lastFrame(), [this] { stepRoot(); });
}

// Sets the scripts of one cycle, counted from `b`. With the plate two more frames come in, so the
// strip arrives on b + 7 instead of b + 5 and the cycle ends on b + 10 instead of b + 8.
void ToppingPage::pieceFrames(int piece) {
    const ToppingMember& m = member_;
    const int b = (piece - 1) * cycle();
    addFrameScript(b + 1, [this, piece] { pieceStart(piece); });
    addFrameScript(b + 2, [this] { openScoop(); });
    addFrameScript(b + 3, [this, piece] {
        showPiece(piece, member_.pieceX);
        if (rt::Node* t = at("tool1")) wpMoveFun2(*t, -900);
    });
    addFrameScript(b + 4, [this] { armShaping(); });
    int f = b + 5;
    if (m.fishPlate) {
        addFrameScript(f, [this, piece] {
            rt::Node* plate = at("tool2");
            if (!plate) return;
            plate->visible = true;
            // The same plate slid away to the left after the previous piece, so it is put back at
            // its starting place before it slides in again. For the first piece the page
            // definition has already put it there.
            if (piece > 1) plate->x = kPlateStartX;
            wpMoveFun1(*plate, 0);
        });
        addFrameScript(f + 1, [this] { openPlate(); });
        f += 2;
    }
    addFrameScript(f, [this, piece] {
        rt::Node* holder = at(holderName());
        if (!holder) return;
        holder->visible = true;
        if (piece > 1) {
            // Opaque again, where the slide-in does not make it so.
            if (!member_.slides.alphaOneOnIn) holder->alpha = 1;
            holder->x = member_.stripReturnX;
        }
        wpMoveFun1(*holder, -528);
    });
    addFrameScript(f + 1, [this, piece] { openStrip(piece); });
    auto pieceOut = [this] {
        if (rt::Node* p = at("shousi")) wpMoveFun2(*p, member_.pieceOutX);
    };
    auto stripOut = [this] {
        if (rt::Node* h = at(holderName())) wpMoveFun2(*h, member_.stripOutX);
    };
    // The two lambdas have different types, so both are wrapped in `std::function` to give the
    // conditional a common one. Either way the piece and the strip both leave, one frame after the
    // other.
    addFrameScript(f + 2, m.stripOutFirst ? std::function<void()>(stripOut) : std::function<void()>(pieceOut));
    addFrameScript(f + 3, m.stripOutFirst ? std::function<void()>(pieceOut) : std::function<void()>(stripOut));
}

// Prepares the board for a piece: the button is set up on the first pass only, then whatever the
// previous piece left in view is hidden and the rice tool comes in from its starting place.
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
    // The topping layer is hidden separately, because `showPiece` later makes the whole piece
    // visible again and the previous topping would return with it. Without the plate there is no
    // such child and nothing happens.
    if (auto* pc = dynamic_cast<rt::Container*>(p))
        if (rt::Node* cai = pc->getChildByName("cai")) cai->visible = false;
    if (rt::Node* h = at(holderName())) h->visible = false;
    auto* tool = as<rt::Container>("tool1");
    if (!tool) return;
    if (piece > 1) {
        tool->visible = true;
        if (!member_.slides.alphaOneOnIn) tool->alpha = 1;
        // The rice may still be hidden from the last scoop, so it is put back before the bowl
        // returns.
        if (rt::Node* mc = tool->getChildByName("mc")) mc->visible = true;
    }
    tool->x = kToolStartX;
    wpMoveFun1(*tool, 0);
}

// The drop is tested against the board and not the piece, which `pieceStart` has hidden and
// `showPiece` brings back only on the next frame.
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
    // Back to the loose rice, since the previous piece ended on a shaped or topped frame. Later
    // pieces also get their opacity and place back after sliding out.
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
    // The listener goes at the first click, so a second tap cannot run `okFun` again for the same
    // piece. `armShaping` adds it anew in each cycle.
    p->removeEventListener(rt::ev::Click, this, &ToppingPage::shousiHandler);
    if (member_.shapingClicks) kit::SoundManager::GetInstance(*this).playEffectSound(1);
    p->gotoAndStop(2);
    okFun();
}

void ToppingPage::openPlate() {
    auto* plate = as<rt::Clip>("tool2");
    auto* cursor = as<rt::Clip>("cai_mouse");
    rt::Node* piece = at("shousi");
    if (!plate || !cursor || !piece) return;
    // The drag callbacks hold weak pointers, so they keep none of these nodes alive and skip their
    // work once a node is gone.
    std::weak_ptr<rt::Node> wp = plate->ptr(), wc = cursor->ptr(), wpiece = piece->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = piece;
    // The plate hands over one item at the press and takes it back after a miss.
    opts.onPress = [wp] {
        // The plate's frame counts the slices taken across all three pieces. The first press goes
        // from frame 1 to 2 and a miss returns to 1; after a hit it stays on 2, so the next
        // piece's press leads to 3.
        if (auto p = std::dynamic_pointer_cast<rt::Clip>(wp.lock())) p->nextFrame();
    };
    opts.onMiss = [wp] {
        if (auto p = std::dynamic_pointer_cast<rt::Clip>(wp.lock())) p->prevFrame();
    };
    armCursorDrag(
        *plate, *cursor, 1,
        [wc, wpiece] {
            auto c = wc.lock();
            auto p = wpiece.lock();
            return c && p && overlapTest(*c, *p);
        },
        [this, wp, wpiece] {
            if (auto p = std::dynamic_pointer_cast<rt::Clip>(wpiece.lock())) p->gotoAndStop(3);
            if (auto p = wp.lock()) wpMoveFun2(*p, -900);
        },
        opts, 1);
}

void ToppingPage::openStrip(int piece) {
    auto* holder = as<rt::Container>(holderName());
    auto* icons = holder ? holder->child<rt::Container>("icons") : nullptr;
    if (!holder || !icons) return;
    // The choice and the piece counter start afresh here, and the icons are made press targets
    // once, as they last the whole page. The strip and the button are armed for each piece,
    // because `okHandler` disarms the strip.
    if (piece == 1) {
        shousiType = 0;
        shousiId = 0;
        for (const auto& icon : icons->children()) makeWholePressTarget(*icon);
    }
    strip_.attach(*this, *holder, *icons, member_.stripBound);
    strip_.arm({[this](rt::Node* p) { stripPress(p); }, [this](rt::Event& e) { stripMove(e); },
                [this](rt::Node* p, bool s) { stripRelease(p, s); }});
    ok_.arm([this] { okHandler(); });
    // From a topping in view, as the strip comes to rest at x 0, up to the piece.
    if (rt::Node* p = at("shousi")) {
        // The icons are moved to x 0 just long enough to measure, then put back, so the hint is
        // aimed at where they come to rest after the scroll below. Icons whose picture has left
        // the card are passed over; if none is left, the hint starts from the strip itself.
        const double scrolled = icons->x;
        icons->x = 0;
        rt::Node* from = strip_.iconInView([this](const rt::Node& icon) {
            rt::Node* pic = iconPicture(&icon);
            return !pic || pic->visible;
        });
        aimHint(at("tip_drag"), from ? middleInView(*from, kPullFromHigh) : middleInView(*icons, 0.25), {p->x, p->y});
        icons->x = scrolled;
    }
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

// Gives null for a null icon, for one that is not a container and for one without `mc`, so callers
// test only the result.
rt::Node* ToppingPage::iconPicture(const rt::Node* icon) const {
    auto* c = dynamic_cast<const rt::Container*>(icon);
    return c ? c->getChildByName("mc") : nullptr;
}

void ToppingPage::showIconPicture(rt::Node* icon, bool shown) {
    if (rt::Node* pic = iconPicture(icon)) pic->visible = shown;
    if (auto* c = dynamic_cast<rt::Container*>(icon))
        if (rt::Node* used = c->getChildByName(kUsedName)) used->visible = !shown;
}

void ToppingPage::stripPress(rt::Node* pressed) {
    // A press between the icons stores null, which drops the icon of an earlier press. Clearing
    // `pulled_` keeps a plain press or scroll from being treated as a returned topping on release.
    currentCai_ = pressed ? pressed->ptr() : nullptr;
    pulled_ = false;
}

void ToppingPage::stripMove(rt::Event&) {
    rt::Node* cai = currentCai();
    if (!pullTest(pointer().y, kPullLine, cai, "c")) return;
    auto n = itemNumber(cai->name, "c", toppings());
    auto* cursor = as<rt::Clip>("cai_mouse");
    if (!n || !cursor) return;
    // Once the topping is pulled over the line the strip must stop following the finger, or it
    // would scroll while the cursor is being dragged.
    strip_.stopScrolling();
    levels::showFrame(*cursor, member_.fishPlate ? *n + 1 : *n);
    followPointer(*cursor);
    hideHint(at("tip_drag"));
    if (member_.iconLeavesStrip) showIconPicture(cai, false);
    pulled_ = true;
}

void ToppingPage::stripRelease(rt::Node*, bool) {
    auto* cursor = as<rt::Clip>("cai_mouse");
    auto* piece = as<rt::Clip>("shousi");
    rt::Node* cai = currentCai();
    if (!cursor || !piece) return;
    cursor->stopDrag();
    // The hit is taken before the cursor is parked, since parking moves it off the piece.
    bool hit = overlapTest(*cursor, *piece);
    cursor->x = kCursorParkX;
    if (!hit) {
        // Only a picture that was really pulled off goes back to its card. After a hit it stays
        // away, so the hint for the next piece starts from another icon.
        if (member_.iconLeavesStrip && pulled_) showIconPicture(cai, true);
        return;
    }
    auto n = cai ? itemNumber(cai->name, "c", toppings()) : std::nullopt;
    if (!n) return;
    // The strip stays armed until the button is pressed, so another topping may still be dropped;
    // it replaces both this number and the frame shown.
    shousiType = static_cast<unsigned>(*n);
    if (member_.fishPlate) {
        if (auto* layer = piece->child<rt::Clip>("cai")) {
            layer->visible = true;
            levels::showFrame(*layer, *n);
        }
    } else {
        levels::showFrame(*piece, *n + 2);
    }
    ok_.showAsDue(texts::kToppedTapOk);
}

void ToppingPage::okHandler() {
    // The second piece with topping 4 stores 4 at index 1. A piece beyond the end of the list is
    // only logged, and with no level root or no list nothing is stored.
    if (LevelRoot* root = levelRoot(); root && root->piArr) {
        if (shousiId < root->piArr->size()) (*root->piArr)[shousiId] = static_cast<int>(shousiType);
        else rt::debug("topping page: piece " + std::to_string(shousiId + 1) + " has no entry in the look list");
    }
    // Counted up even when nothing was stored, so the index keeps step with the pieces. The strip
    // is disarmed before the sparkle starts, so the topping cannot be changed while it plays.
    ++shousiId;
    strip_.disarm();
    if (auto* s = as<rt::Clip>("shan")) s->gotoAndPlay(2);
}

rt::NodePtr makeToppingPage(ToppingMember member) { return rt::make<ToppingPage>(std::move(member)); }

}  // namespace levels
