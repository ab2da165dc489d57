/*
 * Records drawing calls as a list of commands, each stamped with the current state and coordinate
 * space, for a back end to carry out later. Public calls go through push(), which reuses last
 * frame's slots; settle() puts away the slots a frame left unused. A stretch of commands can be
 * recorded between beginRun() and endRun() and shown again by replay() as a single command, which
 * flatten() expands. Sprite names are interned per Draw, so that frame counts are found by index.
 * Text is measured and wrapped here too, and Mesh::build() sorts mesh pieces into tiles.
 */
#include "engine/draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "engine/assets.h"
#include "engine/same_text.h"

namespace eng {

namespace {

// Code points of a UTF-8 text (continuation bytes do not count).
std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The size a font name implies when no manifest is at hand ("font12" -> 12).
int SizeFromName(std::string_view font) {
  // Walks back over the trailing digits; i ends at the first of them.
  std::size_t i = font.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(font[i - 1]))) --i;
  if (i == font.size()) return 12;
  int v = 0;
  // Stops once v reaches 1000, so a long row of digits cannot overflow: "font12345" gives 1234.
  for (std::size_t j = i; j < font.size() && v < 1000; ++j) v = v * 10 + (font[j] - '0');
  return v > 0 ? v : 12;
}

// A command as new, keeping the storage of its texts and vertex list (the
// state is set by push()).
void Recycle(DrawCommand& c) {
  static const DrawCommandValues kFresh{};  // copied in one pass, not built anew each time
  static_cast<DrawCommandValues&>(c) = kFresh;
  c.sprite = DrawName{};
  c.text.clear();
  c.vertices.clear();
  // The slot lets go of shared data at once, or it would keep a mesh or run alive that nothing
  // shows any more.
  if (c.mesh) c.mesh.reset();
  if (c.run) c.run.reset();
}

// replay() trusts this comparison: a state field left out here would let a run recorded under
// another value be shown again.
bool SameState(const DrawState& a, const DrawState& b) {
  return a.colour == b.colour && a.alpha == b.alpha && a.font == b.font && a.halign == b.halign &&
         a.valign == b.valign && a.blend == b.blend && a.shader == b.shader && a.pixelW == b.pixelW &&
         a.pixelH == b.pixelH;
}

}  // namespace

// --- names -------------------------------------------------------------------

const std::string& DrawName::str() const {
  // Static, because a reference to it is returned and must outlive the call.
  static const std::string kNone;
  return entry_ ? entry_->text : kNone;
}

DrawName DrawName::defaultFont() {
  // Belongs to no Draw (null owner), so it is interned like a foreign name if it is ever drawn as
  // a sprite.
  static const Entry kFont{"font12", nullptr, 0};
  return DrawName(&kFont);
}

std::ostream& operator<<(std::ostream& out, const DrawName& name) { return out << name.view(); }

DrawName Draw::name(std::string_view text) {
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  // The slot comes from the address and length of the text, so a string literal drawn every frame
  // finds its entry without hashing its characters. The text is still compared, because a buffer
  // at the same address may hold other characters by now.
  CachedName& cached = nameCache_[((at >> 3) ^ (at >> 11) ^ text.size()) % kNameCacheSize];
  if (cached.at == text.data() && cached.entry && SameText(cached.entry->text, text)) return DrawName(cached.entry);
  const DrawName::Entry* e;
  if (auto it = nameIndex_.find(text); it != nameIndex_.end()) {
    e = it->second;
  } else {
    // The id is the entry's index in names_ and also in spriteOf_, so the two must grow together.
    // Entries live on the heap, so their address stays the same when names_ grows; the index's
    // keys and the handed-out DrawNames point into them.
    names_.push_back(std::make_unique<DrawName::Entry>(
        DrawName::Entry{std::string(text), this, static_cast<std::uint32_t>(names_.size())}));
    e = names_.back().get();
    nameIndex_.emplace(std::string_view(e->text), e);
    spriteOf_.emplace_back();
  }
  cached = CachedName{text.data(), e};
  return DrawName(e);
}

void Draw::beginFrame() {
  ++frames_;
  // Only the count goes back to 0. The commands and their fill kinds stay, and push() overwrites
  // them in place. A primitive still open is dropped.
  count_ = 0;
  runs_ = 0;
  flatStale_ = true;
  inPrimitive_ = false;
  pendingVertices_.clear();
}

