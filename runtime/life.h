#pragma once
#include <memory>

namespace rt {

// Anything that can own listeners, ticks, delays and tweens. When an owner ends its life
// (it is destroyed, or a node is disposed), everything registered under it stops at once:
// registrations hold only a weak reference to the owner's life token.
class Owner {
public:
    Owner() : life_(std::make_shared<char>(0)) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner() = default;

    std::weak_ptr<void> lifeToken() const { return life_; }
    bool alive() const { return life_ != nullptr; }

protected:
    void endLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

// A registration's view of its owner: empty (no owner, lives as long as its host) or a token.
class OwnerRef {
public:
    OwnerRef() = default;
    OwnerRef(const Owner* o) : owner_(o), token_(o ? o->lifeToken() : std::weak_ptr<void>()), hasOwner_(o != nullptr) {}
    bool alive() const { return !hasOwner_ || !token_.expired(); }
    const Owner* get() const { return owner_; }

private:
    const Owner* owner_ = nullptr;
    std::weak_ptr<void> token_;
    bool hasOwner_ = false;
};

}  // namespace rt
