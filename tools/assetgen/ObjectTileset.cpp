/*
 * Turns lists of named pictures into Tiled image collections: one PNG per object and a .tsx file
 * that refers to them. ParseDirective only records the objects and their steps; Write looks the
 * pictures up, applies the steps and scales the result. A bad picture name therefore shows up in
 * Write, reported with the position stored for that object.
 */
#include "tools/assetgen/ObjectTileset.hpp"

#include <algorithm>
#include <set>
#include <sstream>

#include "tools/assetgen/PngWriter.hpp"
#include "tools/assetgen/Sheets.hpp"

namespace assetgen {

bool ObjectTileset::ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens) {
  if (tokens[0] != "objectset") return false;
  if (tokens.size() != 2) file.Fail("expected 'objectset FILE'");
  CheckRelativePath(file.Pos(), tokens[1]);
  if (std::filesystem::path(tokens[1]).extension() != ".tsx")
    file.Fail("an object set is a Tiled tileset: FILE ends in .tsx");
  Set set{file.Pos(), tokens[1], {}};
  // Names must be unique within a set because each becomes a PNG file name; two equal ones would
  // overwrite each other.
  std::set<std::string> names;
  for (auto line = file.NextTokens();; line = file.NextTokens()) {
    const SourcePos pos = file.Pos();
    if (line.empty()) file.Fail("the file ends inside 'objectset " + set.file + "': 'end' is missing");
    if (line[0] == "end") break;
    if (line[0] != "object" || line.size() < 3) file.Fail("expected 'object NAME PICTURE [steps]' or 'end'");
    CheckRelativePath(pos, line[1]);
    if (!names.insert(line[1]).second) file.Fail("object '" + line[1] + "' is listed twice");
    set.objects.push_back({pos, line[1], line[2], art.ParseOps(pos, line, 3)});
  }
  if (set.objects.empty()) file.Fail("object set '" + set.file + "' lists no object");
  _sets.push_back(std::move(set));
  return true;
}

void ObjectTileset::Write(ArtLibrary& art, const std::filesystem::path& outDir,
                          std::map<std::string, Image>& built) const {
  for (const Set& set : _sets) {
    const std::filesystem::path tsx(set.file);
    const std::string folder = tsx.stem().string();
    // The tile elements are collected apart because the tileset element before them needs the
    // largest width and height, known only after the last picture.
    std::ostringstream tiles;
    int maxWidth = 0, maxHeight = 0;
    for (std::size_t id = 0; id < set.objects.size(); ++id) {
      const Object& object = set.objects[id];
      Image image = ArtLibrary::Apply(art.Get(object.picture, object.pos), object.ops)
                        .ToImage(art.Colors())
                        .Scaled(Sheets::kDefaultScale);
      // Relative to the .tsx file, as Tiled resolves it, while `path` below is relative to outDir.
      // For Maps/objects.tsx and the object worm they are objects/worm.png and
      // Maps/objects/worm.png.
      const std::string source = folder + "/" + object.name + ".png";
      maxWidth = std::max(maxWidth, image.Width());
      maxHeight = std::max(maxHeight, image.Height());
      tiles << " <tile id=\"" << id << "\" type=\"" << object.name << "\">\n"
            << "  <image width=\"" << image.Width() << "\" height=\"" << image.Height() << "\" source=\"" << source
            << "\"/>\n"
            << " </tile>\n";
      // The generic form keeps forward slashes on every platform, so the keys of `built` look the
      // same everywhere.
      const std::string path = (tsx.parent_path() / source).generic_string();
      WritePng(outDir / path, image);
      // Moves the pixels away, so it has to come after the size is noted and the PNG is written.
      built[path] = std::move(image);
    }
    // As Tiled 1.8 writes an image collection, so that saving it from the editor changes nothing.
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"" << folder << "\" tilewidth=\"" << maxWidth
         << "\" tileheight=\"" << maxHeight << "\" tilecount=\"" << set.objects.size() << "\" columns=\"0\">\n"
         << " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n"
         << tiles.str() << "</tileset>\n";
    WriteText(outDir / tsx, text.str());
  }
}

}  // namespace assetgen
