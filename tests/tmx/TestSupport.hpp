#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tmx/Loader.hpp"

namespace tmx::test {

/// The folder of the reader's fixtures.
inline const std::string kFixtures = std::string(GAME_TEST_DATA) + "/tmx";

/// A map text with the given map attributes and body, and one 4-tile tileset at firstgid 1.
inline std::string MapText(
    std::string_view body,
    std::string_view attributes = R"(orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16")") {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<map " + std::string(attributes) + ">\n" +
         R"( <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2"/>)" + "\n" +
         std::string(body) + "\n</map>\n";
}

/// Options whose file reader serves `files` (root-relative path -> contents) and nothing else.
inline LoadOptions InMemory(std::map<std::string, std::string> files) {
  LoadOptions options;
  options.readFile = [files = std::move(files)](const std::string& path) -> Result<std::string> {
    auto found = files.find(path);
    if (found == files.end()) return LoadError{{}, 0, 0, "no such file"};
    return found->second;
  };
  return options;
}

/// Loads a fixture by its path below kFixtures, with kFixtures as the root.
inline Result<Map> LoadFixture(const std::string& path, LoadOptions options = {}) {
  options.root = kFixtures;
  return LoadMapFile(kFixtures + "/" + path, std::move(options));
}

}  // namespace tmx::test
