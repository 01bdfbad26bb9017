/*
 * Tests a converter that queues image requests and decodes one per timer tick, half a second
 * apart, so that many requests don't load a single frame. Requests return tasks, and the tests
 * step the loop by hand and note the frame on which each task ends. They cover order,
 * cancellation, broken bytes, long frames, disposal and file access. The timer runs only after
 * Initialize, which the fixture calls before each test. Two short tests at the end cover the
 * texture and sprite helpers directly.
 */
#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Core/Exceptions.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "TextureProvider/FileNotFoundException.h"
#include "UI/Texture/ConvertTextureExtensions.h"
#include "UI/Texture/IntervalTextureConverter.h"
#include "UI/Texture/SpriteExtensions.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace Companion {
namespace {

using Platform::CancellationTokenSource;
using Platform::Color32;
using Platform::Texture2D;
using TextureTask = Platform::Task<std::shared_ptr<Texture2D>>;

// A PNG of `width` × `height` whose top-left pixel is red and every other
// pixel is (index, 0, 255).
std::vector<std::uint8_t> Png(int width, int height) {
    // Pixels are written top row first. The index is cut to a byte, so red values are distinct
    // only up to 256 pixels; in a 3 × 2 image the bottom-left pixel has index 3.
    std::vector<std::uint8_t> data;
    for (int index = 0; index < width * height; ++index) {
        const bool first = index == 0;
        data.insert(data.end(), {static_cast<std::uint8_t>(first ? 255 : index), 0,
                                 static_cast<std::uint8_t>(first ? 0 : 255), 255});
    }
    return ImageDecoder::EncodePng(ImageInfo(width, height, std::move(data)));
}

template <class T> std::string FailureText(const Platform::Task<T>& task) {
    try {
        // Result throws the stored failure of a task that didn't succeed, which gives access to
        // its text. Exceptions of other types pass through to the test.
        task.Result();
    } catch (const Platform::Exception& exception) {
        return exception.ToString();
    }
    return "no failure";
}

class IntervalTextureConverterTest : public Testing::PlayerLoopFixture {
protected:
    IntervalTextureConverterTest() { _converter->Initialize(); }

    // Steps until every task has finished; the frame each finished on.
    std::vector<int> FramesUntilDone(const std::vector<TextureTask>& tasks, int maxFrames = 200) {
        // Frames count from this call, not from the start of the loop, and -1 remains for a task
        // that never finished. The loop runs through all `maxFrames` steps, so later code in a
        // test starts that much further on.
        std::vector<int> frames(tasks.size(), -1);
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            for (std::size_t index = 0; index < tasks.size(); ++index) {
                if (frames[index] == -1 && tasks[index].IsCompleted()) {
                    frames[index] = frame;
                }
            }
        }
        return frames;
    }

    std::shared_ptr<IntervalTextureConverter> _converter =
        std::make_shared<IntervalTextureConverter>(std::make_shared<EngineLogger>());
};