// Brings commands_ down to the commands of this frame. With 5 slots and 3 in use, slot 4 is put
// away first and slot 3 last, so the next push() beyond the end gets slot 3 back.
void Draw::settle() const {
  if (commands_.size() == count_) return;
  // Last in, first out: the first unused command is taken back first.
  // A spare command lets go of its run, so that the run's drawer can record
  // into it again instead of making a new one.
  for (std::size_t i = commands_.size(); i-- > count_;) {
    spare_.push_back(std::move(commands_[i]));
    spare_.back().run.reset();
  }
  commands_.resize(count_);  // only moved-from commands go: no storage is freed
  // fill_ runs parallel to commands_ and must keep its size.
  fill_.resize(count_);
}

void Draw::flatten() const {
  std::size_t n = 0;
  auto put = [&](const DrawCommand& c) {
    // Copying onto an existing command reuses the storage of its text and vertices, so a slot is
    // built new only when both flat_ and flatSpare_ have run out.
    if (n == flat_.size()) {
      if (flatSpare_.empty()) {
        flat_.push_back(c);
        ++n;
        return;
      }
      flat_.push_back(std::move(flatSpare_.back()));
      flatSpare_.pop_back();
    }
    flat_[n++] = c;
  };
  // A run may hold runs of its own drawers.
  auto expand = [&](const auto& self, const DrawCommand* from, std::size_t count) -> void {
    // Run commands are replaced by their contents and never reach flat_; one without a list is
    // skipped.
    for (std::size_t i = 0; i < count; ++i) {
      if (from[i].op != DrawOp::Run) put(from[i]);
      else if (from[i].run) self(self, from[i].run->data(), from[i].run->size());
    }
  };
  expand(expand, commands_.data(), count_);
  for (std::size_t i = flat_.size(); i-- > n;) flatSpare_.push_back(std::move(flat_[i]));
  flat_.resize(n);
  flatStale_ = false;
}

// Shows a recorded run again if it would come out the same: recorded on this Draw with the same
// assets and space, starting from the same state, and with no primitive open. On false nothing has
// changed and the caller has to draw the content itself.
bool Draw::replay(const DrawRun& run) {
  if (!run.commands_ || run.draw_ != this || run.assets_ != assets_ || run.space_ != space_ || inPrimitive_ ||
      !SameState(run.start_, state_))
    return false;
  if (!run.commands_->empty()) {
    // Only op and run of a Run command are ever read, so its slot is not
    // made fresh as push() does (it is when another command takes it).
    DrawCommand* c;
    if (count_ < commands_.size()) {
      // The slot keeps stale fields, so its fill is marked unknown; that makes the next push()
      // into it recycle it.
      fill_[count_] = kFillUnknown;
      c = &commands_[count_++];
      if (c->mesh) c->mesh.reset();
      flatStale_ = true;
    } else {
      c = &push(DrawOp::Run);
    }
    c->op = DrawOp::Run;
    // A slot that showed the same run last frame keeps it (no count change).
    if (c->run != run.commands_) c->run = run.commands_;
    ++runs_;
  }
  // Leaves the state as the recorded calls left it, so what is drawn next looks the same either
  // way. An empty run adds no command but still does this.
  state_ = run.end_;
  return true;
}

// Marks where the recording starts and what it depends on; endRun() fills in the rest.
void Draw::beginRun(DrawRun& run) {
  run.from_ = count_;
  run.copied_ = 0;
  run.start_ = state_;
  run.space_ = space_;
}

void Draw::endRun(DrawRun& run) {
  // The count falls below the start when a new frame began in between, and a changed space or an
  // open primitive would make the stretch depend on what lies outside it.
  if (run.from_ > count_ || space_ != run.space_ || inPrimitive_) {
    run.forget();  // not one run: nothing to show again
    return;
  }
  // A list an earlier frame's command still holds is left to it.
  if (!run.commands_ || run.commands_.use_count() > 1) {
    run.commands_ = std::make_shared<std::vector<DrawCommand>>();
    run.copied_ = 0;
  }
  std::vector<DrawCommand>& kept = *run.commands_;
  const std::size_t n = count_ - run.from_;
  // What an earlier end of this recording kept stays: the frame's commands
  // before it are not written again.
  const std::size_t from = std::min({run.copied_, n, kept.size()});
  // Ending the same recording again copies only what was added: with 10 commands kept and 14 now,
  // from is min(10, 14, 10) = 10, and commands 10 to 13 are copied.
  if (kept.size() > n) kept.resize(n);
  for (std::size_t i = from; i < n; ++i) {
    if (i < kept.size()) kept[i] = commands_[run.from_ + i];
    else kept.push_back(commands_[run.from_ + i]);
  }
  run.copied_ = n;
  run.end_ = state_;
  run.draw_ = this;
  run.assets_ = assets_;
}

