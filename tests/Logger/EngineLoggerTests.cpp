/*
 * Checks which log entries the engine logger writes for a given level, message, exception and
 * context. A LogCapture stands in place before the logging call and its entries are compared
 * afterwards; a log handler that throws covers the failure path. The case table drives one
 * parameterized test, and the separate tests cover level limits, reuse of the text builders and
 * the shorthand methods. Type names matter here, since the context's type name becomes the prefix
 * of the message.
 */
#include "Logger/EngineLogger.h"
#include "Logger/LoggerExtensions.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace Companion::LoggerTests {

struct Client {};
// IsEngineObject marks the type as an engine object, whose pointer is handed on with the entry.
// Client lacks the mark and shows up in the prefix alone.
struct SceneView {
    static constexpr bool IsEngineObject = true;
};

enum class ContextKind { None, Plain, Engine };

struct Case {
    const char* Name;
    // Empty means that SetLogLevel is not called, which tests the logger's starting state.
    std::optional<LogLevel> SetLevel;
    LogLevel Level;
    const char* Message;
    bool WithException;
    ContextKind Context;
    // Empty when nothing is to be written.
    std::optional<Platform::LogType> ExpectedType;
    // Compared in full, prefix and exception text included; ignored when ExpectedType is empty.
    const char* ExpectedText;
};

// An exception does not lift an entry over the level limit, as the first two cases show. Fatal
// differs from the other levels: given an exception it drops both message and prefix, and without
// one it writes the prefixed message as an exception entry. A level of -1 lies below Verbose and
// is dropped silently, while one above Fatal throws, as tested further down.
const Case Cases[] = {
    {"VerboseDroppedAtInformation", LogLevel::Information, LogLevel::Verbose, "v", true, ContextKind::None,
     std::nullopt, ""},
    {"DebugDroppedAtInformation", LogLevel::Information, LogLevel::Debug, "d", true, ContextKind::Plain,
     std::nullopt, ""},
    {"InformationIsPlainLine", LogLevel::Information, LogLevel::Information, "hello", false,
     ContextKind::None, Platform::LogType::Log, "hello"},
    {"VerboseWrittenBeforeLevelIsSet", std::nullopt, LogLevel::Verbose, "early", false, ContextKind::None,
     Platform::LogType::Log, "early"},
    {"DebugIsPlainLine", std::nullopt, LogLevel::Debug, "d", false, ContextKind::None, Platform::LogType::Log,
     "d"},
    {"PlainContextGivesPrefix", std::nullopt, LogLevel::Information, "sent", false, ContextKind::Plain,
     Platform::LogType::Log, "[Client]: sent"},
    {"EngineContextGivesPrefix", std::nullopt, LogLevel::Information, "shown", false, ContextKind::Engine,
     Platform::LogType::Log, "[SceneView]: shown"},
    {"WarningWithException", std::nullopt, LogLevel::Warning, "careful", true, ContextKind::None,
     Platform::LogType::Warning, "careful\nException: InvalidOperationException: boom"},
    {"ErrorWithExceptionAndContext", std::nullopt, LogLevel::Error, "failed", true, ContextKind::Plain,
     Platform::LogType::Error, "[Client]: failed\nException: InvalidOperationException: boom"},
    {"FatalWithExceptionWritesOnlyException", std::nullopt, LogLevel::Fatal, "ignored", true,
     ContextKind::Plain, Platform::LogType::Exception, "InvalidOperationException: boom"},
    {"FatalWithoutExceptionWritesMessageAsException", std::nullopt, LogLevel::Fatal, "fatal", false,
     ContextKind::Plain, Platform::LogType::Exception, "[Client]: fatal"},
    {"EmptyMessageWithContextWritesPrefix", std::nullopt, LogLevel::Error, "", false, ContextKind::Plain,
     Platform::LogType::Error, "[Client]: "},
    {"NegativeLevelIsDropped", LogLevel::Verbose, static_cast<LogLevel>(-1), "x", false, ContextKind::None,
     std::nullopt, ""},
};

class EngineLoggerCases : public testing::TestWithParam<Case> {};

