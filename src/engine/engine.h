#pragma once
// The engine: rooms, instances, the frame, input, the view and the services
// (random, ini, audio, advertising, keyboard, drawing). It knows nothing of
// the game; the game registers object kinds and rooms and hands its shared
// state to its instances through userData().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/ads.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/colour.h"
#include "engine/draw.h"
#include "engine/handle_table.h"
#include "engine/ini_store.h"
#include "engine/instance.h"
#include "engine/keyboard.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/tile_layer.h"

namespace eng {

constexpr double kScreenW = 340;
constexpr double kScreenH = 605;

struct LayerDef {
  std::string name;
  double depth = 0;
};

struct Placement {
  std::string kind;
  double x = 0, y = 0;
  std::string layer;  // empty: the room's first layer
};

struct RoomDef {
  std::string name;
  int index = -1;
  double width = kScreenW, height = kScreenH;
  double viewX = 0, viewY = 0, viewW = kScreenW, viewH = kScreenH;
  Colour background = kBlack;
  std::vector<LayerDef> layers;
  std::vector<Placement> instances;  // created in this order on entry
  std::vector<TileLayerDef> tileLayers;  // drawn before every instance of smaller depth
};

// View camera 0. Room units.
struct View {
  double x = 0, y = 0, w = kScreenW, h = kScreenH;
  double borderX = 0, borderY = 0;   // follow border
  double speedX = -1, speedY = -1;   // follow speed (-1: instant)
  Handle follow;
};

// One finger. Positions are kept in virtual-screen units; room units come
// through the view.
struct Pointer {
  bool down = false;
  bool pressed = false;    // went down this frame
  bool released = false;   // went up this frame
  double sx = 0, sy = 0;   // virtual-screen position
  // The room position, taken once a frame when input is applied, through
  // the view as it stood then; a handler that moves the view later in the
  // frame does not move the pointer with it.
  double rx = 0, ry = 0;
  // The frame and the room visit (Engine::roomVisit()) of the last press
  // and the last release. A press or release that changed the room keeps
  // the visit it was made in, so the new room's objects can tell a gesture
  // begun before they existed (the release of a press made in the room
  // before); -1 and 0 before the first one.
  std::int64_t pressFrame = -1, releaseFrame = -1;
  std::uint64_t pressVisit = 0, releaseVisit = 0;
};

// Raw input, queued by a back end or a script and applied at the next frame.
struct InputEvent {
  enum class Type : std::uint8_t { Press, Move, Release, Wheel, KeyDown, KeyUp, Text } type;
  double x = 0, y = 0;     // virtual-screen units; Wheel: y > 0 apart, < 0 together
  Key key = Key::Return;
  std::string text;
};

// A window or offscreen target: turns a frame's commands into pixels.
class Backend {
 public:
  virtual ~Backend() = default;
  // Collects input into the engine's queue; false when the user closed the window.
  virtual bool pump(class Engine& engine) = 0;
  // Renders the recorded frame (room commands through the view, then the virtual screen).
  virtual void present(const Draw& draw, const View& view, Colour background) = 0;
  // Saves the last presented frame as a PNG of the virtual screen; false on failure.
  virtual bool screenshot(const std::filesystem::path& file) = 0;
  // Paces to fps (window: waits; offscreen: returns at once).
  virtual void pace(double fps) = 0;
  virtual const TextMeasure* measure() const = 0;
};

struct EngineConfig {
  bool headless = true;
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;
  std::filesystem::path assetDir;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }

  // Object kinds, registered once by name. The name is what rooms, scripts
  // ("count KIND") and Instance::kind() use.
  template <class T>
  void registerKind(std::string name) {
    auto factory = [] {
      auto i = std::unique_ptr<Instance>(new T());
      i->handles_ = HandledPhases<T>();
      return i;
    };
    registerKindImpl(std::type_index(typeid(T)), std::move(name), factory);
  }
  // Names registered kind T as the one that stands for its base B, so that
  // code which knows only B finds it by type (first<B>(), all<B>(),
  // count<B>(); get<B>() needs nothing) without naming T or its kind.
  template <class B, class T>
  void nameBase() {
    static_assert(std::is_base_of_v<B, T>);
    kindNames_[std::type_index(typeid(B))] = kindName<T>();
  }
  bool hasKind(std::string_view name) const;

