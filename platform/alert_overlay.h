#pragma once
#include <memory>
#include <vector>

#include "runtime/node.h"
#include "runtime/services.h"

namespace platform {

// The two-button alert drawn inside the game: a dim layer over the whole stage that takes
// every pointer event, with a box holding the title, the message and the buttons. It stays
// above everything else on the stage while it is open. Alerts opened while another is
// open stack on top; the newest is answered first.
class OverlayAlertService : public rt::AlertService {
public:
    static constexpr const char* kFontFamily = "DejaVu Sans, WenQuanYi Micro Hei";

    bool isOpen() const override { return !open_.empty(); }
    const rt::AlertSpec* current() const override { return open_.empty() ? nullptr : &open_.back().spec; }
    // The overlay of the newest alert (nullptr when none is open).
    rt::Container* overlay() const { return open_.empty() ? nullptr : open_.back().overlay.get(); }

protected:
    void open(rt::AlertSpec spec) override;
    rt::AlertSpec close() override;

private:
    struct Open {
        rt::AlertSpec spec;
        std::shared_ptr<rt::Container> overlay;
    };
    std::vector<Open> open_;
};

// Builds the overlay of one alert for a stage of the given size; pressing button N calls
// onPress(N).
std::shared_ptr<rt::Container> buildAlertOverlay(const rt::AlertSpec& spec, int stageWidth, int stageHeight,
                                                 std::function<void(int)> onPress);

}  // namespace platform
