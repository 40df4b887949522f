#pragma once
#include <any>
#include <memory>
#include <string>

#include "runtime/event.h"

namespace kit {

// An event that carries a data object (kept in `_data`, and in the base's `data` for
// listeners that read it through Event::dataAs).
class ExEvent : public rt::Event {
public:
    ExEvent(std::string type, std::any data, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, data), _data(std::move(data)), cancelable(cancelable) {}

    // A new event with the same type, the same data and the same flags.
    std::unique_ptr<ExEvent> clone() const { return std::make_unique<ExEvent>(type, _data, bubbles, cancelable); }

    std::any _data;
    bool cancelable;
};

}  // namespace kit
