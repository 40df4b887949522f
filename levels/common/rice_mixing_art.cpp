/*
 * Draws the seasoned rice and builds the clip definitions for the containers and the pours. The
 * heap, the stirred rice and the sheen all get their flecks from one helper, which they call per
 * seasoning in the order added, with a new seed each time. Drawing lambdas capture by value,
 * because they can run after the builder has returned. In the clip definitions a key call belongs
 * to the part placed just before it, so the two must stay together.
 */
#include "levels/common/rice_mixing_art.h"

#include <algorithm>
#include <cmath>

#include "levels/common/art.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"

namespace levels::art {

namespace {

struct Flecks {
    uint32_t rgb;
    int count;
    double size;
};

// How a seasoning shows over the rice: a few flecks, light enough that the rice stays white.
void seasoningFlecks(rt::Graphics& g, Seasoning s, double r, uint32_t seed) {
    // The flecks spread over 0.86 of the rice's diameter: r = 168 gives about 289 of 336.
    const double d = 2 * r * 0.86;
    switch (s) {
        case Seasoning::Vinegar:
            // A gloss over the grains and a few pale golden drops.
            g.noLine();
            g.beginFill(0xFFFFFF, 0.55);
            g.drawEllipse(-r * 0.55, -r * 0.5, r * 0.7, r * 0.22);
            g.drawEllipse(r * 0.05, r * 0.25, r * 0.5, r * 0.16);
            g.endFill();
            flecks(g, 0xE3C77E, d, d, 12, 9, 0, 0, seed);
            break;
        case Seasoning::Sugar: flecks(g, 0xC6CFD8, d, d, 16, 8, 0, 0, seed); break;
        case Seasoning::Salt: flecks(g, 0xAEB7BF, d, d, 18, 6, 0, 0, seed); break;
        case Seasoning::Sakura:
            flecks(g, 0xEE7FA3, d, d, 22, 10, 0, 0, seed);
            // The paler scatter takes a seed of its own so that it does not repeat the first one's
            // places. Callers step their seeds by 7 or 11, so seed + 1 never meets the next
            // seasoning's seed.
            flecks(g, 0xF6B3C8, d, d, 14, 8, 0, 0, seed + 1);
            break;
    }
}

}  // namespace

void seasonedRice(rt::Graphics& g, double r, const std::vector<Seasoning>& added) {
    riceDisc(g, r, 0, 0, 21);
    uint32_t seed = 31;
    // The seed is stepped before the call: the first seasoning gets 38, the second 45. It depends
    // only on the place in `added`, so appending a seasoning leaves the earlier flecks where they
    // were.
    for (Seasoning s : added) seasoningFlecks(g, s, r, seed += 7);
}

rt::NodePtr stirredRice(double r, const std::vector<Seasoning>& added) {
    return parts::deco([r, added](rt::Graphics& g) {
        riceDisc(g, r, 0, 0, 5);
        // Same start and step as in seasonedRice, so the flecks keep their places when the
        // stirring frame follows the last heap. Change both together.
        uint32_t seed = 31;
        for (Seasoning s : added) seasoningFlecks(g, s, r, seed += 7);
    });
}

rt::NodePtr stirredSheen(double r, const std::vector<Seasoning>& added) {
    return parts::deco([r, added](rt::Graphics& g) {
        // Mixed rice: the grains gathered in swirls, glossy from the vinegar, still white.
        g.noLine();
        g.beginFill(0xFFFCF3, 0.6);
        g.drawCircle(0, 0, r * 0.97);
        g.endFill();
        riceGrains(g, 2 * r * 0.84, 2 * r * 0.84, 26, 0, 0, 13);
        g.beginFill(0xFFFFFF, 0.75);
        g.drawEllipse(-r * 0.6, -r * 0.62, r * 0.62, r * 0.18);
        g.drawEllipse(r * 0.1, r * 0.38, r * 0.46, r * 0.14);
        g.endFill();
        g.lineStyle(4, 0xE9E0CA, 0.9);
        for (int i = 0; i < 3; ++i) {
            // A third of a turn in radians, so the three swirls stand 120 degrees apart. The first
            // bends outwards from 0.15 r at angle 0 through 0.55 r at 0.6 to 0.8 r at 1.2.
            const double a = i * 2.0944;
            g.moveTo(r * 0.15 * std::cos(a), r * 0.15 * std::sin(a));
            g.lineTo(r * 0.55 * std::cos(a + 0.6), r * 0.55 * std::sin(a + 0.6));
            g.lineTo(r * 0.8 * std::cos(a + 1.2), r * 0.8 * std::sin(a + 1.2));
        }
        g.noLine();
        // The seasonings stirred through: their flecks lie elsewhere than on the rice below.
        uint32_t seed = 57;
        for (Seasoning s : added) seasoningFlecks(g, s, r, seed += 11);
    });
}

std::shared_ptr<rt::ClipDef> containerDef(const kit::Words& label, double w, double h) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(2);
    def->place(
        "instanceRest",
        [w, h] {
            return parts::deco([w, h](rt::Graphics& g) {
                footprint(g, w, h);
                shadow(g, 0, h / 2 - 78, w * 0.66, 30);
            });
        },
        1, 1);
    def->place(
        "instanceHeld",
        [w, h] {
            return parts::deco([w, h](rt::Graphics& g) {
                footprint(g, w, h);
                shadow(g, 18, h / 2 - 56, w * 0.5, 24);
            });
        },
        2, 2);
    def->place(
        "instanceLabel", [label, h] { return nameTag(kit::tr(label), h / 2 - 22); }, 1, 2);
    return def;
}

