/*
 * Checks how a debugger request is read from JSON text and how its arguments are fetched.
 * ParseRequest reports a bad message through its return value and an error text, while the
 * argument readers throw RequestError. The tests look for a fragment of each error text, so a body
 * refused for the wrong reason fails too.
 */
#include "debugger/protocol_message.h"

#include <gtest/gtest.h>

TEST(ProtocolMessage, RequestsAreCheckedFieldByField) {
    const std::pair<const char*, const char*> refused[] = {
        {"not json", "not JSON"},
        {"[1]", "not a JSON object"},
        {R"({"type":"event","seq":1,"command":"x"})", "not a request"},
        {R"({"type":"request","command":"x"})", "seq or a command"},
        {R"({"type":"request","seq":1.5,"command":"x"})", "seq or a command"},
        {R"({"type":"request","seq":1,"command":7})", "seq or a command"},
        {R"({"type":"request","seq":1,"command":"x","arguments":[]})", "not an object"},
    };
    for (const auto& [body, reason] : refused) {
        // Both are made anew for each body, so an error text left by the previous one cannot
        // satisfy the search.
        Request request;
        std::string error;
        EXPECT_FALSE(ParseRequest(body, request, error)) << body;
        EXPECT_NE(error.find(reason), std::string::npos) << body << ": " << error;
    }
    Request request;
    std::string error;
    ASSERT_TRUE(ParseRequest(R"({"type":"request","seq":9,"command":"next","arguments":{"threadId":3}})", request, error));
    EXPECT_EQ(request.mSeq, 9);
    EXPECT_EQ(request.mCommand, "next");
    EXPECT_EQ(RequiredInt(request.mArguments, "threadId"), 3);
}

TEST(ProtocolMessage, DeepNestingIsRefusedBeforeParsing) {
    // The text is valid JSON with every bracket closed, so depth is the only ground for refusing
    // it: 100 arrays inside two objects.
    std::string deep = R"({"type":"request","seq":1,"command":"x","arguments":{"a":)" + std::string(100, '[') +
                       std::string(100, ']') + "}}";
    Request request;
    std::string error;
    EXPECT_FALSE(ParseRequest(deep, request, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // Brackets inside strings do not count.
    std::string quoted = R"({"type":"request","seq":1,"command":")" + std::string(100, '[') + "\"}";
    // The 100 brackets are never closed, so a depth count that did not follow string quotes would
    // refuse this request.
    EXPECT_TRUE(ParseRequest(quoted, request, error)) << error;
}

TEST(ProtocolMessage, ArgumentsOfTheWrongKindThrow) {
    const Json arguments = Json::parse(R"({"n":"x","s":4,"b":1,"o":[],"a":{},"big":18446744073709551615,"null":null})");
    EXPECT_THROW(RequiredInt(arguments, "n"), RequestError);
    EXPECT_THROW(RequiredInt(arguments, "absent"), RequestError);
    // 18446744073709551615 is 2^64 - 1, a whole number but too large for a signed 64-bit integer.
    // It has to throw and not wrap to -1.
    EXPECT_THROW(RequiredInt(arguments, "big"), RequestError);
    EXPECT_THROW(OptionalString(arguments, "s"), RequestError);
    // The number 1 is not taken for true, and the fallback does not hide a value of the wrong
    // kind.
    EXPECT_THROW(OptionalBool(arguments, "b", false), RequestError);
    EXPECT_THROW(OptionalObject(arguments, "o"), RequestError);
    EXPECT_THROW(OptionalArray(arguments, "a"), RequestError);
    // Absent and null fields are not there.
    EXPECT_FALSE(OptionalInt(arguments, "null").has_value());
    EXPECT_TRUE(OptionalBool(arguments, "absent", true));
    EXPECT_TRUE(OptionalArray(arguments, "absent").empty());
}
