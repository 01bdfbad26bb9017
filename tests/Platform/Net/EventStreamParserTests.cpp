/*
 * Feeds event stream text to an EventStreamParser and compares the callbacks it makes with the
 * expected ones. One table of cases is run three ways, whole, cut in two at every point and byte
 * by byte, because the result must not depend on how a connection slices the stream. Further tests
 * check which id counts as the last one when an event is unfinished or the parser is reset.
 */
#include "Platform/Net/EventStreamParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Platform::EventStreamMessage;
using Platform::EventStreamParser;

// Records everything as one text per callback.
class Recorder : public Platform::IEventStreamHandler {
public:
    // The brackets make leading spaces and empty data visible in a failed comparison.
    void OnMessage(const EventStreamMessage& message) override {
        Seen.push_back("message " + std::string(message.Type) + " [" + std::string(message.Data) +
                       "] id=" + std::string(message.LastEventId));
    }
    void OnComment(std::string_view comment) override {
        Seen.push_back("comment [" + std::string(comment) + "]");
    }
    void OnRetry(std::int64_t milliseconds) override {
        Seen.push_back("retry " + std::to_string(milliseconds));
    }

    std::vector<std::string> Seen;
};

// Expected lists all callbacks in order, so an extra comment, retry or message fails a case too.
struct Case {
    std::string Name;
    std::string Stream;
    std::vector<std::string> Expected;
};

// A blank line ends an event even when nothing is dispatched: "id: 7" followed by one sets the id
// for later messages, and "event: chat" followed by one drops the type, so the next message is a
// plain "message". Data lines are joined by a line feed, so two empty ones give "\n".
const std::vector<Case>& Cases() {
    // The NUL case needs the `s` suffix, since a plain literal would end the string at the NUL.
    // The byte-order mark is a literal of its own because the "d" of "data" is a hex digit and
    // would be read as part of the last escape.
    static const std::vector<Case> cases = {
        {"single event", "data: hello\n\n", {"message message [hello] id="}},
        {"multi-line data joined by line feed",
         "data: one\ndata: two\ndata:three\n\n",
         {"message message [one\ntwo\nthree] id="}},
        {"only one leading space stripped", "data:  two spaces\n\n", {"message message [ two spaces] id="}},
        {"carriage returns end lines", "data: a\rdata: b\r\r", {"message message [a\nb] id="}},
        {"crlf ends lines", "data: a\r\ndata: b\r\n\r\n", {"message message [a\nb] id="}},
        {"comments", ": keep-alive\n:x\n\n", {"comment [keep-alive]", "comment [x]"}},
        {"event type and id",
         "event: chat\nid: 57\ndata: {}\n\ndata: next\n\n",
         {"message chat [{}] id=57", "message message [next] id=57"}},
        {"id is kept until changed and may be emptied",
         "id: 7\n\ndata: a\n\nid\ndata: b\n\n",
         {"message message [a] id=7", "message message [b] id="}},
        {"id with NUL ignored",
         "id: 1\ndata: a\n\nid: 2\0x\ndata: b\n\n"s,
         {"message message [a] id=1", "message message [b] id=1"}},
        {"retry only with digits", "retry: 3000\nretry: 12a\nretry: -5\nretry:\n", {"retry 3000"}},
        {"blank line without data dispatches nothing",
         "event: chat\n\ndata: x\n\n",
         {"message message [x] id="}},
        {"field without colon is an empty value", "data\ndata\n\n", {"message message [\n] id="}},
        {"unknown fields ignored", "foo: bar\ndata: x\n\n", {"message message [x] id="}},
        {"incomplete event at the end is dropped",
         "data: done\n\ndata: partial\n",
         {"message message [done] id="}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "data: bom\n\n",
         {"message message [bom] id="}},
        {"empty data line gives an empty message", "data:\n\n", {"message message [] id="}},
    };
    return cases;
}

TEST(EventStreamParserTests, ParsesStreamFedWhole) {
    for (const Case& testCase : Cases()) {
        Recorder recorder;
        // A new parser for each case, since the last event id would otherwise carry over into the
        // next one.
        EventStreamParser parser(recorder);
        parser.Feed(testCase.Stream);
        EXPECT_EQ(recorder.Seen, testCase.Expected) << testCase.Name;
    }
}

// Every split point, so line ends (CR then LF) and the byte-order mark may
// fall across pieces.
TEST(EventStreamParserTests, ParsesStreamSplitAtEveryPoint) {
    for (const Case& testCase : Cases()) {
        // Neither half is ever empty: the 13 bytes of "data: hello\n\n" are split at 1 to 12.
        for (std::size_t split = 1; split < testCase.Stream.size(); ++split) {
            Recorder recorder;
            EventStreamParser parser(recorder);
            parser.Feed(std::string_view(testCase.Stream).substr(0, split));
            parser.Feed(std::string_view(testCase.Stream).substr(split));
            EXPECT_EQ(recorder.Seen, testCase.Expected) << testCase.Name << " split at " << split;
        }
        Recorder recorder;
        EventStreamParser parser(recorder);
        for (char character : testCase.Stream) {
            // The view points at the loop variable and is good for this call only, so the parser
            // has to keep its own copy of an unfinished line.
            parser.Feed(std::string_view(&character, 1));
        }
        EXPECT_EQ(recorder.Seen, testCase.Expected) << testCase.Name << " byte by byte";
    }
}

TEST(EventStreamParserTests, ResetDropsPartialEventButKeepsLastId) {
    Recorder recorder;
    EventStreamParser parser(recorder);
    // "data: half" has no line end. Without the reset, the next feed would continue that line and
    // give "halfdata: b".
    parser.Feed("id: 9\ndata: a\n\ndata: half");
    parser.Reset();
    parser.Feed("data: b\n\n");
    EXPECT_EQ(recorder.Seen,
              (std::vector<std::string>{"message message [a] id=9", "message message [b] id=9"}));
    EXPECT_EQ(parser.LastEventId(), "9");
}

TEST(EventStreamParserTests, LastEventIdCountsOnlyWhenItsEventEnds) {
    struct Case {
        const char* Name;
        const char* Stream;
        const char* LastEventId;
    };
    // An id line is only pending until a blank line ends its event. In the third case "id: 2" has
    // no data, so no message is sent, but the blank line still makes 2 the last id.
    const std::vector<Case> cases{
        {"an id line whose event never ended", "id: 1\ndata: a\n\nid: 2\ndata: b\n", "1"},
        {"an id line alone, not ended", "id: 1\ndata: a\n\nid: 2\n", "1"},
        {"an event with an id and no data still sets it", "id: 1\ndata: a\n\nid: 2\n\n", "2"},
        {"an empty id clears it", "id: 1\ndata: a\n\nid\n\n", ""},
    };
    for (const Case& testCase : cases) {
        Recorder recorder;
        EventStreamParser parser(recorder);
        parser.Feed(testCase.Stream);
        EXPECT_EQ(parser.LastEventId(), testCase.LastEventId) << testCase.Name;
    }
}

TEST(EventStreamParserTests, ResetDropsAnIdWhoseEventNeverEnded) {
    Recorder recorder;
    EventStreamParser parser(recorder);
    // The "id: 10" line is complete but its event is not, so Reset discards it along with the
    // partial data, and the next message carries 9 again.
    parser.Feed("id: 9\ndata: a\n\nid: 10\ndata: lost");
    parser.Reset();
    parser.Feed("data: b\n\n");
    EXPECT_EQ(recorder.Seen,
              (std::vector<std::string>{"message message [a] id=9", "message message [b] id=9"}));
}

} // namespace
