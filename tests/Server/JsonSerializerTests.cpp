/*
 * Runs request and reply records through the JSON serializer and compares the written text, the
 * fields read back and the wording of failures. Conversions are tasks, so the fixture's helpers
 * step the player loop until a task is done and then take its result or its error; empty input is
 * different and completes at once. Error messages may give a position or a type but must not
 * repeat the refused text. The date test at the end needs no loop and checks how date texts become
 * date values.
 */
#include "Server/BonusSchema.h"
#include "Server/ChatMarkReadSchema.h"
#include "Server/ChatMessagePaginationSchema.h"
#include "Server/ChatMessageRequestSchema.h"
#include "Server/DeviceAuthSchema.h"
#include "Server/DeviceInfoSchema.h"
#include "Server/FeedSchema.h"
#include "Server/JsonSerializer.h"
#include "Server/ManagerSchema.h"
#include "Server/NewsContentSchema.h"
#include "Server/SignInSchema.h"
#include "Server/UnreadCountSchema.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Companion::JsonSerializer;
using Platform::Task;

class JsonSerializerTests : public Testing::PlayerLoopFixture {
protected:
    // Stepping comes first because the conversion may need the loop to finish. EXPECT_TRUE is used
    // since the fatal ASSERT macros return without a value and do not compile in a function that
    // returns T.
    template <class T> T Await(const Task<T>& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5'000'000));
        return task.Result();
    }

    // The serializer gets a pointer, so the value must last through the wait; a temporary from a
    // test does, as it lives until the whole call expression ends.
    template <class T> std::string Write(const T& value) { return Await(_serializer.SerializeAsync(&value)); }

    template <class T> T Read(std::string body) {
        return Await(_serializer.DeserializeAsync<T>(std::move(body)));
    }

    // The message of the conversion failure of `body` as a T.
    template <class T> std::string FailureOf(std::string body) {
        // Only Result() stands inside the try block, because the conversion's failure surfaces
        // there. Its text is copied into the returned string before the exception object goes
        // away, and exceptions of other types escape to the test.
        Task<T> task = _serializer.DeserializeAsync<T>(std::move(body));
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5'000'000));
        try {
            task.Result();
        } catch (const Companion::JsonSerializationException& error) {
            return error.what();
        }
        return "no JsonSerializationException";
    }

    JsonSerializer _serializer;
};

TEST_F(JsonSerializerTests, WritesRequestBodiesExactly) {
    // An absent push token is written as an explicit null; the member is not left out.
    EXPECT_EQ(Write(Companion::DeviceAuthSchema{.QRToken = "Q", .PushToken = std::nullopt}),
              "{\"qr_token\":\"Q\",\"firebase_token\":null}");
    EXPECT_EQ(Write(Companion::DeviceAuthSchema{.QRToken = "Q", .PushToken = "P"}),
              "{\"qr_token\":\"Q\",\"firebase_token\":\"P\"}");
    EXPECT_EQ(Write(Companion::ChatMessageRequestSchema{.Message = "h\xC3\xA9 \"x\""}),
              "{\"text\":\"h\xC3\xA9 \\\"x\\\"\"}");
    EXPECT_EQ(Write(Companion::ChatMarkReadSchema{.LastMessageId = 57}), "{\"last_msg_id\":57}");
    // Fields left unset still appear in the text, numbers as 0 and the optional texts as null.
    Companion::ChatMessageResponseSchema message;
    message.Id = 3;
    message.Text = "t";
    EXPECT_EQ(Write(message),
              "{\"created_at\":null,\"device_id\":0,\"id\":3,\"manager_id\":0,\"media_url\":null,"
              "\"msg_type\":null,\"sender\":null,\"text\":\"t\"}");
    // The pointer has a type so that the template can deduce the record. A null one yields an
    // empty text in a task that is complete without stepping the loop.
    const Companion::DeviceAuthSchema* none = nullptr;
    Task<std::string> empty = _serializer.SerializeAsync(none);
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.Result(), "");
}

