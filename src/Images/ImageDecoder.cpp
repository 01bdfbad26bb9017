/*
 * Turns PNG or JPEG bytes into 8-bit RGBA pixels, and RGBA pixels into PNG bytes. Decode picks the
 * codec by the leading bytes, and each decoder reads the header, checks the dimensions and only
 * then allocates the pixels. DecodeAsync and EncodeAsync check their arguments on the calling
 * thread and run the synchronous forms on the thread pool. They hold only the raw stream pointer,
 * so the caller must keep the stream alive and leave it alone until the task ends.
 */
#include "Images/ImageDecoder.h"

#include "Platform/Async/ThreadPool.h"
#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <png.h>
#include <string>
#include <turbojpeg.h>

namespace Companion {

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The size is compared first, so input shorter than the signature gives false and is not read past
// its end.
bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= PngSignature.size() &&
           std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin());
}

// Takes 64-bit values so that libpng's unsigned and libjpeg-turbo's signed sizes share one check;
// a negative int would turn into a huge number and be refused. A side of 8192 passes, 8193 throws.
void CheckDimensions(std::uint64_t width, std::uint64_t height) {
    // A header may declare a picture of no pixels.
    if (width == 0 || height == 0) {
        throw Platform::InvalidDataException("The image has no pixels.");
    }
    if (width > ImageDecoder::MaxDimension || height > ImageDecoder::MaxDimension) {
        throw Platform::InvalidDataException(
            "The image is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
            std::to_string(ImageDecoder::MaxDimension) + " on each side is accepted.");
    }
}

// Frees libpng's state on every path.
class PngImage {
public:
    // libpng's simplified calls refuse an image whose version is not set, so it is filled in
    // before any of them can run. The rest of the struct stays zeroed, which is also what writing
    // and png_image_free expect.
    PngImage() { _image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&_image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* operator->() { return &_image; }
    png_image* Get() { return &_image; }
    // Copies the text out, as it lives inside _image and would be gone once the exception leaves
    // the decoder.
    std::string Message() const { return _image.message; }

private:
    png_image _image{};
};

ImageInfo DecodePng(std::span<const std::uint8_t> bytes) {
    PngImage image;
    if (png_image_begin_read_from_memory(image.Get(), bytes.data(), bytes.size()) == 0) {
        throw Platform::InvalidDataException(image.Message());
    }
    // Only the header has been read so far, so an oversized picture is refused before memory is
    // taken for it.
    CheckDimensions(image->width, image->height);
    // Replaces the file's own format, so libpng converts palette, grey and 16-bit pictures to
    // 8-bit RGBA. It must be set before PNG_IMAGE_SIZE, which computes the buffer from it: 10 x 5
    // pixels give 200 bytes.
    image->format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(*image.Get()));
    // A row stride of 0 means tightly packed rows, top row first, which is the layout ImageInfo
    // promises.
    if (png_image_finish_read(image.Get(), nullptr, pixels.data(), 0, nullptr) == 0) {
        throw Platform::InvalidDataException(image.Message());
    }
    return ImageInfo(static_cast<int>(image->width), static_cast<int>(image->height), std::move(pixels));
}

