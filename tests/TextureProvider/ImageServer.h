/*
 * Lets a test decide what the server answers and when, while the code under test talks real HTTP.
 * Requests enter through Handle on the server's threads, which notes the arrival, waits while the
 * path is gated and then looks up the reply. The test thread sets replies, moves gates and reads
 * the counts; one mutex guards all of this state.
 */
#pragma once

// An HTTP server on 127.0.0.1 and a free port, in the test process, that
// answers each path with the reply a test set and records the order in
// which requests arrive. A gated path holds its reply until the test opens
// it; the destructor opens every gate so the server can stop.

#include <algorithm>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

class ImageServer {
public:
    ImageServer() {
        // Bound before the thread starts, so Url has the port as soon as the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ImageServer() {
        {
            // Handlers held at a gate must be released before the join below, which would
            // otherwise wait for them forever. The lock has its own block because they need the
            // mutex to finish.
            std::lock_guard lock(_mutex);
            _gated.clear();
            _changed.notify_all();
        }
        _server.stop();
        _thread.join();
    }
    ImageServer(const ImageServer&) = delete;
    ImageServer& operator=(const ImageServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void Serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "image/png") {
        std::lock_guard lock(_mutex);
        _replies[path] = Reply{std::move(body), status, std::move(contentType)};
    }
    void Gate(const std::string& path) {
        std::lock_guard lock(_mutex);
        // Takes effect for requests that have not yet passed the check in Handle, so set it before
        // sending.
        _gated.insert(path);
    }
    void Open(const std::string& path) {
        std::lock_guard lock(_mutex);
        _gated.erase(path);
        // Handlers of different paths share one condition variable; waking just one could pick a
        // path that is still gated.
        _changed.notify_all();
    }

    int RequestCount(const std::string& path) const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count(_arrivals.begin(), _arrivals.end(), path));
    }
    std::vector<std::string> Arrivals() const {
        std::lock_guard lock(_mutex);
        return _arrivals;
    }
    int WaitingAtGates() const {
        std::lock_guard lock(_mutex);
        return _waiting;
    }

private:
    struct Reply {
        std::string body;
        int status = 404;
        std::string contentType = "text/plain";
    };

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        _arrivals.push_back(request.path);
        if (_gated.count(request.path) != 0) {
            ++_waiting;
            // Waiting gives up the mutex, so Serve, Open and other requests carry on. Each waiter
            // checks its own path again after a wake-up.
            _changed.wait(lock, [&] { return _gated.count(request.path) == 0; });
            --_waiting;
        }
        // Looked up after the gate, so a reply set while the request was held is the one sent.
        auto reply = _replies.find(request.path);
        if (reply == _replies.end()) {
            response.status = 404;
            response.set_content("<html><body>Not Found</body></html>", "text/html");
            return;
        }
        response.status = reply->second.status;
        response.set_content(reply->second.body, reply->second.contentType.c_str());
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, Reply> _replies;
    std::set<std::string> _gated;
    std::vector<std::string> _arrivals;
    int _waiting = 0;
};

} // namespace Testing
