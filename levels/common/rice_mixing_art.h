#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/language.h"
#include "runtime/clip.h"

// The art that both forms of the rice mixing page share: the rice in the bowl (rice-coloured
// however it is seasoned: each seasoning shows as flecks over it), the stirring look, the
// containers' two looks and the pours, in which the container comes over the bowl, tips and
// empties into it. Drawn around the origins given; nothing here takes pointer input.

namespace levels::art {

// What a pour adds to the rice, shown as flecks of its own over the white rice.
enum class Seasoning { Vinegar, Sugar, Salt, Sakura };

// The bowl's contents after the rice and the seasonings `added`: a heap of rice of radius r
// centred on the origin, the seasonings' flecks over it.
void seasonedRice(rt::Graphics& g, double r, const std::vector<Seasoning>& added);
// The stirring look's two layers, both round about their origin so that turning them reads
// as stirring: the rice (`rice`) with the flecks of every seasoning `added`, and the glossy
// mixed layer over it (`rice_gai`), still rice-coloured when opaque and strewn with the same
// flecks, so that the rice keeps its seasoned look from the first turn to the last.
rt::NodePtr stirredRice(double r, const std::vector<Seasoning>& added);
rt::NodePtr stirredSheen(double r, const std::vector<Seasoning>& added);

// The two looks of a container, over its w x h place (the bounds its drop test reads, taking
// presses over all of it): frame 1 resting on the worktop, frame 2 lifted in the hand (a
// larger, softer shadow). Its name stands on a tag near its bottom edge. The contents are
// the page's (`tipWhenHeld` tips them on frame 2).
std::shared_ptr<rt::ClipDef> containerDef(const kit::Words& label, double w = 240, double h = 300);
// Places `contents` on both frames of a container at (x, y), tipped a little on frame 2.
void placeContents(rt::ClipDef& def, const std::string& name, std::function<rt::NodePtr()> contents, double x,
                   double y);

// What falls from a container into the bowl.
enum class PourFall { Stream, Lump, Grains, Powder };
// The frames of a pour: the container that `vessel` makes (upright, around its origin, its
// mouth about 100 above it) comes over the bowl, tips, and `fall` of colour `rgb` runs from
// its mouth down to `drop` units below the pour's origin, where the bowl's rice is; on the
// last frame it is gone.
std::shared_ptr<rt::ClipDef> pourDef(int frames, PourFall fall, uint32_t rgb, std::function<rt::NodePtr()> vessel,
                                     double drop = 150);

}  // namespace levels::art
