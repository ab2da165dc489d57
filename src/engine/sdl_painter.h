#pragma once
// What the SDL back ends share: the painter, which turns a frame's recorded
// commands into pixels on an SDL renderer at an integer scale (sprites,
// glyphs and the flash silhouettes kept as textures), the font cache and the
// text measure that wraps text the same way on every back end, the start of
// SDL_image and SDL_ttf, and the PNG writer of the screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/painted_frame.h"

namespace eng::sdl {

constexpr int kScreenWi = 340, kScreenHi = 605;

// Open TTF fonts by (file, pixel size). Fonts that fail to open are remembered
// as null so they are not retried every frame.
class FontCache {
 public:
  ~FontCache() { clear(); }
  void clear() {
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  TTF_Font* get(const std::filesystem::path& file, int px) {
    px = std::clamp(px, 1, 2000);
    auto key = std::make_pair(file.string(), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(key.first.c_str(), px);
    fonts_.emplace(std::move(key), f);
    return f;
  }

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Text metrics in units: the font opened at its manifest size (one pixel a
// unit), so every back end and scale wraps text the same way.
class TtfMeasure : public TextMeasure {
 public:
  explicit TtfMeasure(Assets& assets) : assets_(assets) {}
  double width(std::string_view font, std::string_view line) const override {
    const FontInfo& info = assets_.font(font);
    TTF_Font* f = fonts_.get(info.file, info.size);
    int w = 0, h = 0;
    if (!f || line.empty()) return f ? 0 : 0.6 * info.size * static_cast<double>(line.size());
    if (TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) return 0;
    return w;
  }
  double lineHeight(std::string_view font) const override {
    const FontInfo& info = assets_.font(font);
    TTF_Font* f = fonts_.get(info.file, info.size);
    return f ? TTF_FontHeight(f) : 1.2 * info.size;
  }
  void clear() { fonts_.clear(); }

 private:
  Assets& assets_;
  mutable FontCache fonts_;
};

// SDL_image and SDL_ttf, opened by each back end (both count their users).
bool InitLibraries(std::string& error);

// A PNG of SURFACE written to FILE whole, or false. The picture is encoded
// in memory first and then written with every write and the close checked:
// the library's own file writer lets a full disk pass as success.
bool SavePngWhole(SDL_Surface* surface, const std::filesystem::path& file);

// Our colours and blend modes in SDL's terms.
SDL_Color ToSdl(Colour c, double alpha);
SDL_BlendMode ToSdl(Blend b);
// The FNV-1a hash of S.
std::uint32_t Fnv(std::string_view s);
// Sets every pixel of a surface to white, keeping its alpha (the flash silhouette).
SDL_Surface* Whiten(SDL_Surface* src);

struct Pt { double x, y; };

// Turns a frame's recorded commands into pixels on the renderer.
class Painter {
 public:
  Painter(Assets& assets, SDL_Renderer* r, int scale) : assets_(assets), r_(r), k_(scale) {}
  ~Painter() { dropTextures(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int scale() const { return k_; }
  void setScale(int k) {
    if (k == k_) return;
    k_ = k;
    dropTextures();
  }

  void clear(Colour c) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, Red(c), Green(c), Blue(c), 255);
    SDL_RenderClear(r_);
  }

  void paint(const Draw& draw, const View& view) { paint(draw, view, 0, draw.commands().size()); }
  // The frame's commands FROM up to (not including) TO, over what the target holds.
  void paint(const Draw& draw, const View& view, std::size_t from, std::size_t to) {
    const std::vector<DrawCommand>& all = draw.commands();
    to = std::min(to, all.size());
    for (std::size_t i = from; i < to; ++i) {
      const DrawCommand& c = all[i];
      setSpace(c.space, view);
      if (c.op == DrawOp::Mesh) paintMesh(c, view);
      else paintOne(draw, c);
    }
  }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    SDL_Texture* white = nullptr;  // silhouette, made on first use
    bool whiteTried = false;
    int w = 0, h = 0;
  };

  void dropTextures() {
    for (auto& [k, t] : sprites_) destroy(t);
    sprites_.clear();
    for (auto& e : glyphs_) SDL_DestroyTexture(e.second.tex);
    glyphs_.clear();
    glyphIndex_.clear();
    fonts_.clear();
  }
  static void destroy(Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.white) SDL_DestroyTexture(t.white);
    t = Tex{};
  }

  // Units of the command's space to target pixels.
  void setSpace(Space s, const View& v) {
    if (s == Space::Gui || v.w <= 0 || v.h <= 0) {
      ox_ = oy_ = 0;
      sx_ = sy_ = k_;
    } else {
      ox_ = v.x;
      oy_ = v.y;
      sx_ = kScreenW / v.w * k_;
      sy_ = kScreenH / v.h * k_;
    }
  }
  Pt px(double x, double y) const { return {(x - ox_) * sx_, (y - oy_) * sy_}; }
  double unitPx() const { return std::max(1.0, (sx_ + sy_) / 2); }  // one unit, in pixels

  // --- untextured geometry ---
  void tri(Pt a, Pt b, Pt c, SDL_Color col) {
    for (Pt p : {a, b, c})
      verts_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {0, 0}});
  }
  void quad(Pt a, Pt b, Pt c, Pt d, SDL_Color col) {
    tri(a, b, c, col);
    tri(a, c, d, col);
  }
  // A segment of WIDTH pixels between two pixel points.
  void segment(Pt a, Pt b, double width, SDL_Color col) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    if (len <= 0) return;
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    quad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}, col);
  }
  // A convex polygon in unit coordinates: filled, or its edges one unit wide.
  void polygon(const std::vector<Pt>& unitPts, bool outline, SDL_Color col) {
    if (unitPts.size() < 3) return;
    std::vector<Pt> p;
    p.reserve(unitPts.size());
    for (Pt u : unitPts) p.push_back(px(u.x, u.y));
    if (outline) {
      for (std::size_t i = 0; i < p.size(); ++i) segment(p[i], p[(i + 1) % p.size()], unitPx(), col);
    } else {
      for (std::size_t i = 1; i + 1 < p.size(); ++i) tri(p[0], p[i], p[i + 1], col);
    }
  }
  void flush(SDL_BlendMode mode, SDL_Texture* tex = nullptr) {
    if (verts_.empty()) return;
    if (tex) {
      if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else if (SDL_SetRenderDrawBlendMode(r_, mode) != 0) {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    verts_.clear();
  }

  // A rectangle's edges, one unit wide, inside the rectangle.
  void frame(double x1, double y1, double x2, double y2, SDL_Color col) {
    const double u = std::min({1.0, (x2 - x1) / 2, (y2 - y1) / 2});
    polygon({{x1, y1}, {x2, y1}, {x2, y1 + u}, {x1, y1 + u}}, false, col);
    polygon({{x1, y2 - u}, {x2, y2 - u}, {x2, y2}, {x1, y2}}, false, col);
    polygon({{x1, y1 + u}, {x1 + u, y1 + u}, {x1 + u, y2 - u}, {x1, y2 - u}}, false, col);
    polygon({{x2 - u, y1 + u}, {x2, y1 + u}, {x2, y2 - u}, {x2 - u, y2 - u}}, false, col);
  }

  static std::vector<Pt> ellipsePts(double cx, double cy, double rx, double ry, int n) {
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) {
      double a = 2 * std::numbers::pi * i / n;
      p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
  }
  int segmentsFor(double r) const {
    return std::clamp(static_cast<int>(r * unitPx() / 2), 16, 128);
  }

  // --- textured quads ---
  // Corners in local units (before scale and rotation) around an anchor.
  struct Placement {
    double ax, ay, xs = 1, ys = 1, angle = 0;
  };
  Pt place(const Placement& pl, double lx, double ly) const {
    double a = pl.angle * std::numbers::pi / 180;
    double x = lx * pl.xs, y = ly * pl.ys;
    // Counter-clockwise on a screen whose y grows downward.
    double rx = x * std::cos(a) + y * std::sin(a);
    double ry = -x * std::sin(a) + y * std::cos(a);
    return px(pl.ax + rx, pl.ay + ry);
  }
  void texQuad(const Placement& pl, double l, double t, double r, double b, float u0, float v0,
               float u1, float v1, SDL_Color col) {
    auto v = [&](Pt p, float u, float w) {
      verts_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {u, w}});
    };
    Pt p0 = place(pl, l, t), p1 = place(pl, r, t), p2 = place(pl, r, b), p3 = place(pl, l, b);
    v(p0, u0, v0); v(p1, u1, v0); v(p2, u1, v1);
    v(p0, u0, v0); v(p2, u1, v1); v(p3, u0, v1);
  }

  // Eight offset copies (the outline) in local units.
  static std::vector<Pt> outlineOffsets(const DrawState& s) {
    const double dx = s.pixelW * kTexturePage, dy = s.pixelH * kTexturePage;
    if (dx == 0 && dy == 0) return {};
    return {{-dx, 0}, {dx, 0}, {0, -dy}, {0, dy}, {-dx, -dy}, {dx, -dy}, {-dx, dy}, {dx, dy}};
  }

  // --- sprite textures ---
  SDL_Surface* spriteSurface(const SpriteInfo& info, int frame) {
    if (!info.file.empty()) {
      if (SDL_Surface* s = IMG_Load(info.file.string().c_str())) return s;
    }
    return placeholderSurface(info, frame);
  }
  // A box of the sprite's size in a colour of its name, with the frame number.
  SDL_Surface* placeholderSurface(const SpriteInfo& info, int frame) {
    const int w = std::clamp(static_cast<int>(std::lround(info.width * k_)), 1, 1024);
    const int h = std::clamp(static_cast<int>(std::lround(info.height * k_)), 1, 1024);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const std::uint32_t hash = Fnv(info.name);
    const Uint8 r = 80 + hash % 150, g = 80 + (hash >> 8) % 150, b = 80 + (hash >> 16) % 150;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r / 2, g / 2, b / 2, 255));
    if (w > 2 && h > 2) {
      SDL_Rect inner{1, 1, w - 2, h - 2};
      SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, r, g, b, 200));
    }
    const int fontPx = std::clamp(std::min(h / 2, 12 * k_), 6, 64);
    if (h >= 8 && w >= 6) {
      if (TTF_Font* f = fonts_.get(assets_.font("").file, fontPx)) {
        std::string label = std::to_string(frame);
        if (SDL_Surface* t = TTF_RenderUTF8_Blended(f, label.c_str(), SDL_Color{0, 0, 0, 255})) {
          SDL_Rect dst{(w - t->w) / 2, (h - t->h) / 2, t->w, t->h};
          SDL_BlitSurface(t, nullptr, s, &dst);
          SDL_FreeSurface(t);
        }
      }
    }
    return s;
  }
  // File sprites share one texture for all frames; placeholders get one per frame.
  Tex* spriteTexture(const SpriteInfo& info, int frame, bool& placeholder) {
    placeholder = info.file.empty() || failed_.count(info.file.string()) != 0;
    std::string key = placeholder ? info.name + '#' + std::to_string(frame) : info.file.string();
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second.tex ? &it->second : nullptr;
    Tex t;
    SDL_Surface* s = nullptr;
    if (!placeholder) {
      s = IMG_Load(info.file.string().c_str());
      if (!s) {
        failed_.insert(info.file.string());
        return spriteTexture(info, frame, placeholder);
      }
    } else {
      s = placeholderSurface(info, frame);
    }
    if (s) {
      t.tex = SDL_CreateTextureFromSurface(r_, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
    }
    auto& slot = sprites_[key] = t;
    return slot.tex ? &slot : nullptr;
  }
  SDL_Texture* whiteOf(Tex& t, const SpriteInfo& info, int frame) {
    if (!t.whiteTried) {
      t.whiteTried = true;
      SDL_Surface* s = spriteSurface(info, frame);
      if (SDL_Surface* w = Whiten(s)) {
        t.white = SDL_CreateTextureFromSurface(r_, w);
        SDL_FreeSurface(w);
      }
      if (s) SDL_FreeSurface(s);
    }
    return t.white;
  }

  void paintSprite(const DrawCommand& c) {
    const SpriteInfo& info = assets_.sprite(c.sprite);
    const int frames = std::max(1, info.frames);
    const int frame = ((c.frame % frames) + frames) % frames;
    bool placeholder = false;
    Tex* t = spriteTexture(info, frame, placeholder);
    if (!t) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!placeholder) {
      const int cols = info.columns > 0 ? std::min(info.columns, frames) : frames;
      const int rows = (frames + cols - 1) / cols;
      const float fw = 1.0f / cols, fh = 1.0f / rows;
      u0 = (frame % cols) * fw;
      v0 = (frame / cols) * fh;
      u1 = u0 + fw;
      v1 = v0 + fh;
    }
    Placement pl;
    double l, tp, r, b;
    if (c.op == DrawOp::SpriteStretched) {
      pl.ax = c.x;
      pl.ay = c.y;
      l = 0; tp = 0; r = c.x2 - c.x; b = c.y2 - c.y;
    } else {
      pl = Placement{c.x, c.y, c.xscale, c.yscale, c.angle};
      l = -info.xorigin; tp = -info.yorigin;
      r = info.width - info.xorigin; b = info.height - info.yorigin;
    }
    const SDL_Color col = ToSdl(c.tint, c.alpha);
    const SDL_BlendMode mode = ToSdl(c.state.blend);
    if (c.state.shader == Shader::Flash) {
      if (SDL_Texture* w = whiteOf(*t, info, frame)) {
        texQuad(pl, l, tp, r, b, u0, v0, u1, v1, col);
        flush(mode, w);
      }
      return;
    }
    if (c.state.shader == Shader::Outline) {
      if (SDL_Texture* w = whiteOf(*t, info, frame)) {
        for (Pt o : outlineOffsets(c.state)) texQuad(pl, l + o.x, tp + o.y, r + o.x, b + o.y, u0, v0, u1, v1, col);
        flush(mode, w);
      }
    }
    texQuad(pl, l, tp, r, b, u0, v0, u1, v1, col);
    flush(mode, t->tex);
  }

  // --- text ---
  struct Glyphs {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
  };
  static constexpr std::size_t kGlyphCap = 512;
  // The white rendering of one line, cached by font, size and text (least recently used go first).
  Glyphs* line(const FontInfo& font, int pxSize, const std::string& text) {
    std::string key = font.file.string() + '\x1f' + std::to_string(pxSize) + '\x1f' + text;
    auto it = glyphIndex_.find(key);
    if (it != glyphIndex_.end()) {
      glyphs_.splice(glyphs_.begin(), glyphs_, it->second);
      return &it->second->second;
    }
    TTF_Font* f = fonts_.get(font.file, pxSize);
    if (!f) return nullptr;
    Glyphs g;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      g.tex = SDL_CreateTextureFromSurface(r_, s);
      g.w = s->w;
      g.h = s->h;
      SDL_FreeSurface(s);
    }
    if (!g.tex) return nullptr;
    glyphs_.emplace_front(key, g);
    glyphIndex_[key] = glyphs_.begin();
    while (glyphs_.size() > kGlyphCap) {
      SDL_DestroyTexture(glyphs_.back().second.tex);
      glyphIndex_.erase(glyphs_.back().first);
      glyphs_.pop_back();
    }
    return &glyphs_.front().second;
  }

  void paintText(const Draw& draw, const DrawCommand& c) {
    const FontInfo& font = assets_.font(c.state.font);
    const std::vector<std::string> lines = draw.wrapLines(c.state.font, c.text, c.width);
    const double sep = c.separation < 0 ? draw.lineHeight(c.state.font) : c.separation;
    const double total = sep * static_cast<double>(lines.size());
    double y0 = 0;
    if (c.state.valign == VAlign::Middle) y0 = -total / 2;
    if (c.state.valign == VAlign::Bottom) y0 = -total;
    const Placement pl{c.x, c.y, c.xscale, c.yscale, c.angle};
    const SDL_Color col = ToSdl(c.state.colour, c.state.alpha);
    const SDL_BlendMode mode = ToSdl(c.state.blend);
    const int pxSize = std::max(1, font.size * k_);
    const std::vector<Pt> offsets =
        c.state.shader == Shader::Outline ? outlineOffsets(c.state) : std::vector<Pt>{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      Glyphs* g = line(font, pxSize, lines[i]);
      if (!g) continue;
      const double w = static_cast<double>(g->w) / k_, h = static_cast<double>(g->h) / k_;
      double x0 = 0;
      if (c.state.halign == HAlign::Center) x0 = -w / 2;
      if (c.state.halign == HAlign::Right) x0 = -w;
      const double top = y0 + sep * static_cast<double>(i);
      // The glyphs are white with alpha, so they are their own silhouette.
      for (Pt o : offsets) texQuad(pl, x0 + o.x, top + o.y, x0 + w + o.x, top + h + o.y, 0, 0, 1, 1, col);
      texQuad(pl, x0, top, x0 + w, top + h, 0, 0, 1, 1, col);
      flush(mode, g->tex);
    }
  }

  // --- shapes ---
  void paintHealthBar(const DrawCommand& c) {
    const double x1 = std::min(c.x, c.x2), x2 = std::max(c.x, c.x2);
    const double y1 = std::min(c.y, c.y2), y2 = std::max(c.y, c.y2);
    const double a = c.state.alpha;
    auto box = [&](double l, double t, double r, double b, SDL_Color col, bool) {
      polygon({{l, t}, {r, t}, {r, b}, {l, b}}, false, col);
    };
    if (c.showBack) box(x1, y1, x2, y2, ToSdl(c.backColour, a), false);
    const double f = c.amount / 100;
    auto mix = [&](int shift) {
      double lo = (c.minColour >> shift) & 0xFF, hi = (c.maxColour >> shift) & 0xFF;
      return static_cast<Colour>(std::lround(lo + (hi - lo) * f)) << shift;
    };
    const Colour fill = mix(0) | mix(8) | mix(16);
    const double w = (x2 - x1) * f, h = (y2 - y1) * f;
    switch (c.direction) {
      case 1: box(x2 - w, y1, x2, y2, ToSdl(fill, a), false); break;
      case 2: box(x1, y1, x2, y1 + h, ToSdl(fill, a), false); break;
      case 3: box(x1, y2 - h, x2, y2, ToSdl(fill, a), false); break;
      default: box(x1, y1, x1 + w, y2, ToSdl(fill, a), false); break;
    }
    if (c.showBorder) frame(x1, y1, x2, y2, ToSdl(kBlack, a));
  }

  void paintPrimitive(const DrawCommand& c) {
    const auto& v = c.vertices;
    auto col = [&](const Vertex& x) { return ToSdl(x.colour, x.alpha); };
    auto vert = [&](const Vertex& x) {
      Pt p = px(x.x, x.y);
      verts_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, col(x), {0, 0}});
    };
    switch (c.prim) {
      case PrimKind::TriangleList:
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) { vert(v[i]); vert(v[i + 1]); vert(v[i + 2]); }
        break;
      case PrimKind::TriangleStrip:
        for (std::size_t i = 0; i + 2 < v.size(); ++i) { vert(v[i]); vert(v[i + 1]); vert(v[i + 2]); }
        break;
      case PrimKind::TriangleFan:
        for (std::size_t i = 1; i + 1 < v.size(); ++i) { vert(v[0]); vert(v[i]); vert(v[i + 1]); }
        break;
      case PrimKind::LineList:
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
          segment(px(v[i].x, v[i].y), px(v[i + 1].x, v[i + 1].y), unitPx(), col(v[i]));
        break;
      case PrimKind::LineStrip:
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
          segment(px(v[i].x, v[i].y), px(v[i + 1].x, v[i + 1].y), unitPx(), col(v[i]));
        break;
      case PrimKind::PointList:
        for (const Vertex& x : v) {
          Pt p = px(x.x, x.y);
          double d = unitPx();
          quad(p, {p.x + d, p.y}, {p.x + d, p.y + d}, {p.x, p.y + d}, col(x));
        }
        break;
    }
  }

  // A built mesh through the command's placement and the view: the
  // triangles of every tile in sight, then their line strips.
  void paintMesh(const DrawCommand& c, const View& view) {
    if (!c.mesh) return;
    const Mesh& m = *c.mesh;
    double vl = 0, vt = 0, vr = kScreenW, vb = kScreenH;
    if (c.space == Space::Room && view.w > 0 && view.h > 0) {
      vl = view.x;
      vt = view.y;
      vr = view.x + view.w;
      vb = view.y + view.h;
    }
    auto inSight = [&](const Mesh::Bounds& b) {
      const double x1 = c.x + b.l * c.xscale, x2 = c.x + b.r * c.xscale;
      const double y1 = c.y + b.t * c.yscale, y2 = c.y + b.b * c.yscale;
      return std::max(x1, x2) >= vl && std::min(x1, x2) <= vr && std::max(y1, y2) >= vt &&
             std::min(y1, y2) <= vb;
    };
    auto at = [&](float x, float y) { return px(c.x + x * c.xscale, c.y + y * c.yscale); };
    const SDL_BlendMode mode = ToSdl(c.state.blend);
    const std::vector<float>& xy = m.triangleXY();
    const std::vector<Colour>& colours = m.triangleColours();
    for (const Mesh::Tile& t : m.tiles()) {
      if (t.triangles == 0 || !inSight(t.triangleBounds)) continue;
      for (std::uint32_t i = t.firstTriangle; i < t.firstTriangle + t.triangles; ++i) {
        const SDL_Color col = ToSdl(colours[i], c.state.alpha);
        const float* p = &xy[static_cast<std::size_t>(i) * 6];
        for (int k = 0; k < 6; k += 2) {
          const Pt q = at(p[k], p[k + 1]);
          verts_.push_back(SDL_Vertex{{static_cast<float>(q.x), static_cast<float>(q.y)}, col, {0, 0}});
        }
      }
    }
    flush(mode);
    const std::vector<float>& sxy = m.stripXY();
    for (const Mesh::Tile& t : m.tiles()) {
      if (t.strips == 0 || !inSight(t.stripBounds)) continue;
      for (std::uint32_t i = t.firstStrip; i < t.firstStrip + t.strips; ++i) {
        const Mesh::Strip& st = m.strips()[i];
        if (!inSight(st.bounds)) continue;
        const SDL_Color col = ToSdl(st.colour, c.state.alpha);
        for (std::uint32_t k = st.first; k + 1 < st.first + st.points; ++k)
          segment(at(sxy[2 * k], sxy[2 * k + 1]), at(sxy[2 * k + 2], sxy[2 * k + 3]), unitPx(), col);
      }
    }
    flush(mode);
  }

  void paintOne(const Draw& draw, const DrawCommand& c) {
    const SDL_Color col = ToSdl(c.state.colour, c.state.alpha);
    const SDL_BlendMode mode = ToSdl(c.state.blend);
    const double x1 = std::min(c.x, c.x2), x2 = std::max(c.x, c.x2);
    const double y1 = std::min(c.y, c.y2), y2 = std::max(c.y, c.y2);
    switch (c.op) {
      case DrawOp::Clear:
        clear(c.tint);
        return;
      case DrawOp::Sprite:
      case DrawOp::SpriteStretched:
        paintSprite(c);
        return;
      case DrawOp::Text:
        paintText(draw, c);
        return;
      case DrawOp::Line:
        segment(px(c.x, c.y), px(c.x2, c.y2), std::max(1.0, c.width * unitPx()), col);
        break;
      case DrawOp::Arrow: {
        Pt a = px(c.x, c.y), b = px(c.x2, c.y2);
        double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len <= 0) break;
        double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        double head = std::min(c.width * unitPx(), len);
        Pt base{b.x - ux * head, b.y - uy * head};
        segment(a, base, unitPx(), col);
        tri(b, {base.x - uy * head / 2, base.y + ux * head / 2}, {base.x + uy * head / 2, base.y - ux * head / 2}, col);
        break;
      }
      case DrawOp::Rect:
        if (c.outline) {
          frame(x1, y1, x2, y2, col);
        } else {
          polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, false, col);
        }
        break;
      case DrawOp::RoundRect: {
        const double rad = std::clamp(c.radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
        std::vector<Pt> p;
        const Pt centres[4] = {{x2 - rad, y1 + rad}, {x1 + rad, y1 + rad}, {x1 + rad, y2 - rad}, {x2 - rad, y2 - rad}};
        for (int q = 0; q < 4; ++q)
          for (int i = 0; i <= 8; ++i) {
            double a = (q * 90 + i * 90.0 / 8) * std::numbers::pi / 180;
            p.push_back({centres[q].x + rad * std::cos(a), centres[q].y - rad * std::sin(a)});
          }
        polygon(p, c.outline, col);
        break;
      }
      case DrawOp::Circle:
        polygon(ellipsePts(c.x, c.y, c.radius, c.radius, segmentsFor(c.radius)), c.outline, col);
        break;
      case DrawOp::Ellipse:
        polygon(ellipsePts((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2,
                           segmentsFor(std::max(x2 - x1, y2 - y1) / 2)),
                c.outline, col);
        break;
      case DrawOp::Triangle:
        polygon({{c.x, c.y}, {c.x2, c.y2}, {c.x3, c.y3}}, c.outline, col);
        break;
      case DrawOp::Primitive:
        paintPrimitive(c);
        break;
      case DrawOp::HealthBar:
        paintHealthBar(c);
        break;
      case DrawOp::Mesh:  // painted with the view, in paint()
      case DrawOp::Run:   // never read: commands() gives what a run stands for
        break;
    }
    flush(mode);
  }

  Assets& assets_;
  SDL_Renderer* r_;
  int k_;
  double ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;
  std::vector<SDL_Vertex> verts_;
  FontCache fonts_;
  std::unordered_map<std::string, Tex> sprites_;
  std::set<std::string> failed_;
  std::list<std::pair<std::string, Glyphs>> glyphs_;
  std::unordered_map<std::string, std::list<std::pair<std::string, Glyphs>>::iterator> glyphIndex_;
};

