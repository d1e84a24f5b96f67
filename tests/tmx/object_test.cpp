/*
 * Checks how objects, their properties and their templates are read. The ObjectsFixture tests load
 * objects.tmx afresh and look objects up by name, while the other tests parse small maps written
 * inline, with templates supplied through the load options. Several of them follow a merge: an
 * instance starts from its template, and what it states itself replaces the matching part or is
 * added to it. The remaining tests cover warnings for unknown input and the exact reading of
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "tests/tmx/TestSupport.hpp"

namespace tmx {
namespace {

class ObjectsFixture : public ::testing::Test {
 protected:
  // A failed ASSERT here is fatal, and gtest then skips the test body, so the tests do not run on
  // an empty map.
  void SetUp() override {
    Result<Map> loaded = test::LoadFixture("objects.tmx");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    // Moves the map out of the local Result, which is destroyed when SetUp returns.
    map = std::move(loaded).Value();
  }
  // Looks only in the first layer and returns the first object with that name. The reference
  // points into map, so it stays valid while the fixture lives and the object list is left
  // unchanged.
  const Object& Named(std::string_view name) const {
    for (const Object& object : map.layers.at(0).objects) {
      if (object.name == name) return object;
    }
    // There is no object to return a reference to, so it throws; gtest reports the exception as a
    // failure of the running test.
    throw std::runtime_error("no object " + std::string(name));
  }
  // Filled by SetUp. gtest builds a new fixture object for each test, so no state passes from one
  // test to the next.
  Map map;
};

TEST_F(ObjectsFixture, EveryShapeIsRead) {
  const Layer& layer = map.layers.at(0);
  EXPECT_EQ(layer.kind, LayerKind::Object);
  EXPECT_EQ(layer.drawOrder, "index");
  EXPECT_EQ(layer.color, (Color{0xff, 0x00, 0xff, 0xa0}));
  ASSERT_EQ(layer.objects.size(), 9u);

  const Object& box = Named("box");
  EXPECT_EQ(box.shape, ObjectShape::Rectangle);
  EXPECT_EQ(box.id, 1u);
  EXPECT_EQ(box.type, "Solid");
  EXPECT_DOUBLE_EQ(box.y, 20.5);
  EXPECT_DOUBLE_EQ(box.height, 40);
  EXPECT_EQ(FindProperty(box.properties, "kind")->value, "wall");

  const Object& round = Named("round");
  EXPECT_EQ(round.shape, ObjectShape::Ellipse);
  EXPECT_EQ(round.type, "Zone");  // "class" in newer files
  EXPECT_DOUBLE_EQ(round.rotation, 45);

  EXPECT_EQ(Named("spawn").shape, ObjectShape::Point);
  EXPECT_EQ(Named("pill").shape, ObjectShape::Capsule);

  const Object& hill = Named("hill");
  EXPECT_EQ(hill.shape, ObjectShape::Polygon);
  EXPECT_EQ(hill.points, (std::vector<Point>{{0, 0}, {32, -16.5}, {64, 0}}));

  const Object& path = Named("path");
  EXPECT_EQ(path.shape, ObjectShape::Polyline);
  EXPECT_EQ(path.points.size(), 4u);
  EXPECT_FALSE(path.visible);

  const Object& sign = Named("sign");
  EXPECT_EQ(sign.shape, ObjectShape::Text);
  // Must hold before the lines below dereference the text.
  ASSERT_TRUE(sign.text);
  EXPECT_EQ(sign.text->text, "Hello, world");
  EXPECT_EQ(sign.text->fontFamily, "Serif");
  EXPECT_EQ(sign.text->pixelSize, 12);
  EXPECT_TRUE(sign.text->wrap);
  EXPECT_TRUE(sign.text->bold);
  EXPECT_FALSE(sign.text->italic);
  EXPECT_EQ(sign.text->color, (Color{0xff, 0, 0, 0xff}));
  EXPECT_EQ(sign.text->hAlign, "center");
  EXPECT_EQ(sign.text->vAlign, "bottom");

  const Object& block = Named("block");
  EXPECT_EQ(block.shape, ObjectShape::Tile);
  // The gid is the plain tile number although both flips are set: TMX packs the flip flags into
  // the high bits of the stored number, and they must be split off before the gid is compared or
  // used.
  EXPECT_EQ(block.cell.gid, 2u);
  EXPECT_TRUE(block.cell.FlippedHorizontally());
  EXPECT_TRUE(block.cell.FlippedVertically());
  // Tied to the layout of objects.tmx: adding or removing lines above this object changes the
  // number.
  EXPECT_EQ(block.line, 53u);
}

TEST_F(ObjectsFixture, EveryPropertyTypeIsRead) {
  EXPECT_EQ(map.backgroundColor, (Color{0x20, 0x30, 0x40, 0x80}));
  const Properties& p = map.properties;
  // Counts the top level only: "door" is one entry here, and its members are checked separately
  // below.
  ASSERT_EQ(p.size(), 11u);
  EXPECT_EQ(p[0].name, "title");  // document order is kept
  EXPECT_EQ(FindProperty(p, "title")->type, PropertyType::String);
  EXPECT_EQ(FindProperty(p, "notes")->value, "first line\nsecond line");
  EXPECT_EQ(FindProperty(p, "count")->intValue, -42);
  // An integer property fills the float value as well, so a caller may read either one.
  EXPECT_DOUBLE_EQ(FindProperty(p, "count")->floatValue, -42);
  EXPECT_DOUBLE_EQ(FindProperty(p, "speed")->floatValue, 2.75);
  EXPECT_EQ(FindProperty(p, "secret")->type, PropertyType::Bool);
  EXPECT_FALSE(FindProperty(p, "secret")->boolValue);
  EXPECT_EQ(FindProperty(p, "tint")->colorValue, (Color{0x11, 0x22, 0x33, 0xff}));
  EXPECT_EQ(FindProperty(p, "unset")->colorValue, (Color{0, 0, 0, 0}));
  EXPECT_EQ(FindProperty(p, "music")->type, PropertyType::File);
  EXPECT_EQ(FindProperty(p, "music")->value, "../music/theme.ogg");  // recorded, never opened
  EXPECT_EQ(FindProperty(p, "target")->type, PropertyType::Object);
  EXPECT_EQ(FindProperty(p, "target")->intValue, 3);
  EXPECT_EQ(FindProperty(p, "mode")->propertyType, "Mode");
  EXPECT_EQ(FindProperty(p, "mode")->intValue, 2);

  const Property* door = FindProperty(p, "door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->type, PropertyType::Class);
  EXPECT_EQ(door->propertyType, "Door");
  ASSERT_EQ(door->members.size(), 2u);
  EXPECT_TRUE(FindProperty(door->members, "locked")->boolValue);
  // "key" is a class inside a class, so its members have to be read by the same rules one level
  // further down.
  const Property* key = FindProperty(door->members, "key");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(FindProperty(key->members, "color")->value, "red");
  // An absent name gives null and not an error, which is why door and key are checked before use.
  EXPECT_EQ(FindProperty(p, "missing"), nullptr);
}

TEST(Objects, InstanceClassMembersMergeIntoTheTemplates) {
  LoadOptions options = test::InMemory({{"door.tx", R"(<template><object width="4" height="4"><properties>
      <property name="door" type="class"><properties><property name="locked" type="bool" value="true"/>
      <property name="key" value="red"/></properties></property></properties></object></template>)"}});
  // The instance's "door" names only "key". Merging must keep "locked" from the template and
  // replace "red" with "blue"; replacing the whole class would lose "locked".
  Result<Map> map = ParseMap(test::MapText(R"(<objectgroup name="o"><object template="door.tx" x="1" y="1"><properties>
      <property name="door" type="class"><properties><property name="key" value="blue"/></properties></property>
      </properties></object></objectgroup>)"),
                             "m.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  const Property* door = FindProperty(map->layers[0].objects[0].properties, "door");
  ASSERT_NE(door, nullptr);
  // Two and not three: the instance's "key" takes over the template's entry and is not added
  // beside it.
  ASSERT_EQ(door->members.size(), 2u);
  EXPECT_TRUE(FindProperty(door->members, "locked")->boolValue);
  EXPECT_EQ(FindProperty(door->members, "key")->value, "blue");
}

// An instance's <text> starts from its template's: what it leaves out, the template says; the
// template's own text and its other instances stay as they were.
TEST(Objects, AnInstanceTextOverridesItsTemplatesAttributeByAttribute) {
  LoadOptions options = test::InMemory({{"sign.tx", R"(<template><object width="64" height="16">
      <text fontfamily="Serif" pixelsize="12" bold="1" halign="center">Shop</text></object></template>)"}});
  // The plain instance comes second on purpose: if the first one's overrides were written into the
  // shared template, they would show up here as "Inn", 20 and "right".
  Result<Map> map = ParseMap(test::MapText(R"(<objectgroup name="o">
      <object template="sign.tx" x="1" y="1"><text pixelsize="20" halign="right">Inn</text></object>
      <object template="sign.tx" x="1" y="1"/>
      </objectgroup>)"),
                             "m.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  const Object& own = map->layers[0].objects[0];
  const Object& plain = map->layers[0].objects[1];
  ASSERT_TRUE(own.text && plain.text);
  EXPECT_EQ(own.shape, ObjectShape::Text);
  // Text, size and alignment come from the instance; the font family and bold are left out there,
  // so "Serif" and true come from the template.
  EXPECT_EQ(std::tie(own.text->text, own.text->fontFamily, own.text->pixelSize, own.text->bold, own.text->hAlign),
            std::make_tuple(std::string("Inn"), std::string("Serif"), 20, true, std::string("right")));
  EXPECT_EQ(std::tie(plain.text->text, plain.text->pixelSize, plain.text->hAlign),
            std::make_tuple(std::string("Shop"), 12, std::string("center")));
}

// The values of an object's properties, in order, as "name=value".
std::vector<std::string> Written(const Properties& properties) {
  std::vector<std::string> written;
  // Repeated names give repeated entries, so the result shows both order and duplicates. Members
  // of a class property are not listed.
  for (const Property& p : properties) written.push_back(p.name + "=" + p.value);
  return written;
}

TEST(Objects, ARepeatedNameIsKeptInPlaceAndTheInstanceOverridesItsTemplate) {
  LoadOptions options = test::InMemory({{"snail.tx", R"(<template><object><properties>
      <property name="kind" value="snail"/><property name="hp" value="1"/><property name="kind" value="crab"/>
      </properties></object></template>)"}});
  // Three cases: an object without a template that repeats a name, an instance that adds nothing,
  // and an instance whose "kind", "kind", "hp" meet the template's "kind", "hp", "kind".
  Result<Map> map = ParseMap(test::MapText(R"(<objectgroup name="o">
      <object x="1" y="1"><properties><property name="kind" value="snail"/><property name="kind" value="frog"/>
      </properties></object>
      <object template="snail.tx" x="1" y="1"/>
      <object template="snail.tx" x="1" y="1"><properties><property name="kind" value="worm"/>
      <property name="kind" value="bird"/><property name="hp" value="2"/></properties></object>
      </objectgroup>)"),
                             "m.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  const std::vector<Object>& objects = map->layers[0].objects;
  EXPECT_EQ(Written(objects[0].properties), (std::vector<std::string>{"kind=snail", "kind=frog"}));
  EXPECT_EQ(FindProperty(objects[0].properties, "kind")->value, "frog");  // the last, as Tiled reads it
  // With no properties of its own, the instance gets the template's list unchanged, its repeated
  // "kind" included.
  EXPECT_EQ(Written(objects[1].properties), (std::vector<std::string>{"kind=snail", "hp=1", "kind=crab"}));
  // The instance's first "kind" takes the template's place and every "kind" of the template goes;
  // its second is its own.
  EXPECT_EQ(Written(objects[2].properties), (std::vector<std::string>{"kind=worm", "hp=2", "kind=bird"}));
}

TEST(Objects, UnknownThingsAreWarningsNotErrors) {
  Result<Map> map = ParseMap(test::MapText(R"(<objectgroup name="o"><object x="1" y="1"><sparkle/><properties>
      <property name="p" type="vector" value="1,2"/></properties></object></objectgroup><fog/>)"),
                             "m.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  EXPECT_EQ(map->warnings, (std::vector<std::string>{
                               "tmx: [m.tmx] line 4: unknown element <sparkle> in <object>",
                               "tmx: [m.tmx] line 5: property 'p' has unknown type 'vector', read as a string",
                               "tmx: [m.tmx] line 5: unknown element <fog> in <map>",
                           }));
  EXPECT_EQ(FindProperty(map->layers[0].objects[0].properties, "p")->value, "1,2");
}

// Whole numbers take a shorter road than the general parse; both must give the same values and
// refuse the same texts.
TEST(Objects, CoordinatesReadTheSameWholeOrNot) {
  struct Case {
    std::string x;
    double value;
    std::string error;  // empty: read as `value`
  };
  // Every whole number of 15 digits is below 2^53 and so exact in a double; the 19-digit one is
  // rounded, and the literal beside it rounds in the same way. The refused texts include " 1" and
  // "0x10", which strtod would accept, so swapping the general parse for it would break these
  // rows.
  const std::vector<Case> cases = {
      {"0", 0, ""},
      {"32", 32, ""},
      {"-64", -64, ""},
      {"+7", 7, ""},
      {"007", 7, ""},
      {"123456789012345", 123456789012345.0, ""},          // the most digits read as a whole number
      {"1234567890123456789", 1234567890123456789.0, ""},  // more: the general parse
      {"2.5", 2.5, ""},
      {"1e3", 1000, ""},
      {"-", 0, "'-'"},
      {"+-1", 0, "'+-1'"},
      {"1-", 0, "'1-'"},
      {" 1", 0, "' 1'"},
      {"", 0, "''"},
      {"0x10", 0, "'0x10'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // The text is pasted into the attribute as it is, so a new case must not contain a quote, an
    // ampersand or a less-than sign.
    Result<Map> map =
        ParseMap(test::MapText(R"(<objectgroup name="o"><object x=")" + c.x + R"("/></objectgroup>)"), "m.tmx");
    if (!c.error.empty()) {
      ASSERT_FALSE(map.Ok());
      EXPECT_EQ(map.Error().ToString(), "tmx: [m.tmx] line 4: <object> 'x' must be a number, not " + c.error);
      continue;
    }
    ASSERT_TRUE(map.Ok()) << map.Error().ToString();
    // Compares exactly, not within a few units in the last place as EXPECT_DOUBLE_EQ does, so a
    // rounding difference between the two ways of parsing would show.
    EXPECT_EQ(map->layers[0].objects[0].x, c.value);
  }
  // Kept out of the table because -0.0 == 0.0 is true and an equality check could not tell them
  // apart. The sign is lost if the digits are negated as an integer, before the conversion to
  // double.
  Result<Map> negativeZero =
      ParseMap(test::MapText(R"(<objectgroup name="o"><object x="-0"/></objectgroup>)"), "m.tmx");
  ASSERT_TRUE(negativeZero.Ok());
  EXPECT_TRUE(std::signbit(negativeZero->layers[0].objects[0].x));
}

// An instance's property replaces its template's of the same name in its place, and classes merge
// member by member, whether the list is short (searched) or long (indexed); a name the instance
// itself repeats is kept in each place, and the last one counts.
TEST(Objects, RepeatedPropertyNamesMergeInShortAndLongLists) {
  for (int filler : {0, 3, 30}) {
    SCOPED_TRACE(filler);
    std::string fill;
    // The filler names f0, f1 and so on are unique and match nothing in the instance, so they only
    // lengthen the template's list and push "door" and "hp" back.
    for (int i = 0; i < filler; ++i) fill += "<property name=\"f" + std::to_string(i) + "\" value=\"x\"/>";
    const std::string door =
        R"(<property name="door" type="class"><properties><property name="key" value="red"/></properties></property>)";
    LoadOptions options = test::InMemory({{"t.tx", "<template><object><properties>" + fill + door +
                                                       R"(<property name="hp" type="int" value="1"/>)"
                                                       "</properties></object></template>"}});
    // The instance lists "hp" before "door", the reverse of the template, so a result in the
    // instance's order would be noticed. "speed" is not in the template and is given twice.
    Result<Map> map = ParseMap(
        test::MapText(
            R"(<objectgroup name="o"><object template="t.tx"><properties>)"
            R"(<property name="hp" type="int" value="2"/><property name="speed" value="slow"/>)"
            R"(<property name="door" type="class"><properties><property name="locked" type="bool" value="1"/>)"
            R"(</properties></property><property name="speed" value="fast"/></properties></object></objectgroup>)"),
        "m.tmx", options);
    ASSERT_TRUE(map.Ok()) << map.Error().ToString();
    const Properties& p = map->layers[0].objects[0].properties;
    // The template gives filler + 2 entries and the two "speed" entries are appended. With 30
    // fillers that makes 34: "door" at 30, "hp" at 31, "slow" at 32 and "fast" at 33. Fatal,
    // because the lines below index up to the last of them.
    ASSERT_EQ(p.size(), static_cast<std::size_t>(filler) + 4);
    EXPECT_EQ(p[static_cast<std::size_t>(filler)].name, "door");
    EXPECT_EQ(p[static_cast<std::size_t>(filler) + 1].name, "hp");
    EXPECT_EQ(p[static_cast<std::size_t>(filler) + 1].intValue, 2);
    EXPECT_EQ(p[static_cast<std::size_t>(filler) + 2].value, "slow");
    EXPECT_EQ(p[static_cast<std::size_t>(filler) + 3].value, "fast");
    EXPECT_EQ(FindProperty(p, "speed")->value, "fast");
    // Here the merge adds instead of replacing: "key" exists only in the template's class and
    // "locked" only in the instance's, and both must be present.
    const Properties& members = p[static_cast<std::size_t>(filler)].members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(FindProperty(members, "key")->value, "red");
    EXPECT_TRUE(FindProperty(members, "locked")->boolValue);
  }
}

}  // namespace
}  // namespace tmx
