// Arbitrary bytes as a settings file. The parser must never crash, its error must be one
// line, and whatever it accepts must come back unchanged after writing and reading again.
//
// Random bytes almost never carry a valid checksum, so each input is also tried as the entry
// lines of a file whose header and end line are made correct; that reaches the entry parser.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/SettingsStore.hpp"

namespace {

void Check(std::string_view text) {
  const engine::SettingsParseResult result = engine::ParseSettingsText(text);
  if (!result.Ok()) {
    if (result.error.find('\n') != std::string::npos || !result.values.empty()) std::abort();
    return;
  }
  const engine::SettingsParseResult again = engine::ParseSettingsText(engine::FormatSettingsText(result.values));
  if (!again.Ok() || again.values != result.values) std::abort();
}

std::string Sealed(std::string_view entries) {
  std::string text = "game-settings 1\n";
  text += entries;
  if (!entries.empty() && entries.back() != '\n') text += '\n';
  const auto lines = std::count(text.begin(), text.end(), '\n') - 1;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  char end[64];
  std::snprintf(end, sizeof end, "end %td %08lx\n", lines, crc);
  return text + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (size <= engine::kMaxSettingsFileBytes / 2) Check(Sealed(bytes));
  return 0;
}
