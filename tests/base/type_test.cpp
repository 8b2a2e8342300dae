/*
 * Checks described types from end to end: a Describe function gives a class its bases, fields and
 * other names, and the registry, cloning and JSON code work from that description. The same small
 * hierarchy serves all the tests, with a second Box in another namespace to make names ambiguous.
 * JSON is compared as exact text, so the order in which fields are described matters here.
 */
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/deep_copy.h"
#include "base/json_record.h"
#include "base/type_registry.h"

namespace sw::Depot::Shop {

/// Its full name ends with the full name of the box below.
struct Box {
    virtual ~Box() = default;
};

}  // namespace sw::Depot::Shop

namespace sw::Shop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Written to JSON as its number, so Rare gives 5; read from either the number or the name.
enum class Grade { Plain = 1, Rare = 5 };
SW_DESCRIBE_ENUM(Grade, Plain, Rare)

struct IPriced {
    virtual ~IPriced() = default;
    virtual int Price() const = 0;
};

struct Item {
    // The field's name stays "id", but JSON uses the alias "_id".
    static void Describe(TypeBuilder<Item>& type) { type.Field("id", &Item::id).Alias("_id"); }
    virtual ~Item() = default;
    std::optional<std::string> id;
};

struct Box : IPriced, Item {
    // Fields are written in the order given here, after those of the base. The bases must be named
    // too, since lookups by IPriced or Item depend on them.
    static void Describe(TypeBuilder<Box>& type) {
        type.Base<Item, IPriced>().FormerName("Old.Crate");
        type.Field("weight", &Box::weight);
        type.Field("grade", &Box::grade);
        type.Field("counts", &Box::counts);
        type.Field("tags", &Box::tags);
        type.Field("inner", &Box::inner);
        type.Field("extra", &Box::extra);
    }
    int Price() const override { return 7; }

    // Must be written as 0.1, not as the longer decimal form that the float has when widened to
    // double.
    float weight = 0.1f;
    Grade grade = Grade::Rare;
    std::vector<int> counts;
    std::map<std::string, bool> tags;
    std::shared_ptr<Item> inner;
    Json extra;
};

// Has no Describe of its own, yet counts as an IPriced and carries the inherited fields.
struct GiftBox : Box {};

TEST(Types, AreFoundByNameAndBase) {
    TypeRegistry registry;
    registry.Add<IPriced, Item, Box, GiftBox>();
    EXPECT_EQ(registry.Find("Old.Crate"), &TypeOf<Box>());
    // Full names leave out the outer sw and the unnamed namespace: Shop.Box.
    EXPECT_EQ(&registry.Resolve("Box"), registry.Find("Shop.Box"));
    EXPECT_THROW(registry.Resolve("ox"), FormatError);
    EXPECT_THAT(registry.KindsOf<IPriced>(), ElementsAre(&TypeOf<Box>(), &TypeOf<GiftBox>()));
    EXPECT_EQ(TypeOf<GiftBox>().Create<IPriced>()->Price(), 7);
    // With OwnFirst the fields of the base come last, and Item's id is the deepest.
    EXPECT_EQ(TypeOf<GiftBox>().Fields(FieldOrder::OwnFirst).back()->name, "id");
}

TEST(Types, ResolveTakesAnEndingOfTheFullNameInTheOrderAdded) {
    TypeRegistry registry;
    registry.Add<Depot::Shop::Box, IPriced, Item, Box, GiftBox, Box>();
    struct Case {
        std::string_view name;
        const Type* base;
        // Holds either the full name of the class found or the whole text of the error, so one
        // comparison serves both outcomes.
        std::string expected;
    };
    const Case cases[] = {
        {"GiftBox", nullptr, "Shop.GiftBox"},
        {"Shop.GiftBox", &TypeOf<Item>(), "Shop.GiftBox"},
        // A whole full name wins over a longer one that ends with it, whichever came first.
        {"Shop.Box", nullptr, "Shop.Box"},
        {"Depot.Shop.Box", nullptr, "Depot.Shop.Box"},
        {"Box", nullptr, "'Box' could be Depot.Shop.Box or Shop.Box."},
        // A class added twice is there once.
        {"Box", &TypeOf<IPriced>(), "Shop.Box"},
        {"Box", &TypeOf<GiftBox>(), "No GiftBox named 'Box' is registered."},
        {"ox", nullptr, "No class named 'ox' is registered."},
        {"p.Box", nullptr, "No class named 'p.Box' is registered."},
        {"", nullptr, "No class named '' is registered."},
    };
    for (const auto& [name, base, expected] : cases) {
        std::string found;
        try {
            found = registry.Resolve(name, base).FullName();
        } catch (const FormatError& error) {
            found = error.what();
        }
        EXPECT_EQ(found, expected) << name;
    }
    EXPECT_EQ(registry.Find("Depot.Shop.Box"), &TypeOf<Depot::Shop::Box>());
    // Find wants a whole name; an ending such as "Box" is for Resolve.
    EXPECT_EQ(registry.Find("Box"), nullptr);
    // Six classes are added, Box twice, which leaves five.
    EXPECT_EQ(registry.All().size(), 5u);
}

