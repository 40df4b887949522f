#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

// Native extensions. The real extensions (ads, runtime permissions) live on the phone; on
// this machine a stand-in of our own takes their place: contexts opened by extension id,
// named calls with optional answers, and status reports (code, level) delivered on the main
// thread between frames, never inside a call.
//
// Every call and every delivered status report goes into the trace: a call with its own name
// as the kind and its arguments as JSON texts ("<frame> init \"\" false \"http://x/ads?\""),
// a report with its code as the kind and its level ("<frame> call_as Splash").
//
// By default the stand-in behaves like working extensions (see Extensions::setSimulated), so
// that a player on the desktop can watch the whole ads path; tests switch that off and
// script the answers and reports themselves.

namespace platform {

// Keeps one object per display runtime. A new runtime (tests make one per test) gets a fresh
// object on its first use; the object of a runtime that has ended is dropped then.
template <class T>
class PerRuntime {
public:
    template <class Make>
    T& get(Make make) {
        auto stage = rt::runtime().stagePtr();
        if (!inst_ || stage_.expired() || stage_.lock() != stage) {
            inst_.reset();
            inst_ = make();  // may throw: then nothing is kept and the next call tries again
            stage_ = stage;
        }
        return *inst_;
    }
    // The object of the current runtime, if it was made.
    T* peek() const {
        if (!inst_ || stage_.expired() || !rt::Runtime::exists() || stage_.lock() != rt::runtime().stagePtr())
            return nullptr;
        return inst_.get();
    }
    std::shared_ptr<T> shared() const { return peek() ? inst_ : nullptr; }
    void reset() {
        inst_.reset();
        stage_.reset();
    }

private:
    std::shared_ptr<T> inst_;
    std::weak_ptr<rt::Stage> stage_;
};

// A status report of an extension: both parts are plain texts.
struct StatusReport {
    std::string code;
    std::string level;
};

// The event type under which a context delivers its status reports (data: StatusReport).
inline constexpr const char* kStatusEvent = "status";

// An extension could not be opened, or it failed during a call.
class ExtensionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One call as the extension saw it.
struct ExtensionCall {
    std::string extension;  // the extension id
    std::string name;
    std::vector<rt::Json> args;
};

class Extensions;

// An open extension context. Status reports arrive as kStatusEvent events.
class ExtensionContext : public rt::EventDispatcher {
public:
    ExtensionContext(std::string id, std::string type) : id_(std::move(id)), type_(std::move(type)) {}
    ~ExtensionContext() override = default;

    // Opens a context of the extension with this id; nullptr when the extension is not there.
    static std::shared_ptr<ExtensionContext> create(const std::string& id, const std::string& contextType);

    const std::string& id() const { return id_; }
    const std::string& contextType() const { return type_; }

    // Calls the extension by name. The answer, when it gives one. What the extension raises
    // (ExtensionError) reaches the caller.
    std::optional<rt::Json> call(const std::string& name, std::vector<rt::Json> args = {});

private:
    std::string id_, type_;
};

// The extensions of the current runtime: which exist, what they answer, the call log and the
// status reports. Reached by Extensions::current().
class Extensions {
public:
    using Handler = std::function<std::optional<rt::Json>(const std::vector<rt::Json>& args)>;

    static Extensions& current();
    // Forgets everything of the current runtime's extensions (answers, log, open contexts).
    static void reset();

    // An unavailable extension cannot be opened. Every extension is available at first.
    void setAvailable(const std::string& id, bool available);
    bool available(const std::string& id) const;

    // Scripted answers, which take precedence over the simulated service. A handler may
    // return no answer, post reports, or throw ExtensionError.
    void answer(const std::string& id, const std::string& call, rt::Json value);
    void handle(const std::string& id, const std::string& call, Handler handler);
    void noAnswer(const std::string& id, const std::string& call);  // answers nothing
    void fail(const std::string& id, const std::string& call, const std::string& message);
    void clearScript(const std::string& id, const std::string& call);

    // Whether calls without a scripted answer get the answers of a working service (on at
    // first): the ads extension reports its splash shortly after "init", has interstitials
    // and videos ready and shows them as full-screen placeholders on the stage that close
    // after a moment; the permission extension grants everything asked for.
    void setSimulated(bool on) { simulated_ = on; }
    bool simulated() const { return simulated_; }
    // What the simulated service's full-screen ads say: a title over a note. The game sets
    // them in the device's language (English until it does).
    struct AdTexts {
        std::string title, note;
    };
    AdTexts interstitialTexts{"Ad", "Interstitial ad placeholder"};
    AdTexts videoTexts{"Video ad", "Video ad placeholder"};
    // How long the simulated service takes (ms of the frame clock).
    double splashDelayMs = 500;
    double adShowMs = 2000;
    double permissionDelayMs = 300;

    // Queues a status report for every open context of this extension; it is delivered on
    // the main thread at the start of a later frame step, never inside the call that posts it.
    void postStatus(const std::string& id, const std::string& code, const std::string& level);

    const std::vector<ExtensionCall>& calls() const { return calls_; }
    std::vector<std::string> callNames(const std::string& id) const;
    size_t countCalls(const std::string& id, const std::string& call) const;
    void clearCalls() { calls_.clear(); }

    // The contexts opened so far that are still alive.
    std::vector<std::shared_ptr<ExtensionContext>> openContexts(const std::string& id) const;

private:
    friend class ExtensionContext;
    std::optional<rt::Json> dispatchCall(ExtensionContext& ctx, const std::string& name,
                                         const std::vector<rt::Json>& args);
    std::optional<rt::Json> simulate(ExtensionContext& ctx, const std::string& name, const std::vector<rt::Json>& args);
    void showPlaceholder(ExtensionContext& ctx, bool video);
    void deliver(const std::string& id, const StatusReport& report);

    std::map<std::string, bool> unavailable_;
    std::map<std::pair<std::string, std::string>, Handler> script_;
    std::vector<ExtensionCall> calls_;
    std::vector<std::weak_ptr<ExtensionContext>> contexts_;
    bool simulated_ = true;
    std::weak_ptr<Extensions> self_;
};

// The extension ids the game uses.
inline constexpr const char* kAdsExtensionId = "com.tuvoland.anes.tuvoads";
inline constexpr const char* kPermissionExtensionId = "com.tuvoland.anes.permissionreq.PermissionRequest";
// The instance name of the simulated service's full-screen ad on the stage.
inline constexpr const char* kPlaceholderAdName = "tuvoads_placeholder";

}  // namespace platform
