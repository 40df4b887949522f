/*
 * Sends permission checks and requests to a native extension and turns its reports into events.
 * getInstance() opens one extension context per runtime, and the constructor subscribes onStatus()
 * to it. checkPermission() takes its answer from the call itself, while the outcome of
 * requestPermission() arrives as a status report that onStatus() parses and dispatches, one event
 * per permission.
 */
#include "services/permission_request.h"

#include "runtime/runtime.h"

namespace game {

namespace {
platform::PerRuntime<PermissionRequest>& slot() {
    static platform::PerRuntime<PermissionRequest> s;
    return s;
}

// Splits like the extension joins: "a#b" -> [a, b], "" -> [""], "a#" -> [a, ""].
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

PermissionRequest& PermissionRequest::getInstance() {
    return slot().get([] {
        auto ctx = platform::ExtensionContext::create(EXTENSION_ID, "");
        if (!ctx) throw platform::ExtensionError(std::string("Cant create extension with ID ") + EXTENSION_ID);
        return std::make_shared<PermissionRequest>(std::move(ctx));
    });
}

void PermissionRequest::resetInstance() { slot().reset(); }

bool PermissionRequest::isSupport() { return rt::services().device.manufacturer.find("Android") != std::string::npos; }

PermissionRequest::PermissionRequest(std::shared_ptr<platform::ExtensionContext> context)
    : context_(std::move(context)) {
    context_->addEventListener(platform::kStatusEvent, this, &PermissionRequest::onStatus);
}

// Items are separated by '#', name and code by '|': "A|0#B|-1" gives A granted and B denied. An
// item without a code is denied, and an empty level still yields one denied entry with an empty
// name.
std::vector<Permission> PermissionRequest::parseResult(const std::string& level) {
    std::vector<Permission> out;
    for (const auto& item : split(level, '#')) {
        auto parts = split(item, '|');
        const bool granted = parts.size() > 1 && parts[1] == "0";
        out.emplace_back(parts[0], granted);
    }
    return out;
}

int PermissionRequest::checkPermission(const std::string& permission) {
    if (!isSupport()) return DENIED;
    auto answer = context_->call("checkPermission", {permission});
    // Only a JSON integer is accepted; the text "0" would be logged and taken as denied.
    if (answer && answer->is_number_integer()) return answer->get<int>();
    rt::debug("permissions: checkPermission " + permission + " got " +
              (answer ? answer->dump() : std::string("no answer")) + "; taken as denied");
    return DENIED;
}

void PermissionRequest::requestPermission(const std::vector<std::string>& permissions) {
    if (!isSupport()) return;
    // Wrapping the list in one Json value sends it as a single array argument, not as one argument
    // per name.
    context_->call("requestPermission", {rt::Json(permissions)});
}

void PermissionRequest::onStatus(rt::Event& e) {
    const auto* report = e.dataAs<platform::StatusReport>();
    // An event that carries no status report is ignored.
    if (!report) return;
    if (report->code == "Result") {
        for (auto& p : parseResult(report->level)) {
            PermissionResultEvent ev(PermissionResultEvent::PERMISSION_RESULT, p);
            dispatchEvent(ev);
        }
        return;
    }
    dispatch(platform::kStatusEvent, *report);
}

}  // namespace game
