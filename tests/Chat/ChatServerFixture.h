#pragma once

// The chat's loopback server (ChatServer.h) and around it the app's real
// stack: HTTP client, serializer, Server, Client, a texture provider over an
// image cache in a temporary folder. Time is the manual clock of the loop;
// network completions are waited for with zero-length frames.

#include "Chat/ChatServer.h"
#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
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

#include <functional>
#include <string>

namespace ChatTesting {

using Testing::FixedApiConfiguration;
using Testing::MemoryPreferences;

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
