/*
 * Answers an extension context's calls and carries status reports back to it. A call is traced,
 * logged and then answered by a scripted handler, by the simulated service, or by nobody, in that
 * order. Reports never return through the call: they are posted to the runtime and reach the
 * contexts open when the posted task runs. The registry of the current runtime holds scripts, log
 * and weak references to contexts, so whoever opened a context owns it. Posted and delayed tasks
 * hold the registry weakly too, and send nothing once it is gone.
 */
#include "platform/native_ext.h"

#include <algorithm>

namespace platform {

namespace {

PerRuntime<Extensions>& registrySlot() {
    static PerRuntime<Extensions> slot;
    return slot;
}

// dump() keeps the quotes of strings, so an empty string argument shows in the trace as "" and the
// text "1" differs from the number 1.
std::vector<std::string> argTexts(const std::vector<rt::Json>& args) {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (const auto& a : args) out.push_back(a.dump());
    return out;
}

}  // namespace

// ---------------------------------------------------------------- ExtensionContext

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& id, const std::string& contextType) {
    auto& ext = Extensions::current();
    // Availability is checked only on opening: a context that is already open still gets answers
    // after setAvailable(id, false).
    if (!ext.available(id)) {
        rt::debug("extension: " + id + " is not available on this device");
        return nullptr;
    }
    auto ctx = std::make_shared<ExtensionContext>(id, contextType);
    auto& list = ext.contexts_;
    // Contexts that have died are swept out on each opening, which keeps the list from growing;
    // openContexts() merely skips them.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    list.push_back(ctx);
    return ctx;
}

std::optional<rt::Json> ExtensionContext::call(const std::string& name, std::vector<rt::Json> args) {
    // Traced before the dispatch, so a call whose handler throws still appears in the trace.
    rt::trace(name, argTexts(args));
    return Extensions::current().dispatchCall(*this, name, args);
}

// ---------------------------------------------------------------- Extensions

Extensions& Extensions::current() {
    return registrySlot().get([] {
        auto p = std::make_shared<Extensions>();
        // Posted reports lock self_ to find their way back. A registry made without this step
        // would silently drop every report it posts.
        p->self_ = p;
        return p;
    });
}

// Reports still queued by the old registry find it gone and do nothing. A context that a caller
// still holds is unknown to the next registry, so it gets no further reports.
void Extensions::reset() { registrySlot().reset(); }

void Extensions::setAvailable(const std::string& id, bool available) {
    if (available) unavailable_.erase(id);
    else unavailable_[id] = true;
}

// Only unavailable ids are stored, so an id nobody has mentioned counts as available.
bool Extensions::available(const std::string& id) const { return unavailable_.count(id) == 0; }

void Extensions::answer(const std::string& id, const std::string& call, rt::Json value) {
    script_[{id, call}] = [value](const std::vector<rt::Json>&) -> std::optional<rt::Json> { return value; };
}

void Extensions::handle(const std::string& id, const std::string& call, Handler handler) {
    script_[{id, call}] = std::move(handler);
}

// Not the same as clearScript(): this entry keeps the simulated service from answering, while a
// cleared one lets it answer again.
void Extensions::noAnswer(const std::string& id, const std::string& call) {
    script_[{id, call}] = [](const std::vector<rt::Json>&) -> std::optional<rt::Json> { return std::nullopt; };
}

void Extensions::fail(const std::string& id, const std::string& call, const std::string& message) {
    script_[{id, call}] = [message](const std::vector<rt::Json>&) -> std::optional<rt::Json> {
        throw ExtensionError(message);
    };
}

void Extensions::clearScript(const std::string& id, const std::string& call) { script_.erase({id, call}); }

std::vector<std::string> Extensions::callNames(const std::string& id) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.extension == id) out.push_back(c.name);
    return out;
}

size_t Extensions::countCalls(const std::string& id, const std::string& call) const {
    return static_cast<size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const ExtensionCall& c) { return c.extension == id && c.name == call; }));
}

// The returned pointers keep the contexts alive while the caller walks the list, even if a
// listener drops its own.
std::vector<std::shared_ptr<ExtensionContext>> Extensions::openContexts(const std::string& id) const {
    std::vector<std::shared_ptr<ExtensionContext>> out;
    for (const auto& w : contexts_)
        if (auto c = w.lock(); c && c->id() == id) out.push_back(std::move(c));
    return out;
}

std::optional<rt::Json> Extensions::dispatchCall(ExtensionContext& ctx, const std::string& name,
                                                 const std::vector<rt::Json>& args) {
    // Logged before any handler runs, so failed calls count in countCalls() as well.
    calls_.push_back({ctx.id(), name, args});
    // A script entry decides alone: when its handler gives no answer, the simulated service is not
    // asked.
    auto it = script_.find({ctx.id(), name});
    if (it != script_.end()) {
        auto handler = it->second;  // a handler may rescript itself
        return handler(args);
    }
    if (simulated_) return simulate(ctx, name, args);
    return std::nullopt;
}

void Extensions::postStatus(const std::string& id, const std::string& code, const std::string& level) {
    // The task copies the id and looks up contexts only on delivery. A context opened after the
    // post but before delivery gets the report too.
    std::weak_ptr<Extensions> weak = self_;
    StatusReport report{code, level};
    rt::runtime().post([weak, id, report] {
        if (auto self = weak.lock()) self->deliver(id, report);
    });
}

