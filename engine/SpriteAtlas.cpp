/*
 * Reads the sprite manifest in two stages: each line is checked and stored as it comes, and the
 * clips' frame names are looked up once the last line is in. Parse feeds a Parser through
 * ForEachFieldLine, then calls Finish, and moves the two filled maps into the atlas only when
 * neither step reported an error, so a caller gets a whole atlas or an error. Load puts the
 * reading of the file in front of Parse.
 */
#include "engine/SpriteAtlas.hpp"

#include <filesystem>
#include <vector>

#include "engine/Resources.hpp"
#include "engine/TextFields.hpp"

namespace engine {
namespace {

// A clip waiting for Finish. Its frames may be listed further down, so only their names are kept,
// with the line number for an error found late.
struct PendingClip {
  std::size_t line;
  AnimationClip clip;
  std::vector<std::string> frameNames;
};

class Parser {
 public:
  explicit Parser(std::string_view fileName) : _fileName(fileName) {
    const std::string folder = std::filesystem::path(fileName).parent_path().generic_string();
    // "Sprites/sprites.txt" gives the prefix "Sprites/"; a manifest without a folder gives an
    // empty one, and its sheets keep their bare names.
    _sheetPrefix = folder.empty() ? "" : folder + "/";
  }

  // Returns what is wrong with the line, or empty.
  std::string Line(const std::vector<std::string_view>& f, std::size_t lineNumber) {
    // f[0] exists because ForEachFieldLine skips lines without fields.
    if (f[0] == "frame") return Frame(f);
    if (f[0] == "anim") return Anim(f, lineNumber);
    return "unknown entry '" + std::string(f[0]) + "' (expected 'frame' or 'anim')";
  }

  // Resolves the clips' frames.
  std::optional<tmx::LoadError> Finish() {
    for (PendingClip& p : _clips) {
      for (const std::string& name : p.frameNames) {
        auto frame = frames.find(name);
        if (frame == frames.end()) {
          return TextFileError(_fileName, p.line,
                               "animation '" + p.clip.name + "' uses the unknown frame '" + name + "'");
        }
        p.clip.frames.push_back(frame->second);
      }
      // Anim has refused repeated names, so no clip is dropped here as a duplicate key.
      clips.emplace(p.clip.name, std::move(p.clip));
    }
    return std::nullopt;
  }

  std::map<std::string, Sprite, std::less<>> frames;
  std::map<std::string, AnimationClip, std::less<>> clips;

 private:
  std::string Frame(const std::vector<std::string_view>& f) {
    // The count includes the word 'frame' itself. Passing it keeps every index below, up to f[9],
    // in range.
    if (f.size() != 10) {
      return "expected 'frame name sheet x y w h pivotX pivotY pixelsPerUnit', found " + std::to_string(f.size()) +
             " fields";
    }
    const std::string name(f[1]);
    if (frames.contains(name)) return "frame '" + name + "' is listed twice";
    if (!IsPlainFileName(f[2])) {  // a sheet lies in the manifest's folder, no way up or out
      return "frame '" + name + "': sheet '" + std::string(f[2]) + "' is not a plain file name";
    }
    Sprite s;
    s.sheet = _sheetPrefix + std::string(f[2]);
    const std::pair<int*, const char*> ints[] = {{&s.x, "x"}, {&s.y, "y"}, {&s.width, "width"}, {&s.height, "height"}};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!ParseNumber(f[3 + i], *ints[i].first)) {
        return "frame '" + name + "': bad " + ints[i].second + " '" + std::string(f[3 + i]) + "'";
      }
    }
    if (s.x < 0 || s.y < 0) return "frame '" + name + "' starts outside its sheet";
    if (s.width <= 0 || s.height <= 0) return "frame '" + name + "' has no area (width and height must be positive)";
    // The pivot has no range check, as it may lie outside the frame. In a 32 by 64 frame, pixel
    // pivot (16, 64) becomes (0.5, 0): the middle of the bottom edge. The division relies on the
    // area check above.
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    if (!ParseNumber(f[7], pivotX) || !ParseNumber(f[8], pivotY)) return "frame '" + name + "': bad pivot";
    if (!ParseNumber(f[9], s.pixelsPerUnit) || s.pixelsPerUnit <= 0.0f) {
      return "frame '" + name + "': pixelsPerUnit must be a positive number";
    }
    // The manifest counts the pivot in pixels down from the top left; sprites hold it as a
    // fraction of the frame, y up.
    s.pivot = {pivotX / static_cast<float>(s.width), 1.0f - pivotY / static_cast<float>(s.height)};
    frames.emplace(name, std::move(s));
    return {};
  }

  std::string Anim(const std::vector<std::string_view>& f, std::size_t lineNumber) {
    // Four fixed fields and at least one frame name, so no clip ends up without frames.
    if (f.size() < 5) return "expected 'anim name fps loop frame...', found " + std::to_string(f.size()) + " fields";
    PendingClip p{lineNumber, {}, {}};
    p.clip.name = std::string(f[1]);
    // The search goes through the waiting clips because the clips map stays empty until Finish.
    for (const PendingClip& other : _clips) {
      if (other.clip.name == p.clip.name) return "animation '" + p.clip.name + "' is listed twice";
    }
    if (!ParseNumber(f[2], p.clip.framesPerSecond) || p.clip.framesPerSecond <= 0.0f) {
      return "animation '" + p.clip.name + "': fps must be a positive number";
    }
    if (f[3] != "0" && f[3] != "1") return "animation '" + p.clip.name + "': loop must be 0 or 1";
    p.clip.loop = f[3] == "1";
    for (std::size_t i = 4; i < f.size(); ++i) p.frameNames.emplace_back(f[i]);
    _clips.push_back(std::move(p));
    return {};
  }

  std::string_view _fileName;
  std::string _sheetPrefix;
  std::vector<PendingClip> _clips;
};

}  // namespace

tmx::Result<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string_view fileName) {
  Parser parser(fileName);
  auto error = ForEachFieldLine(text, fileName, [&](std::size_t number, const std::vector<std::string_view>& fields) {
    return parser.Line(fields, number);
  });
  // Names are resolved only after every line has passed; a bad line is reported before any unknown
  // frame.
  if (!error) error = parser.Finish();
  if (error) return std::move(*error);
  SpriteAtlas atlas;
  atlas._frames = std::move(parser.frames);
  atlas._clips = std::move(parser.clips);
  return atlas;
}

tmx::Result<SpriteAtlas> SpriteAtlas::Load(const Resources& resources, std::string_view manifest) {
  const std::optional<std::string> text = resources.LoadText(manifest);
  if (!text) return TextFileError(manifest, 0, "cannot read the sprite manifest");
  return Parse(*text, manifest);
}

// The pointer leads into the atlas's own map, so it must not outlive the atlas. The map's
// std::less<> lets a string_view be looked up without making a string.
const Sprite* SpriteAtlas::FindFrame(std::string_view name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : &it->second;
}

const AnimationClip* SpriteAtlas::FindClip(std::string_view name) const {
  auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : &it->second;
}

}  // namespace engine
