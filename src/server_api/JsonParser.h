#pragma once
#include "server_api/JsonDictionary.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The game's own JSON text codec. The writer's text is what the request signature and the server see,
// byte for byte; the reader is a forgiving scanner for the server's answers.
class JsonParser {
  public:
    static constexpr const char* UNKNOWN_ERROR_TEXT = "Unknown error, please try later";

    // Every "key": value pair found left to right anywhere in the text; objects are taken whole
    // (their keys do not reach this level) and arrays give the list of the objects inside them.
    static JsonDictionary ParseJsonToDictionary(std::string_view json);
    // Every balanced object in the text, left to right, including objects of nested arrays.
    static JsonList ParseJsonArray(std::string_view jsonArray);
    // One scalar: a quoted text (escapes decoded), true, false, null, a 32-bit integer, or a double.
    // Throws std::invalid_argument("Unknown value type") for anything else.
    static JsonValue ParseValue(std::string_view value);
    // The deepest nesting of objects and lists in the text (brackets inside strings do not count), read
    // in one pass: lets a reader refuse a hostile text before it reads it.
    static size_t NestingDepth(std::string_view json);
    // The value's text form, or UNKNOWN_ERROR_TEXT (with an info line in the log) when there is none.
    static std::string getTextByKeyFromJson(std::string_view json, std::string_view key);

    // {"key": value, "key2": value2}: texts are cleaned and quoted, integers bare, null as "",
    // booleans as "True"/"False" and floating numbers as their text, in quotes; keys as they are.
    static std::string DictionaryToJson(const JsonDictionary& dictionary);
    static bool IsIntegerType(const JsonValue& value) { return value.IsInteger(); }
    static bool IsStringType(const JsonValue& value) { return value.IsString(); }
    // Every run of control characters (U+0000 to U+001F) becomes one space.
    static std::string CleanString(std::string_view input);

    // The text form used by the writer and getTextByKeyFromJson for non-text values.
    static std::string ToText(const JsonValue& value);
};
