/*
 * Drives small clips by scripts on chosen frames: a played clip either announces itself with an
 * event or moves its page on through stepPageOf. The exit button turns clicks into an event on the
 * root. Definitions of the sparkles and the button are built once and shared, while the scripts
 * belong to each instance because they capture it.
 */
#include "levels/common/clips.h"

#include "levels/common/art.h"
#include "levels/common/make_page.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// A sparkle: a star that flares up over the playing frames and is gone on the rest frame.
std::shared_ptr<const rt::ClipDef> sparkleDef(int frames, double size, uint32_t rgb) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(frames);
    def->place("star",
               [size, rgb] {
                   auto n = rt::make<rt::Node>();
                   art::star(n->graphics, size, size * 0.4, rgb, 8);
                   n->mouseEnabled = false;
                   return n;
               },
               1, frames, {1, 0, 0, 0.2, 0.2, 0, 0});
    // Alpha goes from 0 on frame 1 to 1 here, so the resting clip shows nothing.
    def->key({2, 0, 0, 0.3, 0.3, 0, 1});
    // The star is largest halfway, at frame 20 of 40 or 15 of 30, then shrinks and fades while it
    // turns on.
    def->key({frames / 2, 0, 0, 1.4, 1.4, 90, 1});
    def->key({frames, 0, 0, 0.4, 0.4, 180, 0});
    return def;
}

}  // namespace

BigSparkleClip::BigSparkleClip()
    : rt::Clip([] {
          static const auto def = sparkleDef(kFrames, 260, 0xFFE35A);
          return def;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    // Without this stop the clip would play at once and start over after each wrap.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kAnnounceFrame, [this] { dispatch(kShanOver); });
}

SmallSparkleClip::SmallSparkleClip()
    : rt::Clip([] {
          static const auto def = sparkleDef(kFrames, 160, 0xFFF3B0);
          return def;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kStepFrame, [this] { stepPageOf(*this); });
}

void stepPageOf(const rt::Node& from) {
    if (MakePage* page = enclosingPage(from)) {
        // A disposed page ends the search as well: nothing moves and the parent is not tried.
        if (!page->disposed()) page->nextFrame();
        return;
    }
    // Only the direct parent is tried, and it must be a clip.
    if (auto* clip = dynamic_cast<rt::Clip*>(from.parent())) {
        clip->nextFrame();
        return;
    }
    rt::debug("levels: " + from.name + " has no page to move on");
}

PourClip::PourClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    addFrameScript(totalFrames(), [this] {
        // Stopping comes first, since the page's step may take this clip away.
        stop();
        stepPageOf(*this);
    });
}

namespace {
// One empty frame is enough, as the button draws into its own graphics.
std::shared_ptr<const rt::ClipDef> exitDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}
}  // namespace

ExitButton::ExitButton() : rt::Clip(exitDef()) {
    mouseChildren = false;
    art::panel(graphics, 120, 120, 0xF4F0E6, 0x7A5A3A);
    graphics.lineStyle(14, 0x7A5A3A);
    graphics.moveTo(-28, -28);
    graphics.lineTo(28, 28);
    graphics.moveTo(28, -28);
    graphics.lineTo(-28, 28);
    graphics.noLine();
    addFrameScript(1, [this] { addEventListener(rt::ev::Click, this, &ExitButton::clickHandler); });
}

void ExitButton::clickHandler(rt::Event&) {
    // A button that has no root ignores the click.
    if (rt::Node* r = root()) r->dispatch(kExitCook);
}

}  // namespace levels
