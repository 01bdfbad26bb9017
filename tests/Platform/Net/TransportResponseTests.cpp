#include "Platform/Net/TransportResponse.h"

#include <gtest/gtest.h>

namespace {

TEST(TransportResponseTests, FindHeaderReadsTheFirstOfANameInAnyCaseTrimmed) {
    Platform::TransportResponse response;
    response.Head = "Content-Type:  application/json \r\n"
                    "Location: http://127.0.0.1:8080/next\r\n"
                    "X-Twice: first\r\n"
                    "x-twice: second\r\n"
                    "Content-Length:0\r\n"
                    "No-Colon-Here\r\n";
    struct Case {
        const char* Name;
        std::optional<std::string_view> Expected;
    };
    const Case cases[] = {
        {"content-type", "application/json"},
        {"Location", "http://127.0.0.1:8080/next"},
        {"X-TWICE", "first"},
        {"Content-Length", "0"},
        {"Content", std::nullopt},
        {"No-Colon-Here", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(response.FindHeader(testCase.Name), testCase.Expected) << testCase.Name;
    }
    EXPECT_EQ(Platform::TransportResponse().FindHeader("Content-Type"), std::nullopt);
}

} // namespace