TEST_F(IntervalTextureConverterTest, RequestsOfOneFrameDecodeAtTheNextTicksInTheirOrder) {
    const std::vector<TextureTask> tasks = {
        _converter->CreateTextureFromBytesAsync(Png(1, 1)),
        _converter->CreateTextureFromMemoryAsync(Png(2, 1)),
        _converter->CreateTextureFromBytesAsync(Png(3, 2)),
    };
    EXPECT_EQ(_converter->QueuedCount(), 3U);
    // Ticks come every 30 frames and each takes one request, in the order of the calls, whichever
    // method made them.
    EXPECT_EQ(FramesUntilDone(tasks), (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(tasks[0].Result()->Width(), 1);
    EXPECT_EQ(tasks[1].Result()->Width(), 2);
    const std::shared_ptr<Texture2D>& texture = tasks[2].Result();
    ASSERT_EQ(texture->Height(), 2);
    // Readable, without mipmaps, turned bottom row first.
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_EQ(texture->MipmapCount(), 1);
    // Texture rows count from the bottom, so the red first pixel of the PNG is found at y = 1 and
    // index 3, the start of its second row, at (0, 0).
    EXPECT_EQ(texture->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{3, 0, 255, 255}));
    EXPECT_EQ(_converter->QueuedCount(), 0U);
}

TEST_F(IntervalTextureConverterTest, RequestCancelledWhileQueuedFailsAtOnceAndLeavesItsTickToTheNext) {
    CancellationTokenSource cancellation;
    const TextureTask cancelled = _converter->CreateTextureFromBytesAsync(Png(1, 1), cancellation.Token());
    const TextureTask next = _converter->CreateTextureFromBytesAsync(Png(2, 2));
    Step(10);
    cancellation.Cancel();
    // Checked without a further step: cancelling completes the queued task at once.
    EXPECT_TRUE(cancelled.IsCanceled());
    // Ten frames have passed, so 20 more reach the tick at frame 30. Had the cancelled request
    // kept its place, this one would have waited until frame 60.
    EXPECT_EQ(FramesUntilDone({next}, 40), (std::vector<int>{20})) << "decoded at frame 30";
    EXPECT_EQ(next.Result()->Width(), 2);

    // With a token that is already cancelled the request fails inside the call.
    const TextureTask already = _converter->CreateTextureFromBytesAsync(Png(1, 1), cancellation.Token());
    EXPECT_TRUE(already.IsCanceled());
}

TEST_F(IntervalTextureConverterTest, RequestCancelledInTheFrameOfItsDecodeFailsAndNobodyGetsTheTexture) {
    CancellationTokenSource cancellation;
    const TextureTask request = _converter->CreateTextureFromBytesAsync(Png(4, 4), cancellation.Token());
    // Runs after the converter's tick, before the requests' completion tests.
    Platform::PhaseSubscription canceller = Loop().AddPhaseHandler(Platform::PlayerLoopPhase::Update, [&] {
        // Frame 30 is the first tick, so the cancellation falls between the decode and the
        // completion of the task.
        if (Loop().FrameCount() == 30) {
            cancellation.Cancel();
        }
    });
    Step(29);
    // One frame before the tick the request is still waiting, so the outcome below is decided in
    // frame 30 alone.
    EXPECT_FALSE(request.IsCompleted());
    Step();
    EXPECT_TRUE(request.IsCanceled()) << FailureText(request);
    // The texture made in that tick is destroyed with the request (a leak
    // would fail this run under the leak checker).
}

TEST_F(IntervalTextureConverterTest, BytesThatAreNotAnImageFailTheirRequestAndTheQueueGoesOn) {
    const TextureTask broken =
        _converter->CreateTextureFromBytesAsync({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i'});
    const TextureTask empty = _converter->CreateTextureFromBytesAsync({});
    const TextureTask good = _converter->CreateTextureFromBytesAsync(Png(2, 2));
    // A request that fails uses up its tick like any other: the good image comes third, at frame
    // 90.
    EXPECT_EQ(FramesUntilDone({broken, empty, good}), (std::vector<int>{30, 60, 90}));
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_TRUE(FailureText(broken).starts_with("InvalidDataException")) << FailureText(broken);
    EXPECT_TRUE(empty.IsFaulted());
    EXPECT_EQ(good.Result()->Width(), 2);
}

TEST_F(IntervalTextureConverterTest, LongFrameDecodesOneImageAndSkipsTheTicksItMissed) {
    const std::vector<TextureTask> tasks = {_converter->CreateTextureFromBytesAsync(Png(1, 1)),
                                            _converter->CreateTextureFromBytesAsync(Png(1, 1)),
                                            _converter->CreateTextureFromBytesAsync(Png(1, 1))};
    // One frame of 2 s passes the ticks at 0.5, 1, 1.5 and 2 s, yet only one image may be decoded.
    // Making up for the missed ticks would put several decodes into one slow frame.
    Step(1, 2.0);
    EXPECT_TRUE(tasks[0].IsCompleted());
    EXPECT_FALSE(tasks[1].IsCompleted());
    // Thirty normal steps make half a second. After 29 the time is just short of 2.5 s, and the
    // next step reaches it.
    Step(29);
    EXPECT_FALSE(tasks[1].IsCompleted()) << "the next tick is at 2.5 s";
    Step();
    EXPECT_TRUE(tasks[1].IsCompletedSuccessfully());
    EXPECT_FALSE(tasks[2].IsCompleted());
}

TEST_F(IntervalTextureConverterTest, RequestsStillQueuedAtDisposalFailAndLaterOnesFailAtOnce) {
    const TextureTask first = _converter->CreateTextureFromBytesAsync(Png(1, 1));
    const TextureTask second = _converter->CreateTextureFromBytesAsync(Png(1, 1));
    // The first tick serves only the first request, which leaves the second in the queue for the
    // disposal.
    Step(30);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    _converter->Dispose();
    Step();
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_TRUE(FailureText(second).starts_with("ObjectDisposedException")) << FailureText(second);
    const TextureTask late = _converter->CreateTextureFromBytesAsync(Png(1, 1));
    // No step is taken here: after disposal a request fails in the call and is not queued.
    EXPECT_TRUE(late.IsFaulted());
    EXPECT_EQ(_converter->QueuedCount(), 0U);
    // A second disposal has to be accepted without an error.
    _converter->Dispose();
}

TEST_F(IntervalTextureConverterTest, RequestsBeforeInitialisationWaitForTheTimer) {
    // Uses its own converter, because the fixture's one is already initialised.
    auto converter = std::make_shared<IntervalTextureConverter>(std::make_shared<EngineLogger>());
    const TextureTask request = converter->CreateTextureFromBytesAsync(Png(1, 1));
    Step(40);
    EXPECT_FALSE(request.IsCompleted());
    converter->Initialize();
    // The 40 frames before Initialize don't count: the first tick comes 30 frames after it.
    EXPECT_EQ(FramesUntilDone({request}, 40), (std::vector<int>{30}));
}

TEST_F(IntervalTextureConverterTest, FileRequestsReadTheFileOrFailWithItsPathBeforeQueueing) {
    Testing::TempDir temp;
    const std::filesystem::path missing = temp.Path() / "missing.png";
    const TextureTask absent = _converter->CreateTextureFromFileAsync(missing);
    // A missing file is reported before any step and never takes a place in the queue.
    ASSERT_TRUE(absent.IsFaulted());
    EXPECT_EQ(FailureText(absent), "FileNotFoundException: " + missing.string());
    EXPECT_EQ(_converter->QueuedCount(), 0U);

    const std::filesystem::path present = temp.Path() / "picture.png";
    const std::vector<std::uint8_t> png = Png(5, 3);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the request reads it.
    std::ofstream(present, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const TextureTask request = _converter->CreateTextureFromFileAsync(present);
    // Steps until the task ends, since the test expects no particular frame for a request that
    // reads a file.
    ASSERT_TRUE(StepUntil([&] { return request.IsCompleted(); }, 5'000'000));
    EXPECT_EQ(request.Result()->Width(), 5);
    EXPECT_EQ(request.Result()->Height(), 3);
}

TEST_F(IntervalTextureConverterTest, SavesTexturesAsPngReplacingTheFile) {
    EXPECT_THROW(
        {
            try {
                (void)_converter->SaveTextureToFileAsync(Platform::TextureHandle{}, "unused.png");
            } catch (const Platform::NullReferenceException& exception) {
                EXPECT_STREQ(exception.what(), "texture");
                throw;
            }
        },
        Platform::NullReferenceException);

    Testing::TempDir temp;
    const std::filesystem::path path = temp.Path() / "saved.png";
    // Existing contents show that saving replaces the file and doesn't append to it.
    std::ofstream(path) << "old contents";
    auto texture = Texture2D::Create(2, 2);
    texture->SetPixel(0, 1, Color32{255, 0, 0, 255}); // top left
    // The half-transparent pixel checks that alpha survives the round trip through PNG.
    texture->SetPixel(1, 0, Color32{0, 0, 255, 128});
    texture->Apply();
    const Platform::Task<> save = _converter->SaveTextureToFileAsync(texture, path);
    ASSERT_TRUE(StepUntil([&] { return save.IsCompleted(); }, 5'000'000));
    ASSERT_TRUE(save.IsCompletedSuccessfully()) << FailureText(save);

    std::ifstream input(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input),
                                          std::istreambuf_iterator<char>()};
    // Passing false keeps the texture readable, which GetPixel needs. Comparing all four pixels
    // would also reveal a vertical flip in saving or loading.
    const auto again = ConvertTextureExtensions::CreateTextureFromBytes(bytes, false);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(again->GetPixel(x, y), texture->GetPixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(ConvertTextureExtensionsTest, MakesTexturesReadableOrNotAndRefusesBrokenBytes) {
    const std::vector<std::uint8_t> png = Png(3, 1);
    // Without the second argument the texture is not readable, so callers that want its pixels
    // must pass false.
    EXPECT_FALSE(ConvertTextureExtensions::CreateTextureFromBytes(png)->IsReadable());
    EXPECT_TRUE(ConvertTextureExtensions::CreateTextureFromBytes(png, false)->IsReadable());
    EXPECT_THROW(ConvertTextureExtensions::CreateTextureFromBytes(std::vector<std::uint8_t>{1, 2, 3}),
                 Platform::InvalidDataException);
    EXPECT_THROW(IntervalTextureConverter(nullptr), Platform::ArgumentNullException);
}

TEST(SpriteExtensionsTest, SpriteCoversTheWholeTextureAroundItsCentre) {
    auto texture = Texture2D::Create(64, 32);
    const auto sprite = SpriteExtensions::CreateSprite(texture);
    EXPECT_EQ(sprite->GetRect(), (Platform::Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5F, 0.5F));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0F);
    // The sprite has to refer to the given texture itself, not to a copy.
    EXPECT_EQ(sprite->Texture().Get(), texture.get());
}

} // namespace
} // namespace Companion
