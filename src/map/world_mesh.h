#pragma once
// The world under the markers: land triangles and coast and border lines in
// room units, bucketed by area so a frame draws only what the view shows.
#include <filesystem>
#include <memory>
#include <vector>

namespace eng { class Draw; struct View; }

struct WorldMesh {
  struct Bucket {
    double l = 1e18, t = 1e18, r = -1e18, b = -1e18;  // bounds of what it holds
    std::vector<float> tris;                           // x, y triples of vertices
  };
  struct Line {
    double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
    std::vector<float> pts;
  };
  std::vector<Bucket> buckets;
  std::vector<Line> lines;

  // Reads "tri x1 y1 x2 y2 x3 y3" and "line x1 y1 ..." lines; null when the
  // file is missing or holds no triangle.
  static std::shared_ptr<const WorldMesh> Load(const std::filesystem::path& file);
  void draw(eng::Draw& d, const eng::View& view) const;
};
