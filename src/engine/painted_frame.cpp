/*
 * Finds how much of a new frame repeats the last one by matching recorded commands one by one
 * against a kept copy. The same call then overwrites that copy from the first difference on, so it
 * is both question and update: the next call compares with this frame, not with an older one.
 */
#include "engine/painted_frame.h"

#include <algorithm>

namespace eng {

// The same picture: equal values and texts, the same mesh buffer.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  const DrawState &s = a.state, &t = b.state;
  // Comparison is exact, with no tolerance. A field added to DrawCommand has to be added here too,
  // or a change to it alone would count as the same picture.
  if (a.op != b.op || a.space != b.space || a.frame != b.frame || a.x != b.x || a.y != b.y ||
      a.x2 != b.x2 || a.y2 != b.y2 || a.x3 != b.x3 || a.y3 != b.y3 || a.xscale != b.xscale ||
      a.yscale != b.yscale || a.angle != b.angle || a.tint != b.tint || a.alpha != b.alpha ||
      a.width != b.width || a.separation != b.separation || a.radius != b.radius ||
      a.outline != b.outline || a.prim != b.prim || a.amount != b.amount ||
      a.backColour != b.backColour || a.minColour != b.minColour || a.maxColour != b.maxColour ||
      a.direction != b.direction || a.showBack != b.showBack || a.showBorder != b.showBorder)
    return false;
  if (s.colour != t.colour || s.alpha != t.alpha || !(s.font == t.font) || s.halign != t.halign ||
      s.valign != t.valign || s.blend != t.blend || s.shader != t.shader || s.pixelW != t.pixelW ||
      s.pixelH != t.pixelH)
    return false;
  if (!(a.sprite == b.sprite) || a.text != b.text || a.mesh != b.mesh) return false;
  return std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
                    [](const Vertex& u, const Vertex& v) {
                      return u.x == v.x && u.y == v.y && u.colour == v.colour && u.alpha == v.alpha;
                    });
}

std::size_t PaintedFrame::samePrefix(const Draw& draw, const View& view, Colour background) {
  const std::vector<DrawCommand>& now = draw.commands();
  const bool sameSight = valid_ && draw_ == &draw && background_ == background;
  const bool sameView = view_.x == view.x && view_.y == view.y && view_.w == view.w && view_.h == view.h;
  std::size_t i = 0;
  if (sameSight) {
    // kept_ may be longer than the last frame, so commands_ sets the limit and leftover entries
    // are never compared.
    const std::size_t n = std::min(commands_, now.size());
    while (i < n && (sameView || now[i].space == Space::Gui) && SameCommand(kept_[i], now[i])) ++i;
    // The counts must agree as well: if 10 commands were kept and the new frame holds just the
    // first 7, the result is 7, because the other 3 have to disappear.
    if (i == now.size() && commands_ == now.size() && sameView) return kWhole;
  }
  const std::size_t prefix = i;
  if (kept_.size() < now.size()) kept_.resize(now.size());
  for (; i < now.size(); ++i) kept_[i] = now[i];
  // Commands past the frame's end keep their storage but no mesh alive.
  for (std::size_t j = now.size(); j < commands_; ++j) kept_[j].mesh.reset();
  commands_ = now.size();
  draw_ = &draw;
  view_ = view;
  background_ = background;
  valid_ = true;
  return prefix;
}

}  // namespace eng
