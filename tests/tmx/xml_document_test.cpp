/*
 * Checks the XML layer on its own: walking elements, reading attributes and text, finding line
 * numbers and wording parse errors. Each test parses a short text and starts from Root(), apart
 * from the one that asks a node belonging to no document. The line and message checks matter
 * because the map reader's errors and warnings point users at a file and line.
 */
#include <gtest/gtest.h>

#include "tmx/XmlDocument.hpp"

namespace tmx {
namespace {

TEST(XmlDocument, WalksElementsInOrderWithAttributes) {
  Result<XmlDocument> doc = XmlDocument::Parse(R"(<?xml version="1.0"?>
<!DOCTYPE map SYSTEM "x.dtd">
<map name="m">
 <!-- a comment -->
 <tileset name="a"><image source="Tileset_1.png"/></tileset>
 text between
 <objectgroup name="coins" empty=""><object x="64" y="96"/></objectgroup>
</map>)",
                                               "Level1.tmx");
  ASSERT_TRUE(doc.Ok()) << doc.Error().ToString();
  XmlNode root = doc->Root();
  EXPECT_EQ(root.Name(), "map");
  std::vector<XmlNode> children = root.Children();
  // Only elements count as children: the comment and the loose text between the tags are left out.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].Name(), "tileset");
  EXPECT_EQ(children[0].Children()[0].Attribute("source"), "Tileset_1.png");
  EXPECT_EQ(children[1].Attribute("name"), "coins");
  // An empty attribute gives an empty string and an absent one gives nullopt, so callers can tell
  // the two apart.
  EXPECT_EQ(children[1].Attribute("empty"), "");
  EXPECT_EQ(children[1].Attribute("Name"), std::nullopt);  // case-sensitive
  EXPECT_EQ(children[1].Children()[0].Attribute("x"), "64");
  EXPECT_EQ(doc->LineOf(children[1]), 7u);
  EXPECT_TRUE(children[1].Children()[0].Children().empty());
}

TEST(XmlDocument, TextAndEntities) {
  Result<XmlDocument> doc = XmlDocument::Parse(R"(<p a="&lt;&amp;&quot;">x &gt; y<q/></p>)");
  ASSERT_TRUE(doc.Ok());
  EXPECT_EQ(doc->Root().Attribute("a"), "<&\"");
  EXPECT_EQ(doc->Root().Text(), "x > y");
}

// A default-built node is false and gives empty answers, so a chain of lookups can go on without a
// check at each step.
TEST(XmlDocument, AnEmptyNodeAnswersNothing) {
  XmlNode none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Name(), "");
  EXPECT_TRUE(none.Children().empty());
  EXPECT_EQ(none.Attribute("x"), std::nullopt);
}

TEST(XmlDocument, BadXmlNamesFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "tmx: [Level1.tmx] line 1: XML error: No document element found"},
      {"<map>\n<layer>\n</map>", "tmx: [Level1.tmx] line 3: XML error: Start-end tags mismatch"},
      {"<map a=1/>", "tmx: [Level1.tmx] line 1: XML error: Error parsing element attribute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<XmlDocument> doc = XmlDocument::Parse(c.text, "Level1.tmx");
    ASSERT_FALSE(doc.Ok());
    EXPECT_EQ(doc.Error().ToString(), c.error);
  }
}

}  // namespace
}  // namespace tmx
