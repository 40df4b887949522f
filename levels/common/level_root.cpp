/*
 * Builds a level's timeline from its recipe, one page to a frame, and carries the level's data
 * from its first frame to the hand-over. Entering frame 1 stops the root and loads the recipe's
 * starting values into the public fields; the pages write to these and step the root on.
 * sendSushiData then packs the fields into a record for the parent, or starts the level over when
 * the parent is the stage. Frame 1 also clears the hand-over flag, so one start of the level
 * yields at most one record.
 */
#include "levels/common/level_root.h"

#include <algorithm>

#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/make_page.h"
#include "levels/common/placement.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

std::shared_ptr<const rt::ClipDef> rootDef(const Recipe& recipe) {
    auto def = std::make_shared<rt::ClipDef>();
    // A clip keeps at least one frame: a recipe with none still gets frame 1, which then holds an
    // empty clip.
    int frames = std::max(1, recipe.frames());
    def->frames(frames);
    for (int k = 1; k <= frames; ++k) {
        PageFactory f = k <= recipe.frames() ? recipe.pages[static_cast<size_t>(k - 1)].make : PageFactory();
        // Pages stand on the root without an instance name of their own: their names carry
        // "instance", so a press on a page's own art does not click.
        def->place("instance_page" + std::to_string(k), [f]() -> rt::NodePtr { return f ? f() : rt::make<rt::Clip>(); },
                   k, k, {1, kPageX, kPageY, 1, 1, 0, 1});
    }
    // Above the pages on every frame, so it answers at every moment.
    def->place("exitBtn", [] { return rt::make<ExitButton>(); }, 1, frames,
               {1, kExitButtonX, kExitButtonY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// The base class is built before recipe_, so the timeline has to come from the parameter.
LevelRoot::LevelRoot(const Recipe& recipe) : rt::Clip(rootDef(recipe)), recipe_(recipe) {
    // The worktop behind the pages; it takes no presses itself.
    mouseEnabled = false;
    art::worktop(graphics, kit::kDesignWidth, kit::kDesignHeight);

    addFrameScript(1, [this] { frame1(); });
    for (int f = 2; f <= recipe_.frames(); ++f) {
        // Frames named in neither list get no script, so nothing here halts the playhead on them.
        // On a frame in both lists the event goes out before the stop.
        bool ad = std::count(recipe_.addAdFrames.begin(), recipe_.addAdFrames.end(), f) > 0;
        bool stops = std::count(recipe_.stopFrames.begin(), recipe_.stopFrames.end(), f) > 0;
        if (!ad && !stops) continue;
        addFrameScript(f, [this, ad, stops] {
            if (ad) dispatch(kAddAd);
            if (stops) stop();
        });
    }
}

void LevelRoot::frame1() {
    stop();
    jiangNum = recipe_.jiangNum;
    jiangNumArray = game::makeList(recipe_.jiangNumArray);
    piArr = game::makeList(recipe_.piArr);
    piNum = recipe_.piNum;
    sheetShown = 0;
    leavesType = 1;
    isIpad = false;
    handedOver_ = false;
    addEventListener(rt::ev::MouseDown, this, &LevelRoot::handler);
}

SushiData LevelRoot::buildRecord() const {
    SushiData r;
    // With WrapJiangNum the single number becomes a list of one piece: jiangNum 2 is sent as {2}.
    // Otherwise the record shares the level's own list object.
    r.jiangNumArray =
        recipe_.sauceSent == SauceSent::WrapJiangNum ? game::makeList({static_cast<int>(jiangNum)}) : jiangNumArray;
    switch (recipe_.looksSent) {
        case LooksSent::PiArr: r.piArr = piArr; break;
        case LooksSent::NewOnes: r.piArr = game::makeList(recipe_.everyPiece(1)); break;
        case LooksSent::PiNumCopies: r.piArr = game::makeList(recipe_.everyPiece(static_cast<int>(piNum))); break;
    }
    r.leavesType = leavesType;
    return r;
}

void LevelRoot::sendSushiData() {
    if (parentIsStage()) {
        restart();
        return;
    }
    // A parent that is no host leaves handedOver_ unset, so a later call can still deliver.
    auto* host = dynamic_cast<game::HostApi*>(parent());
    if (!host) {
        rt::debug("level " + recipe_.module + ": no host to hand the sushi to");
        return;
    }
    if (handedOver_) {
        rt::debug("level " + recipe_.module + ": sushi already handed over; not sent again");
        return;
    }
    // Set before the host is called, so a second call made while the host is receiving is turned
    // away.
    handedOver_ = true;
    SushiData r = buildRecord();
    // Named as the sender, so that the host can refuse a record from a level not on screen.
    host->receiveSushiDataFrom(static_cast<const rt::Node*>(this), r.jiangNumArray, r.piArr, r.leavesType);
}

void LevelRoot::restart() {
    if (recipe_.fadeOnRestart && onStage()) flashDark(*this);
    // Standing on frame 1 already is a case of its own, since no frame change would bring the page
    // and its data back to their start.
    if (currentFrame() == 1) restartFrame1();
    else gotoAndStop(1);
}

void LevelRoot::setDevice(bool flag) { isIpad = flag; }

void LevelRoot::handler(rt::Event& e) {
    rt::Node* target = e.target;
    if (!target) return;
    // The press is brought into the root's own space, so the click line holds at whatever scale
    // the root is shown.
    double y = globalToLocal({e.stageX, e.stageY}).y;
    if (y > kClickLineY && target->name.find("instance") == std::string::npos) playEffect(*this, kEffectClick);
}

MakePage* LevelRoot::page() const {
    for (const auto& c : children())
        if (auto* p = dynamic_cast<MakePage*>(c.get())) return p;
    return nullptr;
}

std::shared_ptr<LevelRoot> buildLevelRoot(const Recipe& recipe) {
    if (recipe.pages.empty()) {
        rt::debug("level " + recipe.module + ": no pages");
        return nullptr;
    }
    // Checked up front because rootDef puts an empty clip in place of a missing factory, which
    // would leave a blank page.
    for (const RecipePage& p : recipe.pages) {
        if (!p.make) {
            rt::debug("level " + recipe.module + ": no page " + p.name);
            return nullptr;
        }
    }
    auto root = rt::make<LevelRoot>(recipe);
    if (!root->isModuleRoot()) root->setModuleContext(std::make_shared<rt::ModuleContext>(recipe.module));
    return root;
}

}  // namespace levels
