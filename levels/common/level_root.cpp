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

std::vector<int> repeat(int n, int v) { return std::vector<int>(static_cast<size_t>(n), v); }

std::vector<LevelTable> makeTables() {
    std::vector<LevelTable> t;
    auto add = [&](LevelTable l) { t.push_back(std::move(l)); };
    {
        LevelTable l;
        l.module = "02";
        l.pages = {"RiceMixingPage", "IngredientCuttingPage", "RollAssemblyPage", "SingleSaucePage"};
        l.pieces = 1;
        l.piArr = {1};
        l.jiangNum = 1;
        l.sauceSent = SauceSent::WrapJiangNum;
        l.addAdFrames = {2, 3, 4};
        l.fadeOnRestart = true;
        add(l);
    }
    {
        LevelTable l;
        l.module = "03";
        l.pages = {"RiceMixingPage", "IngredientCuttingPage", "ToppingPage", "SaucePage", "GarnishPage"};
        l.pieces = 3;
        l.jiangNumArray = {1, 1, 1};
        l.piArr = {1, 2, 3};
        l.addAdFrames = {2, 3, 4};
        l.fadeOnRestart = true;
        add(l);
    }
    {
        LevelTable l;
        l.module = "04";
        l.pages = {"RiceMixingPage", "BoardCuttingPage", "WrapperRollPage", "SlicingPage", "SaucePage"};
        l.pieces = 7;
        l.jiangNumArray = repeat(7, 0);
        l.piNum = 2;
        l.looksSent = LooksSent::PiNumCopies;
        l.addAdFrames = {2, 3, 4};
        l.fadeOnRestart = true;
        add(l);
    }
    {
        LevelTable l;
        l.module = "05";
        l.pages = {"IngredientCuttingPage", "PlaceAndSlicePage", "ToppingPage", "SaucePage"};
        l.pieces = 3;
        l.jiangNumArray = {0, 0, 0};
        l.piArr = {1, 2, 3};
        l.addAdFrames = {2, 3};
        l.fadeOnRestart = true;
        add(l);
    }
    // Levels 06 to 11: sauces start at 0, looks at 1; frame actions beyond the last page
    // (06 and 11: frame 5) are never shown and left out.
    auto later = [&](std::string module, std::vector<std::string> pages, int pieces, bool hasPiArr, LooksSent looks,
                     std::vector<int> addAd, std::vector<int> stops, bool fade) {
        LevelTable l;
        l.module = std::move(module);
        l.pages = std::move(pages);
        l.pieces = pieces;
        l.jiangNumArray = repeat(pieces, 0);
        if (hasPiArr) l.piArr = repeat(pieces, 1);
        l.looksSent = looks;
        l.addAdFrames = std::move(addAd);
        l.stopFrames = std::move(stops);
        l.fadeOnRestart = fade;
        add(l);
    };
    later("06", {"IngredientCuttingPage", "InsideOutRollPage", "SlicingPage", "SaucePage"}, 7, true, LooksSent::PiArr,
          {2, 3, 4}, {2, 3}, true);
    later("07",
          {"RiceMixingPage", "SwipeCuttingPage", "RollAssemblyPage", "SlicingPage", "LayeredRollPage", "SaucePage"}, 3,
          false, LooksSent::NewOnes, {3, 5}, {2, 5}, false);
    later("08", {"RiceMixingPage", "SwipeCuttingPage", "RollAssemblyPage", "SlicingPage", "SaucePage"}, 5, false,
          LooksSent::NewOnes, {3}, {3}, false);
    later("09", {"RiceMixingPage", "SwipeCuttingPage", "PlaceAndSlicePage", "TripleRollPage", "SaucePage"}, 3, true,
          LooksSent::PiArr, {3}, {2, 4}, false);
    later("10", {"RiceMixingPage", "SwipeCuttingPage", "MixedRicePage", "PouchFillingPage", "SaucePage"}, 3, true,
          LooksSent::PiArr, {3}, {2, 3}, false);
    later("11", {"BoxPressPage", "SlicingPage", "PieceToppingPage", "SaucePage"}, 4, true, LooksSent::PiArr, {3},
          {2, 3}, false);
    return t;
}

std::shared_ptr<const rt::ClipDef> rootDef(const LevelTable& table, const std::vector<PageFactory>& pages) {
    auto def = std::make_shared<rt::ClipDef>();
    int frames = std::max(1, table.frames());
    def->frames(frames);
    for (int k = 1; k <= frames; ++k) {
        PageFactory f = k <= static_cast<int>(pages.size()) ? pages[k - 1] : PageFactory();
        // Pages stand on the root without an instance name of their own: their names carry
        // "instance", so a press on a page's own art does not click.
        def->place("instance_page" + std::to_string(k), [f]() -> rt::NodePtr { return f ? f() : rt::make<rt::Clip>(); }, k, k,
                   {1, kPageX, kPageY, 1, 1, 0, 1});
    }
    // Above the pages on every frame, so it answers at every moment.
    def->place("exitBtn", [] { return rt::make<ExitButton>(); }, 1, frames, {1, kExitButtonX, kExitButtonY, 1, 1, 0, 1});
    return def;
}

}  // namespace

