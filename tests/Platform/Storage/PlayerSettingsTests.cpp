/*
 * Runs the settings store against a real temporary folder and checks what reaches the disk, what
 * comes back and what is reported. Opening a second store on the same folder stands in for a
 * program restart, because a store loads its file as it is constructed. Changes stay in memory
 * until Save succeeds. Load and save trouble shows up as logged warnings and a false return
 * instead of exceptions. The log capture belongs to the fixture, so warnings from several stores
 * in one test add up in order.
 */
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace Platform::Storage {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so the bytes are in place before a store
// opens the file. Streaming a std::string writes its full length, embedded zero bytes included.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to be comparable with a
    // fixed list. The listing does not descend into subfolders.
    std::sort(names.begin(), names.end());
    return names;
}

class PlayerSettingsTest : public ::testing::Test {
protected:
    PlayerSettings Open() { return PlayerSettings(_folder.Path()); }
    fs::path SettingsFile() const { return _folder.Path() / std::string(PlayerSettings::FileName); }

    // Every entry the store logged so far; each must be a warning.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> messages;
        for (const auto& entry : _log.Entries()) {
            // An ASSERT macro needs a void function, so this uses EXPECT: a wrong level fails the
            // test, yet the message is still collected.
            EXPECT_EQ(entry.Type, LogType::Warning) << entry.Message;
            messages.push_back(entry.Message);
        }
        return messages;
    }

    Testing::TempDir _folder;
    LogCapture _log;
};