  // Rooms.
  void addRoom(RoomDef room);
  const RoomDef* findRoom(std::string_view name) const;
  const RoomDef* findRoom(int index) const;
  void setFirstRoom(std::string name) { firstRoom_ = std::move(name); }
  // Requests; carried out when the frame ends.
  void gotoRoom(std::string_view name);
  void gotoRoom(int index);
  void restart();
  bool roomChangePending() const { return !pendingRoom_.empty() || restartPending_; }
  const std::string& roomName() const { return roomName_; }
  // Counts room entries (a re-entry of the same room, and the first room
  // after a restart, are new visits); the first visit is 1.
  std::uint64_t roomVisit() const { return roomVisit_; }
  int roomIndex() const;
  const RoomDef& room() const;
  // Called on restart after every instance is gone: the game rebuilds its state.
  void setRestartHook(std::function<void()> hook) { restartHook_ = std::move(hook); }

  // Instances. Creation is synchronous: onCreate runs before create returns.
  template <class T>
  Handle create(double x, double y, std::string_view layer = {}) {
    return createImpl(std::type_index(typeid(T)), x, y, layer);
  }
  Handle create(std::string_view kind, double x, double y, std::string_view layer = {});
  // Removal runs onRemove(Destroy) at once; the instance gets no later handler.
  void destroy(Handle h);
  bool exists(Handle h) const { return byId_.find(h.id) != nullptr; }
  // Inline: the markers and the battle look instances up by the thousand a frame.
  Instance* get(Handle h) const { return byId_.find(h.id); }
  template <class T>
  T* get(Handle h) const { return dynamic_cast<T*>(get(h)); }
  // Live instances of a kind (or every kind for an empty name), creation order.
  std::vector<Handle> all(std::string_view kind = {}) const;
  template <class T>
  std::vector<Handle> all() const { return all(kindName<T>()); }
  int count(std::string_view kind) const;
  template <class T>
  int count() const { return count(kindName<T>()); }
  // The first live instance of a kind, or none.
  template <class T>
  Handle first() const { return firstOf(kindName<T>()); }
  template <class T>
  const std::string& kindName() const { return kindNames_.at(std::type_index(typeid(T))); }
  // Instances under a room point, topmost first: the order the player sees
  // them stacked, the reverse of draw order (lowest depth first; on equal
  // depth the one drawn last, which is the one created last).
  std::vector<Handle> at(double rx, double ry) const;
  // The topmost live instance of KIND (every kind for an empty name) whose
  // hit shape contains the room point, in the same order as at(); none when
  // nothing is there. Meant for "the army under the pointer". An unknown kind
  // is an error, as in create().
  Handle topmostAt(std::string_view kind, double rx, double ry) const;
  template <class T>
  Handle topmostAt(double rx, double ry) const { return topmostAt(kindName<T>(), rx, ry); }

  // The frame.
  void runFrame();
  std::int64_t frame() const { return frame_; }
  // Counts every creation, removal and depth change: while it holds, the
  // live instances and their draw order are as they were.
  std::uint64_t drawOrderChanges() const { return changes_ + depthChanges_; }
  double fps() const { return fps_; }
  void setFps(double fps) { fps_ = fps; }
  // Starts the first room (call once before the first frame).
  void start();

  // Input.
  void queueInput(InputEvent e) { inputQueue_.push_back(std::move(e)); }
  const Pointer& pointer() const { return pointer_; }
  // Whether the finger's current (or last) gesture was begun in this room
  // visit: false for the release of a press made in the room before, which
  // the objects of this room did not see begin.
  bool gestureBegunHere() const { return pointer_.pressVisit == roomVisit_; }
  // Called from onTap by a taker that acts without creating, destroying or
  // leaving anything: the tap goes no further down the stack this frame.
  void takeTap() { tapTaken_ = true; }
  // In onReleaseAnywhere: whether an instance took this release's tap (a
  // button that acted, a board that swallowed it), so that what reacts to a
  // release on the open map can leave it alone.
  bool releaseTaken() const { return releaseTaken_; }
  // The pointer's room position of this frame (Pointer::rx, ry).
  double pointerRoomX() const { return pointer_.rx; }
  double pointerRoomY() const { return pointer_.ry; }
  double screenToRoomX(double sx) const { return view_.x + sx * view_.w / kScreenW; }
  double screenToRoomY(double sy) const { return view_.y + sy * view_.h / kScreenH; }
  double roomToScreenX(double rx) const { return (rx - view_.x) * kScreenW / view_.w; }
  double roomToScreenY(double ry) const { return (ry - view_.y) * kScreenH / view_.h; }
  bool keyDown(Key k) const;

  // Tile layers of the current room (made afresh on entry), or null.
  TileLayer* tiles(std::string_view name) { return tiles_.find(name); }
  const TileLayer* tiles(std::string_view name) const { return tiles_.find(name); }

