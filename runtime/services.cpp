/*
 * Puts a traced front on sound, web, link, alert and lifecycle calls, and supplies in-memory
 * versions that need no device or network. The public calls check or adjust their arguments, write
 * a trace line, then hand over to an overridable step that does the work. Scripted web answers and
 * sound completions come back through Runtime::post, so callers hear them in a later drain of
 * posted work, not inside the call that started them. Tracing needs a current Runtime and throws
 * without one.
 */
#include "runtime/services.h"

#include "runtime/runtime.h"
#include "runtime/store.h"

namespace rt {

// ---------------------------------------------------------------- sound

std::shared_ptr<SoundChannel> SoundService::play(const std::string& module, const std::string& id, double startMs,
                                                 int loops, double volume) {
    // Zero or negative loops play once, and the trace shows the adjusted count.
    loops = std::max(1, loops);
    trace("sound", {module, id, std::to_string(loops), Trace::num(volume)});
    return doPlay(module, id, startMs, loops, volume);
}

void BasicSoundChannel::stop() {
    if (!playing_) return;
    playing_ = false;
    trace("soundStop", {module_, id_});
    onStop();
}

void BasicSoundChannel::setVolume(double v) {
    if (v == volume_) return;
    volume_ = v;
    trace("soundVolume", {module_, id_, Trace::num(v)});
    onVolume(v);
}

void BasicSoundChannel::finished() {
    runtime().post(
        [this] {
            // Checked when the posted work runs, so a stop() made after finished() still wins and
            // no Complete follows.
            if (!playing_) return;
            playing_ = false;
            trace("soundComplete", {module_, id_});
            dispatch(ev::Complete);
        },
        this);
}

namespace {
class SilentChannel : public BasicSoundChannel {
public:
    using BasicSoundChannel::BasicSoundChannel;
    Clock::Id timer = 0;

protected:
    // Without the cancel, the timer would still call finished() on a stopped channel.
    void onStop() override { clock().cancel(timer); }
};
}  // namespace

std::shared_ptr<SoundChannel> SilentSoundService::doPlay(const std::string& module, const std::string& id,
                                                         double startMs, int loops, double volume) {
    auto ch = std::make_shared<SilentChannel>(module, id, volume);
    const SoundDesc* d = library_.find(module, id);
    // The first pass starts at startMs and later ones run whole: 1000 ms from 200 with 3 loops
    // gives 800 + 2000 = 2800. A start past the end adds nothing for the first pass; an unknown
    // sound lasts 0 ms.
    double ms = d ? std::max(0.0, d->durationMs - startMs) + d->durationMs * (loops - 1) : 0;
    SilentChannel* raw = ch.get();
    ch->timer = clock().delay(raw, ms, [raw] { raw->finished(); });
    return ch;
}

// ---------------------------------------------------------------- web

void WebRequestService::loadText(const std::string& url, const Owner* owner, std::function<void(std::string)> done,
                                 std::function<void(std::string)> fail) {
    trace("webRequest", {url});
    // The wrappers are never empty, so doLoadText can call either unchecked even when the caller
    // passed no callback.
    doLoadText(
        url, owner,
        [url, done = std::move(done)](std::string text) {
            trace("webResponse", {url, "ok"});
            if (done) done(std::move(text));
        },
        [url, fail = std::move(fail)](std::string why) {
            trace("webResponse", {url, "error"});
            debug("web request " + url + " failed: " + why);
            if (fail) fail(std::move(why));
        });
}

void ScriptedWebRequests::doLoadText(const std::string& url, const Owner* owner, std::function<void(std::string)> done,
                                     std::function<void(std::string)> fail) {
    auto it = answers_.find(url);
    // The answer is copied at request time; an address with no entry fails with "no answer".
    std::pair<bool, std::string> a =
        it == answers_.end() ? std::make_pair(false, std::string("no answer")) : it->second;
    runtime().post(
        [a, done = std::move(done), fail = std::move(fail)] {
            if (a.first) done(a.second);
            else fail(a.second);
        },
        owner);
}

void WebView::loadURL(const std::string& url) {
    trace("loadURL", {url});
    doLoadURL(url);
}

void WebView::setViewPort(const Rect& port) {
    trace("viewPort", {Trace::num(port.x), Trace::num(port.y), Trace::num(port.width), Trace::num(port.height)});
    doSetViewPort(port);
}

bool LinkOpener::isWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void LinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        debug("refused to open a link that is not a web address: " + url);
        return;
    }
    trace("openLink", {url});
    doOpen(url);
}

// ---------------------------------------------------------------- alert

void AlertService::show(AlertSpec params) {
    trace("alert", {params.title + "|" + params.message + "|" + params.button1 + "|" + params.button2});
    open(std::move(params));
}

bool AlertService::press(int button) {
    const AlertSpec* cur = current();
    if (!cur || (button != 1 && button != 2)) return false;
    trace("alertAnswer", {button == 1 ? cur->button1 : cur->button2});
    // Closed before the callback runs, so the callback can show another alert without that one
    // being closed instead. The trace above comes first because it reads through cur.
    AlertSpec params = close();
    auto& cb = button == 1 ? params.onButton1 : params.onButton2;
    if (cb) cb();
    return true;
}

AlertSpec RecordingAlertService::close() {
    // Needs an open alert; press() makes sure of one through current().
    AlertSpec s = std::move(open_.back());
    open_.pop_back();
    return s;
}

// ---------------------------------------------------------------- lifecycle

void Lifecycle::activate() {
    trace("activate");
    dispatch(ev::Activate);
}

void Lifecycle::deactivate() {
    trace("deactivate");
    dispatch(ev::Deactivate);
}

void Lifecycle::keyDown(int code) {
    trace("keyDown", {std::to_string(code)});
    Event e(ev::KeyDown);
    e.keyCode = code;
    dispatchEvent(e);
}

void Lifecycle::exit(int code) {
    // Only the first exit counts: exit(0) then exit(1) keeps code 0, even when an Exiting listener
    // makes the second call.
    if (exitRequested_) return;
    trace("exit", {std::to_string(code)});
    exitRequested_ = true;
    exitCode_ = code;
    dispatch(ev::Exiting);
}

// Runs as a default argument of the Runtime constructor, before a current runtime exists, so
// nothing here may trace or post.
Services Services::inMemory() {
    Services s;
    s.stores = std::make_shared<MemoryStoreService>();
    s.sound = std::make_shared<SilentSoundService>();
    s.web = std::make_shared<ScriptedWebRequests>();
    s.webView = std::make_shared<RecordingWebView>();
    s.links = std::make_shared<RecordingLinkOpener>();
    s.alert = std::make_shared<RecordingAlertService>();
    s.lifecycle = std::make_shared<Lifecycle>();
    return s;
}

}  // namespace rt