// Returns the next command slot with op, space and state set. FILL names the set of fields the
// caller is about to write: if the slot was last written with the same set, nothing else in it can
// be stale and clearing is skipped. So callers sharing a fill must write exactly the same fields,
// or pass kFillUnknown, which always clears. The reference holds only until the next push(), which
// may move the commands.
DrawCommand& Draw::push(DrawOp op, Fill fill) {
  DrawCommand* c;
  if (count_ < commands_.size()) {
    c = &commands_[count_];
    if (fill == kFillUnknown || fill_[count_] != fill) {
      Recycle(*c);
      fill_[count_] = fill;
    }
  } else if (!spare_.empty()) {
    commands_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    c = &commands_.back();
    Recycle(*c);
    fill_.push_back(fill);
  } else {
    c = &commands_.emplace_back();
    fill_.push_back(fill);
  }
  ++count_;
  flatStale_ = true;
  c->op = op;
  c->space = space_;
  c->state = state_;
  return *c;
}

void Draw::clear(Colour c) {
  DrawCommand& cmd = push(DrawOp::Clear);
  cmd.tint = c;
}

// --- sprites -----------------------------------------------------------------

int Draw::frameCount(DrawName name) {
  // 0 stands for "no assets"; with assets the answer is at least 1, so callers may divide by it.
  if (!assets_) return 0;
  SpriteOf& s = spriteOf_[name.entry_->id];
  // The entry is looked up once per name and set of assets. Keeping the pointer works because
  // table entries do not move and are replaced in place. The name must belong to this Draw, since
  // its id is the index.
  if (s.assets != assets_) s = SpriteOf{assets_, &assets_->sprite(name.view())};
  return std::max(1, s.info->frames);
}

// Turns any frame number into one the sprite has. With 4 frames, 5.7 is floored to 5 and wraps to
// 1, and -0.5 is floored to -1 and wraps to 3.
int Draw::wrapFrame(DrawName name, double frame) {
  if (assets_) {
    // Most draws name a frame the sprite has: its floor is the truncation
    // (a NaN fails the test).
    const int n = frameCount(name);
    if (frame >= 0 && frame < n) return static_cast<int>(frame);
  }
  if (!std::isfinite(frame)) frame = 0;
  // Clamp before converting so huge values cannot overflow the integer.
  double f = std::floor(std::clamp(frame, -1e15, 1e15));
  // Without assets the count is unknown, so the frame is kept unwrapped and only held within the
  // range of int.
  if (!assets_) return static_cast<int>(std::clamp(f, -2e9, 2e9));
  const int n = frameCount(name);
  if (f >= 0 && f < n) return static_cast<int>(f);  // most draws name a frame the sprite has
  double m = std::fmod(f, static_cast<double>(n));
  // fmod keeps the sign of f, so a negative remainder is moved up by one round.
  if (m < 0) m += n;
  return static_cast<int>(m);
}

DrawCommand& Draw::pushSprite(DrawOp op, Fill fill, DrawName name, double frame, double x, double y) {
  // A name of another table (or none) is interned here first.
  if (!name.entry_ || name.entry_->owner != this) name = this->name(name.view());
  DrawCommand& c = push(op, fill);
  c.sprite = name;
  c.frame = wrapFrame(name, frame);
  c.x = x;
  c.y = y;
  return c;
}

void Draw::sprite(std::string_view name, double frame, double x, double y) {
  sprite(this->name(name), frame, x, y);
}

void Draw::sprite(DrawName name, double frame, double x, double y) {
  DrawCommand& c = pushSprite(DrawOp::Sprite, kFillSprite, name, frame, x, y);
  c.alpha = state_.alpha;
}

