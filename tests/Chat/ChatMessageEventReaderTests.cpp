/*
 * Runs two ways of reading a chat message from JSON text over the same inputs and demands the same
 * record or the same failure text from both. Attempt turns a read that throws into an Outcome
 * value, so that two results can be compared field by field. The table holds inputs only: the
 * expected result comes from the document path at run time, so a new case needs just its text.
 */
#include "Chat/ChatMessageEventReader.h"
#include "Server/JsonSerializationException.h"
#include "Server/JsonText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Companion::ChatMessageResponseSchema;

// The record, or the failure's message.
struct Outcome {
    // Empty exactly when the read threw, with Failure then holding the exception's text. Comparing
    // both fields therefore also catches one reader accepting what the other refuses.
    std::optional<ChatMessageResponseSchema> Record;
    std::string Failure;
};

// Only a JsonSerializationException counts as an outcome. Another type of exception passes through
// and fails the test instead of being compared.
template <class Read> Outcome Attempt(Read read) {
    try {
        return {read(), {}};
    } catch (const Companion::JsonSerializationException& error) {
        return {std::nullopt, error.what()};
    }
}

// The event reader skips the document, so it must agree with the document
// path on every text: members, repeats, types, conversions and failures,
// and which failure wins when there are several.
TEST(ChatMessageEventReaderTests, AgreesWithTheDocumentOnEveryText) {
    // Neighbouring literals without a comma join into one text, as the first entry does, so a
    // forgotten comma silently merges two cases. Escapes inside the raw strings reach the reader
    // as written, while the ordinary literals put real control characters and single bytes into
    // the text.
    const std::vector<std::string> texts = {
        R"({"id":7,"device_id":9,"manager_id":4,"sender":"web","msg_type":"text","text":"Hello",)"
        R"("media_url":null,"created_at":"2026-03-01T10:15:00Z"})",
        R"({})",
        " \n{ \"id\" : 3 ,\t\"text\" : \"spaced\" } \n",
        R"({"text":null,"sender":null,"msg_type":"image","media_url":"https://example.test/a.png"})",
        R"({"extra":{"id":5,"text":[1,{"id":"b"}]},"id":3,"more":[[],{}],"text":"kept"})",
        R"({"text":"caf\u00e9 \ud83d\ude00 \"quoted\" \\ \/","sender":"\u0000x"})",
        R"({"id":1,"id":2})",
        R"({"text":"first","text":null})",
        R"({"sender":"first","sender":"second"})",
        R"({"text":5,"text":"second"})",
        R"({"text":"first","text":5})",
        R"({"id":"x","id":8})",
        R"({"id":7.9,"device_id":-3,"manager_id":true})",
        R"({"id":4294967297,"device_id":-4294967297})",
        R"({"big":123456789012345678901234567890,"id":1})",
        R"({"id":"7"})",
        R"({"id":null})",
        R"({"id":{}})",
        R"({"id":[1]})",
        R"({"text":7})",
        R"({"text":{"a":1}})",
        R"({"created_at":true})",
        R"({"sender":[]})",
        R"({"text":5,"id":"x"})",
        R"({"id":"x","text":5})",
        R"([{"id":1}])",
        R"(5)",
        R"("text")",
        R"(null)",
        R"(true)",
        R"([])",
        R"({not json)",
        "",
        R"({"id":1)",
        R"({"id":1} x)",
        R"({"id":1,})",
        R"({"id":1e999})",
        R"({"id":1e103})",
        R"({"device_id":-3e10})",
        R"({"id":2147483647.5,"device_id":-2147483648.5})",
        R"({"text":"\ud800"})",
        R"({"id":"x", "text": )",
        R"({"text":"a"}{"text":"b"})",
        "{\"text\":\"line\nbreak\"}",
        "{\"text\":\"tab\tinside\",\"sender\":\"del\x7f\"}",
        R"({"text":"\b\f\n\r\t\/\\\""})",
        R"({"sender":"\x"})",
        R"({"text":"\u0041\u00e9"})",
        "{\"text\":\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf\"}",
        "{\"text\":\"\xc0\xaf\"}",
        "{\"text\":\"\xe0\x80\xaf\"}",
        "{\"text\":\"\xed\xa0\x80\"}",
        "{\"text\":\"\xf4\x90\x80\x80\"}",
        "{\"text\":\"\xe2\x82\"}",
        "{\"text\":\"\x80\"}",
        "\xef\xbb\xbf{\"id\":5}",
        R"({"id":0,"device_id":-0,"manager_id":-17})",
        R"({"id":0123})",
        R"({"id":-})",
        R"({"id":1.5e2,"device_id":2E1,"manager_id":-0.0})",
        R"({"id":999999999999999999,"device_id":-999999999999999999})",
        R"({"id":1000000000000000000,"device_id":-18446744073709551615})",
        R"({"id":18446744073709551616})",
        R"({"id":truex})",
        R"({"id":nul})",
        R"({"id":1 2})",
        R"({"id" 1})",
        R"({id:1})",
        R"({"id":1,,"text":"a"})",
        R"({"text":"open)",
        R"(  {"id":5}  )",
        R"({"id":5}
)",
    };
    for (const std::string& text : texts) {
        // Names the text in the failure output, as the two expectations below are the same lines
        // for every case.
        SCOPED_TRACE(text);
        const Outcome expected =
            Attempt([&] { return Companion::JsonText::Read<ChatMessageResponseSchema>(text); });
        const Outcome actual = Attempt([&] { return Companion::ReadChatMessageEvent(text); });
        // Compared apart from the record: for {"text":5,"id":"x"} both readers refuse, and only
        // the message tells which of the two faults each one met.
        EXPECT_EQ(actual.Failure, expected.Failure);
        EXPECT_EQ(actual.Record, expected.Record);
    }
}

// A number no int can hold is refused by both readers, not converted.
TEST(ChatMessageEventReaderTests, ANumberNoIntCanHoldIsRefused) {
    // The agreement test would also pass if both readers converted such a number in the same way,
    // so the refusal is asserted here for each reader by itself.
    for (const char* text : {R"({"id":1e103})", R"({"manager_id":-1e10})"}) {
        EXPECT_THROW(Companion::JsonText::Read<ChatMessageResponseSchema>(text),
                     Companion::JsonSerializationException)
            << text;
        EXPECT_THROW(Companion::ReadChatMessageEvent(text), Companion::JsonSerializationException) << text;
    }
    // The fraction is cut off before the range decides: 2147483647.5 is above the largest int, yet
    // it becomes 2147483647, which fits.
    EXPECT_EQ(Companion::ReadChatMessageEvent(R"({"id":2147483647.5})").Id, 2147483647);
}

} // namespace
