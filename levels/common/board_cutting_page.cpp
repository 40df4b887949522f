/*
 * Takes three ingredients in turn through the same steps: a dish slides in, its ingredient is
 * dragged to the board, the dish leaves, the ingredient is cut and then slides away. The page
 * definition and the constructor's scripts both take their frames from the same helpers, such as
 * toolInFrame(k) and cutFrame(k), which keeps nodes and scripts in step. The member supplies the
 * looks, the stopping places of the dishes and optional callbacks. k counts from 1 in names and
 * frames, while the member's arrays count from 0.
 */
#include "levels/common/board_cutting_page.h"

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kSmall = 0.45;  // the ingredient's picture in its tool and on the cursor

// A dish holding the ingredient `mc`, its name below.
rt::NodePtr makeTool(int look) {
    auto tool = rt::make<rt::Container>();
    // A press on the picture or the name counts as a press on the dish itself, which is the node
    // the drag is armed on.
    tool->mouseChildren = false;
    art::footprint(tool->graphics, 340, 180);
    art::shadow(tool->graphics, 8, 14, 330, 170);
    art::dish(tool->graphics, 340, 180);
    auto mc = swipeCutArt(look)();
    mc->name = "mc";
    mc->scaleX = mc->scaleY = kSmall;
    tool->addChild(mc);
    // 90 is half the dish's height; a look with h 100 gets an offset of 40, and a taller one gets
    // less.
    tool->addChild(ingredientName(ingredientLook(look), 90 - ingredientLook(look).h / 2));
    return tool;
}

std::shared_ptr<const rt::ClipDef> cursorDef(const std::array<int, 3>& looks) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(3);
    for (int k = 1; k <= 3; ++k) {
        int look = looks[static_cast<size_t>(k - 1)];
        // Frame k carries the k-th look. toolDrag passes the same k as the cursor frame, so the
        // order here decides which ingredient appears in the hand.
        def->place("instanceLook" + std::to_string(k), [look] { return swipeCutArt(look)(); }, k, k,
                   {k, 0, 0, kSmall, kSmall, 0, 1});
    }
    return def;
}

std::shared_ptr<const rt::ClipDef> pageDef(const BoardCuttingMember& m) {
    using P = BoardCuttingPage;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(P::kFrames);
    parts::addInputSurface(*def, P::kFrames);
    def->place("anban",
               [] {
                   auto board = rt::make<rt::Node>();
                   board->mouseEnabled = false;
                   art::cuttingBoard(board->graphics, 840, 480);
                   return board;
               },
               1, P::kFrames, {1, P::kBoardX, P::kBoardY, 1, 1, 0, 1});
    for (int k = 1; k <= 3; ++k) {
        // Copied into a local so that the factories hold the number itself and not a reference
        // into `m`, whose contents are moved away after this function returns.
        int look = m.looks[static_cast<size_t>(k - 1)];
        def->place("tool" + std::to_string(k), [look] { return makeTool(look); }, P::toolInFrame(k), P::toolOutFrame(k),
                   {1, P::kToolStartX, P::kToolY, 1, 1, 0, 1});
        // All three ingredients share the name `cai`, and caiOut looks it up without a number, so
        // their frame ranges must not overlap.
        def->place("cai", [look] { return makeSwipeCutClip(look); }, P::cutFrame(k), P::caiOutFrame(k),
                   {1, P::kBoardX, P::kBoardY, 1, 1, 0, 1});
    }
    def->place("handView", [] { return parts::cutHint(); }, P::cutFrame(1), P::kFrames,
               {1, P::kBoardX, P::kBoardY + 40, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, P::kFrames, {1, 30, P::kToolY - 130, 1, 1, 0, 1})
        .hidden();
    def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, P::kFrames,
               {1, P::kBoardX, P::kBoardY, 1, 1, 0, 1});
    auto looks = m.looks;
    def->place("cai_mouse",
               [looks] {
                   auto c = rt::make<kit::StillClip>(cursorDef(looks));
                   makeCursor(*c);
                   return c;
               },
               1, P::kFrames, {1, kCursorParkX, 0, 1, 1, 0, 1});
    // The last track: the page keeps its captions above everything, and a tool that comes in
    // later goes above the children of the tracks before its own, so a caption among those
    // would put the tool over the hints and the cursor.
    parts::stepCaption(*def, 1, texts::kBoardCut, 1, P::kFrames);
    return def;
}

}  // namespace

