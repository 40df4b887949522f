#include "restaurant/cue_art.h"

#include <algorithm>
#include <cmath>

#include "restaurant/art.h"
#include "runtime/clip.h"

namespace game::eat {

namespace {

constexpr uint32_t kInk = 0x3B2418;
constexpr uint32_t kCueRed = 0xA83226;  // at least 3:1 on the wall, the counter and the plate
constexpr double kWordsSize = 40;
constexpr int kLoop = 30;                // frames of one round of a cue's animation

rt::NodePtr deco(std::function<void(rt::Graphics&)> draw) {
    auto n = rt::make<rt::Node>();
    draw(n->graphics);
    n->mouseEnabled = false;
    return n;
}

// A pointing hand, the tip of its index finger at (0, 0), pointing up.
void drawHand(rt::Graphics& g) {
    g.lineStyle(5, kInk);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-15, 0, 30, 96, 15);       // index finger
    g.drawRoundRect(-48, 62, 96, 96, 34);      // palm and the folded fingers
    g.drawRoundRect(-70, 78, 44, 30, 15);      // thumb
    g.endFill();
    g.lineStyle(4, kInk);
    for (double x : {-2.0, 22.0}) {            // knuckles of the folded fingers
        g.moveTo(x, 66);
        g.lineTo(x, 92);
    }
    g.noLine();
}

rt::NodePtr cueClip(const std::string& name, std::shared_ptr<rt::ClipDef> def) {
    auto c = rt::make<rt::Clip>(std::move(def));
    c->name = name;
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

}  // namespace

rt::NodePtr makeCueWords(const std::string& words) {
    auto chip = rt::make<rt::Container>();
    auto t = rt::make<rt::TextNode>(words, kWordsSize, kInk);
    t->bold = true;
    t->mouseEnabled = false;
    auto b = t->selfBounds();
    const double w = b ? b->width : words.size() * kWordsSize * 0.55, h = b ? b->height : kWordsSize * 1.2;
    const double pad = 20;
    t->x = -w / 2 - (b ? b->x : 0);
    t->y = -h / 2 - (b ? b->y : 0);
    chip->graphics.lineStyle(4, kInk);
    chip->graphics.beginFill(0xFFFBF2);
    chip->graphics.drawRoundRect(-w / 2 - pad, -h / 2 - 8, w + 2 * pad, h + 16, (h + 16) / 2);
    chip->graphics.endFill();
    chip->addChild(t);
    chip->mouseEnabled = false;
    chip->mouseChildren = false;
    return chip;
}

rt::NodePtr makeTapCue(const std::string& name, const std::string& words) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(kLoop);
    d->place("ring", [] {
        return deco([](rt::Graphics& g) {
            g.lineStyle(9, kCueRed);
            g.drawCircle(0, 0, 46);
            g.noLine();
        });
    }, 1, kLoop, rt::Keyframe{1, 0, 0, 0.35, 0.35, 0, 1});
    d->key(rt::Keyframe{18, 0, 0, 1.25, 1.25, 0, 0});
    d->key(rt::Keyframe{kLoop, 0, 0, 1.25, 1.25, 0, 0});
    d->place("hand", [] { return deco(drawHand); }, 1, kLoop, rt::Keyframe{1, 0, 8});
    d->key(rt::Keyframe{8, 0, 30});
    d->key(rt::Keyframe{16, 0, 8});
    d->key(rt::Keyframe{kLoop, 0, 8});
    if (!words.empty()) {
        d->place("words", [words] { return makeCueWords(words); }, 1, kLoop, rt::Keyframe{1, 0, 236});
    }
    return cueClip(name, d);
}

rt::NodePtr makeDragCue(const std::string& name, rt::Point from, rt::Point to, const std::string& words, rt::Point wordsAt) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(kLoop);
    d->place("arrow", [from, to] {
        return deco([from, to](rt::Graphics& g) {
            const double dx = to.x - from.x, dy = to.y - from.y;
            const double len = std::max(1.0, std::hypot(dx, dy));
            const double ux = dx / len, uy = dy / len;
            const rt::Point neck{to.x - ux * 40, to.y - uy * 40};
            // A dark rim round the red shaft and head keeps it clear on any background.
            for (int pass = 0; pass < 2; ++pass) {
                const double grow = pass == 0 ? 5 : 0;
                g.lineStyle(pass == 0 ? 26 : 16, pass == 0 ? kInk : kCueRed);
                g.moveTo(from.x, from.y);
                g.lineTo(neck.x, neck.y);
                g.noLine();
                g.beginFill(pass == 0 ? kInk : kCueRed);
                g.drawPolygon({{to.x + ux * grow, to.y + uy * grow},
                               {neck.x - uy * (34 + grow) - ux * grow, neck.y + ux * (34 + grow) - uy * grow},
                               {neck.x + uy * (34 + grow) - ux * grow, neck.y - ux * (34 + grow) - uy * grow}});
                g.endFill();
            }
        });
    }, 1, kLoop);
    // The hand, a little smaller than a tap's, appears a third of the way along (its palm
    // stays off what the arrow starts beside), glides to the end and fades there.
    const rt::Point start{from.x + (to.x - from.x) * 0.3, from.y + (to.y - from.y) * 0.3};
    constexpr double s = 0.75;
    d->place("hand", [] { return deco(drawHand); }, 1, kLoop, rt::Keyframe{1, start.x, start.y, s, s, 0, 0});
    d->key(rt::Keyframe{5, start.x, start.y, s, s, 0, 1});
    d->key(rt::Keyframe{22, to.x, to.y, s, s, 0, 1});
    d->key(rt::Keyframe{kLoop, to.x, to.y, s, s, 0, 0});
    if (!words.empty()) d->place("words", [words] { return makeCueWords(words); }, 1, kLoop, rt::Keyframe{1, wordsAt.x, wordsAt.y});
    return cueClip(name, d);
}

}  // namespace game::eat
