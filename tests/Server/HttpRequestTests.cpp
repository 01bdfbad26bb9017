/*
 * Pins the behaviour of the plain HTTP value types: requests with the builder and pool that make
 * them, responses, their exceptions and the download report. The tests build these objects
 * directly and compare fields or text; no connection is opened and no loop is stepped. Two rules
 * recur: a request keeps its contents after its builder is cleared, and printed text hides
 * credentials and bodies. Tables of cases are walked in a loop that prints a label for the case
 * that fails.
 */
#include "Server/DownloadReport.h"
#include "Server/HttpClientException.h"
#include "Server/HttpRequestBuilder.h"
#include "Server/HttpRequestBuilderExtensions.h"
#include "Server/HttpRequestBuilderPool.h"
#include "Server/HttpResponse.h"
#include "Server/HttpResponseException.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Companion::HttpMethod;
using Companion::HttpRequest;
using Companion::HttpRequestBuilder;
using Companion::HttpRequestBuilderExtensions;
using Companion::HttpResponse;
using Platform::Uri;

// Turns a refusal into one comparable text, such as "key: Cannot be null or empty". Exceptions of
// types not derived from ArgumentException escape and fail the test. An action that throws nothing
// gives "no error", which matches no expected text in the table.
std::string ParameterNameOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Platform::ArgumentException& error) {
        return error.ParamName() + ": " + error.BareMessage();
    }
    return "no error";
}

TEST(HttpRequestBuilderTests, RefusesBadArgumentsNamingTheFirstBadOne) {
    HttpRequestBuilder builder;
    struct Case {
        std::string Name;
        std::function<void()> Action;
        std::string Expected;
    };
    // The lambdas share the builder by reference, so it has to outlive the table. When both
    // arguments are empty, as in the first case, the first parameter must be the one named, which
    // fixes the order of the checks.
    const std::vector<Case> cases = {
        {"empty key and value", [&] { builder.SetParameter("", ""); }, "key: Cannot be null or empty"},
        {"empty value", [&] { builder.SetParameter("limit", ""); }, "value: Cannot be null or empty"},
        {"empty header key", [&] { builder.SetHeader("", "x"); }, "key: Cannot be null or empty"},
        {"empty header value", [&] { builder.SetHeader("X", ""); }, "value: Cannot be null or empty"},
        {"absent url", [&] { builder.SetUrl(std::nullopt); }, "url: Value cannot be null."},
        {"relative url", [&] { builder.SetUrl(Uri("mobile/sign-in")); }, "url: Must be absolute url"},
        {"absolute path", [&] { builder.SetPath(Uri("https://api.test/x")); }, "path: Must be relative"},
        {"authorization without type",
         [&] { HttpRequestBuilderExtensions::SetAuthorization(&builder, "", ""); },
         "tokenType: Value cannot be null or empty"},
        {"authorization without token",
         [&] { HttpRequestBuilderExtensions::SetAuthorization(&builder, "Bearer", ""); },
         "accessToken: Value cannot be null or empty"},
        {"null builder", [] { HttpRequestBuilderExtensions::SetJsonContentType(nullptr); },
         "builder: Value cannot be null."},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(ParameterNameOf(testCase.Action), testCase.Expected) << testCase.Name;
    }
}