  // View camera 0.
  View& view() { return view_; }
  const View& view() const { return view_; }
  // The view the last frame is rendered through: taken after the view's
  // follow update and before draw-begin. A change to view() made while
  // drawing applies from the next frame.
  const View& renderView() const { return lastView_; }

  // Services.
  Random& random() { return random_; }
  Random& cosmeticRandom() { return cosmetic_; }
  // Both streams seeded anew from SEED, as at start-up.
  void reseed(std::uint64_t seed);
  IniStore& ini() { return ini_; }
  Assets& assets() { return assets_; }
  Draw& draw() { return draw_; }
  // Off: frames run every handler but the drawing ones (for measuring the
  // rules alone).
  void setDrawing(bool on) { drawing_ = on; }
  Audio& audio() { return *audio_; }
  Ads& ads() { return *ads_; }
  Keyboard& keyboard() { return keyboard_; }
  Registry& registry() { return registry_; }
  void setAudio(std::unique_ptr<Audio> a) { audio_ = std::move(a); }
  void setAds(std::unique_ptr<Ads> a) { ads_ = std::move(a); }
  void setBackend(std::unique_ptr<Backend> b);
  Backend* backend() { return backend_.get(); }

  // The game's shared state, for its instances.
  void setUserData(void* p) { userData_ = p; }
  void* userData() const { return userData_; }

  // Window loop: pump, frame, present, pace until closed (or MAXFRAMES frames
  // when >= 0). Returns exit status.
  int run(std::int64_t maxFrames = -1);

  // Draws the last frame through the back end and saves it as a PNG. False
  // with ERROR when there is no back end or the file cannot be written.
  bool screenshot(const std::filesystem::path& file, std::string& error);

 private:
  struct Slot;
  void registerKindImpl(std::type_index type, std::string name,
                        std::function<std::unique_ptr<Instance>()> factory);
  Handle createImpl(std::type_index type, double x, double y, std::string_view layer);
  Handle createFromFactory(const std::string& kind, double x, double y, std::string_view layer);
  void enterRoom(const RoomDef& room);
  void endRoom(RemoveCause cause);
  void finishFrame();
  void processInput();
  void updateView();
  void destroyAll(RemoveCause cause);
  std::vector<Instance*> snapshot() const;
  // The live instances one phase of the frame runs over, in kept lists
  // refilled only when an instance has come or gone (phases never nest, and
  // a frame then allocates nothing for them): in creation order, or back to
  // front (largest depth first, equal depths in creation order) for the
  // drawing phases.
  const std::vector<Instance*>& phaseList();
  const std::vector<Instance*>& drawList();
  // The phases whose handler does nothing unless a kind overrides it; each
  // runs over the instances of its list whose kind does (the list kept with
  // it, in its order).
  enum Phase : std::uint8_t { BeginFrame, Step, EndStep, DrawBegin, DrawGui, kPhases };
  const std::vector<Instance*>& phaseList(Phase phase);
  const std::vector<Instance*>& drawList(Phase phase);
  // The first live instance of KIND (any kind when empty), without making a list.
  Handle firstOf(std::string_view kind) const;
  // The name a kind's instances point to (Instance::kind_), or null for a
  // name never registered: the lists by kind compare that pointer.
  const std::string* kindKey(std::string_view kind) const;
  // Which of those T's class or one of its bases overrides: the member's
  // type names the class that declares it, Instance when none does. A
  // member out of reach here (declared protected or private below Instance)
  // is an override too.
#define ORVANE_HANDLES(handler, type, phase)                                      \
  if constexpr (!requires { &T::handler; }) m |= 1u << phase;                     \
  else if constexpr (!std::is_same_v<decltype(&T::handler), type>) m |= 1u << phase;
  template <class T>
  static constexpr std::uint8_t HandledPhases() {
    std::uint8_t m = 0;
    ORVANE_HANDLES(onBeginFrame, void (Instance::*)(), BeginFrame)
    ORVANE_HANDLES(onStep, void (Instance::*)(), Step)
    ORVANE_HANDLES(onEndStep, void (Instance::*)(), EndStep)
    ORVANE_HANDLES(onDrawBegin, void (Instance::*)(Draw&), DrawBegin)
    ORVANE_HANDLES(onDrawGui, void (Instance::*)(Draw&), DrawGui)
    return m;
  }
#undef ORVANE_HANDLES
  // The assets' entry of I's sprite, kept on the instance while its sprite
  // names the same entry (see Instance::spriteInfo_).
  const SpriteInfo& spriteOf(const Instance& i);
  // True when A is drawn after B, so seen above it.
  static bool above(const Instance* a, const Instance* b);
  // The instances of FROM under a room point, topmost first (as at()).
  std::vector<Instance*> under(const std::vector<Instance*>& from, double rx, double ry) const;
  // The same into OUT (emptied first), which keeps its storage.
  void under(const std::vector<Instance*>& from, double rx, double ry, std::vector<Instance*>& out) const;

