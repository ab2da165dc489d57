#pragma once
// The drawing interface handed to draw handlers. It is stateful (colour,
// alpha, font, alignment, blend mode and shader persist until changed) and
// only records commands; a back end turns a frame's commands into pixels
// (window or offscreen PNG), and tests read the commands directly.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/colour.h"

namespace eng {

class Assets;

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };
enum class Blend : std::uint8_t { Normal, Add, Subtract, Max };
// Room space goes through the view; Gui is the 340 x 605 virtual screen.
enum class Space : std::uint8_t { Room, Gui };
// Outline thickens a text or sprite: copies of its silhouette in its colour
// (a text's colour, a sprite's tint) offset by "pixelW"/"pixelH" (texture coordinates of a virtual
// kTexturePage-texel page, so 1/kTexturePage is one unit), then the thing
// itself. Drawn in white and overdrawn in black it gives a light rim.
// Flash draws a sprite as a silhouette in its tint (white tint: white).
// Both without GPU shaders.
enum class Shader : std::uint8_t { None, Outline, Flash };
// Every sprite's texture counts as this many texels wide and high, so
// texel-sized shader steps mean the same on every machine (see Assets::texelWidth).
constexpr double kTexturePage = 1024;
enum class PrimKind : std::uint8_t { TriangleList, TriangleStrip, TriangleFan, LineList, LineStrip, PointList };

class Draw;
struct SpriteInfo;

// A sprite's or font's name as a draw command carries it: interned in the
// table of the Draw that recorded it, so that recording copies a pointer,
// never a text, and finds the sprite's entry without a lookup by name. It
// reads as the text (compares with it, converts to a string_view), for back
// ends and tests. The default is empty; a state's default font "font12".
class DrawName {
 public:
  DrawName() = default;
  std::string_view view() const { return entry_ ? std::string_view(entry_->text) : std::string_view(); }
  operator std::string_view() const { return view(); }
  const std::string& str() const;
  bool empty() const { return view().empty(); }
  friend bool operator==(const DrawName& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const DrawName& a, const DrawName& b) { return a.entry_ == b.entry_ || a.view() == b.view(); }
  static DrawName defaultFont();

 private:
  friend class Draw;
  struct Entry {
    std::string text;
    const Draw* owner = nullptr;  // the table it belongs to (none: the default font's)
    std::uint32_t id = 0;         // its place there
  };
  explicit DrawName(const Entry* e) : entry_(e) {}
  const Entry* entry_ = nullptr;
};
std::ostream& operator<<(std::ostream& out, const DrawName& name);

struct DrawState {
  Colour colour = kWhite;
  double alpha = 1.0;
  DrawName font = DrawName::defaultFont();
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  Blend blend = Blend::Normal;
  Shader shader = Shader::None;
  double pixelW = 0, pixelH = 0;    // outline parameters
};

struct Vertex {
  double x = 0, y = 0;
  Colour colour = kWhite;
  double alpha = 1.0;
};

// A vertex buffer built once and drawn by reference, for geometry too big
// to record every frame (the world under the map): filled triangles and line
// strips (one unit wide, like a primitive's), each in a colour, sorted into
// coarse square tiles so that a back end draws only the tiles in view.
// Triangles are drawn before lines.
class Mesh {
 public:
  struct Bounds {
    double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
    void add(double x, double y);
  };
  struct Tile {
    Bounds triangleBounds, stripBounds;               // of what it holds
    std::uint32_t firstTriangle = 0, triangles = 0;   // into triangleXY (three points each)
    std::uint32_t firstStrip = 0, strips = 0;         // into strips()
  };
  // A long coast reaches far beyond its tile: each strip has its own bounds.
  struct Strip {
    std::uint32_t first = 0, points = 0;  // into stripXY
    Colour colour = kWhite;
    Bounds bounds;
  };

  // Pieces in mesh units; build() sorts them into tiles before drawing.
  void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, Colour c);
  void addStrip(const float* xy, std::size_t points, Colour c);
  // Tiles of SIZE units over the pieces' extent; a piece goes to the tile
  // of its centre, whose bounds (one for triangles, one for strips) grow to
  // hold all of it.
  void build(double size);

  const std::vector<Tile>& tiles() const { return tiles_; }
  // x, y of each triangle's three points, tile by tile.
  const std::vector<float>& triangleXY() const { return triXY_; }
  const std::vector<Colour>& triangleColours() const { return triColour_; }
  const std::vector<Strip>& strips() const { return strips_; }
  const std::vector<float>& stripXY() const { return stripXY_; }
  std::size_t triangleCount() const { return triColour_.size(); }

 private:
  std::vector<float> triXY_;
  std::vector<Colour> triColour_;
  std::vector<Strip> strips_;
  std::vector<float> stripXY_;
  std::vector<Tile> tiles_;
};

