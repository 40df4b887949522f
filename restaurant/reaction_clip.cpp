/*
 * Builds short reaction clips from a drawn face and its word: the face pops up, overshoots and
 * settles, and the script on the last frame hands control back to the container.
 */
#include "restaurant/reaction_clip.h"

#include <algorithm>

#include "restaurant/art.h"

namespace game::eat {

namespace {

std::shared_ptr<rt::ClipDef> reactionDef(int lastFrame, const std::string& word, uint32_t rgb) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(lastFrame);
    d->place("face", factory([word, rgb] { return reactionFace(word, rgb); }), 1, lastFrame,
             rt::Keyframe{1, 0, -140, 0.6, 0.6});
    // The peak never falls on frame 1, where the start key sits: a 20-frame clip peaks at frame
    // 10, a 3-frame clip at frame 2.
    d->key(rt::Keyframe{std::max(2, lastFrame / 2), 0, -170, 1.2, 1.2});
    d->key(rt::Keyframe{lastFrame, 0, -150, 1, 1});
    return d;
}

}  // namespace

rt::NodePtr reactionFace(const std::string& word, uint32_t rgb) {
    auto n = rt::make<rt::Container>();
    n->graphics.beginFill(rgb, 0.85);
    n->graphics.drawEllipse(-120, -60, 240, 120);
    n->graphics.endFill();
    n->addChild(makeLabel(word, 0, 0, 240, 44, 0xFFFFFF));
    n->mouseChildren = false;
    return n;
}

ReactionClip::ReactionClip(const char* cls, int lastFrame, const std::string& word, uint32_t rgb)
    : rt::Clip(reactionDef(lastFrame, word, rgb)), cls_(cls) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(lastFrame, [this] {
        stop();
        // The parent is looked up when the script runs, because the clip has no container yet
        // while it is being constructed.
        if (auto* mc = dynamic_cast<rt::Clip*>(parent())) mc->gotoAndStop(1);
    });
}

}  // namespace game::eat
