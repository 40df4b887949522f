/*
 * Keeps one flat list of listeners for every event type and runs those whose type matches an
 * event, in the order they were added. Adding, removing and dispatching all work on the same
 * shared entries, so a dispatch in progress sees a removal through the entry's flag even after the
 * list has let go of it.
 */
#include "runtime/event.h"

#include <algorithm>

namespace rt {

std::string EventDispatcher::addListener(const std::string& type, const Owner* owner, std::string key, Listener fn) {
    if (key.empty()) key = "#fn" + std::to_string(++nextKey_);
    for (auto& e : entries_) {
        // An entry whose owner is dead does not count as a duplicate, so the same key can be
        // registered afresh.
        if (!e->removed && e->type == type && e->owner.get() == owner && e->key == key && e->owner.alive()) return key;
    }
    auto e = std::make_shared<Entry>();
    e->type = type;
    e->owner = OwnerRef(owner);
    e->key = key;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return key;
}

void EventDispatcher::removeListener(const std::string& type, const Owner* owner, const std::string& key) {
    for (auto& e : entries_) {
        // The flag must be set before the erase: a running dispatch may still hold this entry in
        // its snapshot and skips it by the flag.
        if (e->type == type && e->owner.get() == owner && e->key == key) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void EventDispatcher::removeListenersOf(const Owner* owner) {
    for (auto& e : entries_) {
        if (e->owner.get() == owner) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void EventDispatcher::removeAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listenerCount(type) > 0; }

size_t EventDispatcher::listenerCount(const std::string& type) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return !e->removed && e->type == type && e->owner.alive(); });
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.currentTarget = this;
    invokeListeners(e);
}

void EventDispatcher::invokeListeners(Event& e) {
    if (!alive()) return;
    // Listeners may add or remove entries while they run, so the loop walks a copy; one added now
    // waits for the next event.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (auto& en : entries_) {
        if (en->type == e.type) snapshot.push_back(en);
    }
    // Entries whose owner has gone are dropped for good.
    std::erase_if(entries_, [](const auto& en) { return !en->owner.alive(); });
    for (auto& en : snapshot) {
        if (en->removed || !en->owner.alive()) continue;
        if (!alive()) return;
        auto fn = en->fn;  // the listener may remove itself while it runs
        fn(e);
    }
}

}  // namespace rt
