#pragma once
// Queries over a room's instances by kind: whether a box meets any of them,
// which stand in a rectangle, which lie under a point (topmost first).
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace eng {

class Engine;

// True when the box (room units) overlaps the sprite box of an instance of KIND other than EXCEPT.
bool BoxMeetsKind(const Engine& e, std::string_view kind, double l, double t, double r, double b, Handle except = {});
// Instances of KIND whose position lies in the rectangle, creation order, into OUT.
void InstancesInRect(const Engine& e, std::string_view kind, double l, double t, double r, double b, std::vector<Handle>& out);
// Instances of KIND under a room point, topmost first, into OUT.
void InstancesAtPoint(const Engine& e, std::string_view kind, double x, double y, std::vector<Handle>& out);

}  // namespace eng
