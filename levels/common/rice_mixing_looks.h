#pragma once
#include <functional>
#include <string>

#include "runtime/clip.h"

// The two looks of the rice mixing page (levels/common/rice_mixing_page.h), each what the
// page draws in that look and how its art plays; the page itself, its frames and its
// handlers are one for both.
//
// - A look per container (levels 07 ... 10): each container comes in a look of its own, one
//   of three (the first two) or two (the others), drawn as it slides in; the bowl draws one
//   of its own two looks; the bursts in the bowl play afresh at each bar step; the stirring
//   hint and cursor stand on the stirring frame alone.
// - One shared look (levels 02 ... 04): one look of six, drawn when the page starts, for the
//   bowl, the containers and the pours alike; the bursts rest until a bar step sets them
//   playing and then play on; a stirring animation `jiaoban` turns while the pointer moves
//   and rests after kIdleTicks frames without a move; the stirring hint and cursor stay to
//   the page's last frame.
//
// Containers by tool number: 1 the rice, 2 the vinegar, 3 the sugar, 4 the salt, 6 the sakura
// powder (a look per container only). Nothing here takes pointer input but the containers,
// each as a whole.

namespace levels {

enum class RiceLook { PerContainer, Shared };

struct RiceLookArt {
    std::function<rt::NodePtr()> bowl;        // `wan`, a MixingBowl
    std::function<rt::NodePtr(int i)> burst;  // `a1` ... `a6`
    rt::Point burstAt[6];
    std::function<void(rt::Clip&)> playBurst;        // at a bar step
    std::function<rt::NodePtr(int tool)> container;  // `tool<n>`: rests on frame 1, held on 2
    std::function<double(int tool)> containerInX;    // where it slides in to
    std::function<std::string(int tool)> pourName;   // its pour on its waiting frame
    std::function<rt::NodePtr(int tool)> pour;
    double pourY;                           // where the pours stand
    bool contentsTakePresses;               // the bowl's contents `rice` are a press target
    std::function<rt::NodePtr()> stirring;  // `jiaoban`, or none
    bool stirToolsStay;                     // `zhuan`, `dao5` stay to the last frame
    double hintX;                           // where the drag hint `tip_drag` stands
};

const RiceLookArt& riceLookArt(RiceLook look);
const RiceLookArt& perContainerRiceLook();
const RiceLookArt& sharedRiceLook();

}  // namespace levels
