#pragma once
#include <cstdint>
#include <memory>

#include "runtime/clip.h"

// The animation clips of level 01's make pages (their code is in level01_clips.cpp): each
// plays its animation and moves the current make page on at its end.

namespace levels::l01 {

// Timed advance clip: plays from frame 1; on frame N it stops and moves the current make
// page one frame on. Its art is a sparkle, or the animation given (at least N frames).
class AdvanceClip : public rt::Clip {
public:
    explicit AdvanceClip(int n, std::shared_ptr<const rt::ClipDef> art = nullptr);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};
// Tapped six times (frames 1 to 7), then plays out; on frame 35 it stops and moves the
// current make page on.
class TapSixClip : public rt::Clip {
public:
    TapSixClip();
    const char* className() const override { return "TapSixClip"; }
    void pressHandler(rt::Event& e);
};
// Plays an intro; on frame N it stops and slides the current page's tray `aa_mc` in with the
// root's wpMoveFun to the root's `zbNum`.
class TrayInClip : public rt::Clip {
public:
    explicit TrayInClip(int n);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};
// Decoration whose children p1 ... pN shrink away when pressed; frame 1 brings them back.
class TapAwayClip : public rt::Clip {
public:
    explicit TapAwayClip(int children);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};
// Decoration that takes no pointer input at all.
class InertDecor : public rt::Clip {
public:
    InertDecor();
    const char* className() const override { return "InertDecor"; }
};
// The pour clips of the pour and stir page: on frame N they stop, move the checklist
// `ck_mc` one frame on and then the current make page. They pour a stream of the colour
// given, or grains.
class PourClip01 : public rt::Clip {
public:
    PourClip01(int n, uint32_t rgb, bool grains = false);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};
// The tap animation of the tap and stir page: on frame 16 it marks item `okFlag` done and
// moves the page on when all four are done.
class ItemDoneClip : public rt::Clip {
public:
    static constexpr int kDoneFrame = 16;
    ItemDoneClip();
    const char* className() const override { return "ItemDoneClip"; }
};

}  // namespace levels::l01
