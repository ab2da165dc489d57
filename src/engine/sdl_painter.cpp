// The painter's free helpers, the start of SDL_image and SDL_ttf, and the
// PNG writer of the screenshots.
#include "engine/sdl_painter.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/save_writer.h"

namespace eng::sdl {

namespace {

// A write-only stream into a byte vector, for the PNG encoder.
Sint64 MemorySize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size()); }
// Ignores the requested offset and reports the end, because MemoryWrite can only append.
Sint64 MemorySeek(SDL_RWops* rw, Sint64, int) { return MemorySize(rw); }
size_t MemoryRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t MemoryWrite(SDL_RWops* rw, const void* from, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const unsigned char*>(from);
  bytes->insert(bytes->end(), p, p + size * count);
  // SDL expects the number of objects written here, not bytes; a smaller number would signal a
  // failed write.
  return count;
}
int MemoryClose(SDL_RWops*) { return 0; }

}  // namespace

bool SavePngWhole(SDL_Surface* surface, const std::filesystem::path& file) {
  std::vector<unsigned char> bytes;
  SDL_RWops rw{};
  rw.size = MemorySize;
  rw.seek = MemorySeek;
  rw.read = MemoryRead;
  rw.write = MemoryWrite;
  rw.close = MemoryClose;
  rw.type = SDL_RWOPS_UNKNOWN;
  rw.hidden.unknown.data1 = &bytes;
  // The 0 keeps SDL_image from closing the stream, which lives on this stack frame. The file is
  // opened only after encoding succeeds, so a failed encode leaves an existing file untouched.
  if (IMG_SavePNG_RW(surface, &rw, 0) != 0 || bytes.empty()) return false;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Closes even after a failed write, and a close error also counts as failure because it can
  // report a delayed write error.
  if (::close(fd) != 0) ok = false;
  return ok;
}

// SDL_image and SDL_ttf, opened by each back end (both count their users).
bool InitLibraries(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("SDL_image: ") + IMG_GetError();
    // Balances TTF_Init here, since a back end that gets false skips TTF_Quit in its destructor.
    TTF_Quit();
    return false;
  }
  return true;
}

SDL_Color ToSdl(Colour c, double alpha) {
  // NaN and both infinities become 0 before the clamp; an alpha of 0.5 gives lround(127.5) = 128.
  const double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
  return SDL_Color{Red(c), Green(c), Blue(c), static_cast<Uint8>(std::lround(a * 255))};
}

SDL_BlendMode ToSdl(Blend b) {
  switch (b) {
    case Blend::Add: return SDL_BLENDMODE_ADD;
    case Blend::Subtract:
      // Target minus source times alpha, target alpha kept: 200 at alpha 0.5 over 180 leaves 80.
      // If the renderer refuses a composed mode, Painter::flush falls back to normal blending.
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case Blend::Max:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_MAXIMUM, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_MAXIMUM);
    case Blend::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

std::uint32_t Fnv(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Sets every pixel of a surface to white, keeping its alpha (the flash silhouette).
SDL_Surface* Whiten(SDL_Surface* src) {
  if (!src) return nullptr;
  // RGBA32 fixes the byte order as R, G, B, A on any machine, which the loop relies on. The result
  // is a new surface; the caller frees both.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
  SDL_UnlockSurface(s);
  return s;
}

}  // namespace eng::sdl
