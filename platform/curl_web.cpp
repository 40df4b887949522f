/*
 * Runs each download on a worker thread and brings its result back to the main thread. A request
 * is entered in the shared core under an id; its worker fetches the text and posts a delivery,
 * which takes the job out, joins the thread and calls back. The core's mutex guards the job map,
 * the id counter and the closing flag, while the abort flag is atomic because running transfers
 * poll it without the lock. Shutdown sets both flags and joins every worker left in the map.
 */
#include "platform/curl_web.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "platform/url.h"
#include "runtime/runtime.h"

namespace platform {

namespace {

struct Job {
    std::string url;
    rt::OwnerRef owner;
    std::function<void(std::string)> done, fail;
    std::thread thread;
    // Written by the worker before it posts; read on the main thread after the join.
    bool ok = false;
    std::string body, error;
};

// Runs from the constructor, so libcurl's global setup is complete before a worker exists; further
// services skip it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlWebRequests::Core {
    mutable std::mutex m;
    bool closing = false;
    std::atomic<bool> abort{false};
    uint64_t nextId = 1;
    std::map<uint64_t, std::shared_ptr<Job>> jobs;
};

namespace {

// Lives on the stack of fetch(), which is long enough because the callbacks run only inside
// curl_easy_perform.
struct Transfer {
    Job* job;
    size_t maxBytes;
    std::atomic<bool>* abort;
    bool tooBig = false;
};

// Returning fewer bytes than were offered makes libcurl end the transfer. The limit is inclusive:
// with maxBytes 100 and 90 held, a chunk of 10 is kept and one of 11 is refused.
size_t onData(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    if (t->job->body.size() + len > t->maxBytes) {
        t->tooBig = true;
        return 0;
    }
    t->job->body.append(data, len);
    return len;
}

// A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK; this is how shutdown() cuts
// a running transfer short.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->abort->load() ? 1 : 0;
}

void fetch(Job& job, const CurlWebRequests::Settings& s, std::atomic<bool>& abort) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot start a transfer";
        return;
    }
    Transfer t{&job, s.maxBytes, &abort};
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for time-outs, which is unsuitable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "sushi-desktop/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Without this libcurl never calls onProgress, and an abort would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        // Checked first, since libcurl itself reports only a write error when onData refuses a
        // chunk.
        if (t.tooBig) job.error = "answer larger than " + std::to_string(s.maxBytes) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK) job.error = "aborted";
        else job.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        job.body.clear();
        return;
    }
    // To libcurl an answer such as 404 is a completed transfer, so the status needs a check of its
    // own.
    if (status >= 400) {
        job.error = "HTTP status " + std::to_string(status);
        job.body.clear();
        return;
    }
    job.ok = true;
}

// On the main thread: takes the job out, waits for its thread and delivers its answer.
void deliver(const std::weak_ptr<CurlWebRequests::Core>& weak, uint64_t id) {
    auto core = weak.lock();
    if (!core) return;
    std::shared_ptr<Job> job;
    {
        // The lock covers only the removal. The callbacks run without it, so they may start
        // another download, which takes the same mutex.
        std::lock_guard lock(core->m);
        auto it = core->jobs.find(id);
        if (it == core->jobs.end()) return;
        job = it->second;
        core->jobs.erase(it);
    }
    // The join makes the worker's results visible here. A job refused for its address never had a
    // thread.
    if (job->thread.joinable()) job->thread.join();
    if (!job->owner.alive()) return;
    if (job->ok) {
        if (job->done) job->done(std::move(job->body));
    } else if (job->fail) {
        job->fail(job->error);
    }
}

}  // namespace

CurlWebRequests::CurlWebRequests(Settings settings) : settings_(settings), core_(std::make_shared<Core>()) {
    initCurlOnce();
}

CurlWebRequests::~CurlWebRequests() { shutdown(); }

size_t CurlWebRequests::pending() const {
    std::lock_guard lock(core_->m);
    return core_->jobs.size();
}

void CurlWebRequests::shutdown() {
    std::map<uint64_t, std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(core_->m);
        core_->closing = true;
        core_->abort = true;
        // The jobs are taken out so that the joins happen without the lock, which each worker
        // needs before it can finish. Deliveries already posted then find no job, and a second
        // call finds nothing to do.
        jobs.swap(core_->jobs);
    }
    for (auto& [id, job] : jobs) {
        if (job->thread.joinable()) job->thread.join();
    }
}

void CurlWebRequests::doLoadText(const std::string& url, const rt::Owner* owner, std::function<void(std::string)> done,
                                 std::function<void(std::string)> fail) {
    auto job = std::make_shared<Job>();
    job->url = url;
    job->owner = rt::OwnerRef(owner);  // made here: the owner may be gone by the time the answer comes
    job->done = std::move(done);
    job->fail = std::move(fail);
    rt::Runtime* runtime = &rt::runtime();
    std::weak_ptr<Core> weak = core_;
    uint64_t id;
    {
        std::lock_guard lock(core_->m);
        // After shutdown a request is dropped without calling done or fail.
        if (core_->closing) return;
        id = core_->nextId++;
        core_->jobs[id] = job;
    }
    if (!isHttpUrl(url)) {
        job->error = "not an http or https address";
        // The refusal is posted as well, so fail is not called from inside this method.
        runtime->post([weak, id] { deliver(weak, id); });
        return;
    }
    Settings s = settings_;
    std::shared_ptr<Core> core = core_;
    Job* raw = job.get();
    // The thread keeps only the core and a plain pointer: the job, with its callbacks, is
    // released on the main thread.
    std::lock_guard lock(core_->m);
    // The worker needs the lock held here before it can post, so its delivery cannot come before
    // the thread is stored. The raw pointer stays valid because both deliver() and shutdown() join
    // the thread before they let go of the job.
    raw->thread = std::thread([core, raw, s, runtime, weak, id] {
        fetch(*raw, s, core->abort);
        std::lock_guard lock(core->m);
        if (!core->closing) runtime->post([weak, id] { deliver(weak, id); });
    });
}

}  // namespace platform
