/*
 * Formats a load error in one of two layouts, chosen by whether `reader` is empty.
 */
#include "tmx/Result.hpp"

namespace tmx {

std::string LoadError::ToString() const {
  if (reader.empty()) return path + (line != 0 ? ":" + std::to_string(line) : "") + ": " + message;
  std::string text = std::string(reader) + ": [" + path + "] ";
  if (line != 0) text += "line " + std::to_string(line) + ": ";
  return text + message;
}

}  // namespace tmx
