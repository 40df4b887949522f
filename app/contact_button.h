#pragma once
#include "runtime/clip.h"

namespace game {

// The contact button: a tap opens the contact panel `email_mc` beside it.
class ContactButton : public rt::Clip {
public:
    ContactButton();
    const char* className() const override { return "ContactButton"; }

private:
    void onContect(rt::Event&);
};

}  // namespace game
