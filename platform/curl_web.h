#pragma once
#include <memory>
#include <string>

#include "runtime/services.h"

namespace platform {

// Text downloads with libcurl, each on its own worker thread. The answer (or the error) is
// handed to the runtime's queue of posted work, so it arrives on the main thread between
// frames, and is dropped when the owner has ended by then. Only http and https addresses
// are fetched (redirects too); an error status, a time-out or an oversized body fails.
// Errors go to the debug log and to the fail callback, never to the player.
class CurlWebRequests : public rt::WebRequestService {
public:
    struct Settings {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 10000;
        size_t maxBytes = 8 * 1024 * 1024;
    };
    CurlWebRequests() : CurlWebRequests(Settings{}) {}
    explicit CurlWebRequests(Settings settings);
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    // Aborts the downloads still running and waits for their threads; nothing more is
    // delivered. Call it before the runtime ends.
    void shutdown();
    // Downloads started and not yet delivered.
    size_t pending() const;

    struct Core;

protected:
    void doLoadText(const std::string& url, const rt::Owner* owner, std::function<void(std::string)> done,
                    std::function<void(std::string)> fail) override;

private:
    Settings settings_;
    std::shared_ptr<Core> core_;
};

}  // namespace platform
