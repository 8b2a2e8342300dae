/*
 * Exercises the JSON layer in both directions: text parsed into a property tree and written back,
 * and described structs serialized and restored. Record and Square name their fields through a
 * TypeBuilder, and the JsonTest fixture starts the engine and registers Square, so that an element
 * of Record::shapes can be rebuilt from the type name in the text. Malformed text has to throw,
 * while merely odd values are logged and drained again with TakeErrors.
 */
#include "framework/json/json.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "framework/config/config_node.h"
#include "framework/json/json_parser.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex::Serialization {
namespace {

enum class Place { First = 1, Second = 2 };
SW_DESCRIBE_ENUM(Place, First, Second)

struct IShape {
    virtual ~IShape() = default;
    virtual int Size() const = 0;
};

struct Square : IShape {
    static void Describe(TypeBuilder<Square>& type) { type.Base<IShape>().Field("side", &Square::side); }
    int Size() const override { return side; }
    int side = 0;
};

struct Record {
    static void Describe(TypeBuilder<Record>& type) {
        // The alias is the name that gets written, but the member's own name is still read: the
        // round trip produces "n":5, while ReadingIsLenient supplies "count".
        type.Field("count", &Record::count).Alias("n");
        type.Field("ratio", &Record::ratio);
        type.Field("place", &Record::place);
        type.Field("named", &Record::named).Mark(JsonMark::serializeToJsonAsString);
        type.Field("text", &Record::text);
        type.Field("shapes", &Record::shapes);
        type.Field("spans", &Record::spans);
        type.Field("when", &Record::when).Mark(JsonMark::genericObject);
        // Marked fields are skipped in both directions: the 9 of the round trip is absent from its
        // text, and "secret": 1 in a text leaves the 0 in place.
        type.Field("secret", &Record::secret).Mark(JsonMark::dontSerializeToJson);
    }

    // A default other than 0 shows that unreadable input such as "abc" resets the field instead of
    // leaving it alone.
    int count = 7;
    float ratio = 0;
    Place place = Place::First;
    Place named = Place::First;
    // Starting from "unset" tells a null that was read from a field that was not assigned.
    std::optional<std::string> text = "unset";
    std::vector<std::shared_ptr<IShape>> shapes;
    std::map<std::string, TimeSpan> spans;
    DateTime when;
    int secret = 0;
};

struct JsonTest : testing::Test {
    JsonTest() {
        test::StartEngine();
        TypeRegistry::Global().Add<Square>();
    }
};

TEST_F(JsonTest, ATreeIsWrittenAsItWasReadButWithPropertiesFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "{}"},
        {R"( {"c": {}, "d": -1.5e3} trailing)", R"({"d":-1.5e3,"c":{}})"},
        {R"([true, {"a": null}, "1", [], 2,])", R"([true,{"a":null},"1",[],2])"},
        {R"({"a/\"b": "\t\/\u2028\ud83d\ude00\ud83d\u0041"})", R"({"a/\"b":"\t/\u2028😀\ufffdA"})"},
        {R"({"a": {}, "a": 2})", R"({"a":2})"}};
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(Json::GetJsonFromPropertyTree(*Json::GetPropertyTreeFromJson(text)), written);
    }
    // Neither a bare word nor a number with a leading zero is a JSON literal, so each is logged
    // and kept as a string, which makes the two errors taken next.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*Json::GetPropertyTreeFromJson("[hello, 01]")), R"(["hello","01"])");
    EXPECT_EQ(test::TakeErrors("is not a proper unescaped value"), 2);
    EXPECT_EQ(JsonSupport::PrettyPrintJson(R"({"a,\"":[1,2]})"), "{\n\t\"a,\\\"\": [\n\t\t1,\n\t\t2\n\t]\n}");
}

