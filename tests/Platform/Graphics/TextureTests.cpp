/*
 * Checks the lifetime and pixel data of textures, and the sprites and materials that refer to
 * them. Callers edit pixels, and Apply publishes them to the renderer, raises the version and,
 * unless told not to, rebuilds the mip levels. A TextureHandle does not keep its texture alive, so
 * it reads as none once the texture is destroyed or freed. Pixel access after destruction throws.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace Testing {
namespace {

using Platform::Color32;
using Platform::Texture2D;
using Platform::TextureHandle;

TEST(TextureTest, HandleReadsAsNoneOnceTextureIsDestroyedOrFreed) {
    struct Case {
        const char* name;
        // Takes the owner by reference so that reset() frees the texture; with a copy, the test's
        // own pointer would keep it alive.
        std::function<void(std::shared_ptr<Texture2D>&)> end;
    };
    const std::vector<Case> cases = {
        {"destroyed while the owner still holds it", [](auto& texture) { texture->Destroy(); }},
        {"freed by its owner", [](auto& texture) { texture.reset(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto texture = Texture2D::Create(4, 2);
        const TextureHandle handle = texture;
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->Width(), 4);

        test.end(texture);

        // In the first case the shared pointer still holds the object, so the handle has to look
        // at the destroyed state as well as at whether the memory is gone.
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(handle.Lock(), nullptr);
        EXPECT_THROW((void)handle->Width(), Platform::NullReferenceException);
    }
}

TEST(TextureTest, DestroyedTextureRefusesEveryAccess) {
    auto texture = Texture2D::Create(2, 2);
    texture->Destroy();
    // Destroying twice is allowed, so an owner need not check first.
    texture->Destroy();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_THROW((void)texture->GetPixelData(), Platform::ObjectDisposedException);
    EXPECT_THROW(texture->Apply(), Platform::ObjectDisposedException);
    EXPECT_THROW((void)texture->RenderPixels(), Platform::ObjectDisposedException);
}

TEST(TextureTest, PixelsWrittenInPlaceArePublishedByApply) {
    auto texture = Texture2D::Create(2, 1);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    // This writes straight into the texture's own pixels; index 1 is the pixel at x = 1, y = 0.
    texture->GetPixelData()[1] = Color32{10, 20, 30, 40};
    const auto before = texture->Version();
    texture->Apply();
    // The version must rise even though no setter was called, as it is how a reader can notice new
    // content.
    EXPECT_GT(texture->Version(), before);
    EXPECT_EQ(texture->RenderPixels()[1], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(texture->GetPixel(1, 0), (Color32{10, 20, 30, 40}));
}

TEST(TextureTest, NewAndReinitializedTexturesAreTransparentBlackWhateverTheirSize) {
    for (const int size : {1, 7, 1024}) {
        auto texture = Texture2D::Create(size, size);
        const auto clear = [](const Color32& pixel) { return pixel == Color32{0, 0, 0, 0}; };
        EXPECT_TRUE(std::all_of(texture->GetPixelData().begin(), texture->GetPixelData().end(), clear))
            << size;
        // Leaves non-zero pixels behind, so Reinitialize fails the next check if it keeps any of
        // the old contents.
        std::fill(texture->GetPixelData().begin(), texture->GetPixelData().end(), Color32{9, 9, 9, 9});
        texture->Reinitialize(size, size + 1);
        EXPECT_TRUE(std::all_of(texture->GetPixelData().begin(), texture->GetPixelData().end(), clear))
            << size;
    }
}

TEST(TextureTest, SetPixelsRejectsWrongCountAndKeepsOldPixels) {
    auto texture = Texture2D::Create(2, 2);
    texture->SetPixel(0, 0, Color32{1, 2, 3, 4});
    // A 2 by 2 texture needs 4 pixels. The count must be checked before copying, or pixel (0, 0)
    // would already be overwritten when the call throws.
    const std::vector<Color32> tooFew(3);
    EXPECT_THROW(texture->SetPixels(tooFew), Platform::ArgumentException);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_THROW(Texture2D::Create(0, 4), Platform::ArgumentOutOfRangeException);
}

TEST(TextureTest, MakingNonReadableKeepsPixelsForRendererOnly) {
    auto texture = Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Color32{9, 9, 9, 9});
    // The second argument ends reading by callers, but the pixels are still published, so the
    // renderer sees the value set above.
    texture->Apply(false, true);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_THROW((void)texture->GetPixelData(), Platform::InvalidOperationException);
    EXPECT_EQ(texture->RenderPixels()[0], (Color32{9, 9, 9, 9}));
}

TEST(TextureTest, MipChainAveragesDownToOnePixel) {
    auto texture = Texture2D::Create(4, 2, true);
    // Each level halves both sides, but never below 1: 4x2, 2x1, 1x1.
    EXPECT_EQ(texture->MipmapCount(), 3);
    const std::vector<Color32> pixels = {{0, 0, 0, 255}, {200, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255},
                                         {0, 0, 0, 255}, {200, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}};
    texture->SetPixels(pixels);
    texture->Apply();
    ASSERT_EQ(texture->RenderPixels(1).size(), 2u);
    // The left 2x2 block has red values 0, 200, 0 and 200, which average to 100; the right block
    // is all 0. The last level averages 100 and 0 to 50.
    EXPECT_EQ(texture->RenderPixels(1)[0], (Color32{100, 0, 0, 255}));
    EXPECT_EQ(texture->RenderPixels(1)[1], (Color32{0, 0, 0, 255}));
    ASSERT_EQ(texture->RenderPixels(2).size(), 1u);
    EXPECT_EQ(texture->RenderPixels(2)[0], (Color32{50, 0, 0, 255}));
    EXPECT_EQ(Texture2D::Create(4, 2)->MipmapCount(), 1);
}

TEST(TextureTest, ApplyWithoutMipmapUpdateKeepsTheLevelsUntilAnApplyAsksAgain) {
    auto texture = Texture2D::Create(2, 1, true);
    texture->SetPixels(std::vector<Color32>{{200, 0, 0, 255}, {0, 0, 0, 255}});
    texture->Apply();
    EXPECT_EQ(texture->RenderPixels(1)[0], (Color32{100, 0, 0, 255}));
    texture->SetPixel(1, 0, Color32{200, 0, 0, 255});
    // Level 0 now holds 200 twice, yet level 1 keeps the 100 averaged earlier from 200 and 0. The
    // next plain Apply brings it to 200.
    texture->Apply(false);
    EXPECT_EQ(texture->RenderPixels(1)[0], (Color32{100, 0, 0, 255}));
    texture->Apply();
    EXPECT_EQ(texture->RenderPixels(1)[0], (Color32{200, 0, 0, 255}));
}

TEST(SpriteTest, CoversItsRectInTextureCoordinatesAndRefusesRectOutside) {
    auto texture = Texture2D::Create(200, 100);
    const auto sprite = Platform::Sprite::Create(texture, {50, 25, 100, 50});
    // Pixel positions are divided by the texture size: 50/200 and 25/100 give 0.25, 100/200 and
    // 50/100 give 0.5.
    EXPECT_EQ(sprite->UvRect(), (Platform::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
    // The rect would end at x = 250, past the width of 200.
    EXPECT_THROW(Platform::Sprite::Create(texture, {150, 0, 100, 10}), Platform::ArgumentException);
    EXPECT_THROW(Platform::Sprite::Create(TextureHandle{}, {0, 0, 1, 1}), Platform::ArgumentNullException);

    texture->Destroy();
    // The sprite outlives its texture and then reports none, so users of a sprite must check for
    // that.
    EXPECT_FALSE(sprite->Texture());
}

TEST(MaterialTest, KeepsNamedPropertiesAndReadsMissingOnesAsZero) {
    Platform::Material material("Panorama");
    const auto before = material.Version();
    material.SetFloat("_FOV", 60);
    material.SetFloat("_FOV", 75);
    material.SetVector("_ViewRotation", {0, 0, 0, 1});
    EXPECT_EQ(material.GetFloat("_FOV"), 75);
    EXPECT_EQ(material.GetVector("_ViewRotation"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(material.GetFloat("_Aspect"), 0);
    // Reading the missing property above returned 0 without creating it.
    EXPECT_FALSE(material.HasProperty("_Aspect"));
    EXPECT_FALSE(material.GetTexture("_MainTex"));
    EXPECT_GT(material.Version(), before);
}

} // namespace
} // namespace Testing
