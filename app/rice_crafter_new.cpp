// The host's start-up: making it, putting it on the stage, the boot's drawing ahead of the
// first frame. Its other jobs each have a file: rice_crafter_new_screen.cpp (fitting the
// canvas to the screen), rice_crafter_new_modules.cpp (loading, parking and showing the
// modules), rice_crafter_new_hand_over.cpp (the turn between the restaurant and the levels),
// rice_crafter_new_ads.cpp (ads and consent), rice_crafter_new_dialogs.cpp (the give-up
// dialog and the game-list view).
#include "app/rice_crafter_new.h"

#include <exception>
#include <set>

#include "app/buy_so.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "shared/sushi_types.h"

namespace game {

// ------------------------------------------------------------------ start-up

RiceCrafterNew::RiceCrafterNew(AdsPolicyProvider ads) : adsProvider_(std::move(ads)) {
    name = "host";
    auto& sv = rt::services();
    fitToScreen();

    shousiType_ = BuySo::getCurrentSushiType();
    roleId_ = 0;

    prepareGameList();
    initAdIfAnswered();

    // The restaurant's music and the ads layer follow these on their own.
    if (sv.lifecycle) {
        sv.lifecycle->addListener(rt::ev::Activate, this, "host.activate", [](rt::Event&) {});
        sv.lifecycle->addListener(rt::ev::Deactivate, this, "host.deactivate", [](rt::Event&) {});
    }
}

RiceCrafterNew::~RiceCrafterNew() {
    // The view belongs to the services and may outlive the host, so it must let go of the callback
    // that captures this.
    if (gameCenterWebBrowser_) gameCenterWebBrowser_->onLocationChanging = nullptr;
}

std::shared_ptr<RiceCrafterNew> RiceCrafterNew::launch(rt::Runtime& rt, AdsPolicyProvider ads) {
    auto host = rt::make<RiceCrafterNew>(std::move(ads));
    rt.stage().addChild(host);
    host->onAddedToStage();
    if (rt.clock().frame() == 0) host->prepareAhead();
    return host;
}

namespace {

// Lays out the texts of what the timelines in a subtree show on their other frames (menu
// pages, panels that come later): each track's node is made once, as its frame would make
// it, and dropped. Each timeline definition is walked once.
void warmUpTimelines(const rt::Node& node, std::set<const rt::ClipDef*>& seen) {
    if (auto* clip = dynamic_cast<const rt::Clip*>(&node); clip && seen.insert(&clip->def()).second) {
        for (const rt::Track& track : clip->def().tracks) {
            if (!track.make) continue;
            if (rt::NodePtr made = track.make()) {
                rt::warmUpText(*made);
                warmUpTimelines(*made, seen);
            }
        }
    }
    if (auto* container = dynamic_cast<const rt::Container*>(&node))
        for (const rt::NodePtr& child : container->children()) warmUpTimelines(*child, seen);
}

}  // namespace

void RiceCrafterNew::prepareAhead() {
    rt::BitmapData scratch(screenWidth_, screenHight_);
    auto warm = [&](rt::Node& root) {
        placeFirst(root);
        scratch.draw(root, root.localMatrix());
        rt::warmUpText(root);
    };
    for (const rt::NodePtr& root : rt::runtime().loader().buildRequested()) warm(*root);
    // The restaurant and the levels come later: a copy of each is made and drawn here, the
    // texts of its timelines' later pages (the menu's, the make pages') laid out, then
    // dropped. That readies their fonts, glyphs and image memory for the frames that first
    // show them. The modules themselves are loaded when they are asked for, as before. The
    // copies take no numbers from the game's random sequence.
    const rt::Random saved = rt::runtime().random();
    std::vector<std::string> later{kEatModule};
    for (unsigned t = 1; t <= kSushiTypes; ++t) later.push_back(levelModuleName(t));
    std::set<const rt::ClipDef*> seen;
    for (const std::string& name : later) {
        if (!rt::runtime().modules().has(name)) continue;
        try {
            if (rt::NodePtr copy = rt::runtime().modules().create(name)) {
                warm(*copy);
                warmUpTimelines(*copy, seen);
            }
        } catch (const std::exception&) {
            // Left for its load to report.
        }
    }
    rt::runtime().random() = saved;
}

void RiceCrafterNew::onAddedToStage() {
    if (!onStage() || mainRequested_) return;
    loadMain();
}

std::string RiceCrafterNew::levelModuleName(unsigned t) { return (t < 10 ? "0" : "") + std::to_string(t); }

}  // namespace game
