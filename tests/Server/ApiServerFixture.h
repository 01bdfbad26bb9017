#pragma once

// The whole API stack of the application (DefaultHttpClient, JsonSerializer,
// the builder pool, Server and Client) against a loopback server in the
// test process that plays the platform's API: "/mobile/sign-in" answers the
// n-th sign-in with the access token "A<n>" and the token type "JWT" unless
// a test scripts it, every other route answers what the test queued for it,
// and "/sse/chat/mobile" is an event stream the test writes into. Time is
// the manual clock of the fixture; network completions are waited for with
// zero-length frames, so no timer moves meanwhile.

#include "Common/Preferences/IPreferences.h"
#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Net/LoopbackServer.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Support/MemoryPreferences.h"
#include "Support/PlayerLoopFixture.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Testing {

struct Reply {
    int Status = 200;
    std::string Body;
};

// What the event-stream route writes, one script per connection in order of
// arrival: text pieces, then the end of the stream. Ending the script
// releases every connection still held.
class StreamScript {
public:
    ~StreamScript() { Shutdown(); }

    void Write(std::size_t connection, std::string piece) { Push(connection, Step{false, std::move(piece)}); }
    void End(std::size_t connection) { Push(connection, Step{true, {}}); }
    void Shutdown() {
        std::lock_guard lock(_mutex);
        _shutdown = true;
        _changed.notify_all();
    }

    // Called by the server thread: the next step for `connection`; false
    // ends the stream.
    bool Next(std::size_t connection, std::string& piece) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _shutdown || !_steps[connection].empty(); });
        if (_shutdown) {
            return false;
        }
        Step step = std::move(_steps[connection].front());
        _steps[connection].pop_front();
        piece = std::move(step.Text);
        return !step.End;
    }

    // A new stream: it sends nothing until the test writes into it.
    std::size_t NewConnection() {
        std::lock_guard lock(_mutex);
        return _connections++;
    }

private:
    struct Step {
        bool End = false;
        std::string Text;
    };

    void Push(std::size_t connection, Step step) {
        std::lock_guard lock(_mutex);
        _steps[connection].push_back(std::move(step));
        _changed.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::size_t, std::deque<Step>> _steps;
    std::size_t _connections = 0;
    bool _shutdown = false;
};

class ApiServerFixture : public PlayerLoopFixture {
protected:
    static constexpr const char* StreamPath = "/sse/chat/mobile";

    ApiServerFixture() {
        httplib::Server& server = _server.Server();
        server.set_keep_alive_max_count(1000);
        server.Post(Companion::Server::AuthPath,
                    [this](const httplib::Request&, httplib::Response& response) {
                        if (_holdSignIns) {
                            _server.WaitAtGate();
                        }
                        Reply reply = NextSignInReply();
                        response.status = reply.Status;
                        response.set_content(reply.Body, "application/json");
                    });
        auto routed = [this](const httplib::Request& request, httplib::Response& response) {
            Reply reply = NextReply(request.path);
            response.status = reply.Status;
            response.set_content(reply.Body, "application/json");
        };
        server.Get(StreamPath, [this](const httplib::Request&, httplib::Response& response) {
            std::size_t connection = _streams.NewConnection();
            if (_streamStatus != 200) {
                response.status = _streamStatus;
                return;
            }
            response.set_chunked_content_provider("text/event-stream",
                                                  [this, connection](std::size_t, httplib::DataSink& sink) {
                                                      std::string piece;
                                                      if (!_streams.Next(connection, piece)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(piece.data(), piece.size());
                                                  });
        });
        server.Get(".*", routed);
        server.Post(".*", routed);
        _server.Start();
        _configuration = std::make_shared<FixedApiConfiguration>(_server.BaseUrl());
        _httpClient = std::make_shared<Companion::DefaultHttpClient>(_logger, _transport);
        _apiServer = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, _configuration);
        _client = std::make_shared<Companion::Client>(_apiServer, _logger, _pool, _preferences, _serializer,
                                                      _configuration, _transport);
    }

    ~ApiServerFixture() override { _streams.Shutdown(); }

    // The replies of `path`, in order; the last one repeats.
    void Queue(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(_mutex);
        _replies[path] = std::deque<Reply>(replies.begin(), replies.end());
    }
    // The replies of the next sign-ins, before the default ones.
    void QueueSignIn(std::vector<Reply> replies) {
        std::lock_guard lock(_mutex);
        _signInReplies = std::deque<Reply>(replies.begin(), replies.end());
    }

    std::vector<RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<RecordedRequest> matching;
        for (RecordedRequest& request : _server.Requests()) {
            if (request.Target.substr(0, request.Target.find('?')) == path) {
                matching.push_back(std::move(request));
            }
        }
        return matching;
    }
    std::size_t SignInCount() const { return RequestsTo(Companion::Server::AuthPath).size(); }

    template <class T> void Finish(const Platform::Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 400'000, 0.0)) << "the call never ended";
    }
    bool Network(const std::function<bool()>& condition) { return StepUntil(condition, 400'000, 0.0); }

    // Every engine log line of the test, kept off standard error.
    Platform::LogCapture _log;
    LoopbackServer _server;
    StreamScript _streams;
    std::atomic<int> _streamStatus = 200;
    // Sign-ins wait at the server's gate until the test opens it.
    std::atomic<bool> _holdSignIns = false;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<MemoryPreferences> _preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<FixedApiConfiguration> _configuration;
    std::shared_ptr<Platform::HttpTransport> _transport = std::make_shared<Platform::HttpTransport>();
    std::shared_ptr<Companion::HttpRequestBuilderPool> _pool =
        std::make_shared<Companion::HttpRequestBuilderPool>();
    std::shared_ptr<Companion::JsonSerializer> _serializer = std::make_shared<Companion::JsonSerializer>();
    std::shared_ptr<Companion::DefaultHttpClient> _httpClient;
    std::shared_ptr<Companion::Server> _apiServer;
    std::shared_ptr<Companion::Client> _client;

private:
    Reply NextSignInReply() {
        std::lock_guard lock(_mutex);
        ++_signIns;
        if (!_signInReplies.empty()) {
            Reply reply = _signInReplies.front();
            _signInReplies.pop_front();
            return reply;
        }
        return Reply{200, "{\"access_token\":\"A" + std::to_string(_signIns) +
                              "\",\"token_type\":\"JWT\",\"expire_at\":\"2030-01-01T00:00:00Z\","
                              "\"player_name\":\"Ann\",\"partner\":{\"id\":3,\"name\":\"North\"}}"};
    }

    Reply NextReply(const std::string& path) {
        std::lock_guard lock(_mutex);
        std::deque<Reply>& replies = _replies[path];
        if (replies.empty()) {
            return Reply{404, ""};
        }
        Reply reply = replies.front();
        if (replies.size() > 1) {
            replies.pop_front();
        }
        return reply;
    }

    std::mutex _mutex;
    std::map<std::string, std::deque<Reply>> _replies;
    std::deque<Reply> _signInReplies;
    int _signIns = 0;
};

} // namespace Testing
