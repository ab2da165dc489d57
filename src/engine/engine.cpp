#include "engine/engine.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <stdexcept>

#include "engine/same_text.h"

namespace eng {

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Escape) + 1;

// Moves a view coordinate towards TARGET by at most SPEED (negative: at once).
double Approach(double from, double target, double speed) {
  if (speed < 0 || std::fabs(target - from) <= speed) return target;
  return from + (target > from ? speed : -speed);
}

// Degrees counter-clockwise (y grows downward) of the step (DX, DY), in [0, 360).
double Heading(double dx, double dy) {
  const double a = std::atan2(-dy, dx) * 180 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}

// Moves I along its path by its path speed and keeps its direction along
// the path: the way it last moved, or the way to the next point while it
// stands.
void FollowPath(Instance& i) {
  double left = std::max(0.0, i.pathSpeed);
  while (i.pathPosition < i.path.size()) {
    auto [px, py] = i.path[i.pathPosition];
    const double dx = px - i.x, dy = py - i.y, d = std::hypot(dx, dy);
    if (d > 0) i.direction = Heading(dx, dy);
    if (d <= left) {
      i.x = px;
      i.y = py;
      left -= d;
      ++i.pathPosition;
    } else {
      if (left > 0) {
        i.x += dx / d * left;
        i.y += dy / d * left;
      }
      break;
    }
  }
}

}  // namespace

