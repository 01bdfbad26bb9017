/*
 * Checks a stack of fixed capacity that drops its oldest entry when a push finds it full, and a
 * payload type whose values are all equal. Throwing accessors (Pop, Peek) are set against the Try
 * forms, which report an empty stack through an empty optional.
 */
#include "Veltrane/DropOutStack.h"
#include "Veltrane/EmptyPayload.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion::Veltrane::Tests {

TEST(DropOutStack, KeepsTheNewestEntriesUpToItsCapacity) {
    struct Case {
        int Capacity;
        int Pushes;
        std::vector<int> Popped;
    };
    // With capacity 3 and 5 pushes the values 0 to 4 go in, 0 and 1 fall out, and popping gives 4,
    // 3, 2. Every row needs at least one push, because the test reads the first expected value.
    const std::vector<Case> cases = {
        {1, 1, {0}},
        {1, 3, {2}},
        {3, 2, {1, 0}},
        {3, 5, {4, 3, 2}},
        {20, 21, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& test : cases) {
        DropOutStack<int> stack(test.Capacity);
        for (int value = 0; value < test.Pushes; ++value) {
            stack.Push(value);
        }
        // Peek must leave the entry in place: the drain below still expects this value first.
        EXPECT_EQ(stack.Peek(), test.Popped.front());
        std::vector<int> popped;
        // The loop tests whether the optional holds something, not the number in it, so a popped 0
        // does not end it early.
        while (auto value = stack.TryPop()) {
            popped.push_back(*value);
        }
        EXPECT_EQ(popped, test.Popped) << test.Capacity << " " << test.Pushes;
        EXPECT_FALSE(stack.TryPeek().has_value());
    }
}

TEST(DropOutStack, EmptyStackAndBadCapacityFailWithTheirTexts) {
    DropOutStack<std::string> stack(2);
    stack.Push("a");
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    // The unary plus turns both lambdas into plain function pointers. Without it they would have
    // two different closure types and the list could not be deduced.
    for (auto operation : {+[](DropOutStack<std::string>& target) { target.Pop(); },
                           +[](DropOutStack<std::string>& target) { target.Peek(); }}) {
        try {
            operation(stack);
            ADD_FAILURE() << "no exception";
        } catch (const Platform::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Stack is empty");
        }
    }
    for (int capacity : {0, -1}) {
        try {
            DropOutStack<int> bad(capacity);
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "capacity");
            EXPECT_EQ(error.BareMessage(), "Capacity must be greater than zero");
        }
    }
}

TEST(EmptyPayload, AllValuesAreEqualWithHashZero) {
    EXPECT_EQ(EmptyPayload{}, EmptyPayload::Default);
    EXPECT_FALSE(EmptyPayload{} != EmptyPayload::Default);
    EXPECT_EQ(EmptyPayload::Default.GetHashCode(), 0u);
}

} // namespace Companion::Veltrane::Tests
