#include "levels/assembly/inside_out_roll_page.h"

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/assembly/wrapper_roll_page.h"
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

constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kWorkY = -250;
// The rice area: the target of the painting, the wrapper laid over it.
constexpr double kRiceW = 600, kRiceH = 340;
constexpr const char* kRollKey = "aaHandler";

// The fillings, as cut on the level's cutting page: cucumber, avocado, crab stick.
const assembly_art::Fillings kFillings = {1, 6, 3};

// The wrapper tool: a tray with one icon per wrapper (z1 ... z3), centred on page x 0 once
// the tool stands at its slide-in target.
rt::NodePtr wrapperTool() {
    auto c = rt::make<rt::Container>();
    const double mid = -InsideOutRollPage::kWrapperToolX;
    // The tray is drawn around the icons.
    art::shelf(c->graphics, {mid - 410, -110, 820, 220});
    for (int n = 1; n <= InsideOutRollPage::kWrappers; ++n) {
        auto icon = rt::make<rt::Container>();
        icon->name = "z" + std::to_string(n);
        icon->mouseChildren = false;
        art::card(icon->graphics, 200, 150);
        art::wrapperSheet(icon->graphics, n, 160, 70, 16, 0, -26);
        icon->addChild(art::nameTag(kit::Language::name(kit::wrapperLook(n)), 44, art::kCardTagSize));
        icon->x = mid + (n - 2) * 260;
        c->addChild(icon);
    }
    return c;
}

