/*
 * Checks what a LogCapture collects from the Debug functions while it is alive. Debug writes an
 * entry, the living captures record it, and Entries hands the records back in the order they were
 * written. The tests cover the type and text of entries, their context object, nested captures,
 * writes from several threads and a null exception. A capture has to exist before the logging it
 * should see, so the tests build it first.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Log/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Platform::LogTests {

// The constant marks a type as usable for context; PlainValue lacks it and is left out.
struct SceneNode {
    static constexpr bool IsEngineObject = true;
};
// Inherits the marker, and is still reported under its own name.
struct DerivedNode : SceneNode {};
struct PlainValue {};

TEST(LogCapture, RecordsEachEntryPointWithItsType) {
    LogCapture capture;
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    // Exception text is the type name without its namespace, a colon and the message, so
    // std::runtime_error becomes "runtime_error: five".
    Debug::LogException(InvalidOperationException("four"));
    Debug::LogException(std::make_exception_ptr(std::runtime_error("five")));

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, "one"},
        {LogType::Warning, "two"},
        {LogType::Error, "three"},
        {LogType::Exception, "InvalidOperationException: four"},
        {LogType::Exception, "runtime_error: five"},
    };
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(entries[index].Type, expected[index].first) << index;
        EXPECT_EQ(entries[index].Message, expected[index].second) << index;
    }
    EXPECT_TRUE(entries[4].Exception);
}

TEST(LogCapture, AttachesOnlyEngineObjectsAsContext) {
    const SceneNode node;
    const DerivedNode derived;
    const PlainValue plain;
    // A null pointer of a marked type must give a null context.
    const SceneNode* none = nullptr;
    LogCapture capture;
    Debug::Log("node", &node);
    Debug::Log("derived", &derived);
    Debug::Log("plain", &plain);
    Debug::Log("none", none);

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Context, &node);
    EXPECT_EQ(entries[0].ContextName, "SceneNode");
    EXPECT_EQ(entries[1].Context, &derived);
    EXPECT_EQ(entries[1].ContextName, "DerivedNode");
    EXPECT_EQ(entries[2].Context, nullptr);
    EXPECT_EQ(entries[3].Context, nullptr);
}

TEST(LogCapture, NestedCapturesBothRecordAndStopAtTheirEnd) {
    LogCapture outer;
    {
        LogCapture inner(true);
        Debug::Log("both");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Debug::Log("outer only");
    // Two entries show that the end of the inner capture did not detach the outer one.
    ASSERT_EQ(outer.Entries().size(), 2u);
    EXPECT_EQ(outer.Entries()[1].Message, "outer only");
    outer.Clear();
    EXPECT_TRUE(outer.Entries().empty());
}

TEST(LogCapture, KeepsEveryEntryWrittenFromSeveralThreads) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([] {
            for (int line = 0; line < 100; ++line) {
                Debug::Log("line");
            }
        });
    }
    // Joining first makes the count final: 4 threads times 100 lines is 400.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(capture.Entries().size(), 400u);
}

TEST(LogCapture, NullExceptionWritesNothing) {
    LogCapture capture;
    Debug::LogException(std::exception_ptr());
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace Platform::LogTests