// Looks for the start-of-image marker and the first byte of the marker after it. The size test
// comes first, so one or two bytes are never indexed too far.
bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Frees libjpeg-turbo's state on every path.
class JpegDecompressor {
public:
    JpegDecompressor() : _handle(tjInitDecompress()) {
        if (_handle == nullptr) {
            throw Platform::InvalidOperationException("The JPEG decoder could not be started.");
        }
    }
    // Never sees a null handle: when the constructor throws, the destructor does not run.
    ~JpegDecompressor() { tjDestroy(_handle); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    tjhandle Get() const { return _handle; }
    std::string Message() const { return tjGetErrorStr2(_handle); }

private:
    tjhandle _handle;
};

// libjpeg-turbo rather than stb: stb's JPEG decoder reads out of bounds on
// crafted files (found by fuzzing), and this is the platform's own codec.
ImageInfo DecodeJpeg(std::span<const std::uint8_t> bytes) {
    // unsigned long has 32 bits on Windows, where the casts below would otherwise cut off the
    // length of a larger input.
    if (bytes.size() > static_cast<std::size_t>(ULONG_MAX)) {
        throw Platform::InvalidDataException("The image data is too large.");
    }
    JpegDecompressor decompressor;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // Reads the header only. The subsampling and colour space are outputs the call demands;
    // nothing here uses them.
    if (tjDecompressHeader3(decompressor.Get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        throw Platform::InvalidDataException(decompressor.Message());
    }
    CheckDimensions(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A pitch of 0 means width x 4 bytes per row, and TJPF_RGBA fills alpha with 255, since JPEG
    // has none. A nonzero result can also be a mere warning, for example on a file cut short; then
    // the pixels decoded so far are kept, and only a fatal error throws.
    if (tjDecompress2(decompressor.Get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      pixels.data(), width, 0, height, TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0 &&
        tjGetErrorCode(decompressor.Get()) == TJERR_FATAL) {
        throw Platform::InvalidDataException(decompressor.Message());
    }
    return ImageInfo(width, height, std::move(pixels));
}

// Widens before multiplying, because int would overflow on a large image: 30000 x 30000 x 4 is
// 3,600,000,000.
std::size_t PixelBytes(const ImageInfo& info) {
    return static_cast<std::size_t>(info.Width()) * static_cast<std::size_t>(info.Height()) * 4;
}

// Reads the stream from its position to its end.
std::vector<std::uint8_t> ReadToEnd(std::istream& stream) {
    // Works on the buffer directly, so the stream's own state flags are neither consulted nor
    // changed.
    std::streambuf* buffer = stream.rdbuf();
    const std::streampos start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    // The distance from start to end sizes the buffer, then the position goes back to start: from
    // 10 to 110 reads 100 bytes. With nothing left the result is empty, and Decode refuses it as
    // neither format.
    if (start == std::streampos(-1) || end == std::streampos(-1) || end < start ||
        buffer->pubseekpos(start, std::ios::in) == std::streampos(-1)) {
        throw Platform::IOException("Cannot read the image stream.");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
    const auto wanted = static_cast<std::streamsize>(bytes.size());
    if (buffer->sgetn(reinterpret_cast<char*>(bytes.data()), wanted) != wanted) {
        throw Platform::IOException("Cannot read the image stream.");
    }
    return bytes;
}

} // namespace

ImageInfo ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (IsPng(bytes)) {
        return DecodePng(bytes);
    }
    if (IsJpeg(bytes)) {
        return DecodeJpeg(bytes);
    }
    // The platform's image loader takes these two; anything else a server
    // sends is refused rather than handed to a decoder of many formats.
    throw Platform::InvalidDataException("The image is neither PNG nor JPEG.");
}

std::vector<std::uint8_t> ImageDecoder::EncodePng(const ImageInfo& info) {
    // libpng gets a bare pointer without a length, so short data must be stopped here. A 2 x 3
    // image needs 24 bytes; bytes beyond that are ignored.
    if (info.Data().size() < PixelBytes(info)) {
        throw Platform::ArgumentException("The data is shorter than width x height x 4 bytes.", "info");
    }
    PngImage image;
    image->width = static_cast<png_uint_32>(info.Width());
    image->height = static_cast<png_uint_32>(info.Height());
    image->format = PNG_FORMAT_RGBA;
    // Goes in as the upper bound for the encoded size and comes back as the number of bytes
    // written, to which the vector is then shrunk.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(*image.Get());
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(image.Get(), encoded.data(), &size, 0, info.Data().data(), 0, nullptr) ==
        0) {
        throw Platform::InvalidOperationException(image.Message());
    }
    encoded.resize(size);
    return encoded;
}

// Not a coroutine, so bad arguments throw at the call and not through the returned task.
Platform::Task<ImageInfo> ImageDecoder::DecodeAsync(std::istream* inputStream,
                                                    Platform::CancellationToken cancellationToken) {
    if (inputStream == nullptr) {
        throw Platform::ArgumentNullException("inputStream");
    }
    if (inputStream->rdbuf() == nullptr || !*inputStream) {
        throw Platform::ArgumentException("Stream is not readable", "inputStream");
    }
    // Moves nothing: asking for the current position fails on a stream that cannot seek, and
    // ReadToEnd needs seeking to find the length.
    if (inputStream->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in) == std::streampos(-1)) {
        throw Platform::ArgumentException("Requires a seekable stream", "inputStream");
    }
    return Platform::RunOnThreadPool([inputStream] { return Decode(ReadToEnd(*inputStream)); },
                                     std::move(cancellationToken));
}

Platform::Task<> ImageDecoder::EncodeAsync(ImageInfo info, std::ostream* outputStream,
                                           Platform::CancellationToken cancellationToken) {
    if (outputStream == nullptr) {
        throw Platform::ArgumentNullException("outputStream");
    }
    if (outputStream->rdbuf() == nullptr || !*outputStream) {
        throw Platform::ArgumentException("Stream is not writable", "outputStream");
    }
    // Refused here, before a worker reads past the pixels.
    if (info.Data().size() < PixelBytes(info)) {
        throw Platform::ArgumentException("The data is shorter than width x height x 4 bytes.", "info");
    }
    // The token is passed in, not to the pool, so that an encode once begun
    // finishes as a success.
    return Platform::RunOnThreadPool([info = std::move(info), outputStream, cancellationToken] {
        cancellationToken.ThrowIfCancellationRequested();
        std::vector<std::uint8_t> encoded = EncodePng(info);
        outputStream->write(reinterpret_cast<const char*>(encoded.data()),
                            static_cast<std::streamsize>(encoded.size()));
        // By default a stream records a failed write in its state without throwing, so the state
        // is turned into an exception here.
        if (!*outputStream) {
            throw Platform::IOException("Cannot write the image stream.");
        }
    });
}

} // namespace Companion
