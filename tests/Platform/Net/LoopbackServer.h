#pragma once

// An HTTP (or HTTPS) server on 127.0.0.1 and a free port, in the test
// process, that records every request it gets. Handlers are added on
// Server() before Start. Gates let a handler hold its reply until the test
// opens them; the destructor opens every gate so the server can stop.
// Define CPPHTTPLIB_OPENSSL_SUPPORT for the target to use it.

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

inline bool EqualsIgnoringCase(const std::string& left, const std::string& right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

struct RecordedRequest {
    std::string Method;
    // Path and query as sent.
    std::string Target;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // The server's request while it is being handled.
    const httplib::Request* Source = nullptr;

    std::string Header(const std::string& name) const {
        for (const auto& [headerName, value] : Headers) {
            if (EqualsIgnoringCase(headerName, name)) {
                return value;
            }
        }
        return {};
    }
    bool HasHeader(const std::string& name) const {
        for (const auto& header : Headers) {
            if (EqualsIgnoringCase(header.first, name)) {
                return true;
            }
        }
        return false;
    }
};

class LoopbackServer {
public:
    LoopbackServer() : _server(std::make_unique<httplib::Server>()) { Hook(); }
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
        : _server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), _scheme("https") {
        Hook();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    ~LoopbackServer() {
        OpenGates();
        if (_thread.joinable()) {
            while (!_server->is_running()) {
                std::this_thread::yield();
            }
            _server->stop();
            _thread.join();
        }
    }

    httplib::Server& Server() { return *_server; }

    void Start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
    }

    int Port() const { return _port; }
    std::string BaseUrl() const { return _scheme + "://127.0.0.1:" + std::to_string(_port); }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }

    // Called from a handler: blocks until the test opens one more gate.
    void WaitAtGate() {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _gateChanged.wait(lock, [this] { return _opened > 0 || _allOpen; });
        if (!_allOpen) {
            --_opened;
        }
        --_waiting;
    }
    int WaitingAtGate() const {
        std::lock_guard lock(_mutex);
        return _waiting;
    }
    void OpenGate() {
        std::lock_guard lock(_mutex);
        ++_opened;
        _gateChanged.notify_all();
    }
    void OpenGates() {
        std::lock_guard lock(_mutex);
        _allOpen = true;
        _gateChanged.notify_all();
    }

private:
    void Hook() {
        _server->set_tcp_nodelay(true);
        _server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            RecordedRequest recorded{request.method, request.target, {}, {}, nullptr};
            for (const auto& header : request.headers) {
                recorded.Headers.push_back(header);
            }
            recorded.Source = &request;
            std::lock_guard lock(_mutex);
            _requests.push_back(std::move(recorded));
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // The body is read after pre-routing; it is added once handled.
        _server->set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(_mutex);
            for (RecordedRequest& recorded : _requests) {
                if (recorded.Source == &request) {
                    recorded.Body = request.body;
                    recorded.Source = nullptr;
                }
            }
        });
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme = "http";
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _gateChanged;
    std::vector<RecordedRequest> _requests;
    int _opened = 0;
    int _waiting = 0;
    bool _allOpen = false;
};

} // namespace Testing