TEST_F(JsonSerializerTests, ReadsRepliesByTheirMemberNames) {
    // The unknown member with its nested array is skipped, and a null player name becomes an
    // absent optional.
    auto signIn = Read<std::optional<Companion::SignInSchema>>(
        "{\"access_token\":\"A\",\"token_type\":\"Bearer\",\"expire_at\":\"2026-01-01\",\"player_name\":null,"
        "\"unknown\":{\"deep\":[1,2]},\"partner\":{\"id\":4,\"name\":\"N\",\"url\":\"u\",\"logo_url\":\"l\","
        "\"text_logo_url\":\"t\",\"color\":\"#FF0000\"}}");
    ASSERT_TRUE(signIn.has_value());
    EXPECT_EQ(signIn->AccessToken, "A");
    EXPECT_EQ(signIn->TokenType, "Bearer");
    EXPECT_FALSE(signIn->PlayerName.has_value());
    EXPECT_EQ(signIn->Partner.Id, 4);
    EXPECT_EQ(signIn->Partner.TextLogoUrl, "t");
    EXPECT_EQ(signIn->Partner.Color, "#FF0000");

    auto page = Read<Companion::ChatMessagePaginationSchema>(
        "{\"items\":[{\"created_at\":\"2026-05-01T10:00:00Z\",\"device_id\":2,\"id\":57,\"manager_id\":9,"
        "\"media_url\":null,\"msg_type\":\"text\",\"sender\":\"web\",\"text\":\"hi\"}],\"next_cursor\":56}");
    ASSERT_EQ(page.Messages.size(), 1U);
    EXPECT_EQ(page.Messages[0].Id, 57);
    EXPECT_EQ(page.Messages[0].Sender, "web");
    EXPECT_EQ(page.Messages[0].MessageType, "text");
    EXPECT_EQ(page.NextCursor, 56);

    // A missing items member leaves the list empty, and a null cursor reads as no value.
    auto lastPage = Read<Companion::ChatMessagePaginationSchema>("{\"next_cursor\":null}");
    EXPECT_TRUE(lastPage.Messages.empty());
    EXPECT_FALSE(lastPage.NextCursor.has_value());

    // The JSON member is called text but fills the field Content, so the names in the record and
    // in the reply are independent.
    auto news = Read<std::optional<Companion::NewsContentSchema>>(
        "{\"id\":1,\"text\":\"body\",\"type\":\"app-news\"}");
    EXPECT_EQ(news->Content, "body");
    EXPECT_EQ(news->Type, "app-news");

    auto feed = Read<std::vector<Companion::FeedSchema>>("[{\"id\":1,\"promo_code\":\"P\"},{\"id\":2}]");
    ASSERT_EQ(feed.size(), 2U);
    EXPECT_EQ(feed[0].PromoCode, "P");
    EXPECT_FALSE(feed[1].PromoCode.has_value());

    auto manager = Read<std::optional<Companion::ManagerSchema>>(
        "{\"id\":9,\"username\":\"m\",\"fullname\":\"M "
        "M\",\"online_time\":\"2026-05-01T10:00:00Z\",\"is_online\":true}");
    EXPECT_TRUE(manager->IsOnline);
    EXPECT_EQ(manager->Fullname, "M M");
    EXPECT_EQ(Read<Companion::UnreadCountSchema>("{\"unread_count\":4}").Count, 4);
    auto device =
        Read<Companion::DeviceInfoSchema>("{\"id\":1,\"serial_number\":\"S\",\"is_activated\":true}");
    EXPECT_TRUE(device.IsActivated);
    EXPECT_EQ(device.SerialNumber, "S");
}

