/*
 * Checks incoming protocol requests and builds the outgoing responses and events. ParseRequest
 * bounds the nesting, parses the body and fills a Request; handlers then read its arguments
 * through the Required and Optional functions, which look fields up with Field and throw
 * RequestError on a wrong type. The builders leave out "seq", which SendMessage adds when a
 * message goes out.
 */
#include "debugger/protocol_message.h"

#include <algorithm>

namespace {

// The deepest nesting of brackets outside strings, counted without parsing.
int NestingDepth(std::string_view body) {
    // Brackets inside strings do not count, and an escaped quote does not end a string: {"a":[1]}
    // gives 2, {"a":"[["} gives 1. Whether brackets match is left to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

// An absent field, a null one and arguments that are no object look the same to callers: nullptr.
// The pointer leads into `arguments` and lives no longer than that value.
const Json* Field(const Json& arguments, const char* name) {
    if (!arguments.is_object()) return nullptr;
    auto it = arguments.find(name);
    return it == arguments.end() || it->is_null() ? nullptr : &*it;
}

// Does not return, which lets OptionalInt end with this call instead of a value.
[[noreturn]] void WrongType(const char* name, const char* kind) {
    throw RequestError(std::string("the argument \"") + name + "\" must be " + kind);
}

const Json& EmptyObject() {
    // Created on first use and not destroyed, so references to it stay valid even while the
    // program's other statics are torn down.
    static const Json* empty = new Json(Json::object());
    return *empty;
}

const Json& EmptyArray() {
    static const Json* empty = new Json(Json::array());
    return *empty;
}

}  // namespace

bool ParseRequest(std::string_view body, Request& out, std::string& error) {
    // Tested before parsing, so that deeply nested input does not reach the parser; a depth of
    // exactly 32 passes.
    if (NestingDepth(body) > kMaxJsonDepth) {
        error = "the message is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        error = "the message is not JSON";
        return false;
    }
    if (!message.is_object()) {
        error = "the message is not a JSON object";
        return false;
    }
    const Json* type = Field(message, "type");
    if (type == nullptr || !type->is_string() || *type != "request") {
        error = "the message is not a request";
        return false;
    }
    const Json* seq = Field(message, "seq");
    const Json* command = Field(message, "command");
    if (seq == nullptr || !seq->is_number_integer() || command == nullptr || !command->is_string()) {
        error = "the request lacks a whole-number seq or a command";
        return false;
    }
    // Stored before the arguments are checked, so a caller refused for bad arguments still has the
    // number and command to answer with. The earlier failures leave `out` untouched.
    out.mSeq = seq->get<int64_t>();
    out.mCommand = command->get<std::string>();
    const Json* arguments = Field(message, "arguments");
    if (arguments != nullptr && !arguments->is_object()) {
        error = "the arguments of the request are not an object";
        return false;
    }
    out.mArguments = arguments != nullptr ? *arguments : Json::object();
    return true;
}

int64_t RequiredInt(const Json& arguments, const char* name) {
    // A null field counts as missing here, since Field treats it as absent; a wrong type has
    // already thrown inside OptionalInt.
    std::optional<int64_t> value = OptionalInt(arguments, name);
    if (!value) throw RequestError(std::string("the argument \"") + name + "\" is missing");
    return *value;
}

std::optional<int64_t> OptionalInt(const Json& arguments, const char* name) {
    const Json* field = Field(arguments, name);
    if (field == nullptr) return std::nullopt;
    // A number above the signed range is kept unsigned by the parser.
    if (field->is_number_unsigned()) {
        if (field->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(field->get<uint64_t>());
    } else if (field->is_number_integer()) {
        return field->get<int64_t>();
    }
    WrongType(name, "a whole number");
}

std::string RequiredString(const Json& arguments, const char* name) {
    std::optional<std::string> value = OptionalString(arguments, name);
    if (!value) throw RequestError(std::string("the argument \"") + name + "\" is missing");
    return *value;
}

std::optional<std::string> OptionalString(const Json& arguments, const char* name) {
    const Json* field = Field(arguments, name);
    if (field == nullptr) return std::nullopt;
    if (!field->is_string()) WrongType(name, "a text");
    return field->get<std::string>();
}

bool OptionalBool(const Json& arguments, const char* name, bool fallback) {
    const Json* field = Field(arguments, name);
    if (field == nullptr) return fallback;
    if (!field->is_boolean()) WrongType(name, "true or false");
    return field->get<bool>();
}

// Returns a reference into `arguments` or to the shared empty object, so a caller must not pass a
// temporary and keep the result. OptionalArray works the same way.
const Json& OptionalObject(const Json& arguments, const char* name) {
    const Json* field = Field(arguments, name);
    if (field == nullptr) return EmptyObject();
    if (!field->is_object()) WrongType(name, "an object");
    return *field;
}

const Json& OptionalArray(const Json& arguments, const char* name) {
    const Json* field = Field(arguments, name);
    if (field == nullptr) return EmptyArray();
    if (!field->is_array()) WrongType(name, "an array");
    return *field;
}

Json SuccessResponse(const Request& request, Json body) {
    // The JSON library turns a braced list of pairs that begin with a string into an object, not
    // an array.
    return {{"type", "response"}, {"request_seq", request.mSeq}, {"success", true},
            {"command", request.mCommand}, {"body", std::move(body)}};
}

Json ErrorResponse(int64_t requestSeq, std::string_view command, std::string_view message) {
    // The text goes out twice, as "message" and as the "format" of the error in the body.
    return {{"type", "response"}, {"request_seq", requestSeq}, {"success", false}, {"command", command},
            {"message", message}, {"body", {{"error", {{"id", 1}, {"format", message}}}}}};
}

Json Event(std::string_view name, Json body) {
    return {{"type", "event"}, {"event", name}, {"body", std::move(body)}};
}