// The base class is built before member_, so pageDef reads `member` before it is moved from.
// Swapping the roles of the two would build the page from emptied data.
BoardCuttingPage::BoardCuttingPage(BoardCuttingMember member) : MakePage(pageDef(member)), member_(std::move(member)) {
    for (int k = 1; k <= 3; ++k) {
        addFrameScript(toolInFrame(k), [this, k] { toolIn(k); });
        addFrameScript(dragFrame(k), [this, k] { toolDrag(k); });
        addFrameScript(toolOutFrame(k), [this, k] { toolOut(k); });
        // cutFrame(k) waits: the ingredient's sparkle moves the page on. Each ingredient that
        // comes onto the board brings the swipe hint back (the first valid cut hides it).
        addFrameScript(cutFrame(k), [this] { showHint(getChildByName("handView")); });
        addFrameScript(caiOutFrame(k), [this] { caiOut(); });
    }
    addFrameScript(kFrames, [this] {
        // onEnd replaces stepRoot() rather than adding to it, so a member that sets it decides
        // itself how the level goes on.
        if (member_.onEnd) member_.onEnd(*this);
        else stepRoot();
    });
}

void BoardCuttingPage::toolIn(int k) {
    // The page is halted once, at the first ingredient; the later ones come in on a page that is
    // already stopped.
    if (k == 1) stop();
    if (rt::Node* tool = getChildByName("tool" + std::to_string(k)))
        wpMoveFun1(*tool, member_.toolTargets[static_cast<size_t>(k - 1)]);
}

void BoardCuttingPage::toolDrag(int k) {
    auto* tool = dynamic_cast<rt::Container*>(getChildByName("tool" + std::to_string(k)));
    auto* cursor = dynamic_cast<rt::Clip*>(getChildByName("cai_mouse"));
    rt::Node* board = getChildByName("anban");
    // Without one of the three nodes no drag is armed, and the debug line names the ingredient
    // concerned.
    if (!tool || !cursor || !board) {
        rt::debug("BoardCuttingPage: the drag of ingredient " + std::to_string(k) + " lacks its tool, cursor or board");
        return;
    }
    DragOptions opts;
    opts.hint = getChildByName("tip_drag");
    opts.toward = board;  // from the tool, wherever it stopped, to the board
    opts.hintHide = HintHide::OnPress;
    // The callback is wrapped only if the member has one, because calling an empty std::function
    // throws.
    if (member_.onToolPress) opts.onPress = [this] { member_.onToolPress(*this); };
    // A drop counts when the cursor overlaps the board, and okFun then runs; k selects the cursor
    // frame that shows this ingredient.
    armCursorDrag(
        *tool, *cursor, k, parts::overlapping(*cursor, *board), [this] { okFun(); }, opts, 1);
}

void BoardCuttingPage::toolOut(int k) {
    if (rt::Node* tool = getChildByName("tool" + std::to_string(k))) wpMoveFun2(*tool, kToolOutX);
}

void BoardCuttingPage::caiOut() {
    // Looks up the `cai` now on the board, so one method serves all three ingredients; with none
    // there it does nothing.
    if (rt::Node* cai = getChildByName("cai")) wpMoveFun2(*cai, kCaiOutX);
}

rt::NodePtr makeBoardCuttingPage(BoardCuttingMember member) { return rt::make<BoardCuttingPage>(std::move(member)); }

}  // namespace levels
