#pragma once
#include "runtime/node.h"

namespace game {

// The card inside the contact panel, with its close button.
class MailCard : public rt::Container {
public:
    MailCard();
    const char* className() const override { return "MailCard"; }

private:
    void onClose(rt::Event&);
};

}  // namespace game