void Engine::reseed(std::uint64_t seed) {
  random_.reseed(seed);
  // The cosmetic stream is derived from the seed but never shares draws.
  cosmetic_.reseed(seed ^ 0x9E3779B97F4A7C15ull);
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      keys_(kKeyCount, false),
      ini_(config_.saveDir) {
  reseed(config_.seed);
  if (!config_.assetDir.empty()) assets_.load(config_.assetDir);
  draw_.setAssets(&assets_);
  audio_ = std::make_unique<FakeAudio>(&assets_);
  ads_ = std::make_unique<ScriptedAds>();
}

// Instances are freed without handlers: the game's state may already be gone.
Engine::~Engine() = default;

void Engine::registerKindImpl(std::type_index type, std::string name,
                              std::function<std::unique_ptr<Instance>()> factory) {
  kindNames_[type] = name;
  factories_[std::move(name)] = std::move(factory);
}

bool Engine::hasKind(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

// ---------------------------------------------------------------- rooms

void Engine::addRoom(RoomDef room) {
  for (auto& r : rooms_) {
    if (r.name == room.name) {
      r = std::move(room);
      return;
    }
  }
  rooms_.push_back(std::move(room));
}

const RoomDef* Engine::findRoom(std::string_view name) const {
  for (const auto& r : rooms_)
    if (r.name == name) return &r;
  return nullptr;
}

const RoomDef* Engine::findRoom(int index) const {
  for (const auto& r : rooms_)
    if (r.index == index) return &r;
  return nullptr;
}

void Engine::gotoRoom(std::string_view name) {
  if (!findRoom(name)) throw std::invalid_argument("unknown room \"" + std::string(name) + "\"");
  pendingRoom_ = name;
}

void Engine::gotoRoom(int index) {
  const RoomDef* r = findRoom(index);
  if (!r) throw std::invalid_argument("unknown room index " + std::to_string(index));
  pendingRoom_ = r->name;
}

void Engine::restart() { restartPending_ = true; }

int Engine::roomIndex() const { return room().index; }

const RoomDef& Engine::room() const {
  // Asked many times a frame: the slot of the last look-up first.
  if (roomSlot_ < rooms_.size() && rooms_[roomSlot_].name == roomName_) return rooms_[roomSlot_];
  const RoomDef* r = findRoom(roomName_);
  if (!r) return noRoom_;
  roomSlot_ = static_cast<std::size_t>(r - rooms_.data());
  return *r;
}

void Engine::enterRoom(const RoomDef& def) {
  // Copy: a creation handler may add rooms and move the vector.
  const RoomDef room = def;
  roomName_ = room.name;
  ++roomVisit_;
  view_ = View{};
  view_.x = room.viewX;
  view_.y = room.viewY;
  view_.w = room.viewW;
  view_.h = room.viewH;
  hovered_.clear();
  tiles_.reset(room.tileLayers);
  for (const auto& p : room.instances) {
    if (!hasKind(p.kind))
      throw std::invalid_argument("room \"" + room.name + "\" places unknown kind \"" + p.kind + "\"");
    createFromFactory(p.kind, p.x, p.y, p.layer);
    // A creation handler may already have asked for another room; the rest
    // of the placements still come into being, as in any frame.
  }
}

void Engine::destroyAll(RemoveCause cause) {
  // Removal handlers may create instances; those go too (a bounded number of
  // rounds, so a handler that always creates cannot hang the teardown).
  teardown_ = true;
  teardownCause_ = cause;
  for (int round = 0; round < 16; ++round) {
    auto rest = snapshot();
    if (rest.empty()) break;
    for (Instance* inst : rest) {
      if (!inst->alive_) continue;
      inst->alive_ = false;
      byId_.erase(inst->handle_.id);
      inst->onRemove(cause);
    }
  }
  teardown_ = false;
}

void Engine::endRoom(RemoveCause cause) {
  destroyAll(cause);
  timed_.clear();
  timedInOrder_ = true;
  live_.clear();
  drawOrder_.clear();
  drawOrderLive_ = false;
  ++listEpoch_;
  dying_ = 0;
  byId_.clear();
  hovered_.clear();
  pressedOn_.clear();
  if (view_.follow) view_.follow = Handle{};
}

void Engine::start() {
  if (started_) return;
  started_ = true;
  const RoomDef* first = firstRoom_.empty() ? (rooms_.empty() ? nullptr : &rooms_.front())
                                            : findRoom(firstRoom_);
  if (!firstRoom_.empty() && !first)
    throw std::invalid_argument("unknown first room \"" + firstRoom_ + "\"");
  if (first) enterRoom(*first);
}

// ---------------------------------------------------------------- instances

Handle Engine::createImpl(std::type_index type, double x, double y, std::string_view layer) {
  auto it = kindNames_.find(type);
  if (it == kindNames_.end()) throw std::invalid_argument("object kind not registered");
  return createFromFactory(it->second, x, y, layer);
}

Handle Engine::create(std::string_view kind, double x, double y, std::string_view layer) {
  if (!hasKind(kind)) throw std::invalid_argument("unknown object kind \"" + std::string(kind) + "\"");
  return createFromFactory(std::string(kind), x, y, layer);
}

Handle Engine::createFromFactory(const std::string& kind, double x, double y,
                                 std::string_view layer) {
  const RoomDef& r = room();
  const LayerDef* ld = nullptr;
  if (layer.empty()) {
    if (!r.layers.empty()) ld = &r.layers.front();
  } else {
    for (const auto& l : r.layers)
      if (l.name == layer) ld = &l;
    if (!ld)
      throw std::invalid_argument("room \"" + r.name + "\" has no layer \"" + std::string(layer) +
                                  "\" for \"" + kind + "\"");
  }
  auto f = factories_.find(kind);
  std::unique_ptr<Instance> inst = f->second();
  inst->engine_ = this;
  inst->kind_ = &f->first;
  inst->handle_ = Handle{nextId_++};
  inst->order_ = nextOrder_++;
  ++changes_;
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  inst->layer = ld ? ld->name : std::string();
  inst->depth_ = ld ? ld->depth : 0;
  Instance* raw = inst.get();
  live_.push_back(std::move(inst));
  byId_.put(raw->handle_.id, raw);
  raw->onCreate();
  return raw->handle_;
}

void Engine::destroy(Handle h) {
  Instance* inst = byId_.find(h.id);
  if (!inst) return;
  inst->alive_ = false;
  byId_.erase(h.id);
  ++changes_;
  ++dying_;
  // A removal handler of the teardown that destroys another instance (a
  // board its buttons) passes the teardown's cause on.
  inst->onRemove(teardown_ ? teardownCause_ : RemoveCause::Destroy);
  // The memory stays until the frame ends; a handler up the stack may be
  // running on this very instance.
}

const std::string* Engine::kindKey(std::string_view kind) const {
  auto f = factories_.find(kind);
  return f == factories_.end() ? nullptr : &f->first;
}

std::vector<Handle> Engine::all(std::string_view kind) const {
  std::vector<Handle> out;
  const std::string* want = kind.empty() ? nullptr : kindKey(kind);
  if (!kind.empty() && !want) return out;
  for (const auto& p : live_)
    if (p->alive_ && (!want || p->kind_ == want)) out.push_back(p->handle_);
  return out;
}

Handle Engine::firstOf(std::string_view kind) const {
  const std::string* want = kind.empty() ? nullptr : kindKey(kind);
  if (!kind.empty() && !want) return Handle{};
  for (const auto& p : live_)
    if (p->alive_ && (!want || p->kind_ == want)) return p->handle_;
  return Handle{};
}

int Engine::count(std::string_view kind) const {
  const std::string* want = kindKey(kind);
  if (!want) return 0;
  int n = 0;
  for (const auto& p : live_)
    if (p->alive_ && p->kind_ == want) ++n;
  return n;
}

const SpriteInfo& Engine::spriteOf(const Instance& i) {
  if (!i.spriteInfo_ || !SameText(i.spriteInfo_->name, i.sprite)) i.spriteInfo_ = &assets_.sprite(i.sprite);
  return *i.spriteInfo_;
}

// Drawing goes from the largest depth to the smallest, instances of equal
// depth in creation order; the one drawn later is seen above.
bool Engine::above(const Instance* a, const Instance* b) {
  return a->depth_ < b->depth_ || (a->depth_ == b->depth_ && a->order_ > b->order_);
}

std::vector<Handle> Engine::at(double rx, double ry) const {
  std::vector<Handle> out;
  for (Instance* i : under(snapshot(), rx, ry)) out.push_back(i->handle_);
  return out;
}

Handle Engine::topmostAt(std::string_view kind, double rx, double ry) const {
  const std::string* want = nullptr;
  if (!kind.empty()) {
    want = kindKey(kind);
    if (!want) throw std::invalid_argument("unknown object kind \"" + std::string(kind) + "\"");
  }
  const Instance* best = nullptr;
  for (const auto& p : live_) {
    if (!p->alive_ || (want && p->kind_ != want)) continue;
    if (best && !above(p.get(), best)) continue;
    if (p->hitTest(rx, ry)) best = p.get();
  }
  return best ? best->handle_ : Handle{};
}

std::vector<Instance*> Engine::snapshot() const {
  std::vector<Instance*> out;
  out.reserve(live_.size());
  for (const auto& p : live_)
    if (p->alive_) out.push_back(p.get());
  return out;
}

const std::vector<Instance*>& Engine::phaseList() {
  // Kept while no instance came or went, from frame to frame: an instance
  // destroyed since is still in the list (not yet freed) and the phases
  // skip it.
  const ListKey key{listEpoch_, nextOrder_, live_.size()};
  if (key == phaseKey_) return phase_;
  phaseKey_ = key;
  ++phaseFill_;
  phase_.clear();
  for (const auto& p : live_)
    if (p->alive_) phase_.push_back(p.get());
  return phase_;
}

// The instances of LIST whose kind overrides PHASE's handler, kept in OUT
// while LIST is not refilled (FILL counts its refills, SEEN is the count OUT
// was taken at).
const std::vector<Instance*>& Engine::handling(const std::vector<Instance*>& list, std::uint64_t fill, Phase phase,
                                               std::vector<Instance*>& out, std::uint64_t& seen) {
  if (seen == fill) return out;
  seen = fill;
  out.clear();
  for (Instance* i : list)
    if (i->handles_ & (1u << phase)) out.push_back(i);
  return out;
}

const std::vector<Instance*>& Engine::phaseList(Phase phase) {
  const std::vector<Instance*>& all = phaseList();
  return handling(all, phaseFill_, phase, phaseOf_[phase], phaseOfFill_[phase]);
}

const std::vector<Instance*>& Engine::drawList(Phase phase) {
  const std::vector<Instance*>& all = drawList();
  return handling(all, drawFill_, phase, drawOf_[phase], drawOfFill_[phase]);
}

const std::vector<Instance*>& Engine::drawList() {
  // Creation order breaks ties, so a plain sort keeps them as a stable one
  // would, without its buffer.
  auto before = [](const Instance* a, const Instance* b) {
    return a->depth_ > b->depth_ || (a->depth_ == b->depth_ && a->order_ < b->order_);
  };
  // Sorted only when needed: the order is kept, from phase to phase and
  // frame to frame, while no instance came or went and no depth changed.
  const ListKey key{listEpoch_, nextOrder_, live_.size()};
  if (key == drawKey_ && depthChanges_ == drawDepthChanges_) return drawOrder_;
  if (key != drawKey_ && drawOrderLive_ && depthChanges_ == drawDepthChanges_ && key.order >= drawKey_.order) {
    // Instances came or went but no depth changed: the kept order still
    // holds for those that stayed, and those made since (creation numbers
    // from drawKey_.order on) are sorted alone and merged in. The order is
    // strict, so the result is the one a whole sort would give.
    std::erase_if(drawOrder_, [](const Instance* i) { return !i->alive_; });
    drawMade_.clear();
    for (const auto& p : live_)
      if (p->alive_ && p->order_ >= drawKey_.order) drawMade_.push_back(p.get());
    std::sort(drawMade_.begin(), drawMade_.end(), before);
    drawMerged_.resize(drawOrder_.size() + drawMade_.size());
    std::merge(drawOrder_.begin(), drawOrder_.end(), drawMade_.begin(), drawMade_.end(), drawMerged_.begin(), before);
    drawOrder_.swap(drawMerged_);
    drawKey_ = key;
    ++drawFill_;
    return drawOrder_;
  }
  if (key != drawKey_ || !std::is_sorted(drawOrder_.begin(), drawOrder_.end(), before)) {
    drawKey_ = key;
    drawOrder_.clear();
    for (const auto& p : live_)
      if (p->alive_) drawOrder_.push_back(p.get());
    std::sort(drawOrder_.begin(), drawOrder_.end(), before);
    drawOrderLive_ = true;
    ++drawFill_;
  }
  drawDepthChanges_ = depthChanges_;
  return drawOrder_;
}

std::vector<Instance*> Engine::under(const std::vector<Instance*>& from, double rx,
                                     double ry) const {
  std::vector<Instance*> out;
  under(from, rx, ry, out);
  return out;
}

void Engine::under(const std::vector<Instance*>& from, double rx, double ry, std::vector<Instance*>& out) const {
  out.clear();
  for (Instance* i : from)
    if (i->alive_ && i->hitTest(rx, ry)) out.push_back(i);
  std::sort(out.begin(), out.end(), above);
}

// ---------------------------------------------------------------- input


bool Engine::keyDown(Key k) const {
  auto i = static_cast<std::size_t>(k);
  return i < keys_.size() && keys_[i];
}

// Runs HANDLER on every instance of a phase list that is still alive.
template <class F>
static void ForEach(const std::vector<Instance*>& snap, F&& handler) {
  for (Instance* i : snap)
    if (i->alive()) handler(*i);
}

void Engine::processInput() {
  pointer_.pressed = false;
  pointer_.released = false;

  // Apply the queued events. One finger change (press or release) and one
  // change per key a frame: a later change waits for the next frame so that
  // a press and release queued together still make a tap.
  std::bitset<kKeyCount> keyPressed, keyChanged;  // on the stack: no allocation a frame
  int wheel = 0;
  bool fingerChanged = false;
  std::size_t used = 0;
  for (; used < inputQueue_.size(); ++used) {
    const InputEvent& e = inputQueue_[used];
    bool stop = false;
    switch (e.type) {
      case InputEvent::Type::Press:
      case InputEvent::Type::Release: {
        if (fingerChanged) { stop = true; break; }
        const bool press = e.type == InputEvent::Type::Press;
        if (pointer_.down == press) break;   // a press while down, a release while up
        pointer_.down = press;
        (press ? pointer_.pressed : pointer_.released) = true;
        (press ? pointer_.pressFrame : pointer_.releaseFrame) = frame_;
        (press ? pointer_.pressVisit : pointer_.releaseVisit) = roomVisit_;
        fingerChanged = true;
        pointer_.sx = e.x;
        pointer_.sy = e.y;
        break;
      }
      case InputEvent::Type::Move:
        // After a press or release this frame, the next position waits: the
        // press and tap points stay exact.
        if (fingerChanged) { stop = true; break; }
        // The finger moves only while it is down.
        if (pointer_.down) {
          pointer_.sx = e.x;
          pointer_.sy = e.y;
        }
        break;
      case InputEvent::Type::Wheel:
        // Each notch is one step.
        if (e.y > 0) wheel += std::max(1, static_cast<int>(std::lround(e.y)));
        if (e.y < 0) wheel -= std::max(1, static_cast<int>(std::lround(-e.y)));
        break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp: {
        auto k = static_cast<std::size_t>(e.key);
        if (k >= kKeyCount) break;
        if (keyChanged[k]) { stop = true; break; }
        const bool down = e.type == InputEvent::Type::KeyDown;
        if (keys_[k] == down) break;
        keys_[k] = down;
        keyChanged[k] = true;
        if (down) {
          keyPressed[k] = true;
          if (e.key == Key::Backspace && keyboard_.visible()) keyboard_.backspace();
        }
        break;
      }
      case InputEvent::Type::Text:
        keyboard_.type(e.text);
        break;
    }
    if (stop) break;
  }
  inputQueue_.erase(inputQueue_.begin(), inputQueue_.begin() + static_cast<std::ptrdiff_t>(used));

  pointer_.rx = screenToRoomX(pointer_.sx);
  pointer_.ry = screenToRoomY(pointer_.sy);
  const double rx = pointer_.rx, ry = pointer_.ry;

  // One list of instances for the whole input phase: an instance created by
  // a press, tap or key handler hears input from the next frame on (a board
  // opened by a tap does not also get that tap's release-anywhere), and joins
  // the frame at the every-frame phase.
  const std::vector<Instance*>& snap = phaseList();

  // Enter and leave: only a finger on the screen (or just lifted) points.
  if (pointer_.down || pointer_.released) {
    under(snap, rx, ry, underNow_);
    const std::vector<Instance*>& over = underNow_;
    auto isOver = [&](Instance* i) { return std::find(over.begin(), over.end(), i) != over.end(); };
    std::vector<Handle>& now = hoveredNow_;
    now.clear();
    for (Instance* i : snap) {
      if (!i->alive_) continue;
      const bool was = std::find(hovered_.begin(), hovered_.end(), i->handle_) != hovered_.end();
      if (isOver(i)) {
        now.push_back(i->handle_);
        if (!was) i->onEnter();
      } else if (was) {
        i->onLeave();
      }
    }
    hovered_.clear();
    for (Handle h : now)
      if (exists(h)) hovered_.push_back(h);
  }

  if (pointer_.pressed) {
    under(snap, rx, ry, underNow_);
    ForEach(underNow_, [](Instance& i) { i.onPress(); });
    ForEach(snap, [](Instance& i) { i.onPressAnywhere(); });
  }
  if (pointer_.down) ForEach(snap, [](Instance& i) { i.onHeldAnywhere(); });
  if (pointer_.released) {
    // Topmost first, and one taker only: a tap heard by an instance that
    // takes taps (a board, a button), or one that opens or closes
    // something, asks for another room or is claimed with takeTap(), is not
    // also heard by what lies beneath (a marker under a board's button, a
    // neighbour's marker under the one tapped). Every instance still hears
    // the release itself.
    tapTaken_ = false;
    releaseTaken_ = false;
    const bool roomAsked = roomChangePending();
    under(snap, rx, ry, underNow_);
    for (Instance* i : underNow_) {
      if (!i->alive()) continue;
      const std::uint64_t changes = changes_;
      i->tapUnheard_ = false;
      i->onTap();
      const bool heard = !i->tapUnheard_;
      if (tapTaken_ || changes_ != changes || (!roomAsked && roomChangePending()) || (heard && i->takesTaps())) {
        releaseTaken_ = true;
        break;
      }
    }
    ForEach(snap, [](Instance& i) { i.onReleaseAnywhere(); });
  }

  // Pinch: each wheel notch is a step; the end comes two frames after the last.
  if (wheel != 0) {
    const PinchDir dir = wheel > 0 ? PinchDir::Apart : PinchDir::Together;
    for (int n = std::abs(wheel); n > 0; --n)
      ForEach(snap, [dir](Instance& i) { i.onPinch(dir); });
    pinchEndAt_ = frame_ + 2;
  } else if (pinchEndAt_ >= 0 && frame_ >= pinchEndAt_) {
    pinchEndAt_ = -1;
    ForEach(snap, [](Instance& i) { i.onPinchEnd(); });
  }

  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (!keyPressed[k]) continue;
    const Key key = static_cast<Key>(k);
    ForEach(snap, [key](Instance& i) { i.onKeyPress(key); });
  }
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (!keys_[k]) continue;
    const Key key = static_cast<Key>(k);
    ForEach(snap, [key](Instance& i) { i.onKeyHeld(key); });
  }
}

