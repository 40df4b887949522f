#pragma once
#include "runtime/clip.h"

namespace game {

// The contact panel: 1 closed and hidden, 2-4 opening, 5 open, 6-8 closing, 9 back to 1.
class MailPanel : public rt::Clip {
public:
    MailPanel();
    const char* className() const override { return "MailPanel"; }
};

}  // namespace game
