#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "levels/common/art.h"
#include "runtime/clip.h"

// Placeholder art of level 01: boxes with labels, clips whose frames show numbered looks,
// and progress bars, drawn in code at the sizes that the level's hit and drop tests use.

namespace levels::l01::art01 {

// A container with a box of w x h centred on its origin and an optional label.
inline std::shared_ptr<rt::Container> item(double w, double h, uint32_t rgb, const std::string& text = {},
                                           double size = 30) {
    auto c = rt::make<rt::Container>();
    levels::art::panel(c->graphics, w, h, rgb);
    if (!text.empty()) c->addChild(levels::art::label(text, size));
    return c;
}

// A clip of `frames` frames whose frame k shows the look made by `look(k)`.
inline std::shared_ptr<rt::ClipDef> looks(int frames, const std::function<rt::NodePtr(int)>& look) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    for (int f = 1; f <= frames; ++f) d->place("look", [look, f] { return look(f); }, f, f);
    return d;
}

// Numbered looks: frame k a box of the k-th colour (cycled) labelled `prefix` + k.
inline std::shared_ptr<rt::ClipDef> numbered(int frames, double w, double h, const std::string& prefix,
                                             std::vector<uint32_t> colours) {
    return looks(frames, [=](int f) -> rt::NodePtr {
        auto n = rt::make<rt::Node>();
        levels::art::panel(n->graphics, w, h, colours[static_cast<size_t>(f - 1) % colours.size()]);
        auto c = rt::make<rt::Container>();
        c->addChild(n);
        if (!prefix.empty()) c->addChild(levels::art::label(prefix + std::to_string(f), 26));
        return c;
    });
}

// A progress bar of `frames` frames: the fill grows from the left, frame k = k / frames.
inline std::shared_ptr<rt::ClipDef> bar(int frames, double w, double h, uint32_t rgb) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    d->place("back", [w, h] {
        auto n = rt::make<rt::Node>();
        levels::art::panel(n->graphics, w, h, 0xFFFFFF);
        return n;
    }, 1, frames);
    d->place("fill", [w, h, rgb] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(rgb);
        n->graphics.drawRect(0, -h / 2 + 4, w - 8, h - 8);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, frames, {1, -w / 2 + 4, 0, 1.0 / frames, 1, 0, 1});
    d->key({frames, -w / 2 + 4, 0, 1, 1, 0, 1});
    return d;
}

}  // namespace levels::l01::art01
