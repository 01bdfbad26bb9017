/*
 * Tests the home window's model against the loopback server: what starting the greeting publishes,
 * what happens when data is missing, and how a cancelled or unwatched start affects the play
 * group. The usual order is to set the routes' answers, sign in, subscribe to the greeting stream
 * and then start, because partner and name come with the sign-in answer and the greeting is
 * announced during the start. Start() runs a start to its end; tests that must act midway call the
 * model directly and finish the task themselves.
 */
#include "MainWindow/HomeFixture.h"
#include "MainWindow/MainWindow.h"
#include "Platform/Reactive/Unit.h"

#include <gtest/gtest.h>

namespace Companion::MainWindowTests {

namespace {

using Platform::Task;

class HomeModel : public HomeTesting::HomeFixture {
protected:
    HomeModel() { _model = std::make_shared<MainWindow>(_client, _textureProvider, _logger); }
    // Disposes the model while the client and texture provider it was given still exist. A test
    // may have disposed it already, so a second call must do no harm.
    ~HomeModel() override { _model->Dispose(); }

    // Runs a start to its end and reports how it ended.
    Task<> Start(Platform::CancellationToken token = {}) {
        Task<> start = _model->StartGreetingsZoneAnimations(token);
        Finish(start);
        return start;
    }

    std::size_t Warnings() const {
        std::size_t count = 0;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            count += entry.Type == Platform::LogType::Warning ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<MainWindow> _model;
};

TEST_F(HomeModel, FirstStartPublishesThePartnerThenAsksOnceForTheGreeting) {
    _home.SetPartner(_home.Partner());
    SignIn();
    int greetings = 0;
    // Subscribed before the start, because the model acts differently when nobody listens: it then
    // enables the play group at once.
    Platform::Disposable listener =
        _model->StartGreetingsAnimation().Subscribe([&](Platform::Unit) { ++greetings; });
    EXPECT_EQ(_model->Username().Value(), "");
    EXPECT_EQ(_model->PartnerData().Value().Logo, nullptr);

    Task<> first = Start();
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(_model->Username().Value(), "Ann Lee");
    const PartnerData partner = _model->PartnerData().Value();
    EXPECT_EQ(partner.Url, "https://north.example/play");
    ASSERT_NE(partner.Logo, nullptr);
    ASSERT_NE(partner.TextLogo, nullptr);
    // The last two digits of "#3DA5F4" are blue: 0xF4 is 244, and 244 / 255 is about 0.957.
    EXPECT_NEAR(partner.AccentColor.b, 0xF4 / 255.0F, 1e-3F);
    // The server's partner has id 3, yet the published data is expected to hold 0.
    EXPECT_EQ(partner.Id, 0);
    // The play group waits for the greeting's end, which the view reports.
    EXPECT_FALSE(_model->IsPartnerEnable().Value());

    const std::size_t requests = _home.Paths("/images/").size();
    // Called without Finish(): a repeated start must be complete on return, with no second
    // greeting and no new picture request.
    Task<> second = _model->StartGreetingsZoneAnimations({});
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(_home.Paths("/images/").size(), requests);
}

TEST_F(HomeModel, MissingLogosOrPartnerStillGiveTheNameAndTheGreeting) {
    struct Case {
        const char* Name;
        std::optional<nlohmann::json> Partner;
        std::optional<std::string> PlayerName;
        bool Logo;
        bool TextLogo;
        std::string Url;
        std::size_t Warnings;
    };
    // One warning is expected for each logo that cannot be had. An erased and a malformed address
    // make two, as does having no partner, while a single file answering 404 makes one.
    nlohmann::json noAddresses = _home.Partner();
    noAddresses.erase("logo_url");
    noAddresses["text_logo_url"] = "not a link";
    const Case cases[] = {
        {"logo fails to load", _home.Partner("missing-logo.png"), "Ann Lee", false, true,
         "https://north.example/play", 1},
        {"no logo addresses", noAddresses, "Ann Lee", false, false, "https://north.example/play", 2},
        {"no partner", std::nullopt, "Ann Lee", false, false, "", 2},
        {"no partner and no name", std::nullopt, std::nullopt, false, false, "", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A model that has finished its start does nothing on the next one, so each case needs a
        // new model.
        _model->Dispose();
        _model = std::make_shared<MainWindow>(_client, _textureProvider, _logger);
        _home.SetPartner(test.Partner);
        _home.SetPlayerName(test.PlayerName);
        SignIn();
        // Drops whatever signing in logged, so that the warnings counted below come from the start
        // alone.
        _log.Clear();
        int greetings = 0;
        Platform::Disposable listener =
            _model->StartGreetingsAnimation().Subscribe([&](Platform::Unit) { ++greetings; });

        Task<> start = Start();
        EXPECT_FALSE(start.IsFaulted());
        EXPECT_EQ(greetings, 1);
        EXPECT_EQ(_model->Username().Value(), test.PlayerName.value_or(""));
        EXPECT_EQ(_model->PartnerData().Value().Url, test.Url);
        EXPECT_EQ(_model->PartnerData().Value().Logo != nullptr, test.Logo);
        EXPECT_EQ(_model->PartnerData().Value().TextLogo != nullptr, test.TextLogo);
        EXPECT_EQ(Warnings(), test.Warnings);
    }
}

TEST_F(HomeModel, WithoutASignInTheGreetingRunsWithABlankPartner) {
    int greetings = 0;
    Platform::Disposable listener =
        _model->StartGreetingsAnimation().Subscribe([&](Platform::Unit) { ++greetings; });
    // With no sign-in there is no partner to publish, but the start must neither fault nor hold
    // back the greeting.
    Task<> start = Start();
    EXPECT_FALSE(start.IsFaulted());
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(_model->PartnerData().Value().Url, "");
}

TEST_F(HomeModel, LeavingWhileTheLogoLoadsNeverLeavesThePlayGroupHidden) {
    _home.SetPartner(_home.Partner());
    SignIn();
    _home.Gate("logo.png");

    // The visit ends while the logo loads: the start ends cancelled and the
    // next visit tries again.
    Platform::CancellationTokenSource visit;
    Task<> cancelled = _model->StartGreetingsZoneAnimations(visit.Token());
    // The route records a request before it waits at the gate, so one recorded path means the load
    // is under way and the cancel lands in the middle of it.
    ASSERT_TRUE(Network([&] { return _home.Paths("/images/logo.png").size() == 1; }));
    visit.Cancel();
    Finish(cancelled);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(_model->IsPartnerEnable().Value());

    // The home window closed while the data loaded: nobody plays the
    // greeting, so the play group is shown at once for every later view.
    Task<> unattended = _model->StartGreetingsZoneAnimations({});
    Step(5, 0.0);
    // Also frees the server's handler for the cancelled visit, which is still held at the same
    // gate.
    _home.Open("logo.png");
    Finish(unattended);
    EXPECT_FALSE(unattended.IsFaulted());
    EXPECT_TRUE(_model->IsPartnerEnable().Value());
    int greetings = 0;
    Platform::Disposable listener =
        _model->StartGreetingsAnimation().Subscribe([&](Platform::Unit) { ++greetings; });
    // This listener comes too late: the play group is already enabled, so a further start
    // announces no greeting.
    Task<> later = Start();
    EXPECT_EQ(greetings, 0);
    EXPECT_TRUE(_model->IsPartnerEnable().Value());
}

TEST_F(HomeModel, DisposingEndsTheStreams) {
    bool faq = false;
    bool feature = false;
    bool greeting = false;
    // The third callback runs when a stream completes; the empty ones before it are not needed
    // here.
    Platform::Disposable a = _model->OpenFAQObservable().Subscribe({}, {}, [&] { faq = true; });
    Platform::Disposable b = _model->OpenFeatureObservable().Subscribe({}, {}, [&] { feature = true; });
    Platform::Disposable c = _model->StartGreetingsAnimation().Subscribe({}, {}, [&] { greeting = true; });
    std::vector<EFeatureType> features;
    Platform::Disposable d =
        _model->OpenFeatureObservable().Subscribe([&](EFeatureType value) { features.push_back(value); });
    _model->OpenFeature(EFeatureType::Hot);
    _model->Dispose();
    // Sent after the streams have ended, so it must reach nobody and Hot stays the only recorded
    // value.
    _model->OpenFeature(EFeatureType::VR);
    EXPECT_EQ(features, std::vector<EFeatureType>{EFeatureType::Hot});
    EXPECT_TRUE(faq && feature && greeting);
}

} // namespace

} // namespace Companion::MainWindowTests