// Records a row of tiles as ordinary sprite commands, frames[0] at COLUMN and the others to its
// right. The name and frame count are settled once before the loop instead of per tile.
void Draw::tileRun(DrawName name, const int* frames, std::size_t count, int column, double size, double y) {
  if (count == 0) return;
  if (!name.entry_ || name.entry_->owner != this) name = this->name(name.view());
  // A frame the sprite has is kept as it is, as wrapFrame() keeps it; no
  // assets keep every frame.
  const int n = frameCount(name);
  for (std::size_t i = 0; i < count; ++i) {
    const int f = frames[i];
    DrawCommand& c = push(DrawOp::Sprite, kFillSprite);
    c.sprite = name;
    c.frame = n == 0 || (f >= 0 && f < n) ? f : wrapFrame(name, f);
    // Worked out from the column, not by adding SIZE on, so rounding does not pile up: column 3 at
    // size 32 gives 96, then 128.
    c.x = static_cast<double>(column + static_cast<int>(i)) * size;
    c.y = y;
    c.alpha = state_.alpha;
  }
}

void Draw::spriteExt(std::string_view name, double frame, double x, double y, double xscale,
                     double yscale, double angle, Colour tint, double alpha) {
  spriteExt(this->name(name), frame, x, y, xscale, yscale, angle, tint, alpha);
}

void Draw::spriteExt(DrawName name, double frame, double x, double y, double xscale, double yscale,
                     double angle, Colour tint, double alpha) {
  DrawCommand& c = pushSprite(DrawOp::Sprite, kFillSpriteExt, name, frame, x, y);
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.tint = tint;
  // The given alpha is stored as it is; it is not multiplied by the state's alpha.
  c.alpha = alpha;
}

void Draw::spriteStretched(std::string_view name, double frame, double x, double y, double w,
                           double h, Colour tint, double alpha) {
  spriteStretched(this->name(name), frame, x, y, w, h, tint, alpha);
}

void Draw::spriteStretched(DrawName name, double frame, double x, double y, double w, double h,
                           Colour tint, double alpha) {
  DrawCommand& c = pushSprite(DrawOp::SpriteStretched, kFillUnknown, name, frame, x, y);
  // The far corner is stored, not the size: x = 10 and w = 50 give x2 = 60.
  c.x2 = x + w;
  c.y2 = y + h;
  c.tint = tint;
  c.alpha = alpha;
}

// --- text --------------------------------------------------------------------

void Draw::text(double x, double y, std::string_view s) { textExtTransformed(x, y, s, -1, -1, 1, 1, 0); }

void Draw::textExt(double x, double y, std::string_view s, double separation, double width) {
  textExtTransformed(x, y, s, separation, width, 1, 1, 0);
}

void Draw::textTransformed(double x, double y, std::string_view s, double xscale, double yscale,
                           double angle) {
  textExtTransformed(x, y, s, -1, -1, xscale, yscale, angle);
}

// The other text calls end here. A separation of -1 stands for the font's line height and a width
// of -1 for no wrapping. The text is stored as given, without being broken into lines.
void Draw::textExtTransformed(double x, double y, std::string_view s, double separation,
                              double width, double xscale, double yscale, double angle) {
  DrawCommand& c = push(DrawOp::Text);
  c.text = s;
  c.x = x;
  c.y = y;
  c.separation = separation;
  c.width = width;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
}

// Without a measurer the width is estimated at 0.6 of the font size per character: five characters
// at size 10 make 30 units. Layout then works without a font file, but only roughly matches the
// drawn text.
double Draw::lineWidth(std::string_view font, std::string_view line) const {
  if (measure_) return measure_->width(font, line);
  const double size = assets_ ? assets_->font(font).size : SizeFromName(font);
  return 0.6 * size * static_cast<double>(Utf8Length(line));
}

double Draw::lineHeight(std::string_view font) const {
  if (measure_) return measure_->lineHeight(font);
  const double size = assets_ ? assets_->font(font).size : SizeFromName(font);
  return 1.2 * size;
}

std::vector<std::string> Draw::wrapLines(std::string_view s, double width) const {
  return wrapLines(state_.font, s, width);
}

