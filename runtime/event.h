#pragma once
#include <any>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/life.h"

namespace rt {

class Node;
class EventDispatcher;

// Event type names used by the runtime itself.
namespace ev {
inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* Click = "click";
inline constexpr const char* MouseMove = "mouseMove";
inline constexpr const char* MouseOver = "mouseOver";
inline constexpr const char* MouseOut = "mouseOut";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* KeyDown = "keyDown";
inline constexpr const char* Exiting = "exiting";
inline constexpr const char* Complete = "complete";
}  // namespace ev

// Key codes as the devices report them.
namespace key {
inline constexpr int Back = 16777238;
inline constexpr int Home = 36;
}  // namespace key

struct Event {
    std::string type;
    bool bubbles = false;
    std::any data;
    Node* target = nullptr;                    // where a node event started
    EventDispatcher* currentTarget = nullptr;  // whose listeners run now
    // Pointer events: stage position. Key events: key code.
    double stageX = 0, stageY = 0;
    int keyCode = 0;
    bool propagationStopped = false;

    Event() = default;
    explicit Event(std::string t, bool b = false, std::any d = {})
        : type(std::move(t)), bubbles(b), data(std::move(d)) {}
    void stopPropagation() { propagationStopped = true; }
    template <class T>
    const T* dataAs() const {
        return std::any_cast<T>(&data);
    }
};

using Listener = std::function<void(Event&)>;

// String-typed events with listeners identified by (owner, key). Adding the same listener
// twice is a no-op; removing during dispatch is safe; a listener whose owner has ended its
// life is never called again.
//
// Capturing nodes: a dispatcher keeps its listeners, and a listener keeps what it captures.
// A listener on a node that captures that node's own NodePtr (or a NodePtr of a node that
// holds it) makes a loop that keeps the node alive until it is disposed: removed and
// dropped, it is never freed. Capture a plain pointer (`this`, `node.get()`) or a weak_ptr,
// read the node from the event (currentTarget), or use Node::listen, which hands the
// listener its node. Capture a NodePtr only of a node that the listener must keep alive
// and that does not hold the listener.
class EventDispatcher : public Owner {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override = default;

    // Member-function listeners: the object is the owner, the method is the key.
    template <class T>
    void addEventListener(const std::string& type, T* obj, void (T::*m)(Event&)) {
        addListener(type, obj, methodKey(m), [obj, m](Event& e) { (obj->*m)(e); });
    }
    template <class T>
    void removeEventListener(const std::string& type, T* obj, void (T::*m)(Event&)) {
        removeListener(type, obj, methodKey(m));
    }

    // Function listeners. An empty key makes a fresh one, returned for removal.
    std::string addListener(const std::string& type, const Owner* owner, std::string key, Listener fn);
    void removeListener(const std::string& type, const Owner* owner, const std::string& key);
    void removeListenersOf(const Owner* owner);
    void removeAllListeners();
    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // Runs this dispatcher's listeners only (no bubbling). Nodes override dispatchEvent.
    virtual void dispatchEvent(Event& e);
    void dispatch(const std::string& type, std::any data = {}, bool bubbles = false) {
        Event e(type, bubbles, std::move(data));
        dispatchEvent(e);
    }

    template <class M>
    static std::string methodKey(M m) {
        std::string k(typeid(M).name());
        k.push_back('#');
        k.append(reinterpret_cast<const char*>(&m), sizeof(m));
        return k;
    }

protected:
    void invokeListeners(Event& e);

private:
    struct Entry {
        std::string type;
        OwnerRef owner;
        std::string key;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextKey_ = 0;
};

}  // namespace rt
