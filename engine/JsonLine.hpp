#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Builds a one-line JSON object, fields in the order added. Numbers are written in their
/// shortest exact form, so equal values always print the same.
class JsonLine final {
 public:
  JsonLine& Add(std::string_view key, std::string_view value);
  JsonLine& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
  JsonLine& Add(std::string_view key, double value);
  JsonLine& Add(std::string_view key, long long value);
  JsonLine& Add(std::string_view key, int value) { return Add(key, static_cast<long long>(value)); }
  JsonLine& Add(std::string_view key, bool value);
  /// Adds a value that is already JSON (an array or a nested object).
  JsonLine& AddRaw(std::string_view key, std::string_view json);
  std::string Str() const { return "{" + _body + "}"; }

 private:
  void Key(std::string_view key);
  std::string _body;
};

/// `text` as a quoted JSON string.
std::string JsonQuote(std::string_view text);
/// `value` in its shortest exact form; null when not finite.
std::string JsonNumber(double value);

}  // namespace engine
