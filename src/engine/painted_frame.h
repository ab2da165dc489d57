#pragma once
// Whether a frame's recorded commands are those of the frame before, for a
// back end that can keep the picture it already painted.
#include <cstddef>
#include <vector>

#include "engine/colour.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace eng {

// The same picture: equal values and texts, the same mesh buffer.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

// The frame last painted into the window's picture. A map at rest records
// the same commands frame after frame; painting them again in software costs
// most of a core, so an unchanged frame keeps the picture it already has.
// The copy is kept command by command over the old one, so that a frame
// that differs reuses the texts' and vertex lists' storage.
class PaintedFrame {
 public:
  // True when DRAW, seen through VIEW on BACKGROUND, is the frame last
  // remembered; otherwise remembers it and gives false.
  bool same(const Draw& draw, const View& view, Colour background) {
    return samePrefix(draw, view, background) == kWhole;
  }
  // How many of DRAW's first commands paint what the frame last remembered
  // painted with its first commands (kWhole: the whole frame is the same);
  // then remembers DRAW's frame. A changed view or background keeps none,
  // except that a changed view keeps the commands on the virtual screen
  // before the first one through the view.
  std::size_t samePrefix(const Draw& draw, const View& view, Colour background);
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

  // The picture was lost or remade: the next frame is painted whatever it holds.
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  const Draw* draw_ = nullptr;
  View view_;
  Colour background_ = kBlack;
  std::vector<DrawCommand> kept_;
  std::size_t commands_ = 0;
};

}  // namespace eng
