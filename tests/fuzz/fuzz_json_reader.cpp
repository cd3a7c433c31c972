#include "server_api/JsonParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Server answers are outside input: the reader must take any bytes without crashing, and whatever it
// reads must write back out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonDictionary dictionary = JsonParser::ParseJsonToDictionary(text);
    const JsonList list = JsonParser::ParseJsonArray(text);
    (void)JsonParser::DictionaryToJson(dictionary);
    (void)JsonParser::NestingDepth(text);
    for (const auto& item : list)
        (void)JsonParser::DictionaryToJson(item);
    (void)JsonParser::getTextByKeyFromJson(text, "message");
    return 0;
}
