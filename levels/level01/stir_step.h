#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The stirring step of level 01 that closes the rinse, pour and tap pages (its code is in
// level01_clips.cpp).

namespace levels::l01 {

enum class StirVariant { Rinse, Pour, Tap };

// The stirring step that closes the rinse, pour and tap pages. A page field; started by the
// page's frame action, it ends by moving the page one frame on.
class StirStep {
public:
    static constexpr int kStages = 30;
    void start(levels::MakePage& page, StirVariant v);
    void motion(rt::Event& e);
    void out(rt::Event& e);
    void tick();
    void end();
    int xFlag = 0;
    unsigned jiao = 0;
    unsigned numN = 0;

private:
    levels::MakePage* page_ = nullptr;
    std::weak_ptr<rt::Node> zone_;
    StirVariant v_ = StirVariant::Rinse;
    uint64_t tick_ = 0;
    bool running_ = false;
};

}  // namespace levels::l01