rt::NodePtr wrapperSheet() {
    auto def = parts::framesDef(InsideOutRollPage::kWrappers,
                                [](rt::Graphics& g, int f) { art::wrapperSheet(g, f, kRiceW, kRiceH, 24); });
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

std::shared_ptr<const rt::ClipDef> filmDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(WrapFilmClip::kStepFrame);
        d->place("instanceFilm", [] { return parts::deco([](rt::Graphics& g) { art::clingFilm(g, 720, 440); }); }, 1,
                 WrapFilmClip::kStepFrame, {1, -360, 0, 0.05, 1, 0, 1});
        d->key({WrapFilmClip::kStepFrame, 0, 0, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    auto def = std::make_shared<rt::ClipDef>();
    const int last = InsideOutRollPage::kFrames;
    def->frames(last);
    parts::addInputSurface(*def, last);
    parts::stepCaption(*def, 1, texts::kLiftFilm, 1, 3);
    parts::stepCaption(*def, 2, texts::kTapBowl, 4, 5);
    parts::stepCaption(*def, 3, texts::kPaintRice, 6, 7);
    // Once the wrapper tool comes in.
    parts::stepCaption(*def, 4, texts::kPickWrapper, 8, 10);
    // The wrapper lies over the rice: the fillings go on it.
    parts::stepCaption(*def, 5, texts::kFillingsOnWrapper, 11, 19);
    parts::stepCaption(*def, 6, texts::kTapToRoll, 20, 20);
    parts::stepCaption(*def, 7, texts::kInsideOut, 21, last);
    // The mat, the laid film and the painted rice.
    def->place("instanceMat", [] { return assembly_art::workMat(); }, 1, last, {1, 0, kWorkY, 1, 1, 0, 1});
    def->place("film", [] { return rt::make<WrapFilmClip>(); }, 3, 3, {1, 0, kWorkY, 1, 1, 0, 1});
    // Where the film lands, while it waits to be lifted.
    def->place("instanceLanding", [] { return parts::landingMark(720, 440); }, 1, 2, {1, 0, kWorkY, 1, 1, 0, 1});
    def->place("instanceFilmLaid", [] { return parts::deco([](rt::Graphics& g) { art::clingFilm(g, 720, 440); }); }, 4,
               20, {1, 0, kWorkY, 1, 1, 0, 1});
    def->place("instanceRice",
               [] { return parts::deco([](rt::Graphics& g) { art::riceBed(g, kRiceW + 40, kRiceH + 40, 40); }); }, 6,
               20, {1, 0, kWorkY, 1, 1, 0, 1});
    // The painting step stands at the page's origin, so its layer and the page share one space.
    def->place(
        "instanceSpread",
        [] {
            static const auto d = riceSpreadDef(kRollRiceSpread, 0, kWorkY, kRiceW, kRiceH);
            return rt::make<RiceSpreadClip>(d, kRollRiceSpread);
        },
        6, 6);
    // The wrapper over the rice, then the roll.
    def->place("zicai", [] { return wrapperSheet(); }, 9, last, {9, 0, kWorkY, 1, 1, 0, 1});
    def->key({21, 0, kWorkY, 1, 1, 0, 1});
    def->key({last - 1, 0, kWorkY, 1.05, 0.4, 0, 1});
    // Rolled inside out, the rice comes round the outside of the roll.
    def->place(
        "instanceRiceOutside",
        [] { return parts::deco([](rt::Graphics& g) { art::riceBed(g, kRiceW + 8, kRiceH + 8, 40, 0, 0, 8); }); }, 21,
        last, {21, 0, kWorkY, 1, 1, 0, 0});
    def->key({last - 1, 0, kWorkY, 1.05, 0.4, 0, 1});
    def->place("instanceTarget", [] { return parts::deco(assembly_art::drawFillingTarget); }, 12, 18,
               {1, 0, kWorkY, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        int look = kFillings[static_cast<size_t>(i)];
        double dy = -30 + 30.0 * i;
        def->place("instanceLaid" + std::to_string(4 + i), [look] { return assembly_art::laidFilling(look); },
                   13 + 3 * i, 20, {1, 0, kWorkY + dy, 1, 1, 0, 1});
    }
    // The tools.
    def->place("tool1", [] { return assembly_art::filmTool(); }, 1, 2, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool2", [] { return assembly_art::riceTool(); }, 4, 7, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("tool3", [] { return wrapperTool(); }, 8, 10, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        int look = kFillings[static_cast<size_t>(i)];
        def->place("tool" + std::to_string(4 + i), [look] { return assembly_art::fillingTool(look); }, 11 + 3 * i,
                   13 + 3 * i, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    }
    def->place("okBtn", [] { return parts::okButton(); }, 9, 10, {1, 0, kOkParkY, 1, 1, 0, 1});
    // Cursor clips parked, the hints.
    def->place("cai_mouse", [] { return assembly_art::fillingCursor(kFillings); }, 1, last,
               {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("chanzi", [] { return assembly_art::spatula(); }, 1, last, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("hand", [] { return parts::handHint(); }, 6, 6, {1, 0, kWorkY + 40, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, last, {1, 0, 330, 1, 1, 0, 1}).hidden();
    return def;
}

}  // namespace

// There is no stop on frame 1, so the film starts to unroll as soon as page frame 3 places it. On
// its last frame it stops, to keep from looping, and moves the page to frame 4.
WrapFilmClip::WrapFilmClip() : rt::Clip(filmDef()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(kStepFrame, [this] {
        stop();
        stepPageOf(*this);
    });
}

InsideOutRollPage::InsideOutRollPage() : MakePage(pageDef()) {
    setSlideVariant({false, false});  // the slide-out moves x only
    addFrameScript(1, [this] {
        stop();
        slideIn("tool1");
    });
    addFrameScript(2, [this] {
        rt::Node* tool = at("tool1");
        if (!tool) return;
        DragOptions opts;
        opts.hint = at("tip_drag");
        opts.towardPoint = rt::Point{0, kWorkY};
        Home h = parts::armLiftAway(*this, *tool, kLiftLine, opts, 1);
        tool1_x = h.x;
        tool1_y = h.y;
    });
    // Frame 3 waits for the film.
    addFrameScript(4, [this] { slideIn("tool2"); });
    addFrameScript(5, [this] {
        if (rt::Node* tool = at("tool2")) armStepOnPress(*tool);
    });
    addFrameScript(6, [this] {
        if (auto* tool = dynamic_cast<rt::Container*>(at("tool2"))) {
            if (rt::Node* mc = tool->getChildByName("mc")) mc->visible = false;
            disarmStepOnPress(*tool);
        }
        handHidden_ = false;
        displayRoot().addEventListener(rt::ev::MouseDown, this, &InsideOutRollPage::downHandler);
        riceBedAfterPainting(*this, "instanceRice");
        // Waiting frame: the painting moves the page on.
    });
    addFrameScript(7, [this] {
        displayRoot().removeEventListener(rt::ev::MouseDown, this, &InsideOutRollPage::downHandler);
        if (rt::Node* rice = at("instanceRice")) rice->visible = true;
        // The spatula's work is done: it goes back to its parking place.
        if (rt::Node* c = at("chanzi")) c->x = kCursorParkX;
        slideOut("tool2");
    });
    addFrameScript(8, [this] { slideIn("tool3", kWrapperToolX); });
    addFrameScript(9, [this] {
        if (rt::Node* tool = at("tool3")) {
            for (const auto& icon : dynamic_cast<rt::Container&>(*tool).children()) makeWholePressTarget(*icon);
            tool->addEventListener(rt::ev::Click, this, &InsideOutRollPage::toolHandler);
            showTapCue(*tool);
        }
        if (rt::Node* z = at("zicai")) z->visible = false;
        zicaiType = 0;
        if (rt::Node* b = at("okBtn")) {
            ok_.attach(*this, *b, {kOkParkY, kOkParkY, kOkSeconds, true, false});
            ok_.park();
            ok_.arm([this] { continueHandler(); });
        }
    });
    addFrameScript(10, [this] { slideOut("tool3"); });
    for (int i = 0; i < 3; ++i) {
        const std::string tool = "tool" + std::to_string(4 + i);
        const int f = 11 + 3 * i;
        addFrameScript(f, [this, tool] { slideIn(tool); });
        addFrameScript(f + 1, [this, tool, i] { fillingDrop(tool, i + 1); });
        addFrameScript(f + 2, [this, tool] {
            if (auto* t = dynamic_cast<rt::Container*>(at(tool)))
                if (rt::Node* mc = t->getChildByName("mc")) mc->visible = false;
            slideOut(tool);
        });
    }
    addFrameScript(20, [this] {
        addEventListener(rt::ev::MouseDown, this, &InsideOutRollPage::aaHandler);
        showTapCueAt({0, kWorkY});
    });
    addFrameScript(21, [this] {
        if (auto* z = dynamic_cast<rt::Clip*>(at("zicai"))) {
            z->visible = true;
            levels::showFrame(*z, zicaiType);
        }
    });
    addFrameScript(kFrames, [this] {
        stop();
        // The level's later pages draw the roll in the sheet chosen; the record keeps its looks.
        if (LevelRoot* root = levelRoot()) root->sheetShown = zicaiType;
        stepRoot();
    });
}

void InsideOutRollPage::slideIn(const std::string& tool, double x) { wpMoveFun1(tool, x); }

void InsideOutRollPage::slideOut(const std::string& tool, double x) { wpMoveFun2(tool, x); }

void InsideOutRollPage::downHandler(rt::Event& e) {
    // The press on the bowl that opened the painting is still on its way up: not the spatula's.
    // A parked level still hears the display root's presses: its hand stays shown.
    if (startedOn(e, "tool2") || !parts::shownOnScreen(*this)) return;
    // The spatula stands under the pointer, so the first press of the painting lands on it.
    displayRoot().removeEventListener(rt::ev::MouseDown, this, &InsideOutRollPage::downHandler);
    if (handHidden_) return;
    handHidden_ = true;
    if (rt::Node* h = at("hand")) {
        h->visible = false;
        h->x = kCursorParkX;
    }
}

void InsideOutRollPage::toolHandler(rt::Event& e) {
    auto* tool = dynamic_cast<rt::Container*>(at("tool3"));
    auto* sheet = dynamic_cast<rt::Clip*>(at("zicai"));
    if (!tool || !sheet) return;
    rt::Node* icon = e.target;
    while (icon && icon->parent() != tool) icon = icon->parent();
    std::optional<int> n;
    if (icon && !icon->name.empty()) n = itemNumber(icon->name, icon->name.substr(0, 1), sheet->totalFrames());
    if (!n) {
        // The tray around the icons names no wrapper.
        rt::debug("levels: inside-out roll: a click on " + (e.target ? e.target->name : std::string("tool3")) +
                  " chooses no wrapper");
        return;
    }
    sheet->alpha = 0.5;
    rt::TweenSpec s;
    s.seconds = kFadeSeconds;
    s.to.alpha = 1;
    s.ease = rt::Ease::QuadOut;
    s.owner = this;
    rt::tweens().to(*sheet, std::move(s));
    sheet->visible = true;
    sheet->gotoAndStop(*n);
    zicaiType = static_cast<unsigned>(*n);
    ok_.show();
    // OK is next: the cue waits where it comes to rest.
    showTapCueAt({0, kOkShowY}, &texts::kWrapperPressOk);
}

// The tray is still on the page while it slides out on frame 10. Without its listener, a late tap
// can't change the wrapper or bring the button back.
void InsideOutRollPage::continueHandler() {
    // The OK button has played its click, gone back to parking and stopped listening.
    if (rt::Node* tool = at("tool3")) tool->removeEventListener(rt::ev::Click, this, &InsideOutRollPage::toolHandler);
    okFun();
}

void InsideOutRollPage::fillingDrop(const std::string& tool, int cursorFrame) {
    auto* t = dynamic_cast<rt::Container*>(at(tool));
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    rt::Node* goal = at("zicai");
    if (!t || !cursor || !goal) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    armCursorDrag(
        *t, *cursor, cursorFrame, parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, 1);
}

void InsideOutRollPage::aaHandler(rt::Event&) {
    // Removed before playing, so that further presses during the rolling do nothing here.
    removeEventListener(rt::ev::MouseDown, this, &InsideOutRollPage::aaHandler);
    play();
}

rt::NodePtr makeInsideOutRollPage() { return rt::make<InsideOutRollPage>(); }

}  // namespace levels
