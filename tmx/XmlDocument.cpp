/*
 * Wraps pugixml behind two small types so that its header is needed only here. Parse checks the
 * size, keeps a copy of the text and builds the tree; Root and Children then hand out nodes that
 * merely point into that tree. LineOf turns a node's byte offset into a line using the kept text.
 */
#include "tmx/XmlDocument.hpp"

#include <algorithm>
#include <new>

#include <pugixml.hpp>

#include "tmx/Limits.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx {
namespace {

pugi::xml_node Wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

}  // namespace

std::string_view XmlNode::Name() const { return Wrap(_node).name(); }

std::vector<XmlNode> XmlNode::Children() const {
  std::vector<XmlNode> children;
  for (pugi::xml_node child : Wrap(_node).children()) {
    // Comments and text are nodes in pugixml too, so they are filtered out here.
    if (child.type() == pugi::node_element) children.push_back(XmlNode(child.internal_object()));
  }
  return children;
}

std::optional<std::string_view> XmlNode::Attribute(std::string_view name) const {
  for (pugi::xml_attribute attr : Wrap(_node).attributes()) {
    if (name == attr.name()) return std::string_view(attr.value());
  }
  return std::nullopt;
}

std::string_view XmlNode::Text() const { return Wrap(_node).text().get(); }

std::size_t XmlNode::Offset() const {
  std::ptrdiff_t offset = Wrap(_node).offset_debug();
  return offset < 0 ? 0 : static_cast<std::size_t>(offset);
}

XmlDocument::XmlDocument() : _doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

Result<XmlDocument> XmlDocument::Parse(std::string_view text, std::string_view path) {
  try {
    if (text.size() > kMaxFileBytes) {
      return LoadError{std::string(path), 0, 0, "file is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    }
    XmlDocument document;
    // Kept for LineOf, which may run after the caller's buffer is gone.
    document._text.assign(text);
    pugi::xml_parse_result parsed =
        document._doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
      std::size_t offset = parsed.offset < 0 ? 0 : static_cast<std::size_t>(parsed.offset);
      return LoadError{std::string(path), detail::LineOf(text, offset), offset,
                       std::string("XML error: ") + parsed.description()};
    }
    return document;
  } catch (const std::bad_alloc&) {
    return LoadError{std::string(path), 0, 0, "out of memory"};
  }
}

XmlNode XmlDocument::Root() const { return XmlNode(_doc->document_element().internal_object()); }

std::uint32_t XmlDocument::LineOf(const XmlNode& node) const {
  if (!node) return 0;
  if (_lineStarts.empty()) {
    _lineStarts.push_back(0);
    // Stores the start of each line, so "a\nb" gives 0 and 2.
    for (std::size_t at = _text.find('\n'); at != std::string::npos; at = _text.find('\n', at + 1)) {
      _lineStarts.push_back(at + 1);
    }
  }
  // The number of starts at or before the offset is the 1-based line: with starts 0 and 2, offset
  // 1 gives 1 and offset 2 gives 2.
  const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), node.Offset());
  return static_cast<std::uint32_t>(after - _lineStarts.begin());
}

}  // namespace tmx