TEST(Types, ACloneIsDeepAndUnsliced) {
    // The result is not needed. The call has Box described before Clone, which is handed just an
    // Item reference, must copy the whole Box.
    TypeOf<Box>();
    Box original;
    original.inner = std::make_shared<Box>();
    original.inner->id = "inner";
    const auto copy = std::dynamic_pointer_cast<Box>(Clone<Item>(original));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->inner, original.inner);
    // The cast to a reference throws if the inner object was cut down to an Item.
    EXPECT_EQ(dynamic_cast<Box&>(*copy->inner).id, "inner");
}

// Only the unset id and inner differ between the modes: null, a default value (an empty string, a
// fresh Item) or left out. Empty containers and the null extra are written in all three.
TEST(JsonRecords, WriteUnsetMembersInEachMode) {
    const std::string middle = R"("weight":0.1,"grade":5,"counts":[],"tags":{},)";
    EXPECT_EQ(ToJsonText(Box()), R"({"_id":null,)" + middle + R"("inner":null,"extra":null})");
    EXPECT_EQ(ToJsonText(Box(), Unset::AsDefault), R"({"_id":"",)" + middle + R"("inner":{"_id":""},"extra":null})");
    EXPECT_EQ(ToJsonText(Box(), Unset::Omitted), "{" + middle + R"("extra":null})");
}

TEST(JsonRecords, RoundTripAndTellAbsentNullAndEmptyApart) {
    const std::string text =
        R"({"_id":"","weight":2.5,"grade":1,"counts":[1,2],"tags":{"a":true},"inner":{"_id":null},"extra":[{}]})";
    EXPECT_EQ(ToJsonText(FromJsonText<Box>(text)), text);
    // Unknown members are ignored, null and absent members keep their defaults, an enum may come
    // by name, and 3.0 passes as an int because it is whole.
    const auto sparse = FromJsonText<Box>(R"({"unknown":1,"weight":null,"grade":"Plain","counts":[3.0]})");
    EXPECT_EQ(sparse.id, std::nullopt);
    EXPECT_EQ(sparse.weight, 0.1f);
    EXPECT_EQ(sparse.grade, Grade::Plain);
    EXPECT_THAT(sparse.counts, ElementsAre(3));
}

// An error gives the path of the offending member, such as 'counts[1]', but never its value: the
// word secret stands in several inputs and must not show up in a message. The number 99999999999
// fails because it exceeds an int, and 5000 open brackets fail on depth.
TEST(JsonRecords, BadInputNamesTheMemberAndQuotesNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"inner":{"_id":4}})", "'inner._id'"}, {R"({"counts":[1,"secret"]})", "'counts[1]'"},
        {R"({"counts":[1.5]})", "'counts[0]'"},    {R"({"counts":[99999999999]})", "'counts[0]'"},
        {R"({"grade":"secret"})", "'grade'"},      {"[]", "The document"},
        {R"({"_id":"secret)", "malformed"},        {std::string(5000, '['), "too deeply"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_THAT([&] { FromJsonText<Box>(text); },
                    ThrowsMessage<FormatError>(AllOf(HasSubstr(expected), Not(HasSubstr("secret")))));
    }
}

}  // namespace
}  // namespace sw::Shop
