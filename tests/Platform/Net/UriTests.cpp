#include "Platform/Net/Uri.h"
#include "Platform/Net/UriBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::Uri;
using Platform::UriBuilder;

struct BuildCase {
    std::string Base;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Parameters;
    std::string Expected;
};

TEST(UriBuilderTests, JoinsPathWithOneSlashAndKeepsParameterOrder) {
    const std::vector<BuildCase> cases = {
        {"https://api.test", "mobile/sign-in", {}, "https://api.test/mobile/sign-in"},
        {"https://api.test/", "/mobile/sign-in", {}, "https://api.test/mobile/sign-in"},
        {"https://api.test/v1//", "//mobile/device/info", {}, "https://api.test/v1/mobile/device/info"},
        {"https://api.test/v1", "", {}, "https://api.test/v1"},
        {"http://127.0.0.1:8080",
         "/mobile/chat/history",
         {{"limit", "15"}, {"cursor", "57"}},
         "http://127.0.0.1:8080/mobile/chat/history?limit=15&cursor=57"},
        {"https://api.test/feed?lang=en",
         "items",
         {{"page", "2"}},
         "https://api.test/feed/items?lang=en&page=2"},
        {"https://api.test",
         "a b",
         {{"q", "x&y=z"}, {"name", "J\xC3\xBCrgen"}},
         "https://api.test/a%20b?q=x%26y%3Dz&name=J%C3%BCrgen"},
        {"https://api.test",
         "p",
         {{"safe", "A-z_0.9~"}, {"plus", "+/ "}},
         "https://api.test/p?safe=A-z_0.9~&plus=%2B%2F%20"},
    };
    for (const BuildCase& testCase : cases) {
        UriBuilder builder{Uri(testCase.Base)};
        builder.AppendPath(testCase.Path);
        for (const auto& [name, value] : testCase.Parameters) {
            builder.AppendQueryParameter(name, value);
        }
        EXPECT_EQ(builder.ToString(), testCase.Expected) << testCase.Base << " + " << testCase.Path;
    }
}

TEST(UriTests, TellsAbsoluteFromRelativeAndLogsWithoutSecrets) {
    struct Case {
        std::string Text;
        bool Absolute;
        std::string Host;
        std::string LogText;
    };
    const std::vector<Case> cases = {
        {"https://api.test/mobile?token=secret#frag", true, "api.test", "https://api.test/mobile"},
        {"http://user:password@127.0.0.1:99/a?b=c", true, "127.0.0.1", "http://127.0.0.1:99/a"},
        {"mobile/sign-in", false, "", "mobile/sign-in"},
        {"/mobile/sign-in?x=1", false, "", "/mobile/sign-in"},
        {"a/b:c", false, "", "a/b:c"},
        {"mailto:someone@example.test", true, "", "mailto:someone@example.test"},
    };
    for (const Case& testCase : cases) {
        Uri uri(testCase.Text);
        EXPECT_EQ(uri.IsAbsolute(), testCase.Absolute) << testCase.Text;
        EXPECT_EQ(uri.Host(), testCase.Host) << testCase.Text;
        EXPECT_EQ(uri.ToLogString(), testCase.LogText) << testCase.Text;
        EXPECT_EQ(uri.ToString(), testCase.Text);
    }
}

} // namespace
