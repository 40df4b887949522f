/*
 * Runs the web request service against a real HTTP server on the loopback interface and checks
 * what arrives, when and on which thread. load() starts a request whose callbacks fill an Outcome,
 * and settle() steps the runtime until no request is pending. The callbacks hold references to the
 * Outcome and to the fixture, so both must live as long as an answer can still come. The service
 * is shut down before its runtime is destroyed, both when the settings change and when a test
 * ends.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/curl_web.h"
#include "runtime/runtime.h"

namespace {

using namespace std::chrono_literals;

// A real HTTP server on the loopback interface.
class LoopbackServer {
public:
    LoopbackServer() {
        srv_.Get("/app/privacy.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("隐私政策\nPrivacy policy, line 2\n", "text/plain; charset=utf-8");
        });
        srv_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        srv_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        // This redirect stays on HTTP and must be followed; the next one leads to a file URL and
        // must end as a failure.
        srv_.Get("/moved",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/app/privacy.txt"); });
        srv_.Get("/to-file",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 64 KiB is four times the limit of 16 KiB set in the fixture.
            res.set_content(std::string(64 * 1024, 'z'), "text/plain");
        });
        // Holds the answer back for up to 5 s, or until the destructor releases it, so a test can
        // time out or shut down while the request is open.
        srv_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_);
            cv_.wait_for(lock, 5s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts means that port_ is known before anyone asks for a URL.
        port_ = srv_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        {
            // The flag changes under the lock. Otherwise the handler could test it, miss the
            // notification and sleep on until its 5 s are over.
            std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
        // Comes after the release, because a handler still waiting would hold up the end of the
        // server thread.
        srv_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

private:
    httplib::Server srv_;
    std::thread thread_;
    int port_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

// done stays false until a callback runs; text then holds the body on success or the reason on
// failure.
struct Outcome {
    bool done = false, ok = false;
    std::string text;
    std::thread::id thread;
    bool duringStep = false;
};

class PlatformWeb : public ::testing::Test {
protected:
    PlatformWeb() { useSettings(8000); }
    // A fresh service and runtime; generous time-outs so that a loaded machine passes.
    void useSettings(long totalTimeoutMs) {
        // On the first call, from the constructor, there is no service yet.
        if (web) web->shutdown();
        runtime.reset();
        platform::CurlWebRequests::Settings s;
        s.connectTimeoutMs = 5000;
        s.totalTimeoutMs = totalTimeoutMs;
        s.maxBytes = 16 * 1024;
        web = std::make_shared<platform::CurlWebRequests>(s);
        auto services = rt::Services::inMemory();
        services.web = web;
        runtime = std::make_unique<rt::Runtime>(rt::RuntimeConfig{}, services);
    }
    ~PlatformWeb() override {
        web->shutdown();
        runtime.reset();
    }

    void load(const std::string& url, Outcome& out, const rt::Owner* owner = nullptr) {
        rt::services().web->loadText(
            url, owner,
            [this, &out](std::string t) {
                out = {true, true, std::move(t), std::this_thread::get_id(), stepping};
            },
            [this, &out](std::string why) {
                out = {true, false, std::move(why), std::this_thread::get_id(), stepping};
            });
    }
    // Steps frames until nothing is pending (or a deadline), as the frame loop would.
    void settle() {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            stepping = true;
            runtime->step();
            stepping = false;
            if (web->pending() == 0) break;
            std::this_thread::sleep_for(2ms);
        }
        // One more frame after the last request is gone gives an answer that should have been
        // dropped the chance to show up.
        stepping = true;
        runtime->step();
        stepping = false;
    }

    std::shared_ptr<platform::CurlWebRequests> web;
    std::unique_ptr<rt::Runtime> runtime;
    bool stepping = false;
};

TEST_F(PlatformWeb, AnswersAndErrorsArriveOnTheMainThreadDuringSteps) {
    LoopbackServer server;
    struct Case {
        std::string url;
        bool ok;
        std::string text;  // the body, or a fragment of the reason
    };
    // A port held by a socket that does not listen: connections to it are refused, and no
    // other process can take it meanwhile.
    int held = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is 0, so the system chooses one, and getsockname() then tells which.
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/app/privacy.txt";
    const std::vector<Case> cases = {
        {server.url("/app/privacy.txt"), true, "隐私政策\nPrivacy policy, line 2\n"},
        {server.url("/moved"), true, "隐私政策\nPrivacy policy, line 2\n"},
        {server.url("/missing"), false, "404"},
        {server.url("/broken"), false, "500"},
        {server.url("/big"), false, "larger than"},
        {server.url("/to-file"), false, ""},
        {refused, false, "connect"},
        {"file:///etc/passwd", false, "http"},
        {"/app/privacy.txt", false, "http"},
        {"", false, "http"},
    };
    // Sized before the loads and never grown, since each request keeps a reference to its element.
    std::vector<Outcome> out(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) load(cases[i].url, out[i]);
    for (auto& o : out) EXPECT_FALSE(o.done);  // never inside the call
    settle();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& o = out[i];
        ASSERT_TRUE(o.done) << c.url;
        // Successes must match the whole body, failures only a fragment of the reason. The empty
        // fragment of /to-file matches any reason, so there only the failure itself counts.
        EXPECT_EQ(o.ok, c.ok) << c.url << ": " << o.text;
        if (c.ok) EXPECT_EQ(o.text, c.text) << c.url;
        else EXPECT_NE(o.text.find(c.text), std::string::npos) << c.url << ": " << o.text;
        EXPECT_EQ(o.thread, std::this_thread::get_id()) << c.url;
        EXPECT_TRUE(o.duringStep) << c.url;
    }
    ::close(held);
    // Each failure leaves a debug line; the answers are traced.
    EXPECT_TRUE(runtime->log().contains("web request " + server.url("/missing") + " failed"));
    EXPECT_TRUE(runtime->trace().contains("webResponse " + server.url("/app/privacy.txt") + " ok"));
}

TEST_F(PlatformWeb, SlowServerRunsIntoTheTimeOut) {
    // 300 ms is far below the 5 s for which /slow holds its answer.
    useSettings(300);
    LoopbackServer server;
    Outcome slow;
    load(server.url("/slow"), slow);
    settle();
    ASSERT_TRUE(slow.done);
    EXPECT_FALSE(slow.ok);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(slow.text.find("imed out"), std::string::npos) << slow.text;
    EXPECT_TRUE(runtime->log().contains("web request " + server.url("/slow") + " failed"));
}

TEST_F(PlatformWeb, AnswerIsDroppedWhenTheOwnerHasEnded) {
    LoopbackServer server;
    Outcome kept, dropped;
    auto owner = std::make_unique<rt::Owner>();
    auto node = rt::make<rt::Container>();
    // Both requests ask for the same URL and differ only in the owner: the node lives on, while
    // the other owner is gone before any frame could deliver the answer.
    load(server.url("/app/privacy.txt"), kept, node.get());
    load(server.url("/app/privacy.txt"), dropped, owner.get());
    owner.reset();
    settle();
    EXPECT_TRUE(kept.done && kept.ok);
    EXPECT_FALSE(dropped.done);
}

TEST_F(PlatformWeb, ShutdownAbortsRunningDownloadsAndDeliversNothing) {
    LoopbackServer server;
    Outcome slow;
    load(server.url("/slow"), slow);
    // Gives the download time to get under way, so that the shutdown meets a running request.
    std::this_thread::sleep_for(50ms);
    web->shutdown();
    // The count is 0 as soon as shutdown() returns, without a frame in between.
    EXPECT_EQ(web->pending(), 0u);
    runtime->run(3);
    EXPECT_FALSE(slow.done);
    // Nothing starts after a shutdown either.
    Outcome late;
    load(server.url("/app/privacy.txt"), late);
    runtime->run(3);
    EXPECT_FALSE(late.done);
}

}  // namespace
