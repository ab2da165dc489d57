#pragma once
// The world under the markers: land triangles and coast and border lines in
// room units, built once into a vertex buffer in coarse tiles; a frame
// records one command that refers to it and the back end draws the tiles in view.
#include <filesystem>
#include <memory>

namespace eng { class Draw; class Mesh; struct View; }

struct WorldMesh {
  std::shared_ptr<const eng::Mesh> mesh;

  // Reads "tri x1 y1 x2 y2 x3 y3" and "line x1 y1 ..." lines; null when the
  // file is missing or holds no triangle.
  static std::shared_ptr<const WorldMesh> Load(const std::filesystem::path& file);
  void draw(eng::Draw& d, const eng::View& view) const;
};
