/*
 * Fixes the exact JSON text that JsonParser writes and how forgivingly it reads. Writer tests go
 * through Write, which also has nlohmann::json judge the text. Reader tests feed sound, broken and
 * extremely nested bodies: ParseJsonToDictionary and ParseJsonArray keep whatever pairs or objects
 * they can find, whereas ParseValue throws on text that is no value. The closing codec test joins
 * the two sides by reading back what was written.
 */
#include "server_api/JsonParser.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Every body the writer produces must stay valid JSON: the server parses what the game signs.
std::string Write(const JsonDictionary& dictionary) {
    const std::string text = JsonParser::DictionaryToJson(dictionary);
    // A non-fatal check is needed because the function returns a value, which gtest's ASSERT
    // macros don't allow. The text is returned even when invalid, so the caller's comparison is
    // reported as well.
    EXPECT_TRUE(nlohmann::json::accept(text)) << "not valid JSON: " << text;
    return text;
}

TEST(JsonWriterTest, WritesTheExactTexts) {
    // Key 5 goes in before key 1 so that a writer that sorts its keys would fail. One value is
    // text and the other a number, and each must keep its form.
    JsonDictionary nested;
    nested.Set("5", "5");
    nested.Set("1", 0);
    struct Case {
        const char* what;
        JsonDictionary dictionary;
        const char* text;
    };
    // A run of control characters shrinks to one space, each quote becomes a space and each
    // backslash is doubled. That is why say "hi" ends up with two spaces before hi: its own and
    // the quote's. The case x\", "admin": "1 shows the purpose: the text can't close its own
    // quotes and add a pair to the body. The case with character 0 passes its length, since a
    // plain literal would end at that character.
    const std::vector<Case> cases = {
        {"empty", {}, "{}"},
        {"one integer", {{"a", 1}}, R"({"a": 1})"},
        {"integer and text", {{"a", 1}, {"b", "x"}}, R"({"a": 1, "b": "x"})"},
        {"nested map", {{"progresses", nested}}, R"({"progresses": {"5": "5", "1": 0}})"},
        {"empty nested map", {{"m", JsonDictionary()}, {"n", 1}}, R"({"m": {}, "n": 1})"},
        {"null", {{"n", nullptr}}, R"({"n": ""})"},
        {"booleans", {{"t", true}, {"f", false}}, R"({"t": "True", "f": "False"})"},
        {"integers of every width",
         {{"i8", int8_t{-8}},
          {"u16", uint16_t{65535}},
          {"i64", int64_t{-9000000000}},
          {"u64", std::numeric_limits<uint64_t>::max()}},
         R"({"i8": -8, "u16": 65535, "i64": -9000000000, "u64": 18446744073709551615})"},
        {"floating numbers",
         {{"f", 59.5f}, {"g", 0.1f}, {"d", 2.25}},
         R"({"f": "59.5", "g": "0.1", "d": "2.25"})"},
        {"line break and tab", {{"s", "a\nb\tc"}}, R"({"s": "a b c"})"},
        {"run of control characters",
         {{"s", std::string("a\r\n\x01\x1f"
                            "b")}},
         R"({"s": "a b"})"},
        {"character 0", {{"s", std::string("a\0b", 3)}}, R"({"s": "a b"})"},
        {"quotes", {{"s", R"(say "hi")"}}, R"({"s": "say  hi "})"},
        {"backslash", {{"s", R"(C:\games\)"}}, R"({"s": "C:\\games\\"})"},
        {"backslash before a quote", {{"name", R"(x\", "admin": "1)"}}, R"({"name": "x\\ ,  admin :  1"})"},
        {"unicode stays", {{"s", "Ünïcødé ✓"}}, R"({"s": "Ünïcødé ✓"})"},
        {"list of maps", {{"l", JsonList{{{"id", 6}}, {{"id", 5}}}}}, R"({"l": [{"id": 6}, {"id": 5}]})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.dictionary), c.text) << c.what;
}

TEST(JsonWriterTest, OrderIsInsertionOrderAndReplacingKeepsThePlace) {
    JsonDictionary fields;
    // Assigning through a key that exists replaces the value where it stands, so name stays first
    // after it is renamed; a new key goes to the end.
    fields["name"] = "n";
    fields["email"] = "e";
    fields["password"] = "p";
    fields["name"] = "renamed";
    EXPECT_EQ(Write(fields), R"({"name": "renamed", "email": "e", "password": "p"})");
    fields.Remove("email");
    // Key and value change but the position stays, which is how a token can take over a
    // credential's place. The result tells whether the old key was there.
    EXPECT_TRUE(fields.ReplaceEntry("password", "auth_token", "tok"));
    fields.Set("game_id", 73);
    EXPECT_EQ(Write(fields), R"({"name": "renamed", "auth_token": "tok", "game_id": 73})");
    EXPECT_FALSE(fields.ReplaceEntry("missing", "x", 1));
    // The new name is already taken by game_id with 73. One entry must remain, holding the new
    // value 1, because a repeated key would make the written object ambiguous.
    EXPECT_TRUE(fields.ReplaceEntry("auth_token", "game_id", 1));
    EXPECT_EQ(Write(fields), R"({"name": "renamed", "game_id": 1})");
}

TEST(JsonWriterTest, LargeMapsKeepOrderAndLookups) {
    JsonDictionary many;
    for (int i = 0; i < 100; ++i)
        many.Set("k" + std::to_string(i), i);
    // Setting a key that exists doesn't add an entry, so 100 entries less the removed k10 make 99.
    many.Set("k50", -1);
    many.Remove("k10");
    ASSERT_EQ(many.size(), 99u);
    EXPECT_EQ(many.Find("k50")->GetInt32(), -1);
    EXPECT_EQ(many.Find("k10"), nullptr);
    EXPECT_EQ(many.begin()->first, "k0");
    // Removal closes the gap: index 10 now holds k11. Lookups must follow that shift, which the
    // search for k99, well behind the gap, confirms.
    EXPECT_EQ((many.begin() + 10)->first, "k11");
    EXPECT_EQ(many.Find("k99")->GetInt32(), 99);
}

TEST(JsonWriterTest, CleanStringAndTypeTests) {
    // Three neighbouring control characters give a single space, and the line break after z gives
    // another. Character 0x7f is left alone, as the next check shows.
    EXPECT_EQ(JsonParser::CleanString("a\x01\x02\x03z\n"), "a z ");
    EXPECT_EQ(JsonParser::CleanString("\x7f stays"), "\x7f stays");
    EXPECT_TRUE(JsonParser::IsIntegerType(JsonValue(int64_t{1})));
    EXPECT_TRUE(JsonParser::IsIntegerType(JsonValue(uint8_t{1})));
    // A boolean is no integer here, although C++ would convert it; otherwise true would be written
    // as 1.
    EXPECT_FALSE(JsonParser::IsIntegerType(JsonValue(true)));
    EXPECT_FALSE(JsonParser::IsIntegerType(JsonValue(1.0)));
    EXPECT_FALSE(JsonParser::IsIntegerType(JsonValue("1")));
    EXPECT_TRUE(JsonParser::IsStringType(JsonValue("1")));
    EXPECT_FALSE(JsonParser::IsStringType(JsonValue(nullptr)));
}

TEST(JsonReaderTest, NumbersAreReadAsTheNumbersTheyAre) {
    // Whole numbers that fit 32 bits are held as int32, and fractions, exponents and larger
    // numbers as double: -2147483648 still fits, 12345678901 does not. Leading zeros are accepted,
    // which strict JSON forbids, so 007 reads as 7.
    const JsonDictionary d = JsonParser::ParseJsonToDictionary(
        R"({"neg":-5,"b":2,"half":1.5,"exp":1e3,"negexp":-2.5E-2,"zero":-0,"big":12345678901,"min":-2147483648,"lead":007})");
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d.Find("neg")->GetInt32(), -5);
    EXPECT_EQ(d.Find("b")->GetInt32(), 2);
    EXPECT_EQ(*d.Find("half")->GetIf<double>(), 1.5);
    EXPECT_EQ(*d.Find("exp")->GetIf<double>(), 1000.0);
    EXPECT_EQ(*d.Find("negexp")->GetIf<double>(), -0.025);
    EXPECT_EQ(d.Find("zero")->GetInt32(), 0);
    EXPECT_EQ(*d.Find("big")->GetIf<double>(), 12345678901.0);
    EXPECT_EQ(d.Find("min")->GetInt32(), -2147483648);
    EXPECT_EQ(d.Find("lead")->GetInt32(), 7);
    // A number too large for a double becomes infinity; the pair is not dropped.
    EXPECT_EQ(*JsonParser::ParseJsonToDictionary(R"({"inf":1e999})").Find("inf")->GetIf<double>(),
              std::numeric_limits<double>::infinity());
}

TEST(JsonReaderTest, StringEscapesAreDecoded) {
    const JsonDictionary d = JsonParser::ParseJsonToDictionary(
        R"({"q":"say \"hi\" now","b":"back\\slash","s":"a\/b","c":"\b\f\n\r\t","u":"\u00fc\u20ac","pair":"\ud83d\ude00","lone":"\ud83dx","bad":"\x\u12"})");
    EXPECT_EQ(d.Find("q")->GetString(), R"(say "hi" now)");
    EXPECT_EQ(d.Find("b")->GetString(), R"(back\slash)");
    EXPECT_EQ(d.Find("s")->GetString(), "a/b");
    EXPECT_EQ(d.Find("c")->GetString(), "\b\f\n\r\t");
    EXPECT_EQ(d.Find("u")->GetString(), "ü€");
    EXPECT_EQ(d.Find("pair")->GetString(), "😀");
    // These three bytes are U+FFFD, the replacement character, put in for half a surrogate pair.
    // The x behind it must survive.
    EXPECT_EQ(d.Find("lone")->GetString(), "\xEF\xBF\xBDx");
    EXPECT_EQ(d.Find("bad")->GetString(), R"(\x\u12)");
    // Keys are decoded in the same way as values.
    EXPECT_EQ(JsonParser::ParseJsonToDictionary(R"({"k\"ey":1})").Find("k\"ey")->GetInt32(), 1);
}