void Extensions::deliver(const std::string& id, const StatusReport& report) {
    // Traced once per report, however many contexts are open, even none.
    rt::trace(report.code, {report.level});
    for (auto& ctx : openContexts(id)) ctx->dispatch(kStatusEvent, report);
}

// ---------------------------------------------------------------- the simulated service

std::optional<rt::Json> Extensions::simulate(ExtensionContext& ctx, const std::string& name,
                                             const std::vector<rt::Json>& args) {
    std::weak_ptr<Extensions> weak = self_;
    const std::string id = ctx.id();
    // Waits on the frame clock, then goes through postStatus() like any other report. The
    // reference to ctx is used only while simulate() runs; the delayed task carries copies of the
    // texts.
    auto later = [&ctx, weak, id](double ms, std::string code, std::string level) {
        rt::clock().delay(&ctx, ms, [weak, id, code, level] {
            if (auto self = weak.lock()) self->postStatus(id, code, level);
        });
    };

    if (id == kAdsExtensionId) {
        if (name == "init") {
            later(splashDelayMs, "call_as", "Splash");
            return std::nullopt;
        }
        if (name == "isInterstitialReady" || name == "isVideoReady") return rt::Json(true);
        if (name == "isInBackground") return rt::Json(false);
        if (name == "showInterstitial" || name == "showVideo") {
            showPlaceholder(ctx, name == "showVideo");
            return std::nullopt;
        }
        return std::nullopt;
    }

    if (id == kPermissionExtensionId) {
        // 0 means granted, as does the "|0" put after each permission below.
        if (name == "checkPermission") return rt::Json(0);
        if (name == "requestPermission") {
            if (args.empty() || !args[0].is_array()) {
                rt::debug("extension: requestPermission without a list of permissions; no answer");
                return std::nullopt;
            }
            // ["A","B"] becomes "A|0#B|0". An empty list gives an empty level and is still
            // reported.
            std::string level;
            bool first = true;
            for (const auto& p : args[0]) {
                if (!first) level += "#";
                first = false;
                level += (p.is_string() ? p.get<std::string>() : p.dump()) + "|0";
            }
            later(permissionDelayMs, "Result", level);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void Extensions::showPlaceholder(ExtensionContext& ctx, bool video) {
    auto& stage = rt::runtime().stage();
    // The layout is in fractions of the stage size at this moment: on a 540 by 960 stage the panel
    // starts at 54, 307.2 and measures 432 by 345.6.
    const double w = stage.stageWidth, h = stage.stageHeight;

    auto ad = rt::make<rt::Container>();
    ad->name = kPlaceholderAdName;
    ad->mouseChildren = false;  // the ad takes every press while it is up
    ad->graphics.beginFill(0x1b1f2a, 0.94);
    ad->graphics.drawRect(0, 0, w, h);
    ad->graphics.endFill();
    ad->graphics.beginFill(0xf4f1e8, 1);
    ad->graphics.drawRoundRect(w * 0.1, h * 0.32, w * 0.8, h * 0.36, w * 0.04);
    ad->graphics.endFill();

    const AdTexts& texts = video ? videoTexts : interstitialTexts;
    auto title = rt::make<rt::TextNode>(texts.title, w * 0.09, 0x1b1f2a);
    title->bold = true;
    title->align = rt::TextNode::Align::Center;
    title->wrapWidth = w * 0.8;
    title->x = w * 0.1;
    title->y = h * 0.38;
    ad->addChild(title);

    auto note = rt::make<rt::TextNode>(texts.note, w * 0.045, 0x4a4f5c);
    note->align = rt::TextNode::Align::Center;
    note->wrapWidth = w * 0.8;
    note->x = w * 0.1;
    note->y = h * 0.52;
    ad->addChild(note);

    stage.addChild(ad);
    // Whatever the game puts on the stage meanwhile, the ad stays on top.
    rt::Node* adNode = ad.get();
    // Children are drawn in order, so the last one is on top. The index is changed only when
    // something else has taken that place, and not at all while the ad has no parent.
    rt::clock().addTick(adNode, [adNode] {
        auto* st = adNode->parent();
        if (st && st->numChildren() > 0 && st->getChildAt(st->numChildren() - 1) != adNode)
            st->setChildIndex(adNode, st->numChildren() - 1);
    });

    std::weak_ptr<Extensions> weak = self_;
    std::weak_ptr<rt::Node> weakAd = ad;
    const std::string id = ctx.id();
    // The ad is removed before the registry is checked, so it does not stay on the stage after a
    // reset. A video posts two reports, the reward before the closing; an interstitial posts only
    // the closing.
    rt::clock().delay(ad.get(), adShowMs, [weak, weakAd, id, video] {
        if (auto n = weakAd.lock()) n->destroy();
        auto self = weak.lock();
        if (!self) return;
        if (video) self->postStatus(id, "call_as", "Video|Reward");
        self->postStatus(id, "call_as", video ? "Video|Closed" : "Interstitial|Closed");
    });
}

}  // namespace platform
