/*
 * Builds a customer's reaction as a timeline: the mood picks the flush, the effects and the word's
 * colour, and the clip length limits where the keyframes fall. Each part is drawn round its own
 * origin by a factory, and keyframes then move, stretch and fade it round the head's centre. An
 * ending reaction sends its container back to the idle face from its last frame; a lasting one
 * gets no such script and loops.
 */
#include "restaurant/reaction_clip.h"

#include <algorithm>

#include "restaurant/art.h"

namespace game::eat {

namespace {

constexpr uint32_t kInk = 0x3B2418;

// The word colours, dark enough on the white bubble.
uint32_t wordColour(Mood m) {
    switch (m) {
        case Mood::Laugh: return 0xB0275B;
        case Mood::Chili: return 0xB71C1C;
        default: return 0x33691E;
    }
}

rt::NodePtr still(std::function<void(rt::Graphics&)> draw) {
    auto n = rt::make<rt::Node>();
    draw(n->graphics);
    n->mouseEnabled = false;
    return n;
}

rt::NodePtr heart() {
    return still([](rt::Graphics& g) {
        g.lineStyle(4, kInk);
        g.beginFill(0xF06292);
        g.drawPolygon(
            joined({arcPoints(-11, -4, 12, 12, 150, 330, 10), arcPoints(11, -4, 12, 12, 210, 390, 10), {{0, 26}}}));
        g.endFill();
        g.noLine();
    });
}

rt::NodePtr flames() {  // a jet of fire out of the mouth, its root at (0, 0)
    return still([](rt::Graphics& g) {
        g.lineStyle(4, kInk);
        g.beginFill(0xFF7043);
        g.drawPolygon({{-24, 0}, {24, 0}, {42, 50}, {18, 38}, {10, 84}, {0, 52}, {-10, 84}, {-18, 38}, {-42, 50}});
        g.endFill();
        g.noLine();
        g.beginFill(0xFFD54F);
        g.drawPolygon({{-14, 4}, {14, 4}, {22, 36}, {7, 28}, {0, 56}, {-7, 28}, {-22, 36}});
        g.endFill();
    });
}

rt::NodePtr steamPuff() {
    return still([](rt::Graphics& g) {
        g.lineStyle(4, 0x8A8F94);
        g.beginFill(0xFFFFFF);
        g.drawCircle(-14, 6, 16);
        g.drawCircle(14, 6, 16);
        g.drawCircle(0, -10, 20);
        g.endFill();
        g.noLine();
    });
}

rt::NodePtr drop(double length) {  // a sweat drop or a tear stream, hanging down from (0, 0)
    return still([length](rt::Graphics& g) {
        g.lineStyle(3, 0x0277BD);
        g.beginFill(0x81D4FA, 0.95);
        // The round end has radius 12 and its centre at length - 12, so the drop reaches down to
        // length: drop(34) ends at y = 34.
        g.drawPolygon(joined({{{-6, 0}, {6, 0}}, arcPoints(0, length - 12, 12, 12, -20, 200, 12)}));
        g.endFill();
        g.noLine();
    });
}

// The flush, growing from the chin (the node's origin) up over the face.
rt::NodePtr flush(uint32_t rgb) {
    auto n = rt::make<rt::Container>();
    auto inner = still([rgb](rt::Graphics& g) { drawFlush(g, rgb); });
    // reactionDef stands the node at y = 100, so this shift puts the flush back on the head's
    // centre. At a vertical scale of 0.15 that centre lies at 100 - 15 = 85, and it rises to 0 at
    // full scale.
    inner->y = -100;
    n->addChild(inner);
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

// The bubble pops in over the first frames of an ending reaction; a lasting one holds it.
void placeBubble(rt::ClipDef& d, const std::string& word, Mood m, int last, bool pops) {
    auto make = [word, m] { return makeWordBubble(word, wordColour(m)); };
    const double bx = kWordBubbleX, by = kWordBubbleY;
    // A lasting reaction loops, so a pop would repeat on every round.
    if (!pops) {
        d.place("bubble", make, 1, last, rt::Keyframe{1, bx, by});
        return;
    }
    // Capped so that no key falls beyond the clip: with 14 frames the bubble overshoots on frame 4
    // and settles on 7; with 4 frames both fall on 4 and the settling key is left out.
    const int up = std::min(4, last), settle = std::min(7, last);
    d.place("bubble", make, 1, last, rt::Keyframe{1, bx, by, 0.4, 0.4});
    if (up > 1) d.key(rt::Keyframe{up, bx, by, 1.06, 1.06});
    if (settle > up) d.key(rt::Keyframe{settle, bx, by, 1, 1});
}

// key() names no child and applies to the one placed last, so each place() and its keys must stay
// together. The flush is placed before the face so that it lies under the features.
std::shared_ptr<rt::ClipDef> reactionDef(int c, Mood m, int last, const std::string& word, bool ends) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(last);
    const int mid = std::max(2, last / 2);
    switch (m) {
        case Mood::Chili:
            d->place(
                "flush", [] { return flush(0xE53935); }, 1, last, rt::Keyframe{1, 0, 100, 1, 1, 0, 0.5});
            d->key(rt::Keyframe{std::min(6, last), 0, 100, 1, 1, 0, 1});
            break;
        case Mood::Wasabi:
            d->place(
                "flush", [] { return flush(0x7CB342); }, 1, last, rt::Keyframe{1, 0, 100, 1, 0.15, 0, 1});
            d->key(rt::Keyframe{std::min(12, last), 0, 100, 1, 1, 0, 1});
            break;
        default: break;
    }
    d->place(
        "face", [c, m] { return still([c, m](rt::Graphics& g) { drawFace(g, c, m); }); }, 1, last);
    if (m == Mood::Wasabi && ends) {
        // Shaking the head in the burn, then still.
        const int shakes = std::min(last - 1, 20);
        // With 53 frames the keys run from 2 to 20, alternating between -5 and 5, and frame 21
        // brings the face back to the middle. The cap of last - 1 leaves room for that closing key
        // in a short clip.
        for (int f = 2; f <= shakes; f += 2) d->key(rt::Keyframe{f, (f / 2) % 2 ? -5.0 : 5.0, 0});
        d->key(rt::Keyframe{shakes + 1, 0, 0});
    }
    switch (m) {
        case Mood::Laugh:
            for (double s : {-1.0, 1.0}) {
                d->place(s < 0 ? "heartL" : "heartR", heart, 1, last, rt::Keyframe{1, s * 110, -110, 0.6, 0.6, 0, 1});
                d->key(rt::Keyframe{last, s * 140, -190, 1, 1, 0, 0.2});
            }
            break;
        case Mood::Chili:
            d->place("fire", flames, 1, last, rt::Keyframe{1, 0, 70, 0.5, 0.5});
            // The fire swells on frames 4, 10, 16 and so on, and shrinks three frames later. Both
            // stay below last, which has its own key: with 30 frames the swell on 28 gets no
            // shrink on 31.
            for (int f = 4; f < last; f += 6) {
                d->key(rt::Keyframe{f, 0, 70, 1.1, 1.1});
                if (f + 3 < last) d->key(rt::Keyframe{f + 3, 0, 70, 0.85, 0.9});
            }
            d->key(rt::Keyframe{last, 0, 70, 1, 1});
            for (double s : {-1.0, 1.0}) {
                d->place(s < 0 ? "steamL" : "steamR", steamPuff, 1, last,
                         rt::Keyframe{1, s * 132, -36, 0.5, 0.5, 0, 1});
                d->key(rt::Keyframe{mid, s * 160, -100, 1, 1, 0, 0.8});
                d->key(rt::Keyframe{last, s * 176, -150, 1.2, 1.2, 0, 0});
            }
            d->place(
                "sweat", [] { return drop(34); }, 1, last, rt::Keyframe{1, 96, -84});
            d->key(rt::Keyframe{last, 100, -60});
            break;
        case Mood::Wasabi:
            for (double s : {-1.0, 1.0}) {
                d->place(
                    s < 0 ? "tearL" : "tearR", [] { return drop(96); }, 1, last, rt::Keyframe{1, s * 54, 0, 1, 0.1});
                d->key(rt::Keyframe{std::min(14, last), s * 54, 0, 1, 1});
                d->key(rt::Keyframe{last, s * 54, 0, 1.1, 1.15});
            }
            break;
        default: break;
    }
    placeBubble(*d, word, m, last, ends);
    return d;
}

}  // namespace

rt::NodePtr makeIdleFace(int customer) {
    return still([customer](rt::Graphics& g) { drawFace(g, customer, Mood::Idle); });
}

ReactionClip::ReactionClip(const char* cls, int customer, Mood mood, int lastFrame, const std::string& word, bool ends)
    : rt::Clip(reactionDef(customer, mood, lastFrame, word, ends)), cls_(cls) {
    mouseEnabled = false;
    mouseChildren = false;
    if (ends)
        addFrameScript(lastFrame, [this] {
            // Without this the clip would wrap and play again whenever its parent is not a clip
            // that can be sent back.
            stop();
            if (auto* mc = dynamic_cast<rt::Clip*>(parent())) mc->gotoAndStop(1);
        });
}

}  // namespace game::eat
