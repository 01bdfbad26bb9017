#include "BonusesWindow/ContentStack.h"
#include "CasinoWindow/Casino.h"
#include "CasinoWindow/RecordingBrowser.h"
#include "Platform/Graphics/Sprite.h"

#include <gtest/gtest.h>

namespace Companion {
namespace {

using nlohmann::json;

class CasinoTests : public Testing::ContentStack {
protected:
    std::shared_ptr<Testing::RecordingBrowser> _browser = std::make_shared<Testing::RecordingBrowser>();
    std::shared_ptr<Casino> _model = std::make_shared<Casino>(partners, _browser, Logger());
};

TEST_F(CasinoTests, FillsOnceFromTheLoadedPartnersInTheirOrder) {
    _model->Initialize();
    EXPECT_EQ(_model->CasinoItems().Count(), 0U) << "no partners loaded yet";
    LoadPartners(json::array({Partner(1, "North", 0x2E7DFF), Partner(2, "South", 0xE0457B)}));
    _model->Initialize();
    _model->Initialize();
    ASSERT_EQ(_model->CasinoItems().Count(), 2U);
    std::vector<std::string> urls;
    for (const CasinoItemData& item : _model->CasinoItems()) {
        const PartnerData* partner = nullptr;
        for (const auto& [name, data] : partners->Partners()) {
            if (data.Url == item.Url) {
                partner = &data;
            }
        }
        ASSERT_NE(partner, nullptr);
        EXPECT_EQ(item.AccentColor, partner->AccentColor);
        EXPECT_EQ(item.TextLogo, partner->TextLogo);
        urls.push_back(item.Url);
    }
    std::vector<std::string> expected;
    for (const auto& [name, data] : partners->Partners()) {
        expected.push_back(data.Url);
    }
    EXPECT_EQ(urls, expected);
}

TEST_F(CasinoTests, OpensOnlyWebLinksAndDropsPressesWhileOneIsOpen) {
    Platform::Task<> first = _model->OpenLink("https://north.example/", {});
    Platform::Task<> second = _model->OpenLink("https://south.example/", {});
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "dropped while a page is open";
    EXPECT_FALSE(first.IsCompleted());
    _browser->Close();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    for (const char* url : {"", "north.example", "javascript:alert(1)", "file:///etc/passwd"}) {
        Platform::Task<> refused = _model->OpenLink(url, {});
        EXPECT_TRUE(refused.IsCompletedSuccessfully()) << url;
    }
    EXPECT_EQ(_browser->opened, std::vector<std::string>{"https://north.example/"});
    EXPECT_EQ(LogCount(Platform::LogType::Warning, "Refused to open a partner link"), 4U);

    // Cancelled with its token, the next press opens again.
    Platform::CancellationTokenSource source;
    Platform::Task<> cancelled = _model->OpenLink("https://north.example/", source.Token());
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    Platform::Task<> again = _model->OpenLink("https://south.example/", {});
    EXPECT_FALSE(again.IsCompleted());
    _browser->Close();
    EXPECT_EQ(_browser->opened.size(), 3U);
}

} // namespace
} // namespace Companion
