/*
 * Fills tables of sprites, fonts and sounds from the manifest files and answers questions about
 * size, length and hit tests from them. load() parses the manifests line by line and stores what
 * it reads through addSprite(), addFont() and addSound(). Looking up an unknown sprite or sound
 * adds a default entry to its table, while an unknown font maps to the one default font and adds
 * nothing. opaqueAt() takes the frame layout from sprite() and the pixels from alphaMask(), which
 * reads an image on first use and keeps the result by file path.
 */
#include "engine/assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FILE of a manifest line: relative to the manifest's folder unless absolute.
fs::path Resolve(const fs::path& folder, const std::string& file) {
  fs::path p(file);
  return p.is_absolute() ? p : folder / p;
}

// Takes the next word only if the whole of it is a number: "12px" fails because stod uses 2 of its
// 4 characters. stod throws on text that is no number or is out of range, hence the catch. A word
// such as "inf" does pass, which is why the speed line also tests isfinite.
bool ReadNumber(std::istringstream& in, double& out) {
  std::string tok;
  if (!(in >> tok)) return false;
  try {
    std::size_t used = 0;
    out = std::stod(tok, &used);
    return used == tok.size();
  } catch (...) {
    return false;
  }
}

// The entry of NAME; an unknown name gets a default entry of that name.
template <class Table>
const typename Table::mapped_type& FindOrDefault(Table& table, std::string_view name) {
  using Info = typename Table::mapped_type;
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  Info info;
  info.name = name;
  // The key is copied from info.name before info is moved from, because a pair builds its first
  // member first. References into an unordered_map survive its growth, so the returned entry may
  // be held on to.
  return table.emplace(info.name, std::move(info)).first->second;
}

// Adds or replaces the entry of INFO's name.
template <class Table, class Info>
void Add(Table& table, Info info) {
  // The key is a copy because the stored entry keeps its own name as well. An existing entry is
  // assigned in place, so references to it stay valid and see the new values.
  std::string key = info.name;
  table[std::move(key)] = std::move(info);
}

}  // namespace

// Stops at the first bad line and leaves the entries read before it in the tables. The tables are
// not cleared at the start either: loading again replaces entries of equal name and keeps the
// others.
bool Assets::load(const fs::path& root) {
  error_.clear();
  root_ = root;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error_ = "asset folder not found: " + root.string();
    return false;
  }
  // The default font: the copy shipped with the game, else the system's.
  defaultFont_.name = "default";
  defaultFont_.size = 12;
  defaultFont_.file = root / "fonts" / "DejaVuSans.ttf";
  // This also settles the fallback for font lines further down, so it must come before the
  // manifests are parsed.
  if (!fs::exists(defaultFont_.file, ec)) defaultFont_.file = kSystemFont;

  // Every sprites.txt under the root, root's own first, then in path order.
  std::vector<fs::path> manifests;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().filename() == "sprites.txt") manifests.push_back(it->path());
  }
  if (ec) {
    error_ = "cannot read asset folder " + root.string() + ": " + ec.message();
    return false;
  }
  // The order decides which entry wins, since a later sprite, font or sound line replaces an
  // earlier one of the same name. With root's own manifest first, a subfolder can override it, and
  // its bbox and speed lines can refer to root's sprites.
  std::sort(manifests.begin(), manifests.end(), [&](const fs::path& a, const fs::path& b) {
    const bool ra = a.parent_path() == root, rb = b.parent_path() == root;
    if (ra != rb) return ra;
    return a < b;
  });

  for (const auto& file : manifests) {
    std::ifstream in(file);
    if (!in) {
      error_ = "cannot read " + file.string();
      return false;
    }
    const fs::path folder = file.parent_path();
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
      error_ = file.string() + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    while (std::getline(in, line)) {
      ++number;
      // The cut is made at the first '#' wherever it stands, so neither a name nor a file can
      // contain one.
      if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream ls(line);
      std::string kind, name;
      if (!(ls >> kind)) continue;
      if (!(ls >> name)) return fail("missing name after \"" + kind + "\"");
      if (kind == "sprite") {
        SpriteInfo s;
        s.name = name;
        double frames = 1;
        if (!ReadNumber(ls, s.width) || !ReadNumber(ls, s.height) || !ReadNumber(ls, s.xorigin) ||
            !ReadNumber(ls, s.yorigin) || !ReadNumber(ls, frames))
          return fail("expected: sprite NAME WIDTH HEIGHT XORIGIN YORIGIN FRAMES [FILE [COLUMNS]]");
        if (s.width <= 0 || s.height <= 0 || frames < 1 || frames > 100000)
          return fail("sprite sizes and frame count must be positive");
        s.frames = static_cast<int>(frames);
        // The box starts as the whole frame. A later bbox line changes it, but a repeated sprite
        // line builds a new entry and so resets both box and speed.
        s.bboxRight = s.width;
        s.bboxBottom = s.height;
        std::string png;
        if (ls >> png && png != "-") s.file = Resolve(folder, png);
        double columns = 0;
        // Skipping blanks first tells "nothing more on the line" from "another word follows".
        // Without FILE or COLUMNS the stream is already at its end and columns stays 0, which
        // means one row.
        if (ls >> std::ws; !ls.eof()) {
          if (!ReadNumber(ls, columns) || columns < 0) return fail("bad COLUMNS");
        }
        s.columns = static_cast<int>(columns);
        addSprite(std::move(s));
      } else if (kind == "bbox") {
        // The sprite must already be known: find() is used instead of sprite(), which would
        // quietly make a placeholder for a misspelt name.
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return fail("bbox for unknown sprite " + name);
        SpriteInfo& s = it->second;
        if (!ReadNumber(ls, s.bboxLeft) || !ReadNumber(ls, s.bboxTop) ||
            !ReadNumber(ls, s.bboxRight) || !ReadNumber(ls, s.bboxBottom))
          return fail("expected: bbox NAME LEFT TOP RIGHT BOTTOM");
      } else if (kind == "speed") {
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return fail("speed for unknown sprite " + name);
        double speed = 0;
        if (!ReadNumber(ls, speed) || !std::isfinite(speed) || std::fabs(speed) > 1000)
          return fail("expected: speed NAME FRAMES_A_FRAME");
        it->second.speed = speed;
      } else if (kind == "font") {
        FontInfo f;
        f.name = name;
        std::string ttf;
        double size = 0;
        if (!(ls >> ttf) || !ReadNumber(ls, size) || size <= 0 || size > 1000)
          return fail("expected: font NAME FILE SIZE");
        f.file = Resolve(folder, ttf);
        // A shipped copy that is missing falls back to the system font.
        if (!fs::exists(f.file, ec)) f.file = defaultFont_.file;
        f.size = static_cast<int>(size);
        addFont(std::move(f));
      } else if (kind == "sound") {
        SoundInfo s;
        s.name = name;
        std::string wav;
        if (!(ls >> wav) || !ReadNumber(ls, s.lengthSeconds) || s.lengthSeconds < 0)
          return fail("expected: sound NAME FILE LENGTH_SECONDS");
        if (wav != "-") s.file = Resolve(folder, wav);
        addSound(std::move(s));
      } else {
        return fail("unknown entry \"" + kind + "\"");
      }
    }
  }
  return true;
}

