#pragma once
// The asset manifest: every sprite, font and sound the game names. Logic only
// ever needs the sizes; a sprite without art is drawn as a placeholder.
//
// Manifest files are "sprites.txt" in any folder under the asset root, one
// entry a line, "#" starts a comment:
//   sprite NAME WIDTH HEIGHT XORIGIN YORIGIN FRAMES [FILE [COLUMNS]]
//   bbox NAME LEFT TOP RIGHT BOTTOM        (defaults to the whole frame)
//   speed NAME FRAMES_A_FRAME              (animation speed; defaults to 1)
//   font NAME FILE SIZE                    (FILE relative to the folder, or a system font path)
//   sound NAME FILE LENGTH_SECONDS         (FILE "-": synthesised)
// A sprite's FILE is a PNG holding the frames in a grid of COLUMNS (default:
// all in one row); each frame is drawn at WIDTH x HEIGHT units whatever the
// texture's resolution.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/same_text.h"

namespace eng {

struct SpriteInfo {
  std::string name;
  double width = 32, height = 32;     // logical size of one frame
  double xorigin = 0, yorigin = 0;
  int frames = 1;
  double bboxLeft = 0, bboxTop = 0, bboxRight = 32, bboxBottom = 32;  // in frame units
  std::filesystem::path file;          // empty: placeholder
  int columns = 0;                     // 0: one row
  // Frames the animation advances a frame at an instance's imageSpeed 1
  // (the manifest's "speed" line; 1 unless stated, 0: a still picture).
  double speed = 1;
};

// The alpha channel of a sprite's art (the whole sheet), for exact hit tests.
struct AlphaMask {
  int width = 0, height = 0;           // texels
  std::vector<std::uint8_t> alpha;     // row by row
};

struct FontInfo {
  std::string name;
  std::filesystem::path file;
  int size = 12;
};

struct SoundInfo {
  std::string name;
  std::filesystem::path file;          // empty: synthesised or silent
  double lengthSeconds = 0.5;
};

class Assets {
 public:
  // Reads every "sprites.txt" under ROOT. False with error() on a missing
  // root or a malformed line (naming file and line).
  bool load(const std::filesystem::path& root);
  const std::string& error() const { return error_; }
  const std::filesystem::path& root() const { return root_; }

  // Unknown sprites get a 32 x 32 placeholder entry so any name can be drawn.
  const SpriteInfo& sprite(std::string_view name);
  bool hasSprite(std::string_view name) const;
  // Every sprite entry by name, sorted: the manifests' and the placeholders
  // made for names drawn without one (their FILE is empty).
  std::vector<std::string> spriteNames() const;
  // Unknown fonts map to the default font (DejaVu Sans) at size 12.
  const FontInfo& font(std::string_view name) const;
  const SoundInfo& sound(std::string_view name);
  bool hasSound(std::string_view name) const;
  // Texel size of a sprite's texture in texture coordinates (for the outline
  // and flash steps); every sprite counts as a kTexturePage-texel page.
  double texelWidth(std::string_view) const { return 1.0 / 1024; }
  double texelHeight(std::string_view) const { return 1.0 / 1024; }

  // The alpha of a sprite's art, read from its PNG on first use and kept;
  // nullptr for a placeholder or art that cannot be read.
  const AlphaMask* alphaMask(std::string_view sprite);
  // Whether frame FRAME (wrapped) of SPRITE is opaque at (U, V) in frame
  // units; a sprite without readable art counts as opaque over its box.
  bool opaqueAt(std::string_view sprite, int frame, double u, double v);

  void addSprite(SpriteInfo info);
  void addFont(FontInfo info);
  void addSound(SoundInfo info);

 private:
  std::filesystem::path root_;
  std::string error_;
  // Looked up by string_view without building a std::string (every frame draws by name).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return TextHash(s); }
  };
  template <class Info>
  using ByName = std::unordered_map<std::string, Info, NameHash, std::equal_to<>>;
  ByName<SpriteInfo> sprites_;
  ByName<FontInfo> fonts_;
  ByName<SoundInfo> sounds_;
  std::unordered_map<std::string, AlphaMask> masks_;   // by file; empty: unreadable
  FontInfo defaultFont_{"default", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12};
};

}  // namespace eng
