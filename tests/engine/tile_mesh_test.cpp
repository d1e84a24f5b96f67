#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/Renderer.hpp"

namespace {

using Mesh = engine::TileMeshRenderer;

const engine::Sprite kGrass{"Maps/t.png", 0, 0, 32, 32};
const engine::Sprite kTree{"Maps/t.png", 32, 0, 32, 96};

// (row, column) of every tile a visit saw, in the order it saw them.
std::vector<std::pair<int, int>> Visited(const Mesh& mesh, const Mesh::CellRect& rect) {
  std::vector<std::pair<int, int>> seen;
  mesh.ForEachTile(rect, [&](const Mesh::Tile& t) { seen.emplace_back(t.row, t.column); });
  return seen;
}

TEST(TileMesh, VisitsExactlyTheTilesInARectRowByRowAcrossChunks) {
  Mesh mesh;
  std::map<std::pair<int, int>, bool> set;  // (row, column): sorted the way tiles are drawn
  // Scattered over thirty chunks on both sides of the origin, on chunk edges too.
  for (int row = -20; row < 40; row += 3) {
    for (int column = -33; column < 50; column += 5) {
      mesh.SetTile(column, row, kGrass);
      set[{row, column}] = true;
    }
  }
  mesh.SetCell(-33, -20, {});  // cleared again
  set.erase({-20, -33});
  const Mesh::CellRect rects[] = {
      mesh.Extent(),    {-16, -16, -1, -1}, {-17, -17, 16, 16},   {0, 0, 0, 0},
      {15, 15, 16, 16}, {-3, 5, 42, 5},     {100, 100, 200, 200},  // beyond every chunk
      {5, 5, 4, 4},                                                // empty
  };
  for (const Mesh::CellRect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.minColumn << "," << r.minRow << " .. " << r.maxColumn << "," << r.maxRow);
    std::vector<std::pair<int, int>> expected;
    for (const auto& [at, _] : set) {
      if (at.first >= r.minRow && at.first <= r.maxRow && at.second >= r.minColumn && at.second <= r.maxColumn) {
        expected.push_back(at);
      }
    }
    EXPECT_EQ(Visited(mesh, r), expected);
  }
}

TEST(TileMesh, KeepsChunksOnlyWhereThereAreTiles) {
  Mesh mesh;
  EXPECT_TRUE(mesh.Extent().IsEmpty());
  mesh.SetCell(5000, 5000, {});  // clearing an empty cell makes nothing
  EXPECT_EQ(mesh.ChunkCount(), 0u);
  mesh.SetTile(3, 4, kGrass);
  mesh.SetTile(-5000, 9000, kGrass, true, false, true);
  mesh.SetTile(15, 15, kGrass);  // same chunk as (3, 4)
  EXPECT_EQ(mesh.ChunkCount(), 2u);
  const Mesh::CellRect extent = mesh.Extent();
  EXPECT_EQ(extent.minColumn, -5008);
  EXPECT_EQ(extent.maxColumn, 15);
  EXPECT_EQ(extent.minRow, 0);
  EXPECT_EQ(extent.maxRow, 9007);
  int tiles = 0;
  mesh.ForEachTile(extent, [&](const Mesh::Tile& t) {
    ++tiles;
    if (t.column == -5000) {
      EXPECT_TRUE(t.cell.flipX);
      EXPECT_FALSE(t.cell.flipY);
      EXPECT_TRUE(t.cell.flipDiagonal);
    }
  });
  EXPECT_EQ(tiles, 3);
}

TEST(TileMesh, PicturesAreSharedAndEmptyOrUnknownOnesShowNothing) {
  Mesh mesh;
  EXPECT_EQ(mesh.AddPicture(engine::Sprite{}), 0u);
  EXPECT_EQ(mesh.Reach(), 1.0f);
  mesh.SetTile(0, 0, kGrass);
  mesh.SetTile(1, 0, kTree);
  mesh.SetTile(2, 0, kGrass);
  mesh.SetTile(3, 0, engine::Sprite{});
  mesh.SetCell(4, 0, {7});        // no picture 7
  EXPECT_EQ(mesh.Reach(), 3.0f);  // the tree is three cells tall
  std::vector<const engine::Sprite*> shown;
  mesh.ForEachTile(mesh.Extent(), [&](const Mesh::Tile& t) { shown.push_back(&t.sprite); });
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[2]);  // one picture for both grass tiles
  EXPECT_EQ(*shown[1], kTree);
}

}  // namespace
