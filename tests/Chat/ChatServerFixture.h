#pragma once

// The chat side of the platform's API played by a loopback server in the
// test process: a message store with cursor paging ("next_cursor" is the id
// of a page's oldest message, older pages hold the ids below it), the unread
// count a test sets, mark-as-read and send calls recorded, sends a test can
// fail, the manager card, one PNG under "/images/ok.png", and the event
// stream "/sse/chat/mobile" that the test writes into. Around it the app's
// real stack: HTTP client, serializer, Server, Client, a texture provider
// over an image cache in a temporary folder. Time is the manual clock of
// the loop; network completions are waited for with zero-length frames.

#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Images/TestImages.h"
#include "Logger/EngineLogger.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Server/Client.h"
#include "Server/DefaultHttpClient.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/JsonSerializer.h"
#include "Server/Server.h"
#include "Support/MemoryPreferences.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TextureProvider/TextureProvider.h"
#include "Utils/SavePath.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ChatTesting {

constexpr const char* AccessToken = "access-7f3c91d2";

using Testing::FixedApiConfiguration;
using Testing::MemoryPreferences;

// One request as the server saw it.
struct Seen {
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Query;
    std::string Body;
};

// Handlers a test adds before the chat's own; a route given here wins.
using ExtraRoutes = std::function<void(httplib::Server& server, const std::string& baseUrl)>;

