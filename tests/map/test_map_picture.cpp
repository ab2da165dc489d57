// What the map room draws with a game running, read from the recorded draw
// commands: every marker on screen stands at its country's "Longitude" and
// "Latitude" with that country's flag beside it. A screenshot of the same
// frame is written for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/game.h"
#include "data/text_helpers.h"
#include "engine/draw.h"
#include "engine/sdl_backend.h"
#include "map/map.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "running_game.h"

namespace {

// A new game of Korea under a ruler's name, to its first frames on the map.
std::string KoreaScript() {
  return mapt::TitleScript() + mapt::ChooseCountryScript("Korea", "Sejong") + R"(frames 2
expect global.GameStartKey == 1
expect global.OrvaneStartKey == 1
expect global.MenuKey == 0
)";
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

TEST(MapPicture, EveryMarkerOnScreenStandsAtItsCountryWithItsFlag) {
  mapt::GameSession s;
  std::string err;
  const bool pictures = s.openPainted(5, err);
  eng::Engine& e = s.engine();
  ASSERT_TRUE(s.run(KoreaScript()));

  // Three key zoom steps out from the starting 680 units: well over a
  // dozen countries around Korea are on screen.
  ASSERT_TRUE(s.run("key Up\nframes 1\nkey Up\nframes 1\nkey Up\nframes 2\n"));
  const eng::View& v = e.view();
  ASSERT_GT(v.w, 680);

  const Global& g = s.g();
  const std::vector<eng::DrawCommand>& cmds = e.draw().commands();
  int onScreen = 0;
  for (eng::Handle h : e.all("CountryPointO")) {
    const auto* m = e.get<CountryPointO>(h);
    ASSERT_NE(m, nullptr);
    const int r = m->CountryID;
    SCOPED_TRACE(m->CountryNameV);
    // Every marker, on screen or not, stands at its record's position.
    EXPECT_DOUBLE_EQ(m->x, CountryDataNumber(g, r, "Longitude"));
    EXPECT_DOUBLE_EQ(m->y, CountryDataNumber(g, r, "Latitude"));
    if (!(m->x > v.x && m->x < v.x + v.w && m->y > v.y && m->y < v.y + v.h)) continue;
    ++onScreen;
    // A new game's lands all rule themselves, so the flag beside each
    // marker is its own: frame = its record number.
    ASSERT_EQ(g.OrvaneGameInforG[r].CapitalCountryV, g.OrvaneGameInforG[r].CountryNameV);
    const double s = m->CountryPointScaleV;
    EXPECT_DOUBLE_EQ(s, CountryPointScaleSc(v.w));
    bool base = false, flag = false;
    for (const eng::DrawCommand& c : cmds) {
      if (c.space != eng::Space::Room || c.op != eng::DrawOp::Sprite) continue;
      if (c.sprite == "CountryBS" && Near(c.x, m->x) && Near(c.y, m->y)) base = true;
      if (c.sprite == "FlagCountryS" && c.frame == r && Near(c.x, m->x - 52 * s) && Near(c.y, m->y - 12 * s))
        flag = true;
    }
    EXPECT_TRUE(base) << "no marker drawn at the country's position";
    EXPECT_TRUE(flag) << "no flag of record " << r << " beside the marker";
  }
  EXPECT_GE(onScreen, 12);

  // The HUD band of the same frame: lands, turn and will as the player sees them.
  auto shown = [&](const std::string& text) {
    for (const eng::DrawCommand& c : cmds)
      if (c.space == eng::Space::Gui && c.op == eng::DrawOp::Text && c.text == text) return true;
    return false;
  };
  const std::string N = eng::NumberText(g.CountryNumberV);
  EXPECT_TRUE(shown("1 / " + N + "\n(0%)"));
  EXPECT_TRUE(shown("TURN\n1"));
  EXPECT_TRUE(shown("WILL\n" + NumberChangeSc(std::floor(g.Map.ScreenWillV))));

  if (pictures) {
    const mapt::ScratchDir shots("shot");
    const auto shot = shots / "map_zoomed.png";
    ASSERT_TRUE(e.screenshot(shot, err)) << err;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  }
}

}  // namespace