// Splits at line breaks, then at spaces if WIDTH is positive. At 6 units a character and width 40,
// "aa bbb cc" gives "aa bbb" (36) and "cc", because all three words need 54. An empty text gives
// one empty line, and a trailing line break adds one. A word wider than WIDTH is not split.
std::vector<std::string> Draw::wrapLines(std::string_view font, std::string_view s,
                                         double width) const {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = s.find('\n', start);
    std::string_view para = s.substr(start, nl == std::string_view::npos ? s.npos : nl - start);
    // Text with "\r\n" endings would otherwise carry a stray character into the width.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (width <= 0) {
      out.emplace_back(para);
    } else {
      // Greedy: add words while the line stays within the width.
      std::string line;
      bool first = true;
      std::size_t p = 0;
      while (true) {
        std::size_t sp = para.find(' ', p);
        std::string_view word = para.substr(p, sp == para.npos ? para.npos : sp - p);
        if (first) {
          line = word;
          first = false;
        } else {
          std::string candidate = line + ' ' + std::string(word);
          // The empty test avoids putting out a blank line when the text starts with a space and
          // the first word is too wide.
          if (lineWidth(font, candidate) > width && !line.empty()) {
            out.push_back(std::move(line));
            line = word;
          } else {
            line = std::move(candidate);
          }
        }
        if (sp == para.npos) break;
        p = sp + 1;
      }
      out.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

double Draw::textWidth(std::string_view s) const { return textWidthExt(s, -1, -1); }
double Draw::textHeight(std::string_view s) const { return textHeightExt(s, -1, -1); }

// Gives the widest line after wrapping; separation is ignored because it only affects height.
double Draw::textWidthExt(std::string_view s, double, double width) const {
  double w = 0;
  for (const auto& l : wrapLines(s, width)) w = std::max(w, lineWidth(state_.font, l));
  return w;
}

double Draw::textHeightExt(std::string_view s, double separation, double width) const {
  // A separation of 0 is taken literally and gives height 0; only negative values mean the font's
  // line height.
  const double sep = separation < 0 ? lineHeight(state_.font) : separation;
  return sep * static_cast<double>(wrapLines(s, width).size());
}

// --- shapes ------------------------------------------------------------------

DrawCommand& Draw::pushShape(DrawOp op, Fill fill, double x1, double y1, double x2, double y2) {
  DrawCommand& c = push(op, fill);
  c.x = x1; c.y = y1; c.x2 = x2; c.y2 = y2;
  return c;
}

void Draw::line(double x1, double y1, double x2, double y2, double width) {
  DrawCommand& c = pushShape(DrawOp::Line, kFillLine, x1, y1, x2, y2);
  c.width = width;
}

void Draw::arrow(double x1, double y1, double x2, double y2, double size) {
  DrawCommand& c = pushShape(DrawOp::Arrow, kFillLine, x1, y1, x2, y2);
  // The head size travels in the width field, which lets arrows share their fill kind with lines.
  c.width = size;
}

void Draw::rect(double x1, double y1, double x2, double y2, bool outline) {
  DrawCommand& c = pushShape(DrawOp::Rect, kFillBox, x1, y1, x2, y2);
  c.outline = outline;
}

void Draw::roundRect(double x1, double y1, double x2, double y2, double radius, bool outline) {
  DrawCommand& c = pushShape(DrawOp::RoundRect, kFillUnknown, x1, y1, x2, y2);
  c.radius = radius;
  c.outline = outline;
}

void Draw::circle(double x, double y, double r, bool outline) {
  DrawCommand& c = push(DrawOp::Circle, kFillCircle);
  c.x = x; c.y = y;
  c.radius = r;
  c.outline = outline;
}

void Draw::ellipse(double x1, double y1, double x2, double y2, bool outline) {
  DrawCommand& c = pushShape(DrawOp::Ellipse, kFillBox, x1, y1, x2, y2);
  c.outline = outline;
}

void Draw::triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                    bool outline) {
  DrawCommand& c = pushShape(DrawOp::Triangle, kFillTriangle, x1, y1, x2, y2); c.x3 = x3; c.y3 = y3;
  c.outline = outline;
}

// Starts collecting vertices; no command exists until primitiveEnd(). Whatever is drawn in between
// therefore comes before the primitive in the list, and the command gets the state in force at its
// end. An earlier primitive left open is discarded.
void Draw::primitiveBegin(PrimKind kind) {
  pendingKind_ = kind;
  pendingVertices_.clear();
  inPrimitive_ = true;
}

