#pragma once

#include "Logger/ILogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "UI/Texture/ITextureConverter.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>

namespace Companion {

// The texture converter that keeps frames short: requests wait in a queue
// and one image is decoded every 0.5 s of unscaled time (on the main
// thread, in the update phase), the first tick 0.5 s after Initialize. A
// long frame skips the ticks it missed, so a frame never decodes more than
// one image. Requests made before Initialize wait for it. Waiting requests
// cost one completion test per frame each. Main thread only.
class IntervalTextureConverter final : public ITextureConverter,
                                       public Platform::IInitializable,
                                       public Platform::IDisposable {
public:
    static constexpr double TextureCreateIntervalInSeconds = 0.5;

    using Inject = Platform::Dependencies<ILogger>;

    // Throws ArgumentNullException ("logger").
    explicit IntervalTextureConverter(std::shared_ptr<ILogger> logger);
    ~IntervalTextureConverter() override;
    IntervalTextureConverter(const IntervalTextureConverter&) = delete;
    IntervalTextureConverter& operator=(const IntervalTextureConverter&) = delete;

    // Starts the timer on the current player loop; once.
    void Initialize() override;
    // Stops the timer; requests still queued fail with
    // ObjectDisposedException at their next completion test, and later
    // requests fail at once.
    void Dispose() override;

    Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromBytesAsync(std::vector<std::uint8_t> bytes,
                                Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromMemoryAsync(std::span<const std::uint8_t> bytes,
                                 Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<std::shared_ptr<Platform::Texture2D>>
    CreateTextureFromFileAsync(std::filesystem::path filePath,
                               Platform::CancellationToken cancellationToken = {}) override;
    Platform::Task<> SaveTextureToFileAsync(const Platform::TextureHandle& texture,
                                            std::filesystem::path savePath,
                                            Platform::CancellationToken cancellationToken = {}) override;

    // Requests waiting for their tick (cancelled ones included until their
    // turn comes).
    std::size_t QueuedCount() const;

private:
    // One queued request.
    class CreateTextureContract {
    public:
        CreateTextureContract(std::vector<std::uint8_t> bytes, Platform::CancellationToken cancellationToken)
            : _bytes(std::move(bytes)), _cancellationToken(std::move(cancellationToken)) {}

        bool IsCompleted() const { return _isCompleted; }
        bool IsAborted() const { return _cancellationToken.IsCancellationRequested(); }
        // Decodes the bytes: a texture, or the error the request fails with.
        void Complete();
        void Fail(std::exception_ptr error);
        // The result for the requester: rethrows the error.
        std::shared_ptr<Platform::Texture2D> TakeTexture();
        // A texture nobody will take is destroyed, not left to linger.
        void DestroyTexture();

    private:
        std::vector<std::uint8_t> _bytes;
        Platform::CancellationToken _cancellationToken;
        bool _isCompleted = false;
        std::shared_ptr<Platform::Texture2D> _texture;
        std::exception_ptr _error;
    };

    struct State {
        std::deque<std::shared_ptr<CreateTextureContract>> CreateContracts;
        bool Disposed = false;
        double StartTime = 0;
        std::int64_t Ticks = 0;

        void OnUpdate();
        void Tick();
    };

    static Platform::Task<std::shared_ptr<Platform::Texture2D>>
    RequestAsync(std::shared_ptr<State> state, std::vector<std::uint8_t> bytes,
                 Platform::CancellationToken cancellationToken);
    static Platform::Task<std::shared_ptr<Platform::Texture2D>>
    FromFileAsync(std::shared_ptr<State> state, std::filesystem::path filePath,
                  Platform::CancellationToken cancellationToken);
    static Platform::Task<> WriteAsync(std::vector<std::uint8_t> png, std::filesystem::path savePath,
                                       Platform::CancellationToken cancellationToken);

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<State> _state;
    std::unique_ptr<Platform::PhaseSubscription> _disposable;
};

} // namespace Companion
