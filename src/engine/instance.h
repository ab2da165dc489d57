#pragma once
// The base of every object kind. Each kind is one C++ class that overrides
// the handlers it needs. Instances are owned by the Engine and reached by
// Handle; never keep an Instance pointer past the handler that looked it up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/colour.h"

namespace eng {

class Engine;
class Draw;
struct SpriteInfo;

// A stable id; ids are never reused, 0 is none.
struct Handle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Handle, Handle) = default;
};

// Why an instance is being removed.
enum class RemoveCause : std::uint8_t { Destroy, RoomEnd, Restart };
enum class PinchDir : std::uint8_t { Apart, Together };
enum class Key : std::uint8_t { Up, Down, Left, Right, W, A, S, D, Return, Backspace, Escape };

// An asynchronous result (advertising). Fields are the service's.
struct AsyncEvent {
  std::string type;         // e.g. "banner_load", "rewarded"
  std::string subtype;      // e.g. "load_failed", "opened", "video_start", "watched", "closed"
  double width = 0, height = 0;
};

constexpr int kTimerCount = 12;

class Instance {
 public:
  virtual ~Instance() = default;
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Handle handle() const { return handle_; }
  const std::string& kind() const { return *kind_; }
  Engine& engine() const { return *engine_; }
  // False from the moment of destroy().
  bool alive() const { return alive_; }

  // Built-in variables.
  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;
  double speed = 0, direction = 0;     // units per frame; degrees counter-clockwise
  // Larger is further back. Set through setDepth, so that the engine knows
  // when its kept draw order needs checking.
  double depth() const { return depth_; }
  void setDepth(double d);
  std::string layer;
  std::string sprite;                  // empty: no sprite (no hit box unless hitBox overridden)
  // The animation advances imageSpeed times the sprite's own speed (its
  // manifest "speed", 1 unless stated) frames a frame, so a sprite animates
  // unless told not to; a kind whose frames are pictures to choose from, not
  // an animation, sets imageSpeed 0.
  double imageIndex = 0, imageSpeed = 1;
  double imageXscale = 1, imageYscale = 1, imageAngle = 0;
  Colour imageBlend = kWhite;
  double imageAlpha = 1;
  bool visible = true;
  // Exact-image hit test where the kind needs it (default: the sprite box):
  // the opaque texels of the sprite's art, rotation included; a sprite
  // without art keeps its box.
  bool preciseHit = false;

  // Frame timers: set(n) in any phase of frame f fires at the start of frame
  // f + ceil(n); n <= 0 stops it. Another instance may arm them.
  void setTimer(int index, double frames);
  void stopTimer(int index) {
    timers_[index] = -1;
    armedTimers_ &= static_cast<std::uint16_t>(~(1u << index));
  }
  bool timerRunning(int index) const { return timers_[index] >= 0; }
  // Frames left before it fires (-1 when stopped).
  std::int64_t timerLeft(int index) const;

  // Hit test in room units; default: sprite bounding box with origin, scale
  // and mirroring (rotation ignored), or the art itself with preciseHit.
  // Override for custom shapes.
  virtual bool hitTest(double px, double py) const;
  // Sprite box in room units (left, top, right, bottom); false without sprite.
  bool boundingBox(double& l, double& t, double& r, double& b) const;

  // A named value of this instance for scripts ("instance KIND N FIELD"):
  // x and y here; kinds add their own. Nothing for an unknown name.
  virtual std::optional<double> scriptField(std::string_view name) const {
    if (name == "x") return x;
    if (name == "y") return y;
    return std::nullopt;
  }

  // Handlers, in frame order. Default: nothing.
  virtual void onCreate() {}
  virtual void onRemove(RemoveCause) {}
  virtual void onBeginFrame() {}
  virtual void onTimer(int) {}
  virtual void onEnter() {}
  virtual void onLeave() {}
  virtual void onPress() {}             // press on this instance
  virtual void onPressAnywhere() {}
  virtual void onHeldAnywhere() {}      // every frame while the finger is down
  // Release over this instance, topmost first; the first that takes it
  // (see Engine::takeTap) ends it for those beneath.
  virtual void onTap() { tapUnheard_ = true; }
  // Whether a tap this instance hears (overrides onTap) ends there, whatever
  // the handler did: true for interface objects, so that a board or button
  // is never tapped through to what lies beneath it.
  virtual bool takesTaps() const { return false; }
  virtual void onReleaseAnywhere() {}
  virtual void onPinch(PinchDir) {}
  virtual void onPinchEnd() {}
  virtual void onKeyPress(Key) {}
  virtual void onKeyHeld(Key) {}
  virtual void onAsync(const AsyncEvent&) {}
  virtual void onStep() {}
  virtual void onEndStep() {}
  virtual void onPathEnd() {}
  virtual void onAnimationEnd() {}
  // The three drawing handlers run back to front (largest depth first,
  // equal depths in creation order), each phase in that order.
  virtual void onDrawBegin(Draw&) {}
  // Room-space draw; the default draws the sprite with the image variables.
  virtual void onDraw(Draw& d);
  virtual void onDrawGui(Draw&) {}

  // Path following (set by the engine's path finder users). While a path is
  // set it owns the motion: the instance moves pathSpeed units a frame along
  // it (0 stands still; speed is not applied), direction points along it,
  // and at its end the path is cleared, speed and pathSpeed become 0 and
  // onPathEnd runs.
  std::vector<std::pair<double, double>> path;
  std::size_t pathPosition = 0;
  double pathSpeed = 0;

 private:
  friend class Engine;
  bool preciseHitTest(double px, double py) const;
  Engine* engine_ = nullptr;
  const std::string* kind_ = nullptr;
  Handle handle_;
  bool alive_ = true;
  bool tapUnheard_ = false;             // set by the default onTap
  std::uint64_t order_ = 0;            // creation order
  double depth_ = 0;
  std::array<std::int64_t, kTimerCount> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // due frame
  // A bit for each running timer, so that a frame skips the many instances with none.
  static_assert(kTimerCount <= 16);
  std::uint16_t armedTimers_ = 0;
  bool timed_ = false;  // in the engine's list of instances that armed a timer
  // The assets' entry of `sprite` when last looked up, or null: an entry
  // stays where it is for the life of the assets (none is ever removed; a
  // replaced one is written over in place) and is named by its key, so it
  // is still the right one while its name is the sprite's.
  mutable const SpriteInfo* spriteInfo_ = nullptr;
  // Which of the handlers that do nothing by default (begin-frame, step,
  // end-step, draw-begin, draw-GUI) the kind overrides, as the engine's
  // Phase bits: a phase skips the instances whose handler would do nothing.
  // Set by the kind's factory (Engine::registerKind); all, unless known.
  std::uint8_t handles_ = 0xff;
};

}  // namespace eng
