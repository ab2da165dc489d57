#pragma once
// The boxes a player sees on the virtual screen, measured from recorded draw
// commands with the shipped art's sizes and the font a back end measures by:
// a sprite's frame as placed and scaled, a text's wrapped lines as aligned.
// Layout tests ask whether one lies inside another or two cross.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/assets.h"
#include "engine/draw.h"

namespace layout {

struct Box {
  double l = 0, t = 0, r = 0, b = 0;
};

// A sprite command's frame (unrotated), from the manifest's size and origin.
inline Box SpriteBox(eng::Assets& art, const eng::DrawCommand& c) {
  const eng::SpriteInfo& s = art.sprite(c.sprite);
  const double x1 = c.x - s.xorigin * c.xscale, x2 = x1 + s.width * c.xscale;
  const double y1 = c.y - s.yorigin * c.yscale, y2 = y1 + s.height * c.yscale;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A text command's lines as wrapped, aligned and scaled.
inline Box TextBox(const eng::Draw& d, const eng::DrawCommand& c) {
  const auto lines = d.wrapLines(c.state.font, c.text, c.width);
  double w = 0;
  for (const std::string& line : lines) w = std::max(w, d.lineWidth(c.state.font, line));
  const double lineH = c.separation < 0 ? d.lineHeight(c.state.font) : c.separation;
  const double h = lineH * static_cast<double>(lines.size());
  w *= std::abs(c.xscale);
  const double hs = h * std::abs(c.yscale);
  double l = c.x, t = c.y;
  if (c.state.halign == eng::HAlign::Center) l -= w / 2;
  if (c.state.halign == eng::HAlign::Right) l -= w;
  if (c.state.valign == eng::VAlign::Middle) t -= hs / 2;
  if (c.state.valign == eng::VAlign::Bottom) t -= hs;
  return {l, t, l + w, t + hs};
}

inline bool Overlap(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
inline bool Inside(const Box& in, const Box& out) {
  return in.l >= out.l && in.r <= out.r && in.t >= out.t && in.b <= out.b;
}
inline std::string Show(const Box& b) {
  std::ostringstream o;
  o << "(" << b.l << ", " << b.t << ")-(" << b.r << ", " << b.b << ")";
  return o.str();
}

}  // namespace layout
