/*
 * Checks that a focus handler is told of each change in order while its connection lasts, and that
 * ending one connection leaves the other handler in place.
 */
#include "Platform/Storage/ApplicationFocus.h"

#include <gtest/gtest.h>
#include <vector>

namespace Platform::Storage {
namespace {

TEST(ApplicationFocus, HandlersSeeEveryChangeUntilTheirConnectionEnds) {
    ApplicationFocus focus;
    std::vector<bool> first;
    std::vector<bool> second;
    auto a = focus.OnFocusChanged([&](bool hasFocus) { first.push_back(hasFocus); });
    auto b = focus.OnFocusChanged([&](bool hasFocus) { second.push_back(hasFocus); });

    focus.RaiseFocusChanged(false);
    // The second handler has seen one change by now and must miss the next two.
    b.Disconnect();
    focus.RaiseFocusChanged(true);
    focus.RaiseFocusChanged(false);

    EXPECT_EQ(first, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(second, (std::vector<bool>{false}));
}

} // namespace
} // namespace Platform::Storage