TEST(JsonReaderTest, EscapedQuoteDoesNotEndTheStringOrLeakPairs) {
    // A reader that stopped at the first quote, without regard to the backslash before it, would
    // take admin for a pair of its own. A size of 2 proves that it stayed inside the message.
    const JsonDictionary d =
        JsonParser::ParseJsonToDictionary(R"({"message":"x\",\"admin\":true,\"y\":\"","n":1})");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.Find("message")->GetString(), R"(x","admin":true,"y":")");
    EXPECT_EQ(d.Find("n")->GetInt32(), 1);
}

TEST(JsonReaderTest, ObjectsAreTakenWholeAndArraysGiveTheirObjects) {
    // The same key id occurs at several levels with different values, so a reader that mixed up
    // levels would return the wrong number.
    const JsonDictionary d = JsonParser::ParseJsonToDictionary(
        R"({"user":{"id":3,"inner":{"deep":true}},"id":9,"list":[{"id":6},{"id":5}],"nums":[1,2,3],)"
        R"("nested":[[{"a":1}],[{"a":2},"x{",{"a":3}]],"brace":{"t":"}"},"after":"ok"})");
    EXPECT_EQ(d.Find("id")->GetInt32(), 9);
    // Keys of an inner object are not lifted to the outer one; deep is reached through user and
    // inner.
    EXPECT_EQ(d.Find("deep"), nullptr);
    const JsonDictionary& user = d.Find("user")->GetDictionary();
    EXPECT_EQ(user.Find("id")->GetInt32(), 3);
    EXPECT_TRUE(user.Find("inner")->GetDictionary().Find("deep")->GetBool());
    const JsonList& list = d.Find("list")->GetList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Find("id")->GetInt32(), 6);
    EXPECT_EQ(list[1].Find("id")->GetInt32(), 5);
    // A list holds dictionaries only, so an array of plain numbers is present but empty.
    EXPECT_TRUE(d.Find("nums")->GetList().empty());
    const JsonList& nested = d.Find("nested")->GetList();
    // Inner arrays are flattened: one object from the first and two from the second make three.
    // The text x{ between them must not open an object.
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[2].Find("a")->GetInt32(), 3);
    // A brace inside a text doesn't close the object around it, or this value and the pair after
    // it would be lost.
    EXPECT_EQ(d.Find("brace")->GetDictionary().Find("t")->GetString(), "}");
    EXPECT_EQ(d.Find("after")->GetString(), "ok");
}

