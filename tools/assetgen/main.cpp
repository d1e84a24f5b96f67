// assetgen: turns the game's text definitions of art, sound and music into PNG and WAV files.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/assetgen/AssetBuild.hpp"

namespace {

// Returns 2 for a bad command line, so callers can tell it from a failed build, which exits with
// 1.
int Usage() {
  std::fprintf(stderr, "usage: assetgen --art DIR --sound DIR --music DIR --out DIR [--preview] [--stamp FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  assetgen::BuildPaths paths;
  std::string stamp;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value matches no branch below and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (arg == "--preview")
      paths.preview = true;
    else if (arg == "--art" && hasValue)
      paths.art = argv[++i];
    else if (arg == "--sound" && hasValue)
      paths.sound = argv[++i];
    else if (arg == "--music" && hasValue)
      paths.music = argv[++i];
    else if (arg == "--out" && hasValue)
      paths.out = argv[++i];
    else if (arg == "--stamp" && hasValue)
      stamp = argv[++i];
    else
      return Usage();
  }
  // Only the art and output folders are required here; sound and music may stay empty.
  if (paths.art.empty() || paths.out.empty()) return Usage();
  try {
    assetgen::BuildAssets(paths);
    // Reached only when the build did not throw, so a failed build leaves an earlier stamp
    // untouched. Opening with "wb" empties the file.
    if (!stamp.empty()) {
      std::FILE* f = std::fopen(stamp.c_str(), "wb");
      if (!f || std::fclose(f) != 0) throw std::runtime_error(stamp + ": cannot write the stamp file");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