TEST_P(EngineLoggerCases, WritesExpectedEntry) {
    const Case& test = GetParam();
    const Client client;
    const SceneView view;
    // The structs have no virtual functions, so the name and kind can come only from the pointer's
    // static type. That is why each kind has its own assignment.
    Platform::LogContext context;
    if (test.Context == ContextKind::Plain) {
        context = &client;
    } else if (test.Context == ContextKind::Engine) {
        context = &view;
    }
    // make_exception_ptr gives the logger an exception to describe without a throw and catch here.
    const std::exception_ptr exception =
        test.WithException ? std::make_exception_ptr(Platform::InvalidOperationException("boom")) : nullptr;

    Platform::LogCapture capture;
    EngineLogger logger;
    if (test.SetLevel) {
        logger.SetLogLevel(*test.SetLevel);
    }
    logger.Log(test.Level, test.Message, exception, context);

    const auto entries = capture.Entries();
    if (!test.ExpectedType) {
        EXPECT_TRUE(entries.empty());
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Type, *test.ExpectedType);
    EXPECT_EQ(entries[0].Message, test.ExpectedText);
    // A plain context leaves the entry's pointer null even though its name is in the message.
    EXPECT_EQ(entries[0].Context,
              test.Context == ContextKind::Engine ? static_cast<const void*>(&view) : nullptr);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, EngineLoggerCases, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST(EngineLogger, EnablesEveryLevelUntilSetThenFromTheSetLevel) {
    EngineLogger logger;
    // Levels run from 0 for Verbose to 5 for Fatal, so 6 in the next test is the first value out
    // of range.
    for (int level = 0; level <= 5; ++level) {
        EXPECT_TRUE(logger.IsEnabled(static_cast<LogLevel>(level))) << level;
    }
    logger.SetLogLevel(LogLevel::Information);
    EXPECT_FALSE(logger.IsEnabled(LogLevel::Verbose));
    EXPECT_FALSE(logger.IsEnabled(LogLevel::Debug));
    EXPECT_TRUE(logger.IsEnabled(LogLevel::Information));
    EXPECT_TRUE(logger.IsEnabled(LogLevel::Fatal));
}

TEST(EngineLogger, LevelBeyondFatalThrowsNamingLevel) {
    Platform::LogCapture capture;
    EngineLogger logger;
    try {
        logger.Log(static_cast<LogLevel>(6), "x");
        FAIL() << "no exception";
    } catch (const Platform::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "level");
        EXPECT_EQ(error.ActualValue(), "6");
    }
    // The level has to be refused before anything reaches the log, so the throw leaves no entry
    // behind.
    EXPECT_TRUE(capture.Entries().empty());
}

// An engine log that refuses every entry, to see failures reach the caller.
class FailingLog : public Platform::ILogHandler {
public:
    void Log(Platform::LogType, std::string_view, const Platform::LogContext&) override {
        throw Platform::IOException("log is full");
    }
    void LogException(const std::exception_ptr&, const Platform::LogContext&) override {
        throw Platform::IOException("log is full");
    }
};

// The first entry has a context, so its prefix is already in the builder when the log throws. The
// builder must be returned on that path too, or the logger could not go on.
TEST(EngineLogger, EngineLogFailurePropagatesAndLoggerStaysUsable) {
    FailingLog failing;
    EngineLogger logger(failing);
    const Client client;
    EXPECT_THROW(logger.Error("first", nullptr, &client), Platform::IOException);
    // The builder went back cleared: a second entry does not carry the first.
    EXPECT_THROW(logger.Error("second"), Platform::IOException);

    // FailingLog keeps no text, so the wording is checked through a second logger that writes to a
    // capture. An exact match with "third" rules out leftovers from the failed entries.
    Platform::LogCapture capture;
    EngineLogger working;
    working.Error("third");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Message, "third");
}

// The first entry is longer, with its "[Client]: " prefix, so a builder that was not cleared would
// show in the second message.
TEST(EngineLogger, ReusesClearedBuildersAcrossEntries) {
    Platform::LogCapture capture;
    EngineLogger logger;
    const Client client;
    logger.Information("first", nullptr, &client);
    logger.Information("second");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Message, "second");
}

using LevelMethod = void (*)(ILogger*, std::string_view, const std::exception_ptr&,
                             const Platform::LogContext&);

TEST(LoggerExtensions, EachLevelMethodWritesItsLevelAndRefusesNullLogger) {
    // Calls through a function pointer get no default arguments, so the exception and context are
    // passed explicitly below. Verbose, Debug and Information share the Log type, so the check
    // cannot tell these three apart.
    const std::vector<std::pair<LevelMethod, Platform::LogType>> methods = {
        {&LoggerExtensions::Verbose, Platform::LogType::Log},
        {&LoggerExtensions::Debug, Platform::LogType::Log},
        {&LoggerExtensions::Information, Platform::LogType::Log},
        {&LoggerExtensions::Warning, Platform::LogType::Warning},
        {&LoggerExtensions::Error, Platform::LogType::Error},
        {&LoggerExtensions::Fatal, Platform::LogType::Exception},
    };
    for (const auto& [method, type] : methods) {
        // A new capture for each method keeps the count at one entry.
        Platform::LogCapture capture;
        EngineLogger logger;
        method(&logger, "text", nullptr, {});
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].Type, type);
        try {
            // These functions take the logger as a pointer, so null is a possible argument and
            // must be reported under the name "logger".
            method(nullptr, "text", nullptr, {});
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "logger");
        }
    }
    EXPECT_THROW(LoggerExtensions::TryThrowArgumentNullException(nullptr), Platform::ArgumentNullException);
}

TEST(ILogger, MemberShorthandsMapToTheirLevels) {
    Platform::LogCapture capture;
    EngineLogger logger;
    // Calling through the interface makes sure that the shorthands are found on ILogger itself and
    // not just on EngineLogger.
    ILogger& target = logger;
    target.Verbose("v");
    target.Debug("d");
    target.Information("i");
    target.Warning("w");
    target.Error("e");
    target.Fatal("f");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 6u);
    // The first three entries are covered by the count alone; the types are checked from Warning
    // up.
    EXPECT_EQ(entries[3].Type, Platform::LogType::Warning);
    EXPECT_EQ(entries[4].Type, Platform::LogType::Error);
    EXPECT_EQ(entries[5].Type, Platform::LogType::Exception);
    EXPECT_EQ(entries[5].Message, "f");
}

} // namespace Companion::LoggerTests
