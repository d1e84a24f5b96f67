/*
 * Loads object templates through the shared LoadExternal helper, whose callback turns the file's
 * root element into an Object. ReadObject fills the object first, then MapTemplateGid rewrites its
 * gid, so what reaches the cache already carries a gid of this map. That second step can append a
 * tileset to the map model as a side effect of loading a template.
 */
#include "tmx/detail/TemplateReader.hpp"

#include "tmx/detail/ExternalFile.hpp"
#include "tmx/detail/ObjectReader.hpp"
#include "tmx/detail/Text.hpp"
#include "tmx/detail/TilesetReader.hpp"

namespace tmx::detail {
namespace {

/// Moves the template object's tile from the template's own tileset reference into the
/// map's gid space, adding the tileset to the map when the map does not list it yet: Tiled
/// lists only the tilesets the map's own tiles use, never those its templates bring.
bool MapTemplateGid(Context& ctx, pugi::xml_node tilesetNode, pugi::xml_node objectNode, Object& object) {
  // Gid 0 is the empty cell, so a template without a tile needs no <tileset>.
  if (object.cell.gid == 0) return true;
  if (!tilesetNode || !tilesetNode.attribute("source")) {
    return ctx.Fail(objectNode, "template tile object needs a <tileset> naming a .tsx file");
  }
  std::uint32_t firstGid = 0;
  if (!ctx.Attr(tilesetNode, "firstgid", firstGid, Need::Required)) return false;
  if (object.cell.gid < firstGid) {
    return ctx.Fail(objectNode, "gid " + std::to_string(object.cell.gid) +
                                    " is below the template tileset's firstgid " + std::to_string(firstGid));
  }
  std::string source = tilesetNode.attribute("source").value();
  std::string path;
  const Context::Cached<Tileset>* external = LoadExternalTileset(ctx, tilesetNode, source, &path);
  if (!external) return false;
  // With firstgid 1 and gid 5 the local id is 4; if the map holds the same tileset at 101, the
  // object ends up with gid 105.
  std::uint32_t localId = object.cell.gid - firstGid;
  Map& map = ctx.Model();
  for (const Tileset& tileset : map.tilesets) {
    // Resolved paths are compared, not `source` texts, because files in different folders can
    // write different references to one tileset.
    if (tileset.path == path) {
      object.cell.gid = tileset.firstGid + localId;
      return true;
    }
  }
  std::uint64_t next = NextFirstGid(map);
  // `next` is 64 bits wide, so the sum cannot wrap, and passing this check also makes the
  // narrowing to 32 bits below lossless.
  if (next + localId > 0x0FFFFFFF || !ctx.SpendElements(tilesetNode, external->weight)) {
    return ctx.Fail(tilesetNode, "no room for the template's tileset in the map's gids");
  }
  // The map gets its own copy; the cached tileset is shared and must not take on this map's
  // firstGid.
  Tileset& added = map.tilesets.emplace_back(external->value);
  added.firstGid = static_cast<std::uint32_t>(next);
  added.source = std::move(source);
  added.path = std::move(path);
  object.cell.gid = added.firstGid + localId;
  return true;
}

}  // namespace

const Context::Cached<Object>* LoadTemplate(Context& ctx, pugi::xml_node at, std::string_view reference) {
  return LoadExternal(ctx, at, reference, "template", ctx.templateCache,
                      [&](pugi::xml_node root, const std::string& path) -> std::optional<Object> {
                        pugi::xml_node objectNode = root.child("object");
                        if (!objectNode) {
                          ctx.Fail(root, "<template> has no <object>");
                          return std::nullopt;
                        }
                        if (objectNode.attribute("template")) {
                          ctx.Fail(objectNode, "a template's object cannot itself use a template");
                          return std::nullopt;
                        }
                        std::optional<Object> object(std::in_place);
                        if (!ReadObject(ctx, objectNode, *object) ||
                            !MapTemplateGid(ctx, root.child("tileset"), objectNode, *object)) {
                          return std::nullopt;
                        }
                        object->templatePath = path;
                        return object;
                      });
}

}  // namespace tmx::detail
