#include "map/world_mesh.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

#include "engine/draw.h"
#include "engine/engine.h"

namespace {

constexpr double kTile = 400;
constexpr int kCols = 18, kRows = 9;  // a 7200 x 3600 room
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
    if (ec != std::errc()) break;
    out.push_back(v);
    p = next;
  }
}

bool Overlaps(double l, double t, double r, double b, const eng::View& v) {
  return r >= v.x && l <= v.x + v.w && b >= v.y && t <= v.y + v.h;
}

}  // namespace

std::shared_ptr<const WorldMesh> WorldMesh::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  auto mesh = std::make_shared<WorldMesh>();
  mesh->buckets.resize(kCols * kRows);
  std::string line;
  std::vector<float> nums;
  bool any = false;
  while (std::getline(in, line)) {
    nums.clear();
    if (line.rfind("tri ", 0) == 0) {
      Numbers(line, 4, nums);
      if (nums.size() != 6) continue;
      const double cx = (nums[0] + nums[2] + nums[4]) / 3, cy = (nums[1] + nums[3] + nums[5]) / 3;
      const int c = std::clamp(static_cast<int>(cx / kTile), 0, kCols - 1);
      const int r = std::clamp(static_cast<int>(cy / kTile), 0, kRows - 1);
      Bucket& bk = mesh->buckets[static_cast<std::size_t>(r * kCols + c)];
      for (int i = 0; i < 6; i += 2) {
        bk.l = std::min<double>(bk.l, nums[i]);
        bk.r = std::max<double>(bk.r, nums[i]);
        bk.t = std::min<double>(bk.t, nums[i + 1]);
        bk.b = std::max<double>(bk.b, nums[i + 1]);
      }
      bk.tris.insert(bk.tris.end(), nums.begin(), nums.end());
      any = true;
    } else if (line.rfind("line ", 0) == 0) {
      Numbers(line, 5, nums);
      if (nums.size() < 4) continue;
      Line ln;
      for (std::size_t i = 0; i + 1 < nums.size(); i += 2) {
        ln.l = std::min<double>(ln.l, nums[i]);
        ln.r = std::max<double>(ln.r, nums[i]);
        ln.t = std::min<double>(ln.t, nums[i + 1]);
        ln.b = std::max<double>(ln.b, nums[i + 1]);
      }
      ln.pts = nums;
      mesh->lines.push_back(std::move(ln));
    }
  }
  if (!any) return nullptr;
  return mesh;
}

void WorldMesh::draw(eng::Draw& d, const eng::View& v) const {
  d.setAlpha(1);
  d.setColour(kLand);
  for (const Bucket& bk : buckets) {
    if (bk.tris.empty() || !Overlaps(bk.l, bk.t, bk.r, bk.b, v)) continue;
    d.primitiveBegin(eng::PrimKind::TriangleList);
    for (std::size_t i = 0; i + 1 < bk.tris.size(); i += 2) d.vertex(bk.tris[i], bk.tris[i + 1]);
    d.primitiveEnd();
  }
  d.setColour(kCoast);
  for (const Line& ln : lines) {
    if (!Overlaps(ln.l, ln.t, ln.r, ln.b, v)) continue;
    d.primitiveBegin(eng::PrimKind::LineStrip);
    for (std::size_t i = 0; i + 1 < ln.pts.size(); i += 2) d.vertex(ln.pts[i], ln.pts[i + 1]);
    d.primitiveEnd();
  }
}
