#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/native_ext.h"
#include "runtime/event.h"

namespace game {

// One answer of the permission extension.
class Permission {
public:
    Permission(std::string name, bool granted) : name_(std::move(name)), granted_(granted) {}
    const std::string& name() const { return name_; }
    bool granted() const { return granted_; }
    bool operator==(const Permission& o) const { return name_ == o.name_ && granted_ == o.granted_; }

private:
    std::string name_;
    bool granted_;
};

// The event that carries one permission answer. The answer is also the event's data, so a
// listener reads it with e.dataAs<Permission>() (or PermissionResultEvent::permissionOf(e)).
class PermissionResultEvent : public rt::Event {
public:
    static constexpr const char* PERMISSION_RESULT = "permission_result_event";

    PermissionResultEvent(std::string type, Permission p, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, p), permission(std::move(p)), cancelable(cancelable) {}
    PermissionResultEvent clone() const { return PermissionResultEvent(type, permission, bubbles, cancelable); }
    static const Permission* permissionOf(const rt::Event& e) { return e.dataAs<Permission>(); }

    Permission permission;
    bool cancelable;
};

// The one object through which the game asks the permission extension to check or request
// Android runtime permissions. The extension's one "Result" report for a request becomes one
// PermissionResultEvent per permission; any other report is passed on as a status event of
// its own (platform::kStatusEvent with a platform::StatusReport).
//
// One instance per display runtime, like TuvoAds; resetInstance() drops it (tests).
class PermissionRequest : public rt::EventDispatcher {
public:
    static constexpr int GRANTED = 0;
    static constexpr int DENIED = -1;
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr const char* WRITER_FILE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* EVENT_PERMISSION_RESULT = "PermissionResult";  // nothing raises it
    static constexpr const char* EXTENSION_ID = "com.tuvoland.anes.permissionreq.PermissionRequest";

    // Throws platform::ExtensionError("Cant create extension with ID ...") when the extension
    // cannot be opened; the next call tries again.
    static PermissionRequest& getInstance();
    static void resetInstance();
    static bool isSupport();

    // The answers of a "Result" level, in item order.
    static std::vector<Permission> parseResult(const std::string& level);

    // GRANTED or DENIED. An answer that is not a number counts as denied.
    int checkPermission(const std::string& permission);
    void requestPermission(const std::vector<std::string>& permissions);

    explicit PermissionRequest(std::shared_ptr<platform::ExtensionContext> context);

private:
    void onStatus(rt::Event& e);
    std::shared_ptr<platform::ExtensionContext> context_;
};

}  // namespace game