// ---------------------------------------------------------------- the frame

void Engine::updateView() {
  Instance* t = get(view_.follow);
  if (!t) return;
  double tx = view_.x, ty = view_.y;
  const double bx = std::min(view_.borderX, view_.w / 2), by = std::min(view_.borderY, view_.h / 2);
  if (t->x - view_.x < bx) tx = t->x - bx;
  else if (view_.x + view_.w - t->x < bx) tx = t->x + bx - view_.w;
  if (t->y - view_.y < by) ty = t->y - by;
  else if (view_.y + view_.h - t->y < by) ty = t->y + by - view_.h;
  const RoomDef& r = room();
  tx = std::clamp(tx, 0.0, std::max(0.0, r.width - view_.w));
  ty = std::clamp(ty, 0.0, std::max(0.0, r.height - view_.h));
  view_.x = Approach(view_.x, tx, view_.speedX);
  view_.y = Approach(view_.y, ty, view_.speedY);
}

void Engine::runFrame() {
  start();
  ++frame_;
  ini_.startFlush();  // a store closed last frame goes to the writer thread

  ForEach(phaseList(BeginFrame), [](Instance& i) { i.onBeginFrame(); });

  // Timers due now, in creation order, lowest number first. A timer armed
  // during the pass is due a frame later at the soonest, so the instances
  // with one at the pass's start are all it needs to look at.
  if (!timedInOrder_) {
    std::sort(timed_.begin(), timed_.end(), [](const Instance* a, const Instance* b) { return a->order_ < b->order_; });
    timedInOrder_ = true;
  }
  timedNow_.assign(timed_.begin(), timed_.end());
  ForEach(timedNow_, [this](Instance& i) {
    for (int t = 0; t < kTimerCount && i.alive_ && i.armedTimers_ != 0; ++t) {
      if (i.timers_[t] >= 0 && i.timers_[t] <= frame_) {
        i.stopTimer(t);
        i.onTimer(t);
      }
    }
  });
  std::erase_if(timed_, [](Instance* i) {
    if (i->alive_ && i->armedTimers_ != 0) return false;
    i->timed_ = false;
    return true;
  });

  processInput();

  for (const AsyncEvent& e : ads_->poll())
    ForEach(phaseList(), [&e](Instance& i) { i.onAsync(e); });

  ForEach(phaseList(Step), [](Instance& i) { i.onStep(); });

  // Motion: a set path owns it (at the path speed; 0 stands still), else
  // speed and direction move the instance. It notes the instances whose
  // sprite animates: unless a path's end handler ran (which may change any
  // instance, or make one), those are all the animation pass has to visit.
  animating_.clear();
  bool pathEnded = false;
  for (Instance* p : phaseList()) {
    Instance& i = *p;
    if (!i.alive_) continue;
    i.xprevious = i.x;
    i.yprevious = i.y;
    if (!i.path.empty()) {
      FollowPath(i);
      if (i.pathPosition >= i.path.size()) {
        // Cleared first so that the handler may start a new path.
        i.path.clear();
        i.pathPosition = 0;
        i.pathSpeed = 0;
        i.speed = 0;   // stops at the end
        pathEnded = true;
        i.onPathEnd();
      }
    } else if (i.speed != 0) {
      const double a = i.direction * std::numbers::pi / 180;
      i.x += i.speed * std::cos(a);
      i.y -= i.speed * std::sin(a);
    }
    if (!i.sprite.empty() && i.imageSpeed != 0) animating_.push_back(p);
  }

  ForEach(pathEnded ? phaseList() : animating_, [this](Instance& i) {
    if (i.sprite.empty() || i.imageSpeed == 0) return;
    const SpriteInfo& info = spriteOf(i);
    const double step = i.imageSpeed * info.speed;
    if (step == 0) return;
    const int frames = std::max(1, info.frames);
    i.imageIndex += step;
    bool wrapped = false;
    if (i.imageIndex >= frames) {
      i.imageIndex = std::fmod(i.imageIndex, frames);
      wrapped = true;
    } else if (i.imageIndex < 0) {
      i.imageIndex = std::fmod(i.imageIndex, frames) + frames;
      if (i.imageIndex >= frames) i.imageIndex = 0;
      wrapped = true;
    }
    if (wrapped) i.onAnimationEnd();
  });

  ForEach(phaseList(EndStep), [](Instance& i) { i.onEndStep(); });

  updateView();
  // The frame is rendered through the view as it stands now: a view moved
  // while drawing (a camera shake) shows from the next frame, so what is
  // pinned to the screen in draw-begin stays where it was pinned.
  lastView_ = view_;

  if (drawing_) {
    draw_.beginFrame();
    draw_.setSpace(Space::Room);
    // The three drawing phases each run in draw order, back to front; the
    // order is taken afresh for each, as a handler may change a depth.
    ForEach(drawList(DrawBegin), [this](Instance& i) { if (i.visible) i.onDrawBegin(draw_); });
    {
      // Tile layers go in at their depth: before every instance nearer the
      // front. Once the last is in, the rest of the instances only draw.
      std::size_t tile = 0;
      auto& tl = tiles_.layers();
      const std::vector<Instance*>& order = drawList();
      auto at = order.begin();
      for (; at != order.end() && tile < tl.size(); ++at) {
        Instance& i = **at;
        if (!i.alive_) continue;
        for (; tile < tl.size() && tl[tile].def().depth > i.depth_; ++tile) tl[tile].draw(draw_);
        if (i.visible) i.onDraw(draw_);
      }
      for (; at != order.end(); ++at) {
        Instance& i = **at;
        if (i.alive_ && i.visible) i.onDraw(draw_);
      }
      for (; tile < tl.size(); ++tile) tl[tile].draw(draw_);
    }
    draw_.setSpace(Space::Gui);
    ForEach(drawList(DrawGui), [this](Instance& i) { if (i.visible) i.onDrawGui(draw_); });
    ads_->drawOverlay(draw_);
    draw_.setSpace(Space::Room);
  }
  lastBackground_ = room().background;

  audio_->advance(fps_ > 0 ? 1.0 / fps_ : 0);

  finishFrame();
}

