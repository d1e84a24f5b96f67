#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tmx/Result.hpp"

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace tmx {

/// A read-only element of an XmlDocument. Cheap to copy; valid while its document lives.
/// A default-constructed node is empty: no name, no children, no attributes.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return _node != nullptr; }
  /// The element name, e.g. "objectgroup". Compared exactly (case-sensitive).
  std::string_view Name() const;
  /// The child elements in document order (text and comments left out).
  std::vector<XmlNode> Children() const;
  /// The value of attribute `name`, or nullopt when the element has none of that name.
  std::optional<std::string_view> Attribute(std::string_view name) const;
  /// The element's first text (or CDATA) content, "" when it has none.
  std::string_view Text() const;
  /// Byte offset of the element in the parsed text (for XmlDocument::LineOf).
  std::size_t Offset() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : _node(node) {}
  pugi::xml_node_struct* _node = nullptr;
};

/// A parsed XML text: the small reader that map walkers outside tmx/ use, so they include no
/// XML library. Entities are expanded; DOCTYPE is skipped.
class XmlDocument {
 public:
  /// Parses `text`. `path` only names the text in the error, which reads like
  /// "tmx: [levels/a.tmx] line 3: XML error: Start-end tags mismatch".
  static Result<XmlDocument> Parse(std::string_view text, std::string_view path = {});

  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  /// The root element (e.g. "map").
  XmlNode Root() const;
  /// 1-based line of `node` in the parsed text. The first call indexes the lines in one pass;
  /// every call after it is a binary search, so a line per node stays linear overall.
  std::uint32_t LineOf(const XmlNode& node) const;

 private:
  XmlDocument();
  std::string _text;
  std::unique_ptr<pugi::xml_document> _doc;
  mutable std::vector<std::size_t> _lineStarts;  // offsets just past each '\n', built on demand
};

}  // namespace tmx