void Draw::vertex(double x, double y) { vertexColour(x, y, state_.colour, state_.alpha); }

void Draw::vertexColour(double x, double y, Colour c, double alpha) {
  if (!inPrimitive_) return;
  pendingVertices_.push_back(Vertex{x, y, c, alpha});
}

void Draw::primitiveEnd() {
  if (!inPrimitive_) return;
  inPrimitive_ = false;
  DrawCommand& c = push(DrawOp::Primitive);
  c.prim = pendingKind_;
  // Copied instead of moved, so both the command and the pending list keep their storage for
  // reuse.
  c.vertices.assign(pendingVertices_.begin(), pendingVertices_.end());
  pendingVertices_.clear();
}

void Draw::mesh(std::shared_ptr<const Mesh> m, double x, double y, double xscale, double yscale) {
  if (!m) return;
  DrawCommand& c = push(DrawOp::Mesh);
  // The command shares ownership, so the mesh lives on until the slot is recycled even if the
  // caller lets go of it.
  c.mesh = std::move(m);
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
}

void Draw::healthBar(double x1, double y1, double x2, double y2, double amount, Colour back,
                     Colour minColour, Colour maxColour, int direction, bool showBack,
                     bool showBorder) {
  DrawCommand& c = pushShape(DrawOp::HealthBar, kFillHealthBar, x1, y1, x2, y2);
  // The amount is a percentage. NaN cannot be clamped and gives an empty bar, and so does
  // infinity.
  c.amount = std::isfinite(amount) ? std::clamp(amount, 0.0, 100.0) : 0.0;
  c.backColour = back;
  c.minColour = minColour;
  c.maxColour = maxColour;
  c.direction = direction;
  c.showBack = showBack;
  c.showBorder = showBorder;
}

// --- meshes --------------------------------------------------------------------

void Mesh::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, Colour c) {
  triXY_.insert(triXY_.end(), {x1, y1, x2, y2, x3, y3});
  // One colour for six coordinates: triangle i has its corners at triXY_[6 * i].
  triColour_.push_back(c);
  // Tiles describe the old arrangement, so adding a piece drops them until build() runs again.
  tiles_.clear();
}

void Mesh::addStrip(const float* xy, std::size_t points, Colour c) {
  if (points < 2) return;
  // first counts points, not floats, hence the half; it must be taken before the new points are
  // appended.
  strips_.push_back(Strip{static_cast<std::uint32_t>(stripXY_.size() / 2), static_cast<std::uint32_t>(points), c, {}});
  stripXY_.insert(stripXY_.end(), xy, xy + 2 * points);
  tiles_.clear();
}

void Mesh::Bounds::add(double x, double y) {
  l = std::min(l, x);
  r = std::max(r, x);
  t = std::min(t, y);
  b = std::max(b, y);
}