TEST_F(JsonSerializerTests, EmptyBodiesGiveDefaultsAtOnce) {
    // Both tasks are checked before the loop is stepped, so an empty body has to complete inside
    // the call. The optional record comes back absent and the plain one in its default state; the
    // text null also gives an absent record.
    Task<std::optional<Companion::SignInSchema>> signIn =
        _serializer.DeserializeAsync<std::optional<Companion::SignInSchema>>("");
    Task<Companion::DeviceInfoSchema> device = _serializer.DeserializeAsync<Companion::DeviceInfoSchema>("");
    ASSERT_TRUE(signIn.IsCompleted());
    ASSERT_TRUE(device.IsCompleted());
    EXPECT_FALSE(signIn.Result().has_value());
    EXPECT_EQ(device.Result(), Companion::DeviceInfoSchema{});
    EXPECT_FALSE(Read<std::optional<Companion::SignInSchema>>("null").has_value());
}

TEST_F(JsonSerializerTests, RefusesMisfitRepliesWithoutQuotingThem) {
    struct Case {
        std::string Name;
        std::string Message;
        std::string Expected;
    };
    // The conversions run while the table is built; the loop below compares their messages.
    // Positions count from 1: in the first body the brace, the quoted name, the colon and the
    // space take 17 bytes, so the bad letter S is byte 18. Partner is a plain record and refuses
    // null, although the optional player name accepts it.
    const std::vector<Case> cases = {
        {"not json", FailureOf<Companion::UnreadCountSchema>("{\"unread_count\": SECRETTOKEN}"),
         "The text is not valid JSON (error at byte 18)."},
        {"object for an array", FailureOf<std::vector<Companion::FeedSchema>>("{\"id\":1}"),
         "The JSON does not fit the record: type must be array, but is object."},
        {"array for an object", FailureOf<std::optional<Companion::ManagerSchema>>("[1]"),
         "The JSON does not fit the record: type must be object, but is array."},
        {"null in an integer", FailureOf<Companion::UnreadCountSchema>("{\"unread_count\":null}"),
         "The JSON does not fit the record: type must be number, but is null."},
        {"null in a value record", FailureOf<std::optional<Companion::SignInSchema>>("{\"partner\":null}"),
         "The JSON does not fit the record: type must be object, but is null."},
        {"string in an integer", FailureOf<Companion::ChatMarkReadSchema>("{\"last_msg_id\":\"SECRET\"}"),
         "The JSON does not fit the record: type must be number, but is string."},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(testCase.Message, testCase.Expected) << testCase.Name;
        // The first and last bodies carry SECRET, so a message that quoted the refused text would
        // fail here.
        EXPECT_EQ(testCase.Message.find("SECRET"), std::string::npos);
    }
}

