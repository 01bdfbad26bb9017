/*
 * Turns encoded bytes into textures through a queue that a timer works off, and writes textures to
 * PNG files. A request puts a contract in the queue and polls it; a tick decodes the bytes and
 * marks the contract completed, and the requester then takes out the texture or the error. File
 * requests read on the thread pool before they join the same queue, while saving bypasses it. The
 * coroutines that use the queue and the update handler share ownership of the state, so none of
 * them needs the converter itself to stay alive.
 */
#include "UI/Texture/IntervalTextureConverter.h"

#include "Images/ImageDecoder.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Core/Exceptions.h"
#include "TextureProvider/FileNotFoundException.h"
#include "UI/Texture/ConvertTextureExtensions.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Companion {

namespace {

// Frame times are sums of deltas: 30 frames of 1/60 s make 0.5 s give or
// take a rounding step.
constexpr double TimeTolerance = 1e-9;

Platform::ObjectDisposedException Disposed() {
    return Platform::ObjectDisposedException("The texture converter has been disposed.");
}

} // namespace

void IntervalTextureConverter::CreateTextureContract::Complete() {
    try {
        // Left readable, so that the requester can later hand the texture to
        // SaveTextureToFileAsync, which reads its pixels back.
        _texture = ConvertTextureExtensions::CreateTextureFromBytes(_bytes, false);
    } catch (...) {
        // Kept for TakeTexture to rethrow to the requester; thrown from here it would go up
        // through Tick into the update handler instead.
        _error = std::current_exception();
    }
    // Frees the encoded bytes now, since the contract lives on until its requester has resumed.
    _bytes = {};
    // Set after a failure too: the requester's wait tests this flag and would otherwise not end.
    _isCompleted = true;
}

void IntervalTextureConverter::CreateTextureContract::Fail(std::exception_ptr error) {
    _error = std::move(error);
    _bytes = {};
    _isCompleted = true;
}

std::shared_ptr<Platform::Texture2D> IntervalTextureConverter::CreateTextureContract::TakeTexture() {
    if (_error) {
        std::rethrow_exception(_error);
    }
    // Moves the texture out, so a result can be taken once; a second call would return null.
    return std::move(_texture);
}

// Does nothing for a contract without a texture, such as one cancelled while still queued or one
// whose decoding failed.
void IntervalTextureConverter::CreateTextureContract::DestroyTexture() {
    if (_texture != nullptr) {
        _texture->Destroy();
        _texture.reset();
    }
}

IntervalTextureConverter::IntervalTextureConverter(std::shared_ptr<ILogger> logger)
    : _logger(std::move(logger)), _state(std::make_shared<State>()) {
    Platform::ThrowIfNull(_logger, "logger");
}

IntervalTextureConverter::~IntervalTextureConverter() {
    Dispose();
}

void IntervalTextureConverter::Initialize() {
    // A repeated call, or one after Dispose, adds no second handler and leaves StartTime alone.
    if (_disposable != nullptr || _state->Disposed) {
        return;
    }
    Platform::PlayerLoop& loop = Platform::PlayerLoop::Current();
    _state->StartTime = loop.UnscaledTime();
    _disposable = std::make_unique<Platform::PhaseSubscription>(
        loop.AddPhaseHandler(Platform::PlayerLoopPhase::Update, [state = _state] { state->OnUpdate(); }));
}

void IntervalTextureConverter::Dispose() {
    // The destructor calls Dispose again after an explicit call, so a repeat has to do nothing.
    if (_state->Disposed) {
        return;
    }
    _state->Disposed = true;
    if (_disposable != nullptr) {
        _disposable->Dispose();
    }
    // Nobody would ever decode them: their requesters would wait for good.
    std::deque<std::shared_ptr<CreateTextureContract>> queued;
    queued.swap(_state->CreateContracts);
    for (const std::shared_ptr<CreateTextureContract>& contract : queued) {
        contract->Fail(std::make_exception_ptr(Disposed()));
    }
}

std::size_t IntervalTextureConverter::QueuedCount() const {
    return _state->CreateContracts.size();
}

void IntervalTextureConverter::State::OnUpdate() {
    const auto elapsed = Platform::PlayerLoop::Current().UnscaledTime() - StartTime;
    // Counts the whole intervals since StartTime. At 0.5 s this gives 1; if the next frame comes
    // at 1.7 s it gives 3, Ticks jumps from 1 to 3 and Tick runs once. Without the tolerance an
    // elapsed time of 0.4999999999 s would give 0 and put the tick off by a frame.
    const auto due =
        static_cast<std::int64_t>(std::floor((elapsed + TimeTolerance) / TextureCreateIntervalInSeconds));
    if (due > Ticks) {
        Ticks = due;
        Tick();
    }
}

void IntervalTextureConverter::State::Tick() {
    while (!CreateContracts.empty()) {
        std::shared_ptr<CreateTextureContract> contract = std::move(CreateContracts.front());
        CreateContracts.pop_front();
        // A cancelled request doesn't use up the tick: with two of them ahead of a live one, the
        // live one is still decoded now. They are dropped without being completed, because their
        // requesters' waits end through the token.
        if (contract->IsAborted()) {
            continue;
        }
        contract->Complete();
        return;
    }
}