class ChatServer {
public:
    explicit ChatServer(const ExtraRoutes& extraRoutes = {}) {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (extraRoutes) {
            extraRoutes(_server, BaseUrl());
        }
        _server.set_tcp_nodelay(true);
        // One request per connection: no idle connection holds up the stop.
        _server.set_keep_alive_max_count(1);
        _server.Post("/mobile/sign-in", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("{\"access_token\":\"") + AccessToken +
                                     "\",\"token_type\":\"JWT\",\"expire_at\":\"2030-01-01T00:00:00Z\"}",
                                 "application/json");
        });
        _server.Get("/mobile/chat/history",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Record(request);
                        std::lock_guard lock(_mutex);
                        if (_historyFailures > 0) {
                            --_historyFailures;
                            response.status = 500;
                            return;
                        }
                        response.set_content(HistoryPage(request).dump(), "application/json");
                    });
        _server.Get("/mobile/chat/unread-count",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Record(request);
                        std::lock_guard lock(_mutex);
                        response.set_content("{\"unread_count\":" + std::to_string(_unreadCount) + "}",
                                             "application/json");
                    });
        _server.Post("/mobile/chat/read",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Record(request);
                         response.set_content("{}", "application/json");
                     });
        _server.Post("/mobile/chat/send_message",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Record(request);
                         std::lock_guard lock(_mutex);
                         if (_sendFailures > 0) {
                             --_sendFailures;
                             response.status = _sendFailureStatus;
                             return;
                         }
                         const std::string text = nlohmann::json::parse(request.body).value("text", "");
                         response.set_content(AddLocked("mobile", text).dump(), "application/json");
                     });
        _server.Get("/mobile/chat/manager/info",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Record(request);
                        response.set_content(
                            "{\"id\":4,\"username\":\"mara\",\"fullname\":\"Mara Lind\",\"thumbnail_url\":"
                            "\"" +
                                Url("/images/ok.png") +
                                "\",\"online_time\":\"2026-03-01T11:58:00Z\","
                                "\"is_online\":true}",
                            "application/json");
                    });
        _server.Get("/images/ok.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Testing::PngBytes(Testing::PatternImage(40, 20)), "image/png");
        });
        _server.Get("/sse/chat/mobile", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            std::size_t connection = 0;
            {
                std::lock_guard lock(_mutex);
                connection = _connections++;
            }
            response.set_chunked_content_provider("text/event-stream",
                                                  [this, connection](std::size_t, httplib::DataSink& sink) {
                                                      std::string piece;
                                                      if (!NextStep(connection, piece)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(piece.data(), piece.size());
                                                  });
        });
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }

    ~ChatServer() {
        Shutdown();
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Stores a message with the next id; its JSON as the server sends it.
    nlohmann::json Add(const std::string& sender, const std::string& text, const std::string& type = "text",
                       const std::string& mediaUrl = {}) {
        std::lock_guard lock(_mutex);
        return AddLocked(sender, text, type, mediaUrl);
    }
    void AddMany(int count) {
        for (int index = 0; index < count; ++index) {
            Add("web", "message " + std::to_string(index));
        }
    }
    void SetUnreadCount(int count) {
        std::lock_guard lock(_mutex);
        _unreadCount = count;
    }
    void FailNextSends(int count, int status = 500) {
        std::lock_guard lock(_mutex);
        _sendFailures = count;
        _sendFailureStatus = status;
    }
    void FailNextHistoryPages(int count) {
        std::lock_guard lock(_mutex);
        _historyFailures = count;
    }

    // Event-stream scripting, per connection in order of arrival.
    void Event(std::size_t connection, const std::string& data) {
        Push(connection, "data: " + data + "\n\n");
    }
    void EndStream(std::size_t connection) { Push(connection, std::nullopt); }
    std::size_t Connections() const {
        std::lock_guard lock(_mutex);
        return _connections;
    }
    void Shutdown() {
        std::lock_guard lock(_mutex);
        _shutdown = true;
        _changed.notify_all();
    }

    std::vector<Seen> Requests(const std::string& path) const {
        std::lock_guard lock(_mutex);
        std::vector<Seen> matching;
        for (const Seen& seen : _seen) {
            if (seen.Path == path) {
                matching.push_back(seen);
            }
        }
        return matching;
    }

private:
    nlohmann::json AddLocked(const std::string& sender, const std::string& text,
                             const std::string& type = "text", const std::string& mediaUrl = {}) {
        const int id = static_cast<int>(_messages.size()) + 1;
        nlohmann::json message = {
            {"id", id},
            {"device_id", 9},
            {"manager_id", 4},
            {"sender", sender},
            {"msg_type", type},
            {"text", text},
            {"media_url", mediaUrl.empty() ? nlohmann::json(nullptr) : nlohmann::json(mediaUrl)},
            {"created_at",
             "2026-03-01T10:" + std::string(id % 60 < 10 ? "0" : "") + std::to_string(id % 60) + ":00Z"}};
        _messages.push_back(message);
        return message;
    }

    nlohmann::json HistoryPage(const httplib::Request& request) const {
        const int limit = std::stoi(request.get_param_value("limit"));
        int below = static_cast<int>(_messages.size()) + 1;
        if (request.has_param("cursor")) {
            below = std::stoi(request.get_param_value("cursor"));
        }
        nlohmann::json items = nlohmann::json::array();
        int oldest = below;
        for (int id = below - 1; id >= 1 && static_cast<int>(items.size()) < limit; --id) {
            items.push_back(_messages[static_cast<std::size_t>(id - 1)]);
            oldest = id;
        }
        const bool older = oldest > 1;
        return {{"items", items}, {"next_cursor", older ? nlohmann::json(oldest) : nlohmann::json(nullptr)}};
    }

    void Record(const httplib::Request& request) {
        Seen seen{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.params) {
            seen.Query[name] = value;
        }
        std::lock_guard lock(_mutex);
        _seen.push_back(std::move(seen));
    }

    void Push(std::size_t connection, std::optional<std::string> piece) {
        std::lock_guard lock(_mutex);
        _steps[connection].push_back(std::move(piece));
        _changed.notify_all();
    }

    bool NextStep(std::size_t connection, std::string& piece) {
        std::unique_lock lock(_mutex);
        // An idle stream writes an empty comment now and then, so a stream
        // the client has dropped frees its server thread. Comments only keep
        // a connection alive; no test reads them.
        if (!_changed.wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return _shutdown || !_steps[connection].empty(); })) {
            piece = ":\n";
            return true;
        }
        if (_shutdown) {
            return false;
        }
        std::optional<std::string> step = std::move(_steps[connection].front());
        _steps[connection].pop_front();
        if (!step) {
            return false;
        }
        piece = std::move(*step);
        return true;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<nlohmann::json> _messages;
    std::vector<Seen> _seen;
    std::map<std::size_t, std::deque<std::optional<std::string>>> _steps;
    std::size_t _connections = 0;
    int _unreadCount = 0;
    int _sendFailures = 0;
    int _sendFailureStatus = 500;
    int _historyFailures = 0;
    bool _shutdown = false;
};

