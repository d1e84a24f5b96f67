#include "tmx/Result.hpp"

namespace tmx {

std::string LoadError::ToString() const {
  std::string text = "tmx: [" + path + "] ";
  if (line != 0) text += "line " + std::to_string(line) + ": ";
  return text + message;
}

}  // namespace tmx