Platform::Task<std::shared_ptr<Platform::Texture2D>>
IntervalTextureConverter::CreateTextureFromBytesAsync(std::vector<std::uint8_t> bytes,
                                                      Platform::CancellationToken cancellationToken) {
    return RequestAsync(_state, std::move(bytes), std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<Platform::Texture2D>>
IntervalTextureConverter::CreateTextureFromMemoryAsync(std::span<const std::uint8_t> bytes,
                                                       Platform::CancellationToken cancellationToken) {
    return RequestAsync(_state, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                        std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<Platform::Texture2D>>
IntervalTextureConverter::RequestAsync(std::shared_ptr<State> state, std::vector<std::uint8_t> bytes,
                                       Platform::CancellationToken cancellationToken) {
    if (state->Disposed) {
        throw Disposed();
    }
    auto contract = std::make_shared<CreateTextureContract>(std::move(bytes), cancellationToken);
    // The queue and this coroutine both own the contract: Tick drops the queue's share, and the
    // result has to last until the coroutine resumes.
    state->CreateContracts.push_back(contract);
    bool cancelled = false;
    // Awaited as a named task: temporaries inside a co_await expression are
    // not safe with this compiler.
    Platform::Task<> completed =
        Platform::WaitUntil([contract] { return contract->IsCompleted(); }, cancellationToken);
    try {
        co_await completed;
    } catch (const Platform::OperationCanceledException&) {
        cancelled = true;
    }
    // Covers a wait that ended by cancellation as well as a token cancelled after the contract was
    // completed but before this coroutine resumed. Cancellation wins over a finished texture and
    // over a stored error.
    if (cancelled || cancellationToken.IsCancellationRequested()) {
        // Made for a requester that has gone: it would never be destroyed.
        contract->DestroyTexture();
        throw Platform::OperationCanceledException();
    }
    co_return contract->TakeTexture();
}

Platform::Task<std::shared_ptr<Platform::Texture2D>>
IntervalTextureConverter::CreateTextureFromFileAsync(std::filesystem::path filePath,
                                                     Platform::CancellationToken cancellationToken) {
    return FromFileAsync(_state, std::move(filePath), std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<Platform::Texture2D>>
IntervalTextureConverter::FromFileAsync(std::shared_ptr<State> state, std::filesystem::path filePath,
                                        Platform::CancellationToken cancellationToken) {
    std::error_code error;
    // With the error code overload, a path that can't be examined counts as missing instead of
    // raising a filesystem error. A directory is refused as well.
    if (!std::filesystem::is_regular_file(filePath, error)) {
        throw FileNotFoundException(filePath.string(), filePath);
    }
    Platform::Task<std::vector<std::uint8_t>> read = Platform::RunOnThreadPool(
        [filePath] {
            std::ifstream input(filePath, std::ios::binary);
            if (!input) {
                throw Platform::IOException("Cannot read file: " + filePath.string());
            }
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input),
                                            std::istreambuf_iterator<char>()};
            if (input.bad()) {
                throw Platform::IOException("Cannot read file: " + filePath.string());
            }
            return bytes;
        },
        cancellationToken);
    std::vector<std::uint8_t> bytes = co_await read;
    // A token cancelled during the read ends the request here, before its bytes enter the queue.
    cancellationToken.ThrowIfCancellationRequested();
    // Queued only after the read, so files take their turns in the order their reads finish, not
    // in call order. If the converter was disposed in the meantime, RequestAsync's own check fails
    // the request.
    Platform::Task<std::shared_ptr<Platform::Texture2D>> request =
        RequestAsync(std::move(state), std::move(bytes), cancellationToken);
    std::shared_ptr<Platform::Texture2D> texture = co_await request;
    co_return texture;
}

Platform::Task<>
IntervalTextureConverter::SaveTextureToFileAsync(const Platform::TextureHandle& texture,
                                                 std::filesystem::path savePath,
                                                 Platform::CancellationToken cancellationToken) {
    if (!texture) {
        throw Platform::NullReferenceException("texture");
    }
    // This method is not a coroutine, so the pixels are read and encoded before it returns. The
    // write works on the PNG bytes alone, and the texture may be changed or destroyed while it
    // runs.
    std::vector<std::uint8_t> png = ImageDecoder::EncodePng(ConvertTextureExtensions::ToImageInfo(*texture));
    return WriteAsync(std::move(png), std::move(savePath), std::move(cancellationToken));
}

Platform::Task<> IntervalTextureConverter::WriteAsync(std::vector<std::uint8_t> png,
                                                      std::filesystem::path savePath,
                                                      Platform::CancellationToken cancellationToken) {
    // The returned bool carries no information; a failed write shows as an exception from the
    // await.
    Platform::Task<bool> write = Platform::RunOnThreadPool(
        [png = std::move(png), savePath] {
            // Written beside it first, so a failed write leaves the old file.
            std::filesystem::path temporary = savePath;
            // Appended to the full name, so photo.png becomes photo.png.temp in the same
            // directory.
            temporary += ".temp";
            {
                std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
                output.write(reinterpret_cast<const char*>(png.data()),
                             static_cast<std::streamsize>(png.size()));
                // Closed before the test because buffered bytes may reach the file only now, and a
                // failure to write them shows in the stream's state. The same test catches a file
                // that couldn't be opened.
                output.close();
                if (!output) {
                    // Keeps a failed removal from throwing in place of the IOException below.
                    std::error_code ignored;
                    std::filesystem::remove(temporary, ignored);
                    throw Platform::IOException("Cannot write file: " + savePath.string());
                }
            }
            std::filesystem::rename(temporary, savePath);
            return true;
        },
        cancellationToken);
    co_await write;
}

} // namespace Companion