enum class DrawOp : std::uint8_t {
  Clear, Sprite, SpriteStretched, Text, Line, Arrow, Rect, RoundRect, Circle, Ellipse, Triangle,
  Primitive, HealthBar, Mesh, Run
};

// The plain values of a recorded command (see DrawCommand).
struct DrawCommandValues {
  DrawOp op = DrawOp::Clear;
  Space space = Space::Room;
  int frame = 0;                 // Sprite ops: already wrapped into [0, frames)
  double x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  double xscale = 1, yscale = 1, angle = 0;  // angle: degrees counter-clockwise
  Colour tint = kWhite;          // sprite tint / second colour
  double alpha = 1.0;            // sprite alpha
  double width = 1;              // line width, text wrap width (-1 none), arrow size
  double separation = -1;        // text line separation (-1: font height)
  double radius = 0;
  bool outline = false;          // shapes: outline only
  PrimKind prim = PrimKind::TriangleList;
  // HealthBar
  double amount = 100;
  Colour backColour = kBlack, minColour = kRed, maxColour = kLime;
  int direction = 0;             // 0 left, 1 right, 2 top, 3 bottom (where the bar grows from)
  bool showBack = true, showBorder = true;
};

// One recorded command. Fields not used by an op keep their defaults.
// Colours give red, green and blue; opacity comes from the alpha values
// (a colour's own top byte is ignored when drawing). Sprite ops are drawn at
// `alpha` alone (sprite() records the state alpha there, spriteExt its
// argument); texts and shapes at state.alpha; primitives at each vertex's alpha.
struct DrawCommand : DrawCommandValues {
  DrawState state;
  DrawName sprite;               // Sprite ops
  std::string text;              // Text
  std::vector<Vertex> vertices;  // Primitive
  // Mesh: the buffer (shared, so it outlives its owner until drawn), placed
  // at x, y and scaled by xscale, yscale; drawn at state.alpha.
  std::shared_ptr<const Mesh> mesh;
  // Run: commands a drawer recorded in an earlier frame, shown again in
  // this one's place (see DrawRun). Only the recording list holds these:
  // commands() gives the commands they stand for, in their place.
  std::shared_ptr<const std::vector<DrawCommand>> run;
};

// What a drawer drew once, to be shown again frame after frame while what
// it draws stays the same (a map marker's sprites, name and lines): showing
// it again costs one command, not the calls that recorded it. The drawer
// decides when it is the same (it compares what the drawing depends on);
// the Draw checks what the commands themselves carry: the state they began
// in, the space, and the Draw and assets they were recorded with.
class DrawRun {
 public:
  void forget() { commands_.reset(); }

 private:
  friend class Draw;
  std::shared_ptr<std::vector<DrawCommand>> commands_;
  DrawState start_, end_;  // the state before and after the recording
  Space space_ = Space::Room;
  const void* draw_ = nullptr;
  const Assets* assets_ = nullptr;
  std::size_t from_ = 0;    // while recording: where in the frame it began
  std::size_t copied_ = 0;  // while recording: the commands already kept
};

// Measures text for wrapping and alignment; set by the engine from the fonts.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double width(std::string_view font, std::string_view line) const = 0;
  virtual double lineHeight(std::string_view font) const = 0;
};

class Draw {
 public:
  explicit Draw(Assets* assets = nullptr, const TextMeasure* measure = nullptr)
      : assets_(assets), measure_(measure) {}
  void setAssets(Assets* assets) { assets_ = assets; }
  void setMeasure(const TextMeasure* measure) { measure_ = measure; }
  // What lineWidth and lineHeight measure by: the measure when set, else
  // the assets' font sizes (else the size in the font's name).
  const void* measuredBy() const { return measure_ ? static_cast<const void*>(measure_) : assets_; }

  // Engine side: a new frame's command list; the space of what follows.
  void beginFrame();
  void setSpace(Space space) { space_ = space; }
  Space space() const { return space_; }
  const std::vector<DrawCommand>& commands() const {
    settle();
    if (runs_ == 0) return commands_;
    if (flatStale_) flatten();
    return flat_;
  }

  // State (persists until changed, also across frames).
  void setColour(Colour c) { state_.colour = c; }
  Colour colour() const { return state_.colour; }
  void setAlpha(double a) { state_.alpha = a; }
  double alpha() const { return state_.alpha; }
  void setFont(std::string_view font) { state_.font = name(font); }
  void setFont(DrawName font) { state_.font = font; }
  const std::string& font() const { return state_.font.str(); }
  void setHAlign(HAlign a) { state_.halign = a; }
  void setVAlign(VAlign a) { state_.valign = a; }
  HAlign halign() const { return state_.halign; }
  VAlign valign() const { return state_.valign; }
  void setBlend(Blend b) { state_.blend = b; }
  void setShader(Shader s) { state_.shader = s; }
  Shader shader() const { return state_.shader; }
  void setShaderParams(double pixelW, double pixelH) { state_.pixelW = pixelW; state_.pixelH = pixelH; }
  const DrawState& state() const { return state_; }
  void resetState() { state_ = DrawState{}; }