TEST(JsonReaderTest, PairsAreFoundAnywhereAndLaterKeysOverwriteInPlace) {
    // Neither braces nor commas are required. The second a replaces 1 with "two" in the first
    // place, and tru is no value, so c is left out and three pairs remain.
    const JsonDictionary d =
        JsonParser::ParseJsonToDictionary(R"(garbage "a" : 1 , "b":null "a":"two" "c":tru "d":true)");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d.begin()->first, "a");
    EXPECT_EQ(d.Find("a")->GetString(), "two");
    EXPECT_TRUE(d.Find("b")->IsNull());
    EXPECT_TRUE(d.Find("d")->GetBool());
    EXPECT_EQ(d.Find("c"), nullptr);

    // Each of these gives an empty dictionary and no exception: an empty key, a missing value or a
    // lone minus sign makes no pair.
    for (const char* empty :
         {"", "not json", "[1,2]", R"({"":1})", R"({"a":})", R"({"a":-})", R"("unterminated)"})
        EXPECT_TRUE(JsonParser::ParseJsonToDictionary(empty).empty()) << empty;
    // An object that never closes is no value; the search goes on inside it.
    const JsonDictionary open = JsonParser::ParseJsonToDictionary(R"({"open":{"x":1)");
    // So x turns up at the top level and there is no entry for open.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.Find("x")->GetInt32(), 1);
}

