/*
 * Checks what a preference store keeps across application starts, when it writes to disk and how
 * the typed helpers convert values. Tests write through one store and read through another opened
 * over the same folder, so a passing read proves the value reached the disk and not just memory.
 * Writing happens on focus loss and on disposal, and the tests trigger these through a shared
 * focus object or by disposing the store or its container scope. The helpers sit on top of the
 * int, float and string calls of the store, which is why tests can plant malformed text beneath
 * them.
 */
#include "Common/Preferences/PreferencesExtensions.h"
#include "Common/Preferences/PreferencesInstaller.h"
#include "Common/Preferences/StoredPreferences.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Support/TempDir.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/SavePath.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace Companion {
namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::Storage::ApplicationFocus;
using Platform::Storage::PlayerSettings;

// One application run over a settings folder: a new store over the same
// folder stands for the next start.
class PreferencesTest : public ::testing::Test {
protected:
    // Each call builds new PlayerSettings over the shared folder, so the returned store knows what
    // was saved and nothing that is merely pending elsewhere. The focus object is shared by the
    // stores of one test.
    std::unique_ptr<StoredPreferences> Start() {
        auto preferences =
            std::make_unique<StoredPreferences>(std::make_shared<PlayerSettings>(_folder.Path()), _focus);
        preferences->Initialize();
        return preferences;
    }

    Testing::TempDir _folder;
    std::shared_ptr<ApplicationFocus> _focus = std::make_shared<ApplicationFocus>();
};