TEST_F(PlayerSettingsTest, SavedValuesSurviveARestart) {
    {
        auto settings = Open();
        settings.SetInt("Tutorial", 1);
        // The lowest int checks that the full negative range is kept.
        settings.SetInt("Negative", std::numeric_limits<int>::min());
        // 0.1f has no exact binary form, so the exact comparison after reopening shows that enough
        // digits were written.
        settings.SetFloat("Volume", 0.1f);
        // JSON has no number literal for NaN or infinity, so these two need a form of their own in
        // the file.
        settings.SetFloat("Unset", std::numeric_limits<float>::quiet_NaN());
        settings.SetFloat("Far", -std::numeric_limits<float>::infinity());
        // Covers characters that JSON must escape, the quote and the newline, together with a
        // two-byte UTF-8 sequence.
        settings.SetString("QrGUID", "token \"quoted\"\n\xc3\xa9");
        settings.SetString("Empty", "");
        ASSERT_TRUE(settings.Save());
    }
    auto settings = Open();
    EXPECT_EQ(settings.GetInt("Tutorial"), 1);
    EXPECT_EQ(settings.GetInt("Negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.GetFloat("Volume"), 0.1f);
    // NaN compares unequal to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(settings.GetFloat("Unset")));
    EXPECT_EQ(settings.GetFloat("Far"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings.GetString("QrGUID"), "token \"quoted\"\n\xc3\xa9");
    EXPECT_TRUE(settings.HasKey("Empty"));
    // A stored empty string counts as a value: the default must not take its place.
    EXPECT_EQ(settings.GetString("Empty", "default"), "");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerSettingsTest, NothingReachesDiskWithoutSave) {
    {
        auto settings = Open();
        settings.SetInt("Saved", 1);
        ASSERT_TRUE(settings.Save());
        // Neither this new key nor the deletion below may be written when the store goes out of
        // scope.
        settings.SetInt("Unsaved", 2);
        settings.DeleteKey("Saved");
    }
    auto settings = Open();
    EXPECT_TRUE(settings.HasKey("Saved"));
    EXPECT_FALSE(settings.HasKey("Unsaved"));
}

TEST_F(PlayerSettingsTest, DeletedKeysStayDeletedAfterSave) {
    {
        auto settings = Open();
        settings.SetInt("A", 1);
        settings.SetString("B", "b");
        settings.SetFloat("C", 3.0f);
        ASSERT_TRUE(settings.Save());
        settings.DeleteKey("A");
        // Deleting a key that does not exist has no effect and does not hinder the save.
        settings.DeleteKey("Missing");
        ASSERT_TRUE(settings.Save());
    }
    {
        auto settings = Open();
        EXPECT_FALSE(settings.HasKey("A"));
        EXPECT_EQ(settings.GetString("B"), "b");
        // Takes effect in memory at once. The store opened afterwards checks that saving an
        // emptied store also clears the file.
        settings.DeleteAll();
        EXPECT_FALSE(settings.HasKey("B"));
        EXPECT_FALSE(settings.HasKey("C"));
        ASSERT_TRUE(settings.Save());
    }
    auto settings = Open();
    EXPECT_FALSE(settings.HasKey("B"));
    EXPECT_FALSE(settings.HasKey("C"));
}

TEST_F(PlayerSettingsTest, ReadsOfAnotherKindOrMissingKeyReturnTheDefault) {
    auto settings = Open();
    settings.SetInt("Int", 7);
    settings.SetFloat("Float", 2.5f);
    settings.SetString("String", "12");

    // No conversion takes place between kinds: 2.5 is not cut to 2, and the string "12" below is
    // not parsed. The default -1 differs from each stored value, so a conversion would show.
    EXPECT_EQ(settings.GetInt("Float", -1), -1);
    EXPECT_EQ(settings.GetInt("String", -1), -1);
    EXPECT_EQ(settings.GetInt("Missing", -1), -1);
    EXPECT_EQ(settings.GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetFloat("String", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetString("Int", "none"), "none");
    EXPECT_EQ(settings.GetString("Float", "none"), "none");
    EXPECT_EQ(settings.GetInt("Missing"), 0);
    EXPECT_EQ(settings.GetString("Missing"), "");

    // Setting another kind replaces the value rather than adding beside it.
    settings.SetString("Int", "seven");
    EXPECT_EQ(settings.GetInt("Int", -1), -1);
    EXPECT_EQ(settings.GetString("Int"), "seven");
}

TEST_F(PlayerSettingsTest, CreatesOwnerOnlyFileAndFolder) {
    // Two missing levels, so the store has to create the parent folder as well.
    fs::path folder = _folder.Path() / "nested" / "companion";
    PlayerSettings settings(folder);
    settings.SetString("QrGUID", "secret");
    ASSERT_TRUE(settings.Save());

    struct stat status {};
    ASSERT_EQ(::stat((folder / std::string(PlayerSettings::FileName)).c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permissions. 0600 is read and write for the
    // owner; the folder's 0700 adds the execute bit, which is needed to enter it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A file left group-readable by someone else becomes owner-only on save.
    ::chmod((folder / std::string(PlayerSettings::FileName)).c_str(), 0644);
    ASSERT_TRUE(settings.Save());
    ASSERT_EQ(::stat((folder / std::string(PlayerSettings::FileName)).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// One broken file content and the name its test case gets. Printing goes through PrintTo, so a
// failure shows the name instead of raw bytes.
struct UnusableFile {
    const char* name;
    // Held as std::string because one case begins with a zero byte, where a C string would end.
    std::string text;

    friend void PrintTo(const UnusableFile& value, std::ostream* stream) { *stream << value.name; }
};

class UnusableSettingsFileTest : public PlayerSettingsTest,
                                 public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableSettingsFileTest, IsReportedAndSetAsideAndTheStoreStartsEmpty) {
    WriteText(SettingsFile(), GetParam().text);

    auto settings = Open();
    // Some cases hold a readable "Tutorial" entry before or beside the broken part. Its absence
    // shows that a file is taken whole or not at all.
    EXPECT_FALSE(settings.HasKey("Tutorial"));
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("set aside"), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadText(_folder.Path() / "settings.json.corrupt"), GetParam().text);
    // The file was moved and not copied, so the normal name is free for the next save.
    EXPECT_FALSE(fs::exists(SettingsFile()));

    // The store works on, and the next save does not touch the copy set aside.
    settings.SetInt("Tutorial", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Open().GetInt("Tutorial"), 1);
    EXPECT_EQ(ReadText(_folder.Path() / "settings.json.corrupt"), GetParam().text);
}

// A valid entry maps a key to an object with exactly one member, whose name gives the kind. The
// garbage case passes its length, 12, because a leading zero byte would otherwise end the literal.
// 4294967296 is 2^32, which would become 0 if cut to 32 bits. 18446744073709551615 is 2^64 - 1,
// which would pass as -1 if read as signed. The names become test names, so they may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSettingsFileTest,
    ::testing::Values(UnusableFile{"Truncated", R"({"Tutorial": {"int": 1}, "QrGUID": {"str)"},
                      UnusableFile{"Empty", ""},
                      UnusableFile{"Garbage", std::string("\x00\xff\xfe not json", 12)},
                      UnusableFile{"NotAnObject", "[1, 2, 3]"},
                      UnusableFile{"UnknownKind", R"({"Tutorial": {"bool": true}})"},
                      UnusableFile{"IntOutOfRange", R"({"Tutorial": {"int": 4294967296}})"},
                      UnusableFile{"UnsignedOutOfRange", R"({"Tutorial": {"int": 18446744073709551615}})"},
                      UnusableFile{"KindAndValueDisagree", R"({"Tutorial": {"string": 1}})"},
                      UnusableFile{"TwoKinds", R"({"Tutorial": {"int": 1, "float": 1.0}})"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerSettingsTest, EarlierCorruptCopyIsNeverOverwritten) {
    WriteText(SettingsFile(), "first broken");
    { auto settings = Open(); }
    // Constructing the first store already moved its file away, so this creates a new one. The
    // earlier copy holds the plain name, and the second gets the suffix ".1".
    WriteText(SettingsFile(), "second broken");
    { auto settings = Open(); }

    EXPECT_EQ(ReadText(_folder.Path() / "settings.json.corrupt"), "first broken");
    EXPECT_EQ(ReadText(_folder.Path() / "settings.json.corrupt.1"), "second broken");
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(PlayerSettingsTest, PartialTemporaryFileOfAnInterruptedSaveIsNeverRead) {
    {
        auto settings = Open();
        settings.SetString("QrGUID", "old");
        ASSERT_TRUE(settings.Save());
    }
    // What a save cut off before its rename leaves behind.
    WriteText(_folder.Path() / "settings.json.tmp-AbC123", R"({"QrGUID": {"string": "ne)");

    // The leftover is cut off inside a string, so parsing it would cause a warning. The empty
    // warning list shows that it was ignored.
    auto settings = Open();
    EXPECT_EQ(settings.GetString("QrGUID"), "old");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerSettingsTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    auto settings = Open();
    settings.SetString("Tasks", std::string(100000, 'x'));
    ASSERT_TRUE(settings.Save());
    // Much shorter than the first value: writing over the old file in place without truncating it
    // would leave a tail of the long text.
    settings.SetString("Tasks", "short");
    ASSERT_TRUE(settings.Save());

    EXPECT_EQ(FolderEntries(_folder.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(Open().GetString("Tasks"), "short");
}

TEST_F(PlayerSettingsTest, FailedSaveIsReportedAndKeepsValuesInMemory) {
    auto settings = Open();
    // The store is opened before the folder below blocks the path, so loading succeeds and the
    // single warning comes from the save.
    settings.SetString("QrGUID", "token");
    // A non-empty folder in place of the file makes the final rename fail.
    fs::create_directories(SettingsFile() / "in-the-way");

    EXPECT_FALSE(settings.Save());
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not saved"), std::string::npos) << warnings[0];
    // The failed save also removed its temporary file.
    EXPECT_EQ(FolderEntries(_folder.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(settings.GetString("QrGUID"), "token");

    // With the obstacle gone, the same store saves the value it kept, without it being set again.
    fs::remove_all(SettingsFile());
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(Open().GetString("QrGUID"), "token");
}

TEST_F(PlayerSettingsTest, UnreadableFileIsLeftInPlaceAndNeverSavedOver) {
    // A folder where the file should be cannot be read; it is not corrupt data
    // and is neither moved nor replaced.
    fs::create_directories(SettingsFile());
    auto settings = Open();
    settings.SetInt("Tutorial", 1);
    EXPECT_FALSE(settings.Save());

    auto warnings = Warnings();
    // The first warning comes from opening, the second from the refused save.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("not loaded"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("not saved"), std::string::npos) << warnings[1];
    EXPECT_TRUE(fs::is_directory(SettingsFile()));
    EXPECT_EQ(FolderEntries(_folder.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(settings.GetInt("Tutorial"), 1);
}

TEST_F(PlayerSettingsTest, NonUtf8StringDoesNotStopTheSave) {
    auto settings = Open();
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8. The test requires that the key survives
    // but leaves open what its value becomes.
    settings.SetString("Bad", "\xff\xfe");
    settings.SetInt("Good", 3);
    ASSERT_TRUE(settings.Save());
    auto reopened = Open();
    EXPECT_EQ(reopened.GetInt("Good"), 3);
    EXPECT_TRUE(reopened.HasKey("Bad"));
    EXPECT_TRUE(Warnings().empty());
}

} // namespace
} // namespace Platform::Storage
