#include "engine/instance.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/assets.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace eng {

void Instance::setTimer(int index, double frames) {
  if (index < 0 || index >= kTimerCount) return;
  if (!(frames > 0)) {
    stopTimer(index);
    return;
  }
  // A length of 12.857 fires on frame 13; a length that is whole up to
  // rounding noise (30 * 30 / 70 * 70 / 30) fires on that whole frame.
  auto n = static_cast<std::int64_t>(std::ceil(frames - 1e-9));
  if (n < 1) n = 1;
  const std::int64_t now = engine_ ? engine_->frame() : 0;
  timers_[index] = now + n;
  armedTimers_ |= static_cast<std::uint16_t>(1u << index);
  if (engine_ && !timed_) {
    timed_ = true;
    engine_->timed_.push_back(this);
    engine_->timedInOrder_ = false;
  }
}

void Instance::setDepth(double d) {
  // A NaN never equals itself: counted as a change each time, as it should be.
  if (d == depth_) return;
  depth_ = d;
  if (engine_) ++engine_->depthChanges_;
}

std::int64_t Instance::timerLeft(int index) const {
  if (index < 0 || index >= kTimerCount || timers_[index] < 0) return -1;
  const std::int64_t now = engine_ ? engine_->frame() : 0;
  const std::int64_t left = timers_[index] - now;
  return left < 0 ? 0 : left;
}

bool Instance::boundingBox(double& l, double& t, double& r, double& b) const {
  if (sprite.empty() || engine_ == nullptr) return false;
  const SpriteInfo& s = engine_->spriteOf(*this);
  l = x + (s.bboxLeft - s.xorigin) * imageXscale;
  r = x + (s.bboxRight - s.xorigin) * imageXscale;
  t = y + (s.bboxTop - s.yorigin) * imageYscale;
  b = y + (s.bboxBottom - s.yorigin) * imageYscale;
  if (l > r) std::swap(l, r);   // mirrored
  if (t > b) std::swap(t, b);
  return true;
}

bool Instance::hitTest(double px, double py) const {
  if (preciseHit && !sprite.empty() && engine_ != nullptr) return preciseHitTest(px, py);
  double l = 0, t = 0, r = 0, b = 0;
  if (!boundingBox(l, t, r, b)) return false;
  return px >= l && px < r && py >= t && py < b;
}

// The point taken back into the sprite's frame (undoing rotation, scale and
// mirroring), then the art's alpha there, within the bounding box.
bool Instance::preciseHitTest(double px, double py) const {
  Assets& assets = engine_->assets();
  const SpriteInfo& s = assets.sprite(sprite);
  if (imageXscale == 0 || imageYscale == 0) return false;
  const double a = imageAngle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  const double dx = px - x, dy = py - y;
  const double u = (c * dx - sn * dy) / imageXscale + s.xorigin;
  const double v = (sn * dx + c * dy) / imageYscale + s.yorigin;
  if (u < s.bboxLeft || u >= s.bboxRight || v < s.bboxTop || v >= s.bboxBottom) return false;
  return assets.opaqueAt(sprite, static_cast<int>(std::floor(imageIndex)), u, v);
}

void Instance::onDraw(Draw& d) {
  if (sprite.empty()) return;
  d.spriteExt(sprite, imageIndex, x, y, imageXscale, imageYscale, imageAngle, imageBlend,
              imageAlpha);
}

}  // namespace eng