// Groups the pieces by square tiles of side SIZE, so that a tile is one unbroken range of
// triangles and one of strips, with bounds around what it holds. It counts the pieces per tile,
// turns the counts into start positions, then moves the pieces there. Pieces of different tiles
// may change their order, so overlaps between them may be drawn differently afterwards. An empty
// mesh, or a size that is not positive, ends up without tiles.
void Mesh::build(double size) {
  tiles_.clear();
  if (!(size > 0) || (triColour_.empty() && strips_.empty())) return;
  Bounds all;
  for (std::size_t i = 0; i + 1 < triXY_.size(); i += 2) all.add(triXY_[i], triXY_[i + 1]);
  for (std::size_t i = 0; i + 1 < stripXY_.size(); i += 2) all.add(stripXY_[i], stripXY_[i + 1]);
  // The extra one covers the remainder: 250 units at size 100 make 2 + 1 = 3 columns. Beyond 4096
  // columns, tileOf() puts the rest in the last one.
  const int cols = std::clamp(static_cast<int>((all.r - all.l) / size) + 1, 1, 4096);
  const int rows = std::clamp(static_cast<int>((all.b - all.t) / size) + 1, 1, 4096);
  auto tileOf = [&](double cx, double cy) {
    const int c = std::clamp(static_cast<int>((cx - all.l) / size), 0, cols - 1);
    const int r = std::clamp(static_cast<int>((cy - all.t) / size), 0, rows - 1);
    return static_cast<std::size_t>(r * cols + c);
  };
  std::vector<Tile> grid(static_cast<std::size_t>(cols * rows));

  // Triangles by the tile of their centre.
  const std::size_t nTri = triColour_.size();
  std::vector<std::size_t> triTile(nTri);
  for (std::size_t i = 0; i < nTri; ++i) {
    const float* p = &triXY_[i * 6];
    // The centre gives a triangle exactly one tile, even if it crosses an edge. The tile's bounds
    // come from the corners and can therefore reach past its square.
    triTile[i] = tileOf((double(p[0]) + p[2] + p[4]) / 3, (double(p[1]) + p[3] + p[5]) / 3);
    Tile& t = grid[triTile[i]];
    for (int k = 0; k < 6; k += 2) t.triangleBounds.add(p[k], p[k + 1]);
    ++t.triangles;
  }
  // Strips by the centre of their bounds.
  const std::size_t nStrip = strips_.size();
  std::vector<std::size_t> stripTile(nStrip);
  for (std::size_t i = 0; i < nStrip; ++i) {
    Strip& s = strips_[i];
    // Starts afresh because build() may run again on the same strips.
    s.bounds = Bounds{};
    for (std::uint32_t k = 0; k < s.points; ++k) s.bounds.add(stripXY_[2 * (s.first + k)], stripXY_[2 * (s.first + k) + 1]);
    stripTile[i] = tileOf((s.bounds.l + s.bounds.r) / 2, (s.bounds.t + s.bounds.b) / 2);
    Tile& t = grid[stripTile[i]];
    // Two opposite corners are enough to take in the whole strip.
    t.stripBounds.add(s.bounds.l, s.bounds.t);
    t.stripBounds.add(s.bounds.r, s.bounds.b);
    ++t.strips;
  }
  // Only tiles that hold something, each with its ranges; pieces keep
  // their order within a tile.
  std::vector<std::size_t> slot(grid.size(), 0);
  std::uint32_t tri = 0, strip = 0;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    Tile& t = grid[i];
    if (t.triangles == 0 && t.strips == 0) continue;
    // Starts are running totals: tiles holding 2, 0 and 3 triangles give ranges starting at 0 and
    // 2, and the empty one is left out. slot leads from a grid cell to its place in tiles_.
    t.firstTriangle = tri;
    t.firstStrip = strip;
    tri += t.triangles;
    strip += t.strips;
    slot[i] = tiles_.size();
    tiles_.push_back(t);
  }
  std::vector<float> xy(triXY_.size());
  std::vector<Colour> colours(nTri);
  std::vector<std::uint32_t> fill(tiles_.size(), 0);
  for (std::size_t i = 0; i < nTri; ++i) {
    const std::size_t k = slot[triTile[i]];
    // fill counts the places already taken in a tile, so its triangles land one after another in
    // their old order.
    const std::size_t to = tiles_[k].firstTriangle + fill[k]++;
    std::copy_n(&triXY_[i * 6], 6, &xy[to * 6]);
    colours[to] = triColour_[i];
  }
  triXY_ = std::move(xy);
  triColour_ = std::move(colours);
  // The same counters now serve the strips and must start from zero again.
  std::fill(fill.begin(), fill.end(), 0);
  std::vector<std::size_t> order(nStrip);
  for (std::size_t i = 0; i < nStrip; ++i) {
    const std::size_t k = slot[stripTile[i]];
    // Strips differ in length, so their new order is worked out first and the points are copied in
    // a second pass. order holds the old index for each new place.
    order[tiles_[k].firstStrip + fill[k]++] = i;
  }
  std::vector<Strip> strips(nStrip);
  std::vector<float> sxy;
  sxy.reserve(stripXY_.size());
  for (std::size_t to = 0; to < nStrip; ++to) {
    const Strip& s = strips_[order[to]];
    // first has to be taken anew, since the strip's points now start at the current end of sxy.
    strips[to] = Strip{static_cast<std::uint32_t>(sxy.size() / 2), s.points, s.colour, s.bounds};
    sxy.insert(sxy.end(), stripXY_.begin() + 2 * s.first, stripXY_.begin() + 2 * (s.first + s.points));
  }
  // Replaced only now, because the loop above still reads the old strips and points.
  strips_ = std::move(strips);
  stripXY_ = std::move(sxy);
}

}  // namespace eng
