#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/event.h"
#include "runtime/geom.h"
#include "runtime/json.h"
#include "runtime/life.h"

namespace rt {

class LocalStore;    // runtime/store.h
class StoreService;  // runtime/store.h

// ---------------------------------------------------------------- sound
// How a library sound sounds, so that every back end can make it: a short generated tone.
struct SoundDesc {
    double durationMs = 200;
    std::vector<double> notesHz = {440};  // played one after another over the duration
    enum class Wave { Sine, Square, Triangle, Noise } wave = Wave::Sine;
    double gain = 0.5;
};

// Library sounds by module and id ("eat"/"music3", "Main"/"click").
class SoundLibrary {
public:
    void add(const std::string& module, const std::string& id, SoundDesc d) { sounds_[module + "/" + id] = d; }
    const SoundDesc* find(const std::string& module, const std::string& id) const {
        auto it = sounds_.find(module + "/" + id);
        return it == sounds_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, SoundDesc> sounds_;
};

class SoundChannel : public EventDispatcher {
public:
    // Dispatches ev::Complete ("soundComplete" in the game's words) between frames when the
    // sound has played out all its loops; never after stop().
    virtual void stop() = 0;
    virtual void setVolume(double v) = 0;
    virtual double volume() const = 0;
    virtual bool playing() const = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a library sound from startMs, `loops` times in all (at least once). Never null:
    // an unknown sound gives a silent channel that completes at once (on the next frame).
    // Traces "sound <module> <id> <loops> <volume>" and plays through the back end.
    std::shared_ptr<SoundChannel> play(const std::string& module, const std::string& id, double startMs = 0,
                                       int loops = 1, double volume = 1);
    SoundLibrary& library() { return library_; }

protected:
    virtual std::shared_ptr<SoundChannel> doPlay(const std::string& module, const std::string& id, double startMs,
                                                 int loops, double volume) = 0;
    SoundLibrary library_;
};

// Plays nothing aloud: each channel lasts the sound's duration in frame time.
class SilentSoundService : public SoundService {
protected:
    std::shared_ptr<SoundChannel> doPlay(const std::string& module, const std::string& id, double startMs, int loops,
                                         double volume) override;
};

// Channel bookkeeping shared by the back ends: traces stop and volume changes, and sends the
// end notice between frames.
class BasicSoundChannel : public SoundChannel {
public:
    BasicSoundChannel(std::string module, std::string id, double volume)
        : module_(std::move(module)), id_(std::move(id)), volume_(volume) {}
    void stop() override;
    void setVolume(double v) override;
    double volume() const override { return volume_; }
    bool playing() const override { return playing_; }
    // Back ends call this when the sound has played out (from any thread).
    void finished();
    const std::string& soundId() const { return id_; }
    const std::string& module() const { return module_; }

protected:
    virtual void onStop() {}
    virtual void onVolume(double) {}
    std::string module_, id_;
    double volume_;
    bool playing_ = true;
};

// ---------------------------------------------------------------- web
class WebRequestService {
public:
    virtual ~WebRequestService() = default;
    // Fetches a text. Exactly one of the callbacks runs, on the main thread between frames,
    // and only while the owner lives.
    // Traces "webRequest <url>"; the answer is traced as "webResponse <url> ok|error".
    void loadText(const std::string& url, const Owner* owner, std::function<void(std::string)> done,
                  std::function<void(std::string)> fail);

protected:
    virtual void doLoadText(const std::string& url, const Owner* owner, std::function<void(std::string)> done,
                            std::function<void(std::string)> fail) = 0;
};

// Answers from a table; a missing address fails.
class ScriptedWebRequests : public WebRequestService {
public:
    void answer(const std::string& url, std::string text) { answers_[url] = {true, std::move(text)}; }
    void fail(const std::string& url, std::string why) { answers_[url] = {false, std::move(why)}; }

protected:
    void doLoadText(const std::string& url, const Owner* owner, std::function<void(std::string)> done,
                    std::function<void(std::string)> fail) override;

private:
    std::map<std::string, std::pair<bool, std::string>> answers_;
};

class WebView {
public:
    virtual ~WebView() = default;
    // Traces "loadURL <url>".
    void loadURL(const std::string& url);
    // Where the view shows on the screen, in screen pixels. Traces "viewPort <x> <y> <w> <h>".
    void setViewPort(const Rect& port);
    virtual void setOnScreen(bool on) = 0;
    virtual bool onScreen() const = 0;
    // Called when a page in the view goes to another address.
    std::function<void(const std::string& url)> onLocationChanging;

protected:
    virtual void doLoadURL(const std::string& url) = 0;
    virtual void doSetViewPort(const Rect& port) = 0;
};

class RecordingWebView : public WebView {
public:
    void setOnScreen(bool on) override { onScreen_ = on; }
    bool onScreen() const override { return onScreen_; }
    void changeLocation(const std::string& url) {
        if (onLocationChanging) onLocationChanging(url);
    }
    std::vector<std::string> loaded;
    std::optional<Rect> viewPort;  // the last one set

protected:
    void doLoadURL(const std::string& url) override { loaded.push_back(url); }
    void doSetViewPort(const Rect& port) override { viewPort = port; }

private:
    bool onScreen_ = false;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Traces "openLink <url>". Only http and https addresses are opened; others are logged.
    void open(const std::string& url);
    static bool isWebAddress(const std::string& url);

protected:
    virtual void doOpen(const std::string& url) = 0;
};

class RecordingLinkOpener : public LinkOpener {
public:
    std::vector<std::string> opened;

protected:
    void doOpen(const std::string& url) override { opened.push_back(url); }
};

// ---------------------------------------------------------------- alert dialog
struct AlertSpec {
    std::string title, message;
    std::string button1, button2;
    std::function<void()> onButton1, onButton2;
};

class AlertService {
public:
    virtual ~AlertService() = default;
    // Traces "alert <title>|<message>|<button1>|<button2>".
    void show(AlertSpec params);
    virtual bool isOpen() const = 0;
    virtual const AlertSpec* current() const = 0;
    // Presses button 1 or 2 of the open alert: traces "alertAnswer <label>", closes it, then
    // runs its callback. False when no alert is open or the button does not exist.
    bool press(int button);

protected:
    virtual void open(AlertSpec params) = 0;
    // Closes the current alert and returns it.
    virtual AlertSpec close() = 0;
};

// Keeps the open alerts in a queue; the newest shown is answered first.
class RecordingAlertService : public AlertService {
public:
    bool isOpen() const override { return !open_.empty(); }
    const AlertSpec* current() const override { return open_.empty() ? nullptr : &open_.back(); }

protected:
    void open(AlertSpec params) override { open_.push_back(std::move(params)); }
    AlertSpec close() override;

private:
    std::vector<AlertSpec> open_;
};

// ---------------------------------------------------------------- device and lifecycle
struct DeviceInfo {
    int screenWidth = 540, screenHeight = 960;
    std::string manufacturer = "Desktop";
    std::string language = "en";
    std::string os = "Linux";
};

// Activate, deactivate, key presses (ev::KeyDown with keyCode) and the exit request.
class Lifecycle : public EventDispatcher {
public:
    void activate();
    void deactivate();
    void keyDown(int code);
    void exit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

// ---------------------------------------------------------------- the bundle
struct Services {
    std::shared_ptr<StoreService> stores;
    std::shared_ptr<SoundService> sound;
    std::shared_ptr<WebRequestService> web;
    std::shared_ptr<WebView> webView;
    std::shared_ptr<LinkOpener> links;
    std::shared_ptr<AlertService> alert;
    std::shared_ptr<Lifecycle> lifecycle;
    DeviceInfo device;

    static Services inMemory();
};

}  // namespace rt
