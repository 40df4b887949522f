/*
 * Builds the scoop's timeline and plays it once at a given spot. scoopDef makes one shared
 * definition per stop frame and kind of rice; the clip rests on frame 1, playScoopAt moves it and
 * starts it at frame 2, and the script on the last frame stops it and steps the page.
 */
#include "levels/assembly/rice_scoop_clip.h"

#include <algorithm>
#include <map>

#include "levels/assembly/roll_parts.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/tool_art.h"

namespace levels {

namespace {
std::shared_ptr<const rt::ClipDef> scoopDef(int stop, bool mixed) {
    static std::map<std::pair<int, bool>, std::shared_ptr<const rt::ClipDef>> cache;
    auto& slot = cache[{stop, mixed}];
    if (slot) return slot;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(stop);
    auto spoon = [](bool full) {
        return [full] { return parts::deco([full](rt::Graphics& g) { art::riceScoop(g, full); }); };
    };
    def->place("instanceIdle", spoon(true), 1, 1);
    if (mixed)  // the toppings stirred through the rice it holds
        def->place(
            "instanceMixed",
            [] {
                return parts::deco([](rt::Graphics& g) {
                    art::noriFlakes(g, 96, 44, 3, 0, -42, 7);
                    art::mushroomBits(g, 96, 44, 3, 0, -42, 8);
                    art::sesameSeeds(g, 96, 44, 6, 0, -42, 9);
                });
            },
            1, 1);
    // The scoop tips over and the rice drops onto the spot; the stop frame, where the clip
    // rests until the next scoop, shows nothing (the page draws the rice where it landed).
    const int last = stop - 1;
    // With a stop frame of 14 the spoon and the rice run over frames 2 to 13: the spoon rises from
    // -40 to -80 while it turns to -70, and the rice falls from -60 to 20.
    def->place("instanceSpoon", spoon(false), 2, last, {2, 0, -40, 1, 1, 0, 1});
    def->key({last, 0, -80, 1, 1, -70, 1});
    def->place("instanceRice",
               [mixed] {
                   return parts::deco([mixed](rt::Graphics& g) {
                       if (mixed) assembly_art::mixedRiceHeap(g, 140, 80, 0, 0, 12);
                       else art::riceHeap(g, 140, 80, 0, 0, 12);
                   });
               },
               2, last, {2, 0, -60, 0.8, 0.8, 0, 1});
    def->key({last, 0, 20, 1.2, 0.8, 0, 1});
    slot = def;
    return slot;
}
}  // namespace

// Three is the least that leaves a frame for the spoon between the resting frame 1 and the empty
// last frame.
RiceScoopClip::RiceScoopClip(int stopFrame, bool mixed) : rt::Clip(scoopDef(std::max(3, stopFrame), mixed)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    // totalFrames() is the stop frame after that lower limit, so the script still lands on the
    // last frame when a smaller number was passed.
    addFrameScript(totalFrames(), [this] {
        stop();
        stepPageOf(*this);
    });
}

std::function<void()> playScoopAt(rt::Clip& scoop, rt::Point spot) {
    std::weak_ptr<rt::Node> ws = scoop.ptr();
    return [ws, spot] {
        if (auto s = std::dynamic_pointer_cast<rt::Clip>(ws.lock())) {
            s->x = spot.x;
            s->y = spot.y;
            s->gotoAndPlay(2);
        }
    };
}

}  // namespace levels