TEST(HttpRequestBuilderTests, CreatedRequestOutlivesClearAndReuseOfItsBuilder) {
    HttpRequestBuilder builder;
    // The header set three times shows that keys are case-sensitive: "content-type" becomes a
    // second entry, while the repeated "Content-Type" replaces "text/plain" with
    // "application/json".
    builder.SetMethod(HttpMethod::Post)
        .SetUrl(Uri("https://api.test"))
        .SetPath("/mobile/chat/send")
        .SetParameter("limit", "15")
        .SetHeader("Content-Type", "text/plain")
        .SetHeader("content-type", "lower")
        .SetHeader("Content-Type", "application/json")
        .SetBody("{}");
    HttpRequestBuilderExtensions::SetAuthorization(&builder, "Bearer", "T");
    // Created before the builder is cleared and refilled, so a request that still shared the
    // builder's contents would show those changes in the checks below.
    HttpRequest request = builder.Create();
    builder.Clear();
    // An absent path is accepted and reads back as an empty string, unlike an absent url, which
    // SetUrl refuses.
    builder.SetHeader("Other", "1").SetPath(std::nullopt);

    EXPECT_EQ(request.Method(), HttpMethod::Post);
    EXPECT_EQ(request.Url()->ToString(), "https://api.test");
    EXPECT_EQ(request.Path(), "/mobile/chat/send");
    EXPECT_EQ(request.Body(), "{}");
    EXPECT_EQ(request.Parameters(), (Companion::OrderedStringMap{{"limit", "15"}}));
    EXPECT_EQ(request.Headers(), (Companion::OrderedStringMap{{"Content-Type", "application/json"},
                                                              {"content-type", "lower"},
                                                              {"Authorization", "Bearer T"}}));

    HttpRequest cleared = builder.Create();
    EXPECT_EQ(cleared.Method(), HttpMethod::Get);
    EXPECT_FALSE(cleared.Url().has_value());
    EXPECT_EQ(cleared.Path(), "");
    EXPECT_EQ(cleared.Headers(), (Companion::OrderedStringMap{{"Other", "1"}}));

    // The builder still holds the "Other" header here, so equal headers mean that CopyFrom
    // replaces the contents instead of merging into them.
    HttpRequest copied = builder.CopyFrom(request).Create();
    EXPECT_EQ(copied.Headers(), request.Headers());
    EXPECT_EQ(copied.Parameters(), request.Parameters());
    EXPECT_EQ(copied.Path(), request.Path());
    EXPECT_EQ(copied.Body(), request.Body());
    EXPECT_EQ(copied.Url(), request.Url());
}

TEST(HttpRequestBuilderTests, PoolClearsReturnedBuildersAndRefusesDoubleReturn) {
    Companion::HttpRequestBuilderPool pool;
    HttpRequestBuilder* builder = pool.Get();
    builder->SetHeader("Authorization", "Bearer T").SetBody("secret");
    pool.Release(builder);
    // A builder that sat in the pool twice could be handed to two users at once, so the second
    // return has to throw.
    EXPECT_THROW(pool.Release(builder), Platform::InvalidOperationException);
    {
        // The handle gives its builder back when the scope closes, which is why the count of
        // inactive builders is read after the brace.
        Platform::PooledObject<HttpRequestBuilder> again = pool.GetPooled();
        EXPECT_EQ(again.Get(), builder);
        HttpRequest request = again->Create();
        EXPECT_TRUE(request.Headers().Empty());
        EXPECT_EQ(request.Body(), "");
    }
    EXPECT_EQ(pool.CountInactive(), 1U);
}

TEST(HttpRequestTests, TextFormMasksCredentialsQueryAndBody) {
    HttpRequest bare(HttpMethod::Get, Uri("https://api.test"), "", {}, {}, "");
    EXPECT_EQ(bare.ToString(), "Method: Get\nURL: https://api.test\nPath: \nBody: 0\n");

    // User info and query are cut from the URL, and the query from the path. The authorization
    // header is masked although its name is in lower case, while Content-Type stays readable. The
    // body is shown as a length in characters: it has 17 bytes, but C3 A9 form one letter, giving
    // 16.
    HttpRequest full(HttpMethod::Put, Uri("https://user:pw@api.test/base?key=hidden"), "mobile/x?token=QR",
                     {{"cursor", "57"}, {"qr", "QRTEXT"}},
                     {{"authorization", "Bearer TOKEN"}, {"Content-Type", "application/json"}},
                     "{\"qr_token\":\"\xC3\xA9\"}");
    EXPECT_EQ(full.ToString(), "Method: Put\n"
                               "URL: https://api.test/base\n"
                               "Path: mobile/x\n"
                               "Parameters: \n"
                               "\tcursor = ***\n"
                               "\tqr = ***\n"
                               "Headers: \n"
                               "\tauthorization = ***\n"
                               "\tContent-Type = application/json\n"
                               "Body: 16\n");
    HttpRequest noUrl(static_cast<HttpMethod>(7), std::nullopt, "p", {}, {}, "");
    EXPECT_EQ(noUrl.ToString(), "Method: 7\nURL: \nPath: p\nBody: 0\n");
}

