#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/still_clip.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The parts that level 01's make pages share: the trays, the backdrop, the items and their
// looks, the stirring children, the arrow hint, the buttons and the close of a page through
// its sparkle and the page transition. In page coordinates (see level01.h).

namespace levels::l01 {

using Def = std::shared_ptr<rt::ClipDef>;
inline constexpr double kTrayY = 740;  // design y of every tray
// The catch page's caption, below the target sign and the resting claw.
inline constexpr double kCatchCaptionY = -250;
// The tap-away bubbles of pages 3 (three) and 7 (two), top left but clear of the exit
// button, which covers page x -510 ... -390 and y -930 ... -810.
inline constexpr double kBubblesX3 = -200, kBubblesX2 = -245, kBubblesY = -790;
// The colours of the claw page's seven items (also the tap page's).
inline constexpr uint32_t kItemColours[] = {0xEF9A9A, 0xFFCC80, 0xFFF59D, 0xA5D6A7, 0x90CAF9, 0xCE93D8, 0xBCAAA4};

// The tray `aa_mc` of a page: its placed y is kept in the root's zbNum; parked, it waits at
// y `parkY` (off screen); slid in, it goes back to the kept y (from `fromY` when given).
void parkTray(rt::Container& page, double parkY);
void slideTrayIn(rt::Container& page, std::optional<double> fromY = std::nullopt);

rt::Keyframe at(int frame, double x, double y);
// The page's backdrop over the whole canvas, so that moves anywhere on the page are heard.
void backdrop(rt::ClipDef& d, int frames, uint32_t rgb);
// A tray: drawn from 40 above its origin down, so that at y 1000 it lies below the canvas.
rt::NodePtr trayArt(uint32_t rgb);
rt::NodePtr potArt();
// A button or item that is pressed whole.
rt::NodePtr pressable(double w, double h, uint32_t rgb, const std::string& text);
// Two looks: normal and held (or open and done).
std::shared_ptr<const rt::ClipDef> twoLooks(double w, double h, uint32_t a, uint32_t b, const std::string& text);
// The contents being stirred: stage k on frame k.
std::shared_ptr<const rt::ClipDef> contentsDef(uint32_t from, uint32_t to);
// The children of a stirring step on frames [from, to]; `zone`: the pour and tap pages'
// stirring zone hit2 with the paddle animation and the six short animations.
void stirChildren(rt::ClipDef& d, int from, int to, bool zone, uint32_t c1, uint32_t c2);
// The arrow hint of a drag: frame 1 waiting, frame 2 while dragged.
rt::NodePtr arrowHint();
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
