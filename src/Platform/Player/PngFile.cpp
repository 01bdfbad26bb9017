/*
 * Writes and reads 8-bit RGBA images through libpng. Write and Read own the file, the libpng
 * structs and the error state, while the helpers make the calls that can fail. On a libpng error,
 * OnError stores the message and jumps to the setjmp of the helper that is running, which returns
 * false; Write or Read then frees the structs and throws. Each such helper sets its own jump
 * point, because one set in a function that has returned must not be used.
 */
#include "Platform/Player/PngFile.h"

#include "Platform/Core/Exceptions.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <string>

namespace Platform {

namespace {

// The result of fclose is dropped here, so Write closes its file by hand on the path where that
// result matters.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp by default; turning them into an
// exception from the error callback unwinds through C frames, so keep the
// message and longjmp back as libpng expects.
struct ErrorState {
    // Stays empty unless libpng reported an error, for instance when only closing the file failed.
    std::string message;
};

// The error pointer is the ErrorState given when the struct was created, so that state must
// outlive the struct. The text is copied before the jump because libpng may have built it in a
// buffer that the jump discards.
void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    state->message = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints warnings to standard error.
void OnWarning(png_structp, png_const_charp) {}

// The libpng calls, alone in their frame so nothing here lives across the
// longjmp of an error; false when libpng failed.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, const PixelImage& image, png_bytep* rows) {
    // Zero on the first pass; nonzero when OnError has jumped back here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A low zlib level (the range is 0 to 9) trades file size for speed; the pixels stay the same.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Reads the header and sizes `image`; false when libpng failed.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, int signatureBytes, PixelImage& image) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    // Read has already consumed the signature; without this libpng would look for it again in the
    // bytes that follow.
    png_set_sig_bytes(png, signatureBytes);
    png_read_info(png, info);
    // The steps below bring every colour type to four bytes a pixel, which the buffer in ReadImage
    // is sized for.
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
    }
    // Adds an opaque alpha where there is none: RGB 10, 20, 30 becomes 10, 20, 30, 255. Pixels
    // that already have alpha keep it.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_expand_gray_1_2_4_to_8(png);
    // Applies the conversions requested above, so it must come after them and before any row is
    // read.
    png_read_update_info(png, info);
    image.Width = static_cast<int>(png_get_image_width(png, info));
    image.Height = static_cast<int>(png_get_image_height(png, info));
    return true;
}

// png_read_end reads on to the end of the PNG, so damage after the pixel data also counts as a
// failure.
bool ReadRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Works in two steps because the size is known only after the header. The buffers are allocated
// between the helpers, in a frame that no longjmp skips, so their destructors run.
bool ReadImage(png_structp png, png_infop info, std::FILE* file, int signatureBytes, PixelImage& image) {
    if (!ReadHeader(png, info, file, signatureBytes, image)) {
        return false;
    }
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);
    image.Pixels.resize(width * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y) {
        // Rows lie end to end: at width 360, row 2 starts at pixel 720.
        rows[y] = reinterpret_cast<png_bytep>(&image.Pixels[y * width]);
    }
    return ReadRows(png, rows.data());
}

} // namespace

// The size check comes before the open, because "wb" empties an existing file.
void PngFile::Write(const std::filesystem::path& path, const PixelImage& image) {
    if (image.Width < 1 || image.Height < 1 ||
        image.Pixels.size() !=
            static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        throw ArgumentException("The image's pixels do not match its size.", "image");
    }
    FilePointer file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw IOException("Cannot write the PNG file '" + path.string() + "'.");
    }
    ErrorState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures: png itself may be null here, which the destroy call accepts.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw IOException("Cannot write the PNG file '" + path.string() + "': out of memory.");
    }
    // Built here rather than in WriteImage, where an error's jump would skip the vector's
    // destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        // libpng only reads the rows it is given to write.
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(
            &image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width)]));
    }
    const bool failed = !WriteImage(png, info, file.get(), image, rows.data());
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first.
    const bool closed = std::fclose(file.release()) == 0;
    if (failed || !closed) {
        throw IOException("Cannot write the PNG file '" + path.string() + "'" +
                          (state.message.empty() ? std::string(".") : ": " + state.message));
    }
}

PixelImage PngFile::Read(const std::filesystem::path& path) {
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw IOException("Cannot read the PNG file '" + path.string() + "'.");
    }
    png_byte signature[8] = {};
    // A file shorter than eight bytes is reported as not a PNG as well.
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        throw IOException("The file '" + path.string() + "' is not a PNG file.");
    }
    ErrorState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw IOException("Cannot read the PNG file '" + path.string() + "': out of memory.");
    }
    PixelImage image;
    const bool failed = !ReadImage(png, info, file.get(), sizeof signature, image);
    // Freed before the check so that success and failure both release the structs.
    png_destroy_read_struct(&png, &info, nullptr);
    if (failed) {
        throw IOException("Cannot read the PNG file '" + path.string() + "': " + state.message);
    }
    return image;
}

} // namespace Platform
