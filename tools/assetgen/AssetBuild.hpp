#pragma once

#include <filesystem>

namespace assetgen {

/// Where the definitions are and where the files go.
struct BuildPaths {
  std::filesystem::path art;    // palette.txt and *.art files (sub-folders too)
  std::filesystem::path sound;  // *.sfx files
  std::filesystem::path music;  // *.mus files
  std::filesystem::path out;
  bool preview = false;  // also write the review scenes of the art
};

/// Reads every definition and writes all pictures, clips and music under `paths.out`. Throws
/// DefinitionError ("file:line: message") for a bad definition and std::runtime_error when
/// a file cannot be written.
void BuildAssets(const BuildPaths& paths);

}  // namespace assetgen