  // Clears the whole target (room space: the visible view) to a colour.
  void clear(Colour c);

  // The interned form of a sprite's or font's name, for a caller that draws
  // it often to keep (the calls taking a text intern it themselves, mostly
  // without hashing: see nameCache_). Lasts as long as this Draw.
  DrawName name(std::string_view text);

  // Sprites. The frame wraps past the frame count; a negative scale mirrors.
  void sprite(std::string_view name, double frame, double x, double y);
  void sprite(DrawName name, double frame, double x, double y);
  void spriteExt(std::string_view name, double frame, double x, double y, double xscale,
                 double yscale, double angle, Colour tint, double alpha);
  void spriteExt(DrawName name, double frame, double x, double y, double xscale, double yscale, double angle,
                 Colour tint, double alpha);
  void spriteStretched(std::string_view name, double frame, double x, double y, double w, double h,
                       Colour tint = kWhite, double alpha = 1.0);
  void spriteStretched(DrawName name, double frame, double x, double y, double w, double h,
                       Colour tint = kWhite, double alpha = 1.0);
  // A tile layer's run of cells in one row: for each i < count,
  // sprite(name, frames[i], (column + i) * size, y), recorded as sprite()
  // records it, with the name checked and its sprite found once for the run.
  void tileRun(DrawName name, const int* frames, std::size_t count, int column, double size, double y);

  // Text in the current font, colour, alpha and alignment. "\n" breaks a
  // line; a width > 0 wraps at that width; separation < 0 uses the font height.
  void text(double x, double y, std::string_view s);
  void textExt(double x, double y, std::string_view s, double separation, double width);
  void textTransformed(double x, double y, std::string_view s, double xscale, double yscale,
                       double angle);
  void textExtTransformed(double x, double y, std::string_view s, double separation,
                          double width, double xscale, double yscale, double angle);
  double textWidth(std::string_view s) const;   // widest line, current font
  double textHeight(std::string_view s) const;  // all lines, current font
  double textWidthExt(std::string_view s, double separation, double width) const;
  double textHeightExt(std::string_view s, double separation, double width) const;
  // Breaks a text into the lines it is drawn as (for measuring and back ends):
  // at every "\n", and where a width > 0 is given, at the last space that
  // keeps a line within it (a single longer word keeps a line of its own).
  std::vector<std::string> wrapLines(std::string_view s, double width) const;
  std::vector<std::string> wrapLines(std::string_view font, std::string_view s, double width) const;
  // Measures in a named font (the TextMeasure, else an approximation of
  // 0.6 x size per character and 1.2 x size per line, so headless logic works without fonts).
  double lineWidth(std::string_view font, std::string_view line) const;
  double lineHeight(std::string_view font) const;

