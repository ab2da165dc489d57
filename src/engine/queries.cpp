/*
 * Answers which instances of a kind meet a box, stand in a rectangle or lie under a point, by
 * filtering the engine's own lists. Handles that yield no instance are skipped, and the engine's
 * order is kept.
 */
#include "engine/queries.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

bool BoxMeetsKind(const Engine& e, std::string_view kind, double l, double t, double r, double b, Handle except) {
  for (Handle h : e.all(kind)) {
    if (h == except) continue;
    const Instance* i = e.get(h);
    double il = 0, it = 0, ir = 0, ib = 0;
    // Strict comparisons: boxes that only share an edge, such as 0 to 16 and 16 to 32, do not
    // meet.
    if (i && i->boundingBox(il, it, ir, ib) && il < r && ir > l && it < b && ib > t) return true;
  }
  return false;
}

void InstancesInRect(const Engine& e, std::string_view kind, double l, double t, double r, double b, std::vector<Handle>& out) {
  out.clear();
  for (Handle h : e.all(kind))
    if (const Instance* i = e.get(h))
      if (i->x >= l && i->x <= r && i->y >= t && i->y <= b) out.push_back(h);
}

void InstancesAtPoint(const Engine& e, std::string_view kind, double x, double y, std::vector<Handle>& out) {
  out.clear();
  for (Handle h : e.at(x, y))
    if (const Instance* i = e.get(h))
      if (kind.empty() || i->kind() == kind) out.push_back(h);
}

}  // namespace eng
