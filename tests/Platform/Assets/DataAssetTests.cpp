/*
 * Checks that loading a data asset lays the values of a JSON file over the type's defaults. One
 * parameterised test writes the case's text to a temporary file, or writes none, then compares the
 * loaded object and the captured log. A missing file quietly gives the defaults, while text that
 * cannot be read or merged gives the defaults and one logged error.
 */
#include "Platform/Assets/DataAsset.h"
#include "Platform/Log/LogCapture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace Platform {
namespace {

// The initialisers are the defaults that show through wherever a file is silent: a file with
// KeyboardTopPadding 20 alone loads as 1, 20 and Support.
struct ChatSettings {
    int snapOffset = 1;
    float keyboardTopPadding = 12.5f;
    std::string title = "Support";

    void FromJson(const nlohmann::json& json) {
        ReadOver(json, "SnapOffset", snapOffset);
        ReadOver(json, "KeyboardTopPadding", keyboardTopPadding);
        ReadOver(json, "Title", title);
    }

    // Compares member by member, so one stray value left by a failed load is enough to fail the
    // test.
    friend bool operator==(const ChatSettings&, const ChatSettings&) = default;
};

struct DataAssetCase {
    const char* name;
    const char* text; // null: no file at all
    ChatSettings expected;
    bool logsError;

    // Makes the test framework print the case's name in failure output instead of its raw bytes.
    friend void PrintTo(const DataAssetCase& value, std::ostream* stream) { *stream << value.name; }
};

class DataAssetTest : public ::testing::TestWithParam<DataAssetCase> {};

TEST_P(DataAssetTest, ReadsAuthoredValuesOverTheDefaults) {
    Testing::TempDir folder;
    auto file = folder.Path() / "ChatParameters.json";
    if (GetParam().text != nullptr) {
        std::ofstream(file) << GetParam().text;
    }
    LogCapture log;

    EXPECT_EQ(LoadDataAsset<ChatSettings>(file), GetParam().expected);

    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), GetParam().logsError ? 1u : 0u);
    if (GetParam().logsError) {
        EXPECT_EQ(entries[0].Type, LogType::Error);
        // The message has to name the file, or the reader of the log could not tell which asset is
        // broken.
        EXPECT_NE(entries[0].Message.find("ChatParameters.json"), std::string::npos) << entries[0].Message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataAssetTest,
    ::testing::Values(
        DataAssetCase{"MissingFile", nullptr, {}, false}, DataAssetCase{"EmptyObject", "{}", {}, false},
        DataAssetCase{"SomeMembers", R"({"KeyboardTopPadding": 20})", {1, 20.0f, "Support"}, false},
        DataAssetCase{"AllMembers",
                      R"({"SnapOffset": 3, "KeyboardTopPadding": 0.5, "Title": "Chat"})",
                      {3, 0.5f, "Chat"},
                      false},
        DataAssetCase{
            "UnknownMembersIgnored", R"({"Other": true, "SnapOffset": 2})", {2, 12.5f, "Support"}, false},
        DataAssetCase{"Truncated", R"({"SnapOffset": 3, "Title": "Ch)", {}, true},
        DataAssetCase{"NotJson", "SnapOffset = 3", {}, true},
        // The first member is merged before the second fails: none of it stays.
        DataAssetCase{"WrongMemberType", R"({"SnapOffset": 3, "Title": 7})", {}, true}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Platform
