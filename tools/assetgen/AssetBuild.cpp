/*
 * Builds the art, then the sounds, then the music from text definitions. For the art, six
 * directive handlers share one ArtLibrary: every .art file is parsed before anything is written,
 * so a picture may be used before the file that defines it. An exception from any step ends the
 * build, and the later steps do not run.
 */
#include "tools/assetgen/AssetBuild.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"
#include "tools/assetgen/Backdrop.hpp"
#include "tools/assetgen/Font.hpp"
#include "tools/assetgen/ObjectTileset.hpp"
#include "tools/assetgen/Preview.hpp"
#include "tools/assetgen/Sheets.hpp"
#include "tools/assetgen/Song.hpp"
#include "tools/assetgen/SoundBank.hpp"

namespace assetgen {

namespace {

/// Files with `extension` under `dir`, sorted so that every run reads them in one order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  // A missing folder counts as an empty one.
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void BuildArt(const BuildPaths& paths) {
  TextFile paletteFile = TextFile::Load(paths.art / "palette.txt");
  ArtLibrary art(Palette::Parse(paletteFile));
  Sheets sheets;
  Backdrop backdrop;
  Font font;
  Preview preview;
  ObjectTileset objects;
  for (const auto& path : FilesIn(paths.art, ".art")) {
    TextFile file = TextFile::Load(path);
    // An empty token list marks the end of the file.
    for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens()) {
      // The first handler to accept a directive stops the chain, and it also reads any lines that
      // belong to it from `file`.
      if (art.ParseDirective(file, tokens) || sheets.ParseDirective(art, file, tokens) ||
          backdrop.ParseDirective(art, file, tokens) || font.ParseDirective(art, file, tokens) ||
          preview.ParseDirective(art, file, tokens) || objects.ParseDirective(art, file, tokens))
        continue;
      file.Fail("unknown directive '" + tokens[0] + "'");
    }
  }
  // Must come after the last file, so that derive-prefix sees every picture, and before the first
  // Write.
  art.Finish();
  std::map<std::string, Image> built;
  sheets.Write(art, paths.out, built);
  backdrop.Write(art, paths.out, built);
  objects.Write(art, paths.out, built);
  font.Write(art, paths.out);
  // Comes last because it takes the shared `built` images and the sheet layout.
  if (paths.preview) preview.Write(art, paths.out, built, sheets.Layout());
}

}  // namespace

void BuildAssets(const BuildPaths& paths) {
  BuildArt(paths);
  // One bank gathers all .sfx files and is written once, while each song below is written as soon
  // as it is parsed.
  SoundBank bank;
  for (const auto& path : FilesIn(paths.sound, ".sfx")) {
    TextFile file = TextFile::Load(path);
    bank.Parse(file);
  }
  bank.Write(paths.out);
  for (const auto& path : FilesIn(paths.music, ".mus")) {
    TextFile file = TextFile::Load(path);
    Song::Parse(file).Write(paths.out);
  }
}

}  // namespace assetgen
