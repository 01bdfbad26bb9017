/*
 * Joins two sides that run on different threads: the test calls the client, and httplib's threads
 * answer it from state that both reach under one mutex. The constructor binds the port, starts the
 * listener and then builds the client objects from the transport upwards, since each takes the
 * ones before it. A test queues replies and may gate a path before it makes a call. The destructor
 * takes the client side down first, then frees waiting handlers, and stops and joins the listener
 * last.
 */
#pragma once

// The application's real API stack (DefaultHttpClient, JsonSerializer, the
// builder pool, Server and Client) against an HTTP server on 127.0.0.1 in
// the test process. "/mobile/sign-in" always signs in; every other path
// answers the replies a test queued for it, in order (the last repeats),
// and may be gated: its replies wait until the test opens the gate. The
// server records the path and query of every request.

#include "Common/Preferences/IPreferences.h"
#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"
#include "Logger/EngineLogger.h"
#include "Platform/Net/HttpTransport.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Support/MemoryPreferences.h"
#include "Utils/SavePath.h"

#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// An aggregate, so a test can write {200, "[]"} and add a third value only when the content type
// is not JSON.
struct StackReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
};

class ApiStack {
public:
    ApiStack() {
        // Binding comes before the thread starts because the port it returns is needed for the
        // base URL further down.
        _port = _server.bind_to_any_port("127.0.0.1");
        _server.Post(Companion::Server::AuthPath, [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                R"({"access_token":"A1","token_type":"JWT","expire_at":"2030-01-01T00:00:00Z",)"
                R"("player_name":"Ann","partner":{"id":3,"name":"North"}})",
                "application/json");
        });
        // Only GET requests come this way. The sign-in is a POST with its own handler, so it needs
        // no queued reply and cannot be gated.
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // ServerTests shows that a sign-in without QR text fails, so one is stored before the
        // client is built.
        _preferences->SetString(Companion::SavePath::QRSavePath, "Q");
        _configuration = std::make_shared<FixedApiConfiguration>(Url(""));
        httpClient = std::make_shared<Companion::DefaultHttpClient>(logger, _transport);
        _apiServer = std::make_shared<Companion::Server>(pool, _serializer, httpClient, _configuration);
        client = std::make_shared<Companion::Client>(_apiServer, logger, pool, _preferences, _serializer,
                                                     _configuration, _transport);
    }
    ~ApiStack() {
        // The client side goes first: its idle connections close, so the
        // server's workers need not wait out their keep-alive.
        client.reset();
        _apiServer.reset();
        httpClient.reset();
        _transport.reset();
        {
            std::lock_guard lock(_mutex);
            // Frees handlers that still wait at a gate, which would otherwise keep the listener
            // thread from ending. The lock is released before the join because a woken handler has
            // to take it again.
            _gated.clear();
            _changed.notify_all();
        }
        // A stop before the listener runs would leave it listening for good.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        // The handlers use the members below, so the thread has to end before those are destroyed.
        _thread.join();
    }
    ApiStack(const ApiStack&) = delete;
    ApiStack& operator=(const ApiStack&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Replaces what is left of an earlier queue for the path. An empty list makes the path answer
    // 404.
    void Queue(const std::string& path, std::vector<StackReply> replies) {
        std::lock_guard lock(_mutex);
        _replies[path] = std::deque<StackReply>(replies.begin(), replies.end());
    }
    void Gate(const std::string& path) {
        std::lock_guard lock(_mutex);
        _gated.insert(path);
    }
    void Open(const std::string& path) {
        std::lock_guard lock(_mutex);
        _gated.erase(path);
        _changed.notify_all();
    }
    // Counts the waiting requests of all gated paths together.
    int WaitingAtGates() const {
        std::lock_guard lock(_mutex);
        return _waiting;
    }
    // Path and query of each request to `path`, in order of arrival.
    std::vector<std::string> Targets(const std::string& path) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> targets;
        for (const std::string& target : _targets) {
            // Without a '?' find returns npos and substr keeps the whole target.
            // "/mobile/news?limit=3&offset=0" is cut to "/mobile/news", while "/mobile/news/42" is
            // not counted under that path.
            if (target.substr(0, target.find('?')) == path) {
                targets.push_back(target);
            }
        }
        return targets;
    }

    std::shared_ptr<Companion::EngineLogger> logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<Companion::HttpRequestBuilderPool> pool =
        std::make_shared<Companion::HttpRequestBuilderPool>();
    std::shared_ptr<Companion::DefaultHttpClient> httpClient;
    std::shared_ptr<Companion::Client> client;

private:
    // Runs on a thread of the HTTP server. The request is recorded before the gate is checked, so
    // Targets also lists requests that are still waiting.
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        std::string target = request.path;
        // httplib keeps the parameters decoded and sorted by name, so the text is rebuilt in that
        // order and not in the order sent: limit comes before offset either way.
        for (auto parameter = request.params.begin(); parameter != request.params.end(); ++parameter) {
            target += (parameter == request.params.begin() ? "?" : "&") + parameter->first + "=" +
                      parameter->second;
        }
        _targets.push_back(target);
        if (_gated.count(request.path) != 0) {
            ++_waiting;
            // The wait gives up the mutex, so the test and other requests can go on meanwhile. The
            // path is checked again on each wake, because opening one gate wakes the waiters of
            // all.
            _changed.wait(lock, [&] { return _gated.count(request.path) == 0; });
            --_waiting;
        }
        // Looked up after the wait, so replies queued while the request was held still count. A
        // path nobody queued gets an empty deque here and thus a 404.
        std::deque<StackReply>& replies = _replies[request.path];
        if (replies.empty()) {
            response.status = 404;
            return;
        }
        StackReply reply = replies.front();
        // The last reply stays in place: a queue of A and B answers A, B, B and so on.
        if (replies.size() > 1) {
            replies.pop_front();
        }
        response.status = reply.Status;
        response.set_content(reply.Body, reply.ContentType.c_str());
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Guards _replies, _gated, _targets and _waiting; mutable so that the const readers can lock
    // it.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, std::deque<StackReply>> _replies;
    std::set<std::string> _gated;
    std::vector<std::string> _targets;
    int _waiting = 0;
    std::shared_ptr<MemoryPreferences> _preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<FixedApiConfiguration> _configuration;
    std::shared_ptr<Platform::HttpTransport> _transport = std::make_shared<Platform::HttpTransport>();
    std::shared_ptr<Companion::JsonSerializer> _serializer = std::make_shared<Companion::JsonSerializer>();
    std::shared_ptr<Companion::Server> _apiServer;
};

} // namespace Testing
