// The game's speed work must not change what it does: a seeded game's save
// after five turns is the same byte for byte, and the map as drawn on the
// offscreen back end matches the committed pictures at three zooms.
// ORVANE_UPDATE_REFERENCES=1 writes the references anew from the current build.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/game.h"
#include "engine/sdl_backend.h"
#include "running_game.h"

namespace {

namespace fs = std::filesystem;

fs::path Reference(const std::string& name) { return fs::path(ORVANE_TEST_DIR) / "fixtures" / name; }

bool Updating() {
  const char* v = std::getenv("ORVANE_UPDATE_REFERENCES");
  return v && std::string(v) == "1";
}

TEST(SameResults, FiveTurnsSaveTheSameBytes) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France", 7));
  // Computer attacks are answered as a player would, so the turns go on.
  ASSERT_TRUE(s.run("countdowns answer\n"));
  for (int turn = 0; turn < 5; ++turn)
    ASSERT_TRUE(s.run("tap-instance EndTurnO\nuntil global.MyTurnKey == 1 5000\nframes 3\n")) << "turn " << turn;
  ASSERT_EQ(s.g().TurnNumberV, 6);
  const std::string saved = mapt::ReadFile(s.dir / "Orvane.ini");
  ASSERT_FALSE(saved.empty());
  const fs::path ref = Reference("five_turns_Orvane.ini");
  if (Updating()) {
    std::ofstream(ref, std::ios::binary) << saved;
    GTEST_SKIP() << "wrote " << ref;
  }
  const std::string expected = mapt::ReadFile(ref);
  ASSERT_FALSE(expected.empty()) << "no reference " << ref;
  // Not EXPECT_EQ on the texts: a mismatch would print a megabyte.
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected) << "the save differs from " << ref;
}

// Pixels of a PNG as RGBA bytes, or empty.
struct Picture {
  int w = 0, h = 0;
  std::vector<Uint8> px;
};
Picture Load(const fs::path& file) {
  Picture p;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) return p;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return p;
  p.w = c->w;
  p.h = c->h;
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    const auto* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
    p.px.insert(p.px.end(), row, row + c->w * 4);
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return p;
}

// Share of pixels that differ by more than an edge's anti-aliasing would
// explain (any channel off by over 48 of 255).
double DifferingShare(const Picture& a, const Picture& b) {
  long long off = 0;
  for (std::size_t i = 0; i + 3 < a.px.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.px[i + k]) - int(b.px[i + k])));
    if (d > 48) ++off;
  }
  return static_cast<double>(off) / static_cast<double>(a.w * a.h);
}

TEST(SameResults, MapPictureMatchesTheReferenceAtThreeZooms) {
  mapt::GameSession s;
  std::string err;
  const bool pictures = s.openPainted(5, err);
  if (!pictures) GTEST_SKIP() << "no offscreen renderer: " << err;
  ASSERT_TRUE(s.run(mapt::StartScript("Korea") + "frames 3\n"));
  const mapt::ScratchDir shots("shot");
  // Key zoom steps out from the starting view: none, eight, and as far as it goes.
  int done = 0;
  for (int steps : {0, 8, 19}) {
    SCOPED_TRACE(steps);
    std::string keys;
    for (; done < steps; ++done) keys += "key Up\nframes 1\n";
    ASSERT_TRUE(s.run(keys + "frames 2\n"));
    const std::string name = "map_zoom_" + std::to_string(steps) + ".png";
    ASSERT_TRUE(s.engine().screenshot(shots / name, err)) << err;
    if (Updating()) {
      fs::copy_file(shots / name, Reference(name), fs::copy_options::overwrite_existing);
      continue;
    }
    const Picture got = Load(shots / name), want = Load(Reference(name));
    ASSERT_GT(want.w, 0) << "no reference " << Reference(name);
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    EXPECT_LT(DifferingShare(got, want), 0.005) << "view width " << s.view().w;
  }
  if (Updating()) GTEST_SKIP() << "wrote the reference pictures";
}

}  // namespace