TEST_F(JsonSerializerTests, DeepNestingAndBrokenUtf8FromAServerGiveClearErrors) {
    // Code that called itself once per level could run out of stack at 100,000 levels, so this
    // depth has to end in an ordinary error.
    const std::string deepArray = std::string(100'000, '[') + std::string(100'000, ']');
    std::string deepObject = "{\"username\":";
    for (int depth = 0; depth < 100'000; ++depth) {
        deepObject += "{\"a\":";
    }
    // One closing brace more than the loop opened: the extra one closes the outer object that
    // holds username.
    deepObject += "1" + std::string(100'001, '}');
    struct Case {
        std::string Name;
        std::string Message;
        std::string Expected;
    };
    // The deep array fails at its first element, an array where a record is expected. In the third
    // body the lead byte C3 is byte 20, and the error falls on byte 21, where a quote stands
    // instead of a continuation byte. C0 cannot start a UTF-8 sequence, so the fourth body fails
    // on that byte itself, byte 14.
    const std::vector<Case> cases = {
        {"arrays 100000 deep", FailureOf<std::vector<Companion::FeedSchema>>(deepArray),
         "The JSON does not fit the record: type must be object, but is array."},
        {"objects 100000 deep", FailureOf<std::optional<Companion::ManagerSchema>>(deepObject),
         "The JSON does not fit the record: incompatible ReferenceType for get_ref, actual type is object."},
        {"broken UTF-8 in a text",
         FailureOf<std::optional<Companion::ManagerSchema>>("{\"username\":\"SECRET\xC3\"}"),
         "The text is not valid JSON (error at byte 21)."},
        {"an overlong encoding",
         FailureOf<std::optional<Companion::ManagerSchema>>("{\"fullname\":\"\xC0\xAF\"}"),
         "The text is not valid JSON (error at byte 14)."},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(testCase.Message, testCase.Expected) << testCase.Name;
        EXPECT_EQ(testCase.Message.find("SECRET"), std::string::npos);
    }
}

TEST_F(JsonSerializerTests, RefusesTextThatIsNotUtf8WhenWriting) {
    // C3 opens a two-byte sequence that the text does not finish. The error is expected from the
    // task's Result(), not from the call that starts the conversion.
    Companion::ChatMessageRequestSchema message{.Message = "SECRET\xC3"};
    Task<std::string> task = _serializer.SerializeAsync(&message);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5'000'000));
    try {
        task.Result();
        ADD_FAILURE() << "written";
    } catch (const Companion::JsonSerializationException& error) {
        EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos) << error.what();
    }
}

TEST_F(JsonSerializerTests, CancelledTokenCancelsTheConversion) {
    Platform::CancellationTokenSource cancellation;
    // Cancelled before either call. The body is {} because an empty one completes at once. The
    // result of the stepping is not tested; the two IsCanceled checks decide.
    cancellation.Cancel();
    Companion::UnreadCountSchema count;
    Task<std::string> written = _serializer.SerializeAsync(&count, cancellation.Token());
    Task<Companion::UnreadCountSchema> read =
        _serializer.DeserializeAsync<Companion::UnreadCountSchema>("{}", cancellation.Token());
    StepUntil([&] { return written.IsCompleted() && read.IsCompleted(); }, 1000);
    EXPECT_TRUE(written.IsCanceled());
    EXPECT_TRUE(read.IsCanceled());
}

TEST(BonusSchemaTests, DatesKeepTheKindTheirTextStates) {
    struct Case {
        std::string Text;
        Platform::DateTimeKind Kind;
    };
    // The three texts share one date and clock time, so the suffix alone decides the kind: Z gives
    // Utc, none gives Unspecified and a numeric offset gives Local.
    const std::vector<Case> cases = {
        {"2026-05-01T10:00:00Z", Platform::DateTimeKind::Utc},
        {"2026-05-01T10:00:00", Platform::DateTimeKind::Unspecified},
        {"2026-05-01T10:00:00+02:00", Platform::DateTimeKind::Local},
    };
    for (const Case& testCase : cases) {
        Companion::BonusSchema bonus;
        bonus.CreatedAt = testCase.Text;
        bonus.ExpiredAt = testCase.Text;
        EXPECT_EQ(bonus.CreatedAtDateTime().Kind(), testCase.Kind) << testCase.Text;
        EXPECT_EQ(bonus.ExpiredAtDateTime().Kind(), testCase.Kind) << testCase.Text;
    }
    Companion::BonusSchema utc;
    utc.ExpiredAt = "2026-05-01T10:00:00Z";
    EXPECT_EQ(utc.ExpiredAtDateTime(), Platform::DateTime(2026, 5, 1, 10, 0, 0, Platform::DateTimeKind::Utc));
    // Assigning a bad text is accepted; the error comes when the accessor converts it. CreatedAt
    // is left unset, and its default text is refused in the same way.
    Companion::BonusSchema broken;
    broken.ExpiredAt = "soon";
    EXPECT_THROW(broken.ExpiredAtDateTime(), Platform::FormatException);
    EXPECT_THROW(broken.CreatedAtDateTime(), Platform::FormatException);
}

} // namespace
