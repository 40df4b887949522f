#pragma once
#include <memory>

#include "runtime/clip.h"

namespace game {

// The loading overlay: a black veil over the screen with the Loading animation at its
// centre. One per run (per stage); made at start-up.
class LoadingMc : public rt::Container {
public:
    LoadingMc(double width, double height, double alpha);
    const char* className() const override { return "LoadingMc"; }

    // The first call makes the overlay; later calls return it and ignore their arguments.
    static std::shared_ptr<LoadingMc> getInstance(double width, double height, double alpha = 0.5);

    void show(rt::Container& stage);
    void hide(rt::Container& stage);
    bool isShown() const { return _isShow; }

private:
    bool _isShow = false;
};

// The Loading animation: a spinner of twelve frames.
class Loading : public rt::Clip {
public:
    Loading();
    const char* className() const override { return "Loading"; }
};

}  // namespace game
