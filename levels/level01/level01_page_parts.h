#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/language.h"
#include "kit/still_clip.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The parts that level 01's make pages share: the trays, the backdrop, the items and their
// looks, the stirring children, the arrow hint, the buttons and the close of a page through
// its sparkle and the page transition. In page coordinates (see level01.h).

namespace levels::l01 {

using Def = std::shared_ptr<rt::ClipDef>;
inline constexpr double kTrayY = 740;  // design y of every tray
// The step captions stand at page y kCaptionY (level01.h) across the top of the canvas;
// the pages draw nothing else in that band.

// The tray `aa_mc` of a page: its placed y is kept in the root's zbNum; parked, it waits at
// y `parkY` (off screen); slid in, it goes back to the kept y (from `fromY` when given).
void parkTray(rt::Container& page, double parkY);
void slideTrayIn(rt::Container& page, std::optional<double> fromY = std::nullopt);

rt::Keyframe at(int frame, double x, double y);
// The page's backdrop over the whole canvas in the level's page colour, over the shared
// input surface (levels/common/page_parts.h), so that presses and moves anywhere on the page
// are heard.
void backdrop(rt::ClipDef& d, int frames);
// A wooden tray: drawn from 40 above its origin down, so that at y 1000 it lies below the canvas.
rt::NodePtr trayArt();
rt::NodePtr potArt();
// A button that is pressed whole, w x h, with its text.
rt::NodePtr pressable(double w, double h, const std::string& text);

// The second look of an item: held (while the pointer is over it or it is dragged) or done.
enum class SecondLook { Held, Done };
// Two looks of an item of w x h (the bounds its tests read): `draw` (at `scale`) on both,
// the second one held or done, and its name at y `nameY` when given.
std::shared_ptr<const rt::ClipDef> itemLooks(double w, double h, std::function<void(rt::Graphics&)> draw,
                                             const kit::Words* name, SecondLook second, double nameY, double scale = 1);
// The contents being stirred: stage k on frame k, from rice just poured to rice mixed (the
// rinse: from cloudy to clean), an ellipse of 480 x 260.
std::shared_ptr<const rt::ClipDef> contentsDef(bool rinse);
// The children of a stirring step on frames [from, to]; `zone`: the pour and tap pages'
// stirring zone hit2 with the paddle animation and the six short animations.
void stirChildren(rt::ClipDef& d, int from, int to, bool zone, bool rinse);
// The turning-arrow hint of a stirring step: the kit's circling cue, a round within the
// contents (placed on their middle), which turns as the finger stirs.
inline constexpr double kTurnCueRadius = 110;
rt::NodePtr turnArrow();
// The arrow hint of a drag, placed on the item: frame 1 waiting, a glide cue from the item to
// `to` (the target, relative to the item); frame 2 while dragged, a ring on the target.
rt::NodePtr arrowHint(rt::Point to);
// Plays the root's page transition.
void playTransition(const rt::Node& page);
// A press on `name` of the page: the click, scale back to 1, the page one frame on; the
// handler goes after the first press.
void armButton(levels::MakePage& page, const std::string& name, const std::string& key);
// A button that pulses until it is pressed.
rt::NodePtr pulsingButton(const std::string& text);
// The big sparkle closes the page: its "shanOver" plays the page transition.
void sparkleToTransition(levels::MakePage& page);
// A draggable item with its home position on itself.
class DragItem : public kit::StillClip {
public:
    explicit DragItem(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) { mouseChildren = false; }
    const char* className() const override { return "DragItem"; }
    double x1 = 0, y1 = 0;
};

// A tap item that carries its number.
class TapItem : public kit::StillClip {
public:
    explicit TapItem(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) { mouseChildren = false; }
    const char* className() const override { return "TapItem"; }
    int n = 0;
};

// A clip that plays once from where it stands and rests on frame 1 again.
class ShortAnim : public kit::StillClip {
public:
    explicit ShortAnim(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) {
        mouseEnabled = false;
        mouseChildren = false;
        addFrameScript(totalFrames(), [this] { gotoAndStop(1); });
    }
    const char* className() const override { return "ShortAnim"; }
};

}  // namespace levels::l01