const SpriteInfo& Assets::sprite(std::string_view name) { return FindOrDefault(sprites_, name); }

bool Assets::hasSprite(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

// The table has no fixed order, so the names are sorted to give the same list each time.
std::vector<std::string> Assets::spriteNames() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [name, info] : sprites_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

const FontInfo& Assets::font(std::string_view name) const {
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second;
  return defaultFont_;
}

const SoundInfo& Assets::sound(std::string_view name) { return FindOrDefault(sounds_, name); }

bool Assets::hasSound(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

// A file that cannot be loaded or converted is kept as an empty mask, so it is tried once and not
// at each hit test. Sprites that share a file share its mask.
const AlphaMask* Assets::alphaMask(std::string_view name) {
  const SpriteInfo& info = sprite(name);
  if (info.file.empty()) return nullptr;
  const std::string key = info.file.string();
  auto it = masks_.find(key);
  if (it == masks_.end()) {
    AlphaMask m;
    if (SDL_Surface* loaded = IMG_Load(key.c_str())) {
      if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        m.width = s->w;
        m.height = s->h;
        m.alpha.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
          // Rows are stepped by pitch, which may exceed the width times four. RGBA32 fixes the
          // byte order in memory on any machine, so alpha is the fourth byte of a pixel.
          const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
          for (int x = 0; x < s->w; ++x) m.alpha[static_cast<std::size_t>(y) * s->w + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
      }
      SDL_FreeSurface(loaded);
    }
    it = masks_.emplace(key, std::move(m)).first;
  }
  return it->second.alpha.empty() ? nullptr : &it->second;
}

bool Assets::opaqueAt(std::string_view name, int frame, double u, double v) {
  const SpriteInfo& info = sprite(name);
  // The far edges are outside: on a sprite 32 wide, u = 31.9 can hit and u = 32 cannot.
  if (u < 0 || v < 0 || u >= info.width || v >= info.height) return false;
  const AlphaMask* m = alphaMask(name);
  if (!m) return true;
  // The frames sit in a grid of COLUMNS, each drawn at the sprite's size
  // whatever the texture's resolution (as the back ends draw them).
  const int frames = std::max(1, info.frames);
  // C++ keeps the sign of a remainder, so the count is added once more: with 5 frames, -1 gives
  // -1, then 4.
  frame = ((frame % frames) + frames) % frames;
  const int cols = info.columns > 0 ? std::min(info.columns, frames) : frames;
  // Rounds up, so a part-filled last row counts: 5 frames in 3 columns make (5 + 2) / 3 = 2 rows,
  // and frame 4 sits in column 1 of row 1.
  const int rows = (frames + cols - 1) / cols;
  const double fw = static_cast<double>(m->width) / cols, fh = static_cast<double>(m->height) / rows;
  // Moves to the frame's column, then scales units to texels. With a sheet 192 wide in 3 columns,
  // fw is 64; for a sprite 32 wide, column 1 and u = 10 give 64 + 20 = texel 84. The min keeps the
  // result inside the sheet.
  const int tx = std::min(m->width - 1, static_cast<int>((frame % cols) * fw + std::floor(u * fw / info.width)));
  const int ty = std::min(m->height - 1, static_cast<int>((frame / cols) * fh + std::floor(v * fh / info.height)));
  // Anything not fully transparent counts as a hit, even an alpha of 1.
  return m->alpha[static_cast<std::size_t>(ty) * m->width + tx] != 0;
}

void Assets::addSprite(SpriteInfo info) { Add(sprites_, std::move(info)); }
void Assets::addFont(FontInfo info) { Add(fonts_, std::move(info)); }
void Assets::addSound(SoundInfo info) { Add(sounds_, std::move(info)); }

}  // namespace eng