const std::vector<LevelTable>& levelTables() {
    static const std::vector<LevelTable> tables = makeTables();
    return tables;
}

const LevelTable* levelTable(std::string_view module) {
    for (const auto& t : levelTables())
        if (t.module == module) return &t;
    return nullptr;
}

LevelRoot::LevelRoot(const LevelTable& table, const std::vector<PageFactory>& pages)
    : rt::Clip(rootDef(table, pages)), table_(table) {
    // The worktop behind the pages; it takes no presses itself.
    mouseEnabled = false;
    art::worktop(graphics, kit::kDesignWidth, kit::kDesignHeight);

    addFrameScript(1, [this] { frame1(); });
    for (int f = 2; f <= table_.frames(); ++f) {
        bool ad = std::count(table_.addAdFrames.begin(), table_.addAdFrames.end(), f) > 0;
        bool stops = std::count(table_.stopFrames.begin(), table_.stopFrames.end(), f) > 0;
        if (!ad && !stops) continue;
        addFrameScript(f, [this, ad, stops] {
            if (ad) dispatch(kAddAd);
            if (stops) stop();
        });
    }
}

void LevelRoot::frame1() {
    stop();
    jiangNum = table_.jiangNum;
    jiangNumArray = game::makeList(table_.jiangNumArray);
    piArr = game::makeList(table_.piArr);
    piNum = table_.piNum;
    leavesType = 1;
    isIpad = false;
    handedOver_ = false;
    addEventListener(rt::ev::MouseDown, this, &LevelRoot::handler);
}

SushiData LevelRoot::buildRecord() const {
    SushiData r;
    r.jiangNumArray = table_.sauceSent == SauceSent::WrapJiangNum ? game::makeList({static_cast<int>(jiangNum)})
                                                                   : jiangNumArray;
    switch (table_.looksSent) {
        case LooksSent::PiArr: r.piArr = piArr; break;
        case LooksSent::NewOnes: r.piArr = game::makeList(repeat(table_.pieces, 1)); break;
        case LooksSent::PiNumCopies: r.piArr = game::makeList(repeat(table_.pieces, static_cast<int>(piNum))); break;
    }
    r.leavesType = leavesType;
    return r;
}

void LevelRoot::sendSushiData() {
    if (parentIsStage()) {
        restart();
        return;
    }
    auto* host = dynamic_cast<game::HostApi*>(parent());
    if (!host) {
        rt::debug("level " + table_.module + ": no host to hand the sushi to");
        return;
    }
    if (handedOver_) {
        rt::debug("level " + table_.module + ": sushi already handed over; not sent again");
        return;
    }
    handedOver_ = true;
    SushiData r = buildRecord();
    // Named as the sender, so that the host can refuse a record from a level not on screen.
    host->receiveSushiDataFrom(static_cast<const rt::Node*>(this), r.jiangNumArray, r.piArr, r.leavesType);
}

void LevelRoot::restart() {
    if (table_.fadeOnRestart && onStage()) flashDark(*this);
    if (currentFrame() == 1) restartFrame1();
    else gotoAndStop(1);
}

void LevelRoot::setDevice(bool flag) { isIpad = flag; }

void LevelRoot::handler(rt::Event& e) {
    rt::Node* target = e.target;
    if (!target) return;
    double y = globalToLocal({e.stageX, e.stageY}).y;
    if (y > kClickLineY && target->name.find("instance") == std::string::npos) playEffect(*this, kEffectClick);
}

MakePage* LevelRoot::page() const {
    for (const auto& c : children())
        if (auto* p = dynamic_cast<MakePage*>(c.get())) return p;
    return nullptr;
}

std::shared_ptr<LevelRoot> buildLevelRoot(const LevelTable& table, std::vector<PageFactory> pages) {
    if (pages.size() != table.pages.size() || pages.empty()) {
        rt::debug("level " + table.module + ": " + std::to_string(pages.size()) + " page factories for " +
                  std::to_string(table.pages.size()) + " frames");
        return nullptr;
    }
    auto root = rt::make<LevelRoot>(table, pages);
    if (!root->isModuleRoot()) root->setModuleContext(std::make_shared<rt::ModuleContext>(table.module));
    return root;
}

std::shared_ptr<LevelRoot> buildLevelRoot(std::string_view module, std::vector<PageFactory> pages) {
    const LevelTable* t = levelTable(module);
    if (!t) {
        rt::debug("level " + std::string(module) + ": no such level");
        return nullptr;
    }
    return buildLevelRoot(*t, std::move(pages));
}

}  // namespace levels
