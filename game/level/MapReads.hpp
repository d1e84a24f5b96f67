#pragma once

#include <filesystem>

#include "tmx/Loader.hpp"

namespace level {

/// Whether the map file reads as the level builder reads it, every file it names found as
/// `options` say (its root empty: its own folder): a level can be built of it, whatever else the
/// checker finds wrong with it (a level that cannot be finished yet plays, to be finished).
bool MapReads(const std::filesystem::path& file, const tmx::LoadOptions& options);

}  // namespace level