void placeContents(rt::ClipDef& def, const std::string& name, std::function<rt::NodePtr()> contents, double x,
                   double y) {
    def.place(name, std::move(contents), 1, 2, {1, x, y, 1, 1, 0, 1});
    def.key({2, x + 8, y - 18, 1, 1, -12, 1});
}

std::shared_ptr<rt::ClipDef> pourDef(int frames, PourFall fall, uint32_t rgb, std::function<rt::NodePtr()> vessel,
                                     double drop) {
    // Six is the least that keeps the keys below apart: tipped 2, full 3, end 5, with end - 2 = 3
    // and end - 1 = 4. Five would put end - 2 on tipped. Nothing is placed after `end`, so the
    // last frame is empty.
    frames = std::max(6, frames);
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    const int tipped = std::max(2, frames / 4), full = std::max(tipped + 1, frames / 2), end = frames - 1;
    // The container comes over the bowl from the right and tips its mouth down over the
    // middle; it leaves as the last of its contents falls.
    def->place("instanceVessel", std::move(vessel), 1, end, {1, 170, -40, 1, 1, 0, 1});
    // Turning by -110 carries a mouth 100 above the vessel's origin to about (-94, 34) from it, so
    // from (95, -70) it lands near (0, -36), where the fall starts.
    def->key({tipped, 95, -70, 1, 1, -110, 1});
    def->key({end - 2, 95, -70, 1, 1, -110, 1});
    def->key({end, 150, -100, 1, 1, -40, 0});
    // What falls: from the mouth (0, -36) down into the bowl.
    const double len = drop + 36;
    // A fall other than the lump starts at 0.05 of its height and grows down from the mouth until
    // `full`; the lump keeps its size and moves instead.
    def->place("instanceFall",
               [fall, rgb, len] {
                   return parts::deco([fall, rgb, len](rt::Graphics& g) {
                       switch (fall) {
                           case PourFall::Stream:
                               g.noLine();
                               g.beginFill(rgb, 0.9);
                               g.drawRoundRect(-11, 0, 22, len, 11);
                               g.endFill();
                               g.beginFill(0xFFFFFF, 0.5);
                               g.drawRect(-5, 6, 4, len - 20);
                               g.endFill();
                               break;
                           case PourFall::Lump: riceHeap(g, 150, 96, 0, 48, 9); break;
                           case PourFall::Grains:
                               g.lineStyle(2, 0x9EA8B0);
                               g.beginFill(rgb);
                               // The remainder spreads the grains over five columns without a
                               // random draw: x runs -14, 0, 14, -7, 7 and repeats.
                               for (int i = 0; i < 14; ++i)
                                   g.drawCircle(((i * 7) % 5 - 2) * 7.0, len * i / 14.0 + 6, 5);
                               g.endFill();
                               g.noLine();
                               break;
                           case PourFall::Powder: flecks(g, rgb, 50, len, 40, 10, 0, len / 2, 3); break;
                       }
                   });
               },
               tipped, end, {tipped, 0, -36, 1, fall == PourFall::Lump ? 1 : 0.05, 0, 1});
    if (fall == PourFall::Lump) {
        def->key({full, 0, drop - 90, 1, 1, 0, 1});
        def->key({end, 0, drop - 70, 1, 0.8, 0, 0});
    } else {
        def->key({full, 0, -36, 1, 1, 0, 1});
        def->key({end - 1, 0, -36, 1, 1, 0, 1});
        // Halving the height while moving down by half of `len` keeps the lower end in the bowl:
        // with drop 150, len is 186, the top goes to 57 and the bottom stays at 57 + 93 = 150.
        def->key({end, 0, -36 + len * 0.5, 1, 0.5, 0, 0});
    }
    return def;
}

}  // namespace levels::art
