/*
 * Checks which links SystemBrowser accepts and how it reports a failed start. Opening a link runs
 * an external program, so the fixture swaps in a harmless one and restores the default afterwards.
 */
#include "Platform/Device/SystemBrowser.h"

#include <gtest/gtest.h>

namespace {

using Platform::SystemBrowser;

class SystemBrowserTests : public ::testing::Test {
protected:
    // A harmless program stands in for the desktop's opener.
    SystemBrowserTests() { SystemBrowser::SetOpenerProgram("true"); }
    ~SystemBrowserTests() override { SystemBrowser::SetOpenerProgram({}); }
};

TEST_F(SystemBrowserTests, OpensOnlyAbsoluteHttpAndHttpsLinks) {
    struct Case {
        const char* Link;
        bool Openable;
    };
    // The scheme matches in any letter case and needs "://" and a non-empty host after it. Spaces
    // and line breaks are refused, as is "--help", which a program could take for an option.
    const std::vector<Case> cases = {
        {"https://partner.example/casino?ref=7", true},
        {"http://127.0.0.1:8080/a", true},
        {"HTTPS://Host.example/path?q=1#f", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://host/a", false},
        {"--help", false},
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {"https://host/a b", false},
        {"https://host/\nnext", false},
        {"httpsx://host", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Link);
        EXPECT_EQ(SystemBrowser::IsOpenable(test.Link), test.Openable);
        EXPECT_EQ(SystemBrowser::Open(test.Link), test.Openable);
    }
}

TEST_F(SystemBrowserTests, ReportsAnOpenerThatCannotStart) {
    SystemBrowser::SetOpenerProgram("/nonexistent/opener");
    EXPECT_FALSE(SystemBrowser::Open("https://partner.example/"));
    // An empty name selects the default opener again.
    SystemBrowser::SetOpenerProgram({});
    EXPECT_EQ(SystemBrowser::OpenerProgram(), "xdg-open");
}

} // namespace