  EngineConfig config_;
  std::unordered_map<std::type_index, std::string> kindNames_;
  // Looked up by string_view without building a std::string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::function<std::unique_ptr<Instance>()>, NameHash, std::equal_to<>> factories_;
  std::vector<RoomDef> rooms_;
  std::string firstRoom_;
  std::string roomName_;
  // Where in rooms_ the room named roomName_ stood when last looked up.
  mutable std::size_t roomSlot_ = 0;
  std::string pendingRoom_;
  std::uint64_t roomVisit_ = 0;
  bool restartPending_ = false;
  std::function<void()> restartHook_;

  std::vector<std::unique_ptr<Instance>> live_;    // creation order
  // Instances destroyed since live_ was last swept (their memory is freed
  // at the frame's end): while none, the end of a frame sweeps nothing.
  std::size_t dying_ = 0;
  std::vector<Instance*> phase_;                   // see phaseList()
  std::vector<Instance*> drawOrder_;               // see drawList()
  // Whether every entry of drawOrder_ is an instance in live_ (the sweep at
  // a frame's end takes the freed ones out of it too), so that a new draw
  // list can be made from it by merging in the instances made since.
  bool drawOrderLive_ = false;
  std::vector<Instance*> drawMade_, drawMerged_;   // drawList()'s scratch
  // Depths changed by setDepth, in all, and when drawOrder_ was last found
  // in order: while none has changed since, the order holds without
  // comparing neighbours.
  std::uint64_t depthChanges_ = 0, drawDepthChanges_ = 0;
  // The instances that armed a timer and may still have one running, so
  // that the timer pass looks at them alone (their copy for the pass in
  // timedNow_); kept in creation order when the pass runs. Dead ones leave
  // the list before their memory is freed, and those with no timer left
  // after the pass.
  std::vector<Instance*> timed_, timedNow_;
  bool timedInOrder_ = true;
  // The instances the motion pass found with a sprite that animates, in
  // creation order: the animation pass's list while no handler ran between.
  std::vector<Instance*> animating_;
  friend class Instance;  // setDepth counts the changes; setTimer joins timed_
  // The lists of phaseList(Phase) and drawList(Phase), and the count of
  // refills of phase_ and drawOrder_ they were taken from.
  std::vector<Instance*> phaseOf_[kPhases], drawOf_[kPhases];
  std::uint64_t phaseFill_ = 0, drawFill_ = 0;
  std::uint64_t phaseOfFill_[kPhases] = {}, drawOfFill_[kPhases] = {};
  static const std::vector<Instance*>& handling(const std::vector<Instance*>& list, std::uint64_t fill, Phase phase,
                                                std::vector<Instance*>& out, std::uint64_t& seen);
  // What the lists were made from: the count of removals from live_, the
  // next creation number and the count of live instances.
  std::uint64_t listEpoch_ = 0;
  struct ListKey {
    std::uint64_t epoch = ~std::uint64_t{0};
    std::uint64_t order = 0;
    std::size_t live = 0;
    bool operator==(const ListKey&) const = default;
  };
  ListKey phaseKey_, drawKey_;
  HandleTable byId_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
  // Creations and removals so far: a tap handler that changed it took the tap.
  std::uint64_t changes_ = 0;
  bool tapTaken_ = false;
  bool releaseTaken_ = false;

  std::int64_t frame_ = 0;
  double fps_ = 30;
  std::vector<InputEvent> inputQueue_;
  Pointer pointer_;
  std::vector<Handle> hovered_;
  // The input phase's lists, kept so that a frame with the finger down
  // allocates nothing: what lies under the finger, and what is hovered now.
  std::vector<Instance*> underNow_;
  std::vector<Handle> hoveredNow_;
  std::vector<Handle> pressedOn_;
  std::vector<bool> keys_;
  std::int64_t pinchEndAt_ = -1;   // frame of the pending pinch end
  bool started_ = false;
  bool teardown_ = false;
  RemoveCause teardownCause_ = RemoveCause::RoomEnd;
  // What the last frame is drawn with (a room change may follow it).
  View lastView_;
  Colour lastBackground_ = kBlack;
  RoomDef noRoom_;

  View view_;
  TileLayers tiles_;
  Random random_;
  Random cosmetic_;
  IniStore ini_;
  Assets assets_;
  Draw draw_;
  bool drawing_ = true;
  Keyboard keyboard_;
  Registry registry_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<Backend> backend_;
  void* userData_ = nullptr;
};

}  // namespace eng
