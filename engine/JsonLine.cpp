/*
 * Builds the text of a JSON object piece by piece. Each Add writes the key through Key, then its
 * value, into _body, which holds the fields without the outer braces; Str adds those, so it can be
 * called at any point. Duplicate keys are not detected and would all be written.
 */
#include "engine/JsonLine.hpp"

#include <cmath>
#include <cstdio>

#include "compat/CharConv.hpp"

namespace engine {

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void JsonLine::Key(std::string_view key) {
  // An empty body means this is the first field, which takes no comma before it.
  if (!_body.empty()) _body += ",";
  _body += JsonQuote(key) + ":";
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
  Key(key);
  _body += JsonQuote(value);
  return *this;
}

std::string JsonNumber(double value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  char buf[64];
  auto [end, ec] = compat::ToChars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

JsonLine& JsonLine::Add(std::string_view key, double value) {
  Key(key);
  _body += JsonNumber(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, long long value) {
  Key(key);
  _body += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
  Key(key);
  _body += value ? "true" : "false";
  return *this;
}

// The text goes in unquoted and unchecked, so malformed input makes the whole line invalid.
JsonLine& JsonLine::AddRaw(std::string_view key, std::string_view json) {
  Key(key);
  _body += json;
  return *this;
}

}  // namespace engine
