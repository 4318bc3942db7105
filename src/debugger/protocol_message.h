#pragma once
// The messages of the Debug Adapter Protocol as JSON values (nlohmann::json): requests read
// from a message body with every field checked, responses and events built for sending.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

struct Request {
    int64_t mSeq = 0;
    std::string mCommand;
    Json mArguments = Json::object();
};

// Deeper nesting than any request needs is refused before the body is parsed.
inline constexpr int kMaxJsonDepth = 32;

// A message body as a request: false with the reason when it is no JSON, nested too deeply,
// not an object of type "request", or lacks a whole-number seq or a command text.
bool ParseRequest(std::string_view body, Request& out, std::string& error);

// What a request handler throws when the request cannot be served; the dispatcher answers with
// an error response carrying the message.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The request's arguments by name, checked: a field of another type throws RequestError; an
// absent optional field gives nothing (or the fallback).
int64_t RequiredInt(const Json& arguments, const char* name);
std::optional<int64_t> OptionalInt(const Json& arguments, const char* name);
std::string RequiredString(const Json& arguments, const char* name);
std::optional<std::string> OptionalString(const Json& arguments, const char* name);
bool OptionalBool(const Json& arguments, const char* name, bool fallback);
// An object or an array field (absent: an empty one).
const Json& OptionalObject(const Json& arguments, const char* name);
const Json& OptionalArray(const Json& arguments, const char* name);

Json SuccessResponse(const Request& request, Json body = Json::object());
Json ErrorResponse(int64_t requestSeq, std::string_view command, std::string_view message);
Json Event(std::string_view name, Json body = Json::object());