  // Shapes in the current colour and alpha.
  void line(double x1, double y1, double x2, double y2, double width = 1);
  void arrow(double x1, double y1, double x2, double y2, double size);
  void rect(double x1, double y1, double x2, double y2, bool outline);
  void roundRect(double x1, double y1, double x2, double y2, double radius, bool outline);
  void circle(double x, double y, double r, bool outline);
  void ellipse(double x1, double y1, double x2, double y2, bool outline);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);

  // Primitive strips: begin, vertices, end.
  void primitiveBegin(PrimKind kind);
  void vertex(double x, double y);                          // current colour and alpha
  void vertexColour(double x, double y, Colour c, double alpha);
  void primitiveEnd();

  // A built mesh, each point p drawn at (x + p.x * xscale, y + p.y * yscale).
  void mesh(std::shared_ptr<const Mesh> m, double x = 0, double y = 0, double xscale = 1,
            double yscale = 1);

  // Recorded runs (see DrawRun). replay() shows RUN again and leaves the
  // state as its recording did, when it was recorded here, in this space
  // and from the state the Draw is in now; otherwise it draws nothing and
  // returns false, and the caller draws afresh between beginRun() and
  // endRun(), which keep what it drew in RUN (and draw it this frame too).
  // endRun() may be called again as the recording grows (drawers that
  // share one run, each ending it after its part): it keeps only the
  // commands recorded since the last end. extendsRun() is true while
  // nothing was recorded after RUN's last end in this frame.
  bool replay(const DrawRun& run);
  void beginRun(DrawRun& run);
  void endRun(DrawRun& run);
  bool extendsRun(const DrawRun& run) const {
    return run.commands_ && run.draw_ == this && count_ == run.from_ + run.copied_ && space_ == run.space_ &&
           !inPrimitive_;
  }
  // Counts beginFrame() calls: which frame's list is being recorded.
  std::uint64_t frameCount() const { return frames_; }

  // A bar filled to AMOUNT percent between min and max colours.
  void healthBar(double x1, double y1, double x2, double y2, double amount, Colour back,
                 Colour minColour, Colour maxColour, int direction, bool showBack,
                 bool showBorder);

 private:
  // Which recording call wrote a slot of commands_ whole, for push(): a
  // slot that the same call wrote last frame holds defaults in every field
  // that call leaves alone, so only its own fields are written again.
  // Unknown (any other call, a shown-again run, a spare taken back): the
  // slot is made fresh first.
  enum Fill : std::uint8_t {
    kFillUnknown,
    kFillSprite /* sprite(), tileRun() */,
    kFillSpriteExt,
    kFillBox /* rect(), ellipse(): the corners and outline */,
    kFillTriangle,
    kFillLine /* line(), arrow(): the ends and width */,
    kFillCircle,
    kFillHealthBar,
  };
  DrawCommand& push(DrawOp op, Fill fill = kFillUnknown);
  DrawCommand& pushSprite(DrawOp op, Fill fill, DrawName name, double frame, double x, double y);
  // The frame wrapped into the sprite's frame count (the entry's sprite
  // found once per Assets).
  int wrapFrame(DrawName name, double frame);
  // The sprite's frame count (at least 1; 0 without assets), its entry
  // found once per Assets.
  int frameCount(DrawName name);
  DrawCommand& pushShape(DrawOp op, Fill fill, double x1, double y1, double x2, double y2);

  Assets* assets_ = nullptr;
  const TextMeasure* measure_ = nullptr;
  // The interned names (their addresses stay as they are), by text.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<DrawName::Entry>> names_;
  std::unordered_map<std::string_view, const DrawName::Entry*, NameHash, std::equal_to<>> nameIndex_;
  // Each name's sprite entry, found once for the Assets it was found in.
  struct SpriteOf {
    const Assets* assets = nullptr;
    const SpriteInfo* info = nullptr;
  };
  std::vector<SpriteOf> spriteOf_;
  // Names met lately, by where their characters lie: draw calls name their
  // sprites and fonts with the same constant texts frame after frame, so a
  // text usually finds its entry here without hashing. A place is only a
  // guess, confirmed by comparing the texts.
  struct CachedName {
    const char* at = nullptr;
    const DrawName::Entry* entry = nullptr;
  };
  static constexpr std::size_t kNameCacheSize = 512;
  CachedName nameCache_[kNameCacheSize] = {};
  DrawState state_;
  Space space_ = Space::Room;
  // This frame's commands are the first count_; those after them are the
  // last frame's, written over in place as this frame records (strings and
  // vertex lists keep their storage, and nothing is moved), so that a steady
  // frame allocates and copies nothing beyond its own values. Reading the
  // list moves the unused ones to spare_, to be taken back when a later
  // frame records more.
  mutable std::vector<DrawCommand> commands_;
  mutable std::vector<Fill> fill_;  // of each slot of commands_
  mutable std::vector<DrawCommand> spare_;
  std::size_t count_ = 0;
  std::uint64_t frames_ = 0;
  // With runs in the frame, readers get flat_: the frame with each run's
  // commands in its place, built when first read after a change and
  // written over in place the same way (flatSpare_ keeps the storage).
  std::size_t runs_ = 0;         // Run commands in this frame
  mutable bool flatStale_ = true;
  mutable std::vector<DrawCommand> flat_;
  mutable std::vector<DrawCommand> flatSpare_;
  void settle() const;
  void flatten() const;
  PrimKind pendingKind_ = PrimKind::TriangleList;  // primitive under construction
  std::vector<Vertex> pendingVertices_;
  bool inPrimitive_ = false;
};

// A recorded drawing shown again while the key K it was drawn from is the
// same and the Draw finds the state it began in: showAgain() replays it, or
// begins a new recording that the caller draws and ends with done().
template <class K>
class KeyedRun {
 public:
  // True when the drawing was shown again; false when a recording began.
  bool showAgain(Draw& d, const K& now) {
    if (valid_ && now == from_ && d.replay(run_)) return true;
    valid_ = false;
    from_ = now;
    d.beginRun(run_);
    return false;
  }
  void done(Draw& d) {
    d.endRun(run_);
    valid_ = true;
  }

 private:
  K from_{};
  bool valid_ = false;
  DrawRun run_;
};

}  // namespace eng