TEST_F(JsonTest, MalformedTextSaysWhatIsWrong) {
    // Positions count from zero: in the first text the stray quote after x is character 7. The
    // long row of brackets has to meet a depth limit before it can exhaust the stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"a": x"})", R"(JSON error at '7' '{"a": x"}': Read a '"' character)"},
        {"{:1}", "there is no key before it"},
        {"{{}}", "Read a '{' character"},
        {"[1}", "Read a '}' character"},
        {R"({"a":})", "Read a '}' character"},
        {R"(["\q"])", "'q' (113) is not a valid escaped"},
        {R"(["\u12g4"])", "'0x12g4' can not be parsed"},
        {std::string(100'000, '['), "nested too deeply"}};
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Json::GetPropertyTreeFromJson(text); },
                    testing::ThrowsMessage<InvalidJsonFormatException>(testing::HasSubstr(message)));
    }
    const std::string whole = R"({"a":[true,"\u00e9\n"],"b":12})";
    // Cuts fall inside the escape, inside true and between members, and each must throw. The loop
    // starts at 1 because empty text reads as an empty object.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        EXPECT_THROW(Json::GetPropertyTreeFromJson(whole.substr(0, length)), InvalidJsonFormatException) << length;
    }
}

TEST_F(JsonTest, AnObjectSurvivesTheRoundTrip) {
    const auto square = std::make_shared<Square>();
    square->side = 3;
    // The values follow the declaration order of Record, so a field inserted there shifts them.
    // The {} is an empty optional, written as null, and 26 hours come out as 1.02:00:00, one day
    // and two hours.
    const Record record{5,
                        0.1f,
                        Place::Second,
                        Place::Second,
                        {},
                        {square, nullptr},
                        {{"a\"b", TimeSpan::FromHours(26)}},
                        DateTime(2024, 1, 31, 13, 45),
                        9};
    const std::string text = Json::SerializeToString(record);
    // An enum is written as its number unless marked, hence 2 beside "Second". Without a data
    // provider the genericObject field stays in the text like the others.
    EXPECT_EQ(text, R"({"n":5,"ratio":0.1,"place":2,"named":"Second","text":null,"shapes":[{"core_InstanceType":)"
                    R"("Halvex.Serialization.Square, Halvex","side":3},null],"spans":{"a\"b":"1.02:00:00"},)"
                    R"("when":"2024-01-31T13:45:00"})");
    EXPECT_EQ(Json::SerializeToString(Json::DeserializeFromString<Record>(text)), text);
}

TEST_F(JsonTest, ReadingIsLenient) {
    const char* text =
        R"({"count": "abc", "ratio": "2.5", "place": "Second", "text": "null", "secret": 1, "other": {}})";
    const auto record = Json::DeserializeFromString<Record>(text);
    EXPECT_EQ(std::tie(record.count, record.ratio, record.place, record.text, record.secret),
              std::tuple(0, 2.5f, Place::Second, std::optional<std::string>(), 0));
    // This second read of the same text logs the bad count again, so two errors are taken below.
    EXPECT_EQ(Json::DeserializeFromString<Record>(text, StringNullTreatment::NullToString).text, "null");
    EXPECT_EQ(test::TakeErrors("for field: count with value 'abc'"), 2);
}

TEST_F(JsonTest, GenericFieldsGoToTheProvider) {
    struct Node : SerializedConfigNode {
        std::string_view Key() const override { return "node"; }
    } node;
    const std::vector<Record> records(1);
    // Given a provider, the marked field leaves the normal output and is gathered in the node,
    // filed under the record's index "0" and then the field name, with its type beside the value.
    EXPECT_FALSE(
        Json::Serialize(ValueTypeOf<std::vector<Record>>(), &records, {.dataProvider = &node}).contains("when"));
    node.OnWillSerialize();
    EXPECT_EQ(node.serializedGenericData,
              R"({"0":{"when":{"core_InstanceType":"DateTime","core_InstanceValue":"0001-01-01T00:00:00"}}})");
}

}  // namespace
}  // namespace sw::Halvex::Serialization