TEST(JsonReaderTest, ParseJsonArrayFindsEveryBalancedObject) {
    // Number and text items are passed over, even a text that looks like an object, and objects
    // inside an inner array are taken in order. That gives ids 1, 2 and 3; the last object never
    // closes and is dropped. The object under o stays part of its parent and is no item of its
    // own.
    const JsonList list =
        JsonParser::ParseJsonArray(R"([{"id":1},2,"{\"no\":1}",[{"id":2},{"id":3,"o":{"x":1}}],{"id":)");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Find("id")->GetInt32(), 1);
    EXPECT_EQ(list[2].Find("o")->GetDictionary().Find("x")->GetInt32(), 1);
    EXPECT_TRUE(JsonParser::ParseJsonArray("[1,2,3]").empty());
    EXPECT_TRUE(JsonParser::ParseJsonArray("").empty());
}

TEST(JsonReaderTest, ParseValueRules) {
    EXPECT_EQ(JsonParser::ParseValue(R"("a\nb")").GetString(), "a\nb");
    EXPECT_EQ(JsonParser::ParseValue(R"("")").GetString(), "");
    EXPECT_TRUE(JsonParser::ParseValue("true").GetBool());
    EXPECT_FALSE(JsonParser::ParseValue("false").GetBool());
    EXPECT_TRUE(JsonParser::ParseValue("null").IsNull());
    // This is the last value held as int32; one more and the number is held as a double.
    EXPECT_EQ(JsonParser::ParseValue("2147483647").GetInt32(), 2147483647);
    EXPECT_EQ(*JsonParser::ParseValue("2147483648").GetIf<double>(), 2147483648.0);
    // Unlike the search for pairs, a direct parse has nowhere to skip to, so text that is no value
    // throws.
    for (const char* bad : {"", "abc", "\"", "1,5", "tru"})
        EXPECT_THROW(JsonParser::ParseValue(bad), std::invalid_argument) << bad;
}

TEST(JsonReaderTest, DeepNestingIsCutWithAWarningInsteadOfExhaustingTheStack) {
    // The text closes properly, so what is tested is the depth alone and not broken input.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += R"({"a":)";
    deep += "1";
    for (int i = 0; i < 5000; ++i)
        deep += "}";
    LogCapture log;
    const JsonDictionary d = JsonParser::ParseJsonToDictionary(deep);
    const JsonDictionary* level = &d;
    int depth = 0;
    // The walk ends at the dictionary that has no a. The type check covers a reader that went all
    // the way down, where the innermost a is the number 1.
    while (const JsonValue* inner = level->Find("a")) {
        if (!inner->IsDictionary()) break;
        level = &inner->GetDictionary();
        ++depth;
    }
    // A hundred levels are read; the one below them comes back empty.
    EXPECT_EQ(depth, 101);
    // The hundred levels lie below the outermost dictionary, so the step numbered 101 lands on the
    // cut one. It is an empty dictionary and not a missing value, and the whole parse warns once,
    // not once for each level that was lost.
    EXPECT_TRUE(level->empty());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(JsonReaderTest, UnclosedBracketsAndTextsStillGiveThePairsAfterThem) {
    // Thousands of objects, lists and escaped quotes that never close: the pair behind them is found.
    const std::string tail = R"(1, "x":1)";
    // None of the units is ever closed, so no outer a can have an object or a list as its value.
    // The search has to go on inward through all 5000 openings until it reaches x.
    for (const std::string& unit : {std::string(R"({"a":)"), std::string(R"({"a":[)"), std::string("{[")}) {
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += unit;
        const JsonDictionary d = JsonParser::ParseJsonToDictionary(text + tail);
        ASSERT_NE(d.Find("x"), nullptr) << unit;
        EXPECT_EQ(d.Find("x")->GetInt32(), 1) << unit;
    }
    // Each added quote is escaped, so the text of c runs to the end of the input. The pair before
    // it is still kept.
    std::string quotes = R"({"a":"b", "c":")";
    for (int i = 0; i < 5000; ++i)
        quotes += R"(\")";
    const JsonDictionary d = JsonParser::ParseJsonToDictionary(quotes);
    EXPECT_EQ(d.Find("a")->GetString(), "b");
    EXPECT_EQ(d.Find("c"), nullptr) << "its text never ends";
}

TEST(JsonReaderTest, NestingDepthCountsBracketsOutsideTexts) {
    // Closing brackets with nothing open don't push the count below zero, so }}]]{ has depth 1.
    // Brackets inside a text don't count, even if that text never ends. The case of 65000 shows
    // that unclosed brackets count in full and that the count isn't bound by the reader's depth
    // limit.
    const struct {
        std::string text;
        size_t depth;
    } cases[] = {
        {"", 0},
        {"{}", 1},
        {R"({"a":[{"b":1}],"c":{}})", 3},
        {R"({"a":"{{[[\"{{"})", 1},
        {"}}]]{", 1},
        {std::string(65000, '{'), 65000},
        {R"({"open":"[[[)", 1},
    };
    // Only the first 40 characters are printed on failure, because one case is 65000 long.
    for (const auto& c : cases)
        EXPECT_EQ(JsonParser::NestingDepth(c.text), c.depth) << c.text.substr(0, 40);
}

TEST(JsonReaderTest, GetTextByKeyGivesTextFormsOrTheFallback) {
    // Values come back in the writer's spelling, not cut from the input: true becomes True, and
    // {"a":1} gains a space after its colon.
    const std::string json =
        R"({"message":"Saved","code":201,"rate":0.5,"ok":true,"none":null,"obj":{"a":1}})";
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(json, "message"), "Saved");
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(json, "code"), "201");
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(json, "rate"), "0.5");
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(json, "ok"), "True");
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(json, "obj"), R"({"a": 1})");

    // A body that is no JSON, a null value and an absent key all end in the same fallback text, so
    // a player sees a readable message for each of them.
    for (const auto& [text, key] : std::vector<std::pair<std::string, std::string>>{
             {"<html>502 Bad Gateway</html>", "message"}, {json, "none"}, {json, "absent"}}) {
        // A fresh capture for each case makes the count of one entry apply to that case alone.
        LogCapture log;
        EXPECT_EQ(JsonParser::getTextByKeyFromJson(text, key), "Unknown error, please try later");
        ASSERT_EQ(log.Infos().size(), 1u);
        EXPECT_TRUE(log.Infos()[0].starts_with("[error] getTextByKeyFromJson : ")) << log.Infos()[0];
    }
}

TEST(JsonCodecTest, WrittenBodiesReadBack) {
    // Only texts, integers and maps are used, since those keep their type. A boolean or a fraction
    // is written as text and would come back as text.
    JsonDictionary body{{"wh", "1920x1080"},
                        {"action_id", 7},
                        {"description", "won, fps:60"},
                        {"progresses", JsonDictionary{{"5", "5"}, {"1", 12}}},
                        {"name", R"(Bob\)"}};
    const JsonDictionary back = JsonParser::ParseJsonToDictionary(Write(body));
    EXPECT_EQ(back.Find("wh")->GetString(), "1920x1080");
    EXPECT_EQ(back.Find("action_id")->GetInt32(), 7);
    EXPECT_EQ(back.Find("progresses")->GetDictionary().Find("1")->GetInt32(), 12);
    EXPECT_EQ(back.Find("name")->GetString(), R"(Bob\)");
    // The name ends in a backslash, which would escape the closing quote if it weren't doubled. A
    // second, independent parser must also read the same name.
    EXPECT_EQ(nlohmann::json::parse(Write(body))["name"], R"(Bob\)");
}

} // namespace