// A frame's picture painted over the one before: the commands a frame shares
// with the frame before it, from its first one on (the world and the markers
// at rest under whatever moves), are kept painted in a texture of their own,
// so a frame paints only the commands after them over a copy of it. Every
// command is still painted over exactly the pixels it would meet in a
// picture painted whole, so the picture is the same to the pixel.
class KeptPicture {
 public:
  KeptPicture() = default;
  ~KeptPicture() { drop(); }
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // Paints DRAW through VIEW on BACKGROUND into TARGET (nullptr: the
  // renderer's own surface), W x H pixels of FORMAT, and leaves the renderer
  // on TARGET; false when the frame is the one TARGET already holds.
  bool paint(Painter& painter, SDL_Renderer* r, SDL_Texture* target, int w, int h, Uint32 format,
             const Draw& draw, const View& view, Colour background) {
    if (!base_ || r != r_ || w != w_ || h != h_ || format != format_) {
      drop();
      r_ = r;
      w_ = w;
      h_ = h;
      format_ = format;
      base_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
      if (base_) {
        SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(base_, SDL_ScaleModeNearest);
      }
    }
    const std::size_t same = frame_.samePrefix(draw, view, background);
    if (same == PaintedFrame::kWhole) return false;
    const std::size_t n = draw.commands().size();
    if (kept_ > same) kept_ = 0, baseValid_ = false;
    // Without a texture, or with nothing to keep, the frame is painted whole.
    if (!base_ || same == 0) {
      SDL_SetRenderTarget(r, target);
      painter.clear(background);
      painter.paint(draw, view, 0, n);
      return true;
    }
    if (!baseValid_ || kept_ < same) {
      SDL_SetRenderTarget(r, base_);
      if (!baseValid_) painter.clear(background);
      painter.paint(draw, view, kept_, same);
      kept_ = same;
      baseValid_ = true;
    }
    SDL_SetRenderTarget(r, target);
    SDL_RenderCopy(r, base_, nullptr, nullptr);
    painter.paint(draw, view, kept_, n);
    keptCommands_ += kept_;
    return true;
  }

  // The pictures were lost or remade: the next frame is painted whole.
  void forget() {
    frame_.forget();
    baseValid_ = false;
    kept_ = 0;
  }
  // The kept texture goes (before its renderer does, or on a new size).
  void drop() {
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    forget();
  }

  // Since the start: the commands shown from the kept texture.
  long long keptCommands() const { return keptCommands_; }

 private:
  PaintedFrame frame_;
  SDL_Renderer* r_ = nullptr;
  SDL_Texture* base_ = nullptr;
  int w_ = 0, h_ = 0;
  Uint32 format_ = 0;
  bool baseValid_ = false;
  std::size_t kept_ = 0;  // the frame's first commands the texture holds painted
  long long keptCommands_ = 0;
};

// Shows PICTURE on the window: its pixels copied as they are over black.
inline void ShowPicture(SDL_Renderer* r, SDL_Texture* picture) {
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, picture, nullptr, nullptr);
  SDL_RenderPresent(r);
}

}  // namespace eng::sdl
