/*
 * Checks how the folder for persistent data is chosen: an explicit override first, then
 * XDG_DATA_HOME, then HOME, and last the home folder of the user account. Both the environment and
 * the override belong to the whole process. Each test therefore sets the variables through a
 * scoped guard, and those that depend on them clear the override before reading the path.
 */
#include "Platform/Storage/PersistentDataPath.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace Platform::Storage {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because the pointer from getenv may become invalid once the
            // variable is changed.
            _old = old;
        }
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct PathCase {
    const char* name;
    const char* dataHome;
    const char* home;
    const char* expected;

    friend void PrintTo(const PathCase& value, std::ostream* stream) { *stream << value.name; }
};

class PersistentDataPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PersistentDataPathTest, FollowsTheEnvironment) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    // An empty path clears the override, so the result follows the variables set above.
    SetPersistentDataPath({});
    EXPECT_EQ(PersistentDataPath(), std::filesystem::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME counts as not set, and the path falls back to .local/share
// under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, PersistentDataPathTest,
    ::testing::Values(PathCase{"DataHome", "/data", "/home/user", "/data/companion"},
                      PathCase{"NoDataHome", nullptr, "/home/user", "/home/user/.local/share/companion"},
                      PathCase{"EmptyDataHome", "", "/home/user", "/home/user/.local/share/companion"},
                      PathCase{"RelativeDataHome", "data", "/home/user",
                               "/home/user/.local/share/companion"}),
    [](const auto& info) { return info.param.name; });

TEST(PersistentDataPath, WithoutHomeUsesTheAccountsHomeFolder) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    SetPersistentDataPath({});
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(PersistentDataPath(),
              std::filesystem::path(account->pw_dir) / ".local" / "share" / "companion");
}

TEST(PersistentDataPath, OverrideWinsUntilCleared) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", "/data");
    SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(PersistentDataPath(), std::filesystem::path("/tmp/elsewhere"));
    // Clearing brings the environment back into play and also leaves no override for later tests.
    SetPersistentDataPath({});
    EXPECT_EQ(PersistentDataPath(), std::filesystem::path("/data/companion"));
}

} // namespace
} // namespace Platform::Storage
