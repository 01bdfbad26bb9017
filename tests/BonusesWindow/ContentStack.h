#pragma once

// The content windows' services over the real API stack: a loopback server
// (Testing::ApiStack) behind the client, a texture provider over an image
// cache in a temporary folder, the partners service and the news
// repository. Replies are queued per path; pictures are PNGs of one colour
// under "/img/<name>.png". Time is the loop's manual clock; network
// completions are waited for with zero-length frames.

#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Services/News/ApiStack.h"
#include "Services/News/NewsRepository.h"
#include "Services/PartnersService/PartnersService.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TextureProvider/TextureProvider.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace Testing {

// A PNG of `width` x `height` pixels of one colour.
inline std::string SolidPng(int width, int height, std::uint32_t rgb) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t index = 0; index < pixels.size(); index += 4) {
        pixels[index] = static_cast<std::uint8_t>(rgb >> 16);
        pixels[index + 1] = static_cast<std::uint8_t>(rgb >> 8);
        pixels[index + 2] = static_cast<std::uint8_t>(rgb);
        pixels[index + 3] = 255;
    }
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

class ContentStack : public PlayerLoopFixture {
protected:
    ContentStack() {
        Platform::Storage::SetPersistentDataPath(_folder.Path());
        _sql = std::make_shared<Companion::SqlService>(_folder.Path());
        _cache = std::make_shared<Companion::ImageCache>(_sql, _decoder, _api.logger);
        _cache->Initialize();
        _httpUsers = _api.httpClient.use_count();
        textureProvider =
            std::make_shared<Companion::TextureProvider>(_api.httpClient, _api.pool, _decoder, _cache);
        partners = std::make_shared<Companion::PartnersService>(_api.client, textureProvider);
        news = std::make_shared<Companion::NewsRepository>(_api.client, _api.logger);
    }
    ~ContentStack() override {
        news.reset();
        partners.reset();
        textureProvider->Dispose();
        textureProvider.reset();
        _cache->Dispose();
        // Let every cancelled exchange end while the loop still runs.
        EXPECT_TRUE(StepUntil([&] { return _api.httpClient.use_count() == _httpUsers; }, 400'000, 0.0));
        Platform::Storage::SetPersistentDataPath({});
    }

    Companion::Client& ApiClient() { return *_api.client; }
    std::shared_ptr<Companion::Client> ClientPointer() { return _api.client; }
    std::shared_ptr<Companion::EngineLogger> Logger() { return _api.logger; }

    // A picture under "/img/<name>.png"; its address.
    std::string Picture(const std::string& name, int width, int height, std::uint32_t rgb) {
        _api.Queue("/img/" + name + ".png", {{200, SolidPng(width, height, rgb), "image/png"}});
        return _api.Url("/img/" + name + ".png");
    }
    std::string Url(const std::string& path) const { return _api.Url(path); }
    void Reply(const std::string& path, int status, std::string body) {
        _api.Queue(path, {{status, std::move(body)}});
    }
    void Gate(const std::string& path) { _api.Gate(path); }
    void Open(const std::string& path) { _api.Open(path); }
    std::vector<std::string> Targets(const std::string& path) const { return _api.Targets(path); }

    // One partner record; its logos are pictures of the partner's colour.
    nlohmann::json Partner(int id, const std::string& name, std::uint32_t rgb) {
        char color[8];
        std::snprintf(color, sizeof color, "#%06X", rgb & 0xFFFFFFU);
        return {{"id", id},
                {"name", name},
                {"url", "https://" + name + ".example/"},
                {"logo_url", Picture(name + "-logo", 96, 96, rgb)},
                {"text_logo_url", Picture(name + "-text", 240, 64, rgb)},
                {"color", color}};
    }
    // Answers the partners request with `records` and loads them.
    void LoadPartners(const nlohmann::json& records) {
        Reply("/mobile/partners", 200, records.dump());
        Platform::Task<> loading = partners->InitializeAsync({});
        Finish(loading);
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
    }

    template <class T> void Finish(const Platform::Task<T>& task) {
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 400'000, 0.0)) << "the call never ended";
    }
    bool Network(const std::function<bool()>& condition) { return StepUntil(condition, 400'000, 0.0); }

    std::size_t LogCount(Platform::LogType type, const std::string& text) const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : log.Entries()) {
            count += entry.Type == type && entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    Platform::LogCapture log;
    Platform::ScopedUtcNowOverride clock{
        Platform::DateTime(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc)};

private:
    TempDir _folder;
    ApiStack _api;
    std::shared_ptr<Companion::ImageDecoder> _decoder = std::make_shared<Companion::ImageDecoder>();
    std::shared_ptr<Companion::SqlService> _sql;
    std::shared_ptr<Companion::ImageCache> _cache;
    long _httpUsers = 0;

protected:
    std::shared_ptr<Companion::TextureProvider> textureProvider;
    std::shared_ptr<Companion::PartnersService> partners;
    std::shared_ptr<Companion::NewsRepository> news;
};

} // namespace Testing
