/*
 * Reads triangles and polylines from a text file into one mesh and hands it out read-only, to be
 * drawn with a single command. Load takes the lines one by one, passes over those it cannot use
 * and builds the tiles last, when every shape has been added; draw relies on that finished mesh.
 */
#include "map/world_mesh.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/engine.h"

namespace {

constexpr double kTile = 400;
constexpr eng::Colour kLand = eng::MakeColour(150, 170, 110);
constexpr eng::Colour kCoast = eng::MakeColour(70, 80, 60);

void Numbers(const std::string& line, std::size_t from, std::vector<float>& out) {
  const char* p = line.data() + from;
  const char* end = line.data() + line.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p >= end) break;
    float v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    // A token that is no number ends the reading but keeps what came before: "tri 1 2 x" gives two
    // values, and Load then drops the triangle.
    if (ec != std::errc()) break;
    out.push_back(v);
    p = next;
  }
}

}  // namespace

std::shared_ptr<const WorldMesh> WorldMesh::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  auto mesh = std::make_shared<eng::Mesh>();
  std::string line;
  std::vector<float> nums;
  while (std::getline(in, line)) {
    nums.clear();
    if (line.rfind("tri ", 0) == 0) {
      Numbers(line, 4, nums);
      if (nums.size() != 6) continue;
      mesh->addTriangle(nums[0], nums[1], nums[2], nums[3], nums[4], nums[5], kLand);
    } else if (line.rfind("line ", 0) == 0) {
      Numbers(line, 5, nums);
      if (nums.size() < 4) continue;
      // Two numbers make a point, so an odd last one is ignored: five values give two points.
      mesh->addStrip(nums.data(), nums.size() / 2, kCoast);
    }
  }
  if (mesh->triangleCount() == 0) return nullptr;
  mesh->build(kTile);
  auto world = std::make_shared<WorldMesh>();
  world->mesh = std::move(mesh);
  return world;
}

// The view culls in the back end, tile by tile; the drawing state is left
// as drawing the land and then its coasts leaves it.
void WorldMesh::draw(eng::Draw& d, const eng::View&) const {
  d.setAlpha(1);
  d.setColour(kLand);
  d.mesh(mesh);
  d.setColour(kCoast);
}