void Engine::finishFrame() {
  // Free what was destroyed during the frame (nothing to look for when
  // nothing was).
  if (dying_ != 0) {
    std::erase_if(timed_, [](const Instance* i) { return !i->alive_; });  // before their memory goes
    if (drawOrderLive_) std::erase_if(drawOrder_, [](const Instance* i) { return !i->alive_; });
    if (std::erase_if(live_, [](const std::unique_ptr<Instance>& p) { return !p->alive_; }) > 0) ++listEpoch_;
    dying_ = 0;
  }

  // A removal handler of the old room's teardown may itself ask for a room
  // or a restart: that request replaces the one being carried out, as a
  // later request of a frame replaces an earlier one, and takes effect now.
  // (Bounded, so handlers that always ask cannot hang the frame's end.)
  for (int round = 0; round < 8 && !restartPending_ && !pendingRoom_.empty(); ++round) {
    const std::string target = std::move(pendingRoom_);
    pendingRoom_.clear();
    endRoom(RemoveCause::RoomEnd);
    if (restartPending_ || !pendingRoom_.empty()) continue;
    // Looked up after the teardown: a handler may have added rooms.
    if (const RoomDef* next = findRoom(target)) enterRoom(*next);
    return;
  }
  if (restartPending_) {
    restartPending_ = false;
    endRoom(RemoveCause::Restart);
    // A restart starts the game afresh: requests made during its teardown go.
    pendingRoom_.clear();
    restartPending_ = false;
    ini_.discard();
    audio_->stopAll();
    inputQueue_.clear();
    pointer_ = Pointer{};
    pinchEndAt_ = -1;
    std::fill(keys_.begin(), keys_.end(), false);
    if (restartHook_) restartHook_();
    started_ = false;
    roomName_.clear();
    start();
  }
}

// ---------------------------------------------------------------- back end

void Engine::setBackend(std::unique_ptr<Backend> b) {
  backend_ = std::move(b);
  draw_.setMeasure(backend_ ? backend_->measure() : nullptr);
}

bool Engine::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!backend_) {
    error = "no picture back end is available, so no screenshot can be taken";
    return false;
  }
  backend_->present(draw_, lastView_, lastBackground_);
  if (!backend_->screenshot(file)) {
    error = "could not write the screenshot \"" + file.string() + "\"";
    return false;
  }
  return true;
}

int Engine::run(std::int64_t maxFrames) {
  if (!backend_) {
    std::fprintf(stderr, "orvane: no window back end\n");
    return 1;
  }
  start();
  for (std::int64_t n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    if (!backend_->pump(*this)) break;
    runFrame();
    backend_->present(draw_, lastView_, lastBackground_);
    backend_->pace(fps_);
  }
  return 0;
}

}  // namespace eng