class ChatServerFixture : public Testing::PlayerLoopFixture {
protected:
    explicit ChatServerFixture(const ExtraRoutes& extraRoutes = {}) : _server(extraRoutes) {
        Platform::Storage::SetPersistentDataPath(_folder.Path());
        _logger->SetLogLevel(Companion::LogLevel::Verbose);
        _preferences->SetString(Companion::SavePath::QRSavePath, "qr-5d0e44b8");
        _sql = std::make_shared<Companion::SqlService>(_folder.Path());
        _cache = std::make_shared<Companion::ImageCache>(_sql, _decoder, _logger);
        _cache->Initialize();
        _textureProvider = std::make_shared<Companion::TextureProvider>(_httpClient, _pool, _decoder, _cache);
        _apiServer = std::make_shared<Companion::Server>(_pool, _serializer, _httpClient, _configuration);
        _client = std::make_shared<Companion::Client>(_apiServer, _logger, _pool, _preferences, _serializer,
                                                      _configuration, _transport);
    }

    ~ChatServerFixture() override {
        _server.Shutdown();
        _textureProvider->Dispose();
        // Let every call still in flight end while the loop runs: its
        // completion is posted to this loop.
        std::weak_ptr<Companion::Client> client = _client;
        std::weak_ptr<Companion::TextureProvider> textureProvider = _textureProvider;
        _client.reset();
        _apiServer.reset();
        _textureProvider.reset();
        EXPECT_TRUE(StepUntil([&] { return client.expired() && textureProvider.expired(); }, 400'000, 0.0));
        EXPECT_TRUE(StepUntil([&] { return _httpClient.use_count() == 1; }, 400'000, 0.0));
        _cache->Dispose();
        Platform::Storage::SetPersistentDataPath({});
    }

    template <class T> void Finish(const Platform::Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 400'000, 0.0)) << "the call never ended";
    }
    bool Network(const std::function<bool()>& condition) { return StepUntil(condition, 400'000, 0.0); }

    // How many log lines written so far contain `text`: the client's own
    // account of what it has seen (an event stream's open or close, say).
    std::size_t LogCount(const std::string& text) const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            count += entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Every log line written so far, as one text per line.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            lines.push_back(entry.Message);
        }
        return lines;
    }

    Platform::LogCapture _log;
    Platform::ScopedUtcNowOverride _clock{
        Platform::DateTime(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc)};
    Testing::TempDir _folder;
    ChatServer _server;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<MemoryPreferences> _preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<FixedApiConfiguration> _configuration =
        std::make_shared<FixedApiConfiguration>(_server.BaseUrl());
    std::shared_ptr<Platform::HttpTransport> _transport = std::make_shared<Platform::HttpTransport>();
    std::shared_ptr<Companion::HttpRequestBuilderPool> _pool =
        std::make_shared<Companion::HttpRequestBuilderPool>();
    std::shared_ptr<Companion::JsonSerializer> _serializer = std::make_shared<Companion::JsonSerializer>();
    std::shared_ptr<Companion::DefaultHttpClient> _httpClient =
        std::make_shared<Companion::DefaultHttpClient>(_logger, _transport);
    std::shared_ptr<Companion::ImageDecoder> _decoder = std::make_shared<Companion::ImageDecoder>();
    std::shared_ptr<Companion::SqlService> _sql;
    std::shared_ptr<Companion::ImageCache> _cache;
    std::shared_ptr<Companion::TextureProvider> _textureProvider;
    std::shared_ptr<Companion::Server> _apiServer;
    std::shared_ptr<Companion::Client> _client;
};

} // namespace ChatTesting