TEST(HttpResponseTests, SuccessIsExactly200To299) {
    // Both edges are tested from each side: 199 and 300 fail, 200 and 299 succeed.
    const std::vector<std::pair<int, bool>> cases = {{199, false}, {200, true},  {204, true},  {299, true},
                                                     {300, false}, {304, false}, {401, false}, {500, false}};
    for (const auto& [status, success] : cases) {
        HttpResponse response(status, nullptr, std::nullopt, std::nullopt);
        EXPECT_EQ(response.IsSuccess(), success) << status;
    }
}

TEST(HttpResponseTests, AbsentPartsAreEmptyAndTextFormHidesTheBody) {
    HttpResponse empty(200, nullptr, std::nullopt, std::nullopt);
    EXPECT_TRUE(empty.Data().empty());
    EXPECT_EQ(empty.DataAsText(), "");
    EXPECT_EQ(empty.Error(), "");

    std::vector<std::uint8_t> bytes = {'{', '}', 0xC3, 0xA9};
    HttpResponse viewed(401, std::span<const std::uint8_t>(bytes), std::string("{}\xC3\xA9"), "Unauthorized");
    bytes.clear();
    EXPECT_EQ(viewed.Data().size(), 4U);
    // The text form counts characters, 3 for two braces and one accented letter, although Data()
    // holds 4 bytes.
    EXPECT_EQ(viewed.ToString(), "Is success: False\nStatusCode: 401\nData: 3\nError: Unauthorized");

    // Eight characters fit the small-string buffer of common standard libraries, so moving the
    // text can change its address. A byte view kept as a plain pointer would then dangle; the view
    // has to point into the returned object's own text.
    HttpResponse copy = [] {
        HttpResponse body = HttpResponse::FromBody(200, "{\"id\":1}", "");
        return body;
    }();
    ASSERT_EQ(copy.Data().size(), 8U);
    EXPECT_EQ(std::string(copy.Data().begin(), copy.Data().end()), "{\"id\":1}");
    EXPECT_EQ(static_cast<const void*>(copy.Data().data()), static_cast<const void*>(copy.DataAsText().data()));
}

TEST(HttpExceptionTests, CarryTheirTextsAndStatus) {
    Companion::HttpResponseException failure("Sign-in failed", 401);
    EXPECT_STREQ(failure.what(), "Sign-in failed");
    EXPECT_EQ(failure.StatusCode(), 401);
    EXPECT_STREQ(Companion::HttpClientException().what(),
                 "Exception of type 'HttpClientException' was thrown.");
}

TEST(DownloadReportTests, ProgressRemainingAndText) {
    struct Case {
        std::int64_t Bytes;
        std::int64_t Total;
        double Rate;
        float Progress;
        double RemainingSeconds;
        std::string Text;
    };
    // First row: 1024 - 512 = 512 bytes left at 128 a second gives 4 seconds. A total of 0 or -1
    // gives no progress and no estimate, a rate of 0 gives an estimate of 0 instead of a division
    // by zero, and bytes beyond the total are capped at 100 percent.
    const std::vector<Case> cases = {
        {512, 1024, 128, 0.5F, 4, "(512/1024 B | 50.00% | ETA 00:00:04)"},
        {100, 0, 50, 0.0F, 0, "(100/0 B | 0.00% | ETA 00:00:00)"},
        {100, -1, 50, 0.0F, 0, "(100/-1 B | 0.00% | ETA 00:00:00)"},
        {2048, 1024, 10, 1.0F, 0, "(2048/1024 B | 100.00% | ETA 00:00:00)"},
        {0, 36000, 0, 0.0F, 0, "(0/36000 B | 0.00% | ETA 00:00:00)"},
        {0, 3661, 1, 0.0F, 3661, "(0/3661 B | 0.00% | ETA 01:01:01)"},
    };
    for (const Case& testCase : cases) {
        Companion::DownloadReport report(testCase.Bytes, testCase.Total, testCase.Rate);
        EXPECT_FLOAT_EQ(report.NormalizedProgress(), testCase.Progress) << testCase.Text;
        EXPECT_DOUBLE_EQ(report.EstimatedRemaining().TotalSeconds(), testCase.RemainingSeconds)
            << testCase.Text;
        EXPECT_EQ(report.ToString(), testCase.Text);
    }
}

} // namespace