// Writes one value of each kind, closes the store and reads everything back from a second one. The
// raw reads in between pin the stored form as well: a true flag is the integer 1, a Guid is its
// lower-case dashed text and a record is JSON.
TEST_F(PreferencesTest, TypedValuesSurviveRestart) {
    const Guid identifier = *Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const DateTime moment(2026, 12, 27, 15, 42, 2, DateTimeKind::Utc);
    const StabQRTokens tokens{{"first-token", "second-token"}};
    {
        auto preferences = Start();
        PreferencesExtensions::SetBool(preferences.get(), SavePath::TutorialPassedPath, true);
        PreferencesExtensions::SetGuid(preferences.get(), "Identifier", identifier);
        // The number is far outside the 32-bit range, so a helper that narrowed it through the
        // store's int calls would fail here.
        PreferencesExtensions::SetLong(preferences.get(), "Long", -9'000'000'000'000'000'000);
        PreferencesExtensions::SetDateTime(preferences.get(), "Date", moment);
        PreferencesExtensions::Set(preferences.get(), SavePath::StabQRs, tokens);
        preferences->SetFloat("Float", 2.5F);
        preferences->SetString(SavePath::QRSavePath, "qr");
        // No focus change is raised in this block, so disposal is what has to write the values.
        // The block also ends the first store before the second one opens.
        preferences->Dispose();
    }
    auto preferences = Start();
    EXPECT_EQ(preferences->GetInt(SavePath::TutorialPassedPath), 1);
    EXPECT_TRUE(PreferencesExtensions::GetBool(preferences.get(), SavePath::TutorialPassedPath));
    EXPECT_EQ(PreferencesExtensions::GetGuid(preferences.get(), "Identifier"), identifier);
    EXPECT_EQ(preferences->GetString("Identifier"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(PreferencesExtensions::GetLong(preferences.get(), "Long"), -9'000'000'000'000'000'000);
    const DateTime date = PreferencesExtensions::GetDateTime(preferences.get(), "Date");
    EXPECT_EQ(date.Ticks(), moment.Ticks());
    // The date goes in as Utc but comes back with its ticks alone; the kind is not stored, so
    // callers have to know which kind they saved.
    EXPECT_EQ(date.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(PreferencesExtensions::Get<StabQRTokens>(preferences.get(), SavePath::StabQRs), tokens);
    // Comparing parsed JSON pins the field name and the order of the tokens without depending on
    // spacing.
    EXPECT_EQ(nlohmann::json::parse(preferences->GetString(SavePath::StabQRs)),
              nlohmann::json({{"Tokens", {"first-token", "second-token"}}}));
    EXPECT_EQ(preferences->GetFloat("Float"), 2.5F);
    EXPECT_EQ(preferences->GetString(SavePath::QRSavePath), "qr");
}

// "Lost" is set before the focus loss and is saved by it. "Regained" is set afterwards, and
// gaining focus must not write it, so it stays in memory until Dispose.
TEST_F(PreferencesTest, SavesOnFocusLossAndDisposalOnly) {
    auto preferences = Start();
    preferences->SetInt("Lost", 1);
    _focus->RaiseFocusChanged(false);
    preferences->SetInt("Regained", 1);
    _focus->RaiseFocusChanged(true);
    // Asking a fresh store looks at the disk; asking the live one would find both keys in memory.
    EXPECT_TRUE(Start()->Has("Lost"));
    EXPECT_FALSE(Start()->Has("Regained"));

    preferences->Dispose();
    EXPECT_TRUE(Start()->Has("Regained"));

    // After disposal a focus change no longer reaches the store.
    preferences->SetInt("AfterDispose", 1);
    _focus->RaiseFocusChanged(false);
    EXPECT_FALSE(Start()->Has("AfterDispose"));
}

// Setting a null string deletes the entry and does not store an empty text, so a later read falls
// back to the caller's default.
TEST_F(PreferencesTest, NullStringRemovesKey) {
    auto preferences = Start();
    preferences->SetString("Key", "value");
    preferences->SetString("Key", std::nullopt);
    EXPECT_FALSE(preferences->Has("Key"));
    EXPECT_EQ(preferences->GetString("Key", "fallback"), "fallback");
}

// An absent key and a text that cannot be parsed both give the caller's default. Dates are the
// exception in two ways: the default's kind survives only when the key is absent, and a number
// outside the tick range throws.
TEST_F(PreferencesTest, MissingOrUnparsableValuesReadAsDefaults) {
    auto preferences = Start();
    const Guid fallback = *Guid::TryParse("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    EXPECT_TRUE(PreferencesExtensions::GetBool(preferences.get(), "Missing", true));
    EXPECT_FALSE(PreferencesExtensions::GetBool(preferences.get(), "Missing"));
    EXPECT_EQ(PreferencesExtensions::GetGuid(preferences.get(), "Missing", fallback), fallback);
    EXPECT_EQ(PreferencesExtensions::GetLong(preferences.get(), "Missing", 7), 7);
    EXPECT_TRUE(PreferencesExtensions::Get<StabQRTokens>(preferences.get(), "Missing").Tokens.empty());

    // The texts fail for different reasons: no digits, trailing letters after a valid start, a
    // number above the 64-bit limit, and a Guid without its last group. Accepting a valid prefix
    // such as 12 would break the second row.
    for (const char* text : {"not a number", "12abc", "99999999999999999999", "0f8fad5b-d9cb-469f-a165"}) {
        SCOPED_TRACE(text);
        preferences->SetString("Text", text);
        EXPECT_EQ(PreferencesExtensions::GetGuid(preferences.get(), "Text", fallback), fallback);
        EXPECT_EQ(PreferencesExtensions::GetLong(preferences.get(), "Text", 7), 7);
        const DateTime date =
            PreferencesExtensions::GetDateTime(preferences.get(), "Text", DateTime(1000, DateTimeKind::Utc));
        EXPECT_EQ(date.Ticks(), 1000);
        // The default was given as Utc, yet after a failed parse it comes back as Unspecified with
        // the same 1000 ticks.
        EXPECT_EQ(date.Kind(), DateTimeKind::Unspecified);
    }

    // A missing date keeps the default's kind; ticks beyond the range are an error.
    EXPECT_EQ(
        PreferencesExtensions::GetDateTime(preferences.get(), "Missing", DateTime(5, DateTimeKind::Local))
            .Kind(),
        DateTimeKind::Local);
    // This text is a well-formed number, so it gets past parsing and fails as a tick count, which
    // is why it throws where the texts above gave the default.
    preferences->SetString("Text", "-1");
    EXPECT_THROW(PreferencesExtensions::GetDateTime(preferences.get(), "Text"),
                 Platform::ArgumentOutOfRangeException);

    // Any positive integer reads as true.
    preferences->SetInt("Flag", 5);
    EXPECT_TRUE(PreferencesExtensions::GetBool(preferences.get(), "Flag"));
}

// The rows are cut-off JSON, a JSON null, an array in place of the object, a string in place of
// the list, and an object without the expected field. Each must give the default and one warning.
TEST_F(PreferencesTest, CorruptRecordIsLoggedWithoutItsTextAndReadsAsDefault) {
    auto preferences = Start();
    const StabQRTokens fallback{{"seed"}};
    for (const char* text : {"{\"Tokens\": [\"secret-token\"", "null", "[\"secret-token\"]",
                             "{\"Tokens\": \"secret-token\"}", "{\"Other\": 1}"}) {
        SCOPED_TRACE(text);
        preferences->SetString(SavePath::StabQRs, text);
        // Created inside the loop so that each row counts its own entries and the single-warning
        // check does not add up over rows.
        Platform::LogCapture capture;
        EXPECT_EQ(PreferencesExtensions::Get<StabQRTokens>(preferences.get(), SavePath::StabQRs, fallback),
                  fallback);
        // Reading must not erase or rewrite the bad record; the stored text stays as it was.
        EXPECT_EQ(preferences->GetString(SavePath::StabQRs), text);
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0].Type, Platform::LogType::Warning);
        EXPECT_NE(entries[0].Message.find("'StabQRs'"), std::string::npos);
        // The warning names the key but must not contain the record's content. The JSON library's
        // parse errors quote part of the input, so copying such an error text into the log would
        // break this.
        EXPECT_EQ(entries[0].Message.find("secret-token"), std::string::npos);
    }
}

TEST_F(PreferencesTest, NullServiceIsRefusedByEveryExtension) {
    // Runs an operation that must throw for its null store and checks that the exception names the
    // "service" parameter. An exception of another type is not caught here and fails the test.
    auto expectNull = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "service");
        }
    };
    expectNull([] { PreferencesExtensions::GetBool(nullptr, "Key"); });
    expectNull([] { PreferencesExtensions::SetBool(nullptr, "Key", true); });
    expectNull([] { PreferencesExtensions::GetGuid(nullptr, "Key"); });
    expectNull([] { PreferencesExtensions::SetLong(nullptr, "Key", 1); });
    expectNull([] { PreferencesExtensions::GetDateTime(nullptr, "Key"); });
    expectNull([] { PreferencesExtensions::Get<StabQRTokens>(nullptr, "Key"); });
    expectNull([] { PreferencesExtensions::Set(nullptr, "Key", StabQRTokens{}); });
}

// The container is given the settings and the focus object, and the installer adds the store. The
// value 3 must reach the disk through focus loss, and 4 through disposal of the scope.
TEST_F(PreferencesTest, InstallerRegistersStoreThatSavesWithItsScope) {
    Platform::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<PlayerSettings>(_folder.Path()));
    builder.RegisterInstance(_focus);
    PreferencesInstaller().Install(builder);
    auto scope = builder.Build();
    // Unlike Start, nothing here calls Initialize by hand, yet the focus loss below must already
    // save.
    auto preferences = scope->Resolve<IPreferences>();
    preferences->SetInt("Key", 3);
    _focus->RaiseFocusChanged(false);
    EXPECT_EQ(Start()->GetInt("Key"), 3);

    // A different value is used so that the 3 already on disk cannot satisfy the last check.
    preferences->SetInt("Key", 4);
    scope->Dispose();
    EXPECT_EQ(Start()->GetInt("Key"), 4);
}

} // namespace
} // namespace Companion
