// The guide and title rooms run frame by frame in the game itself: what the
// player sees ("Loading...", START, NEW GAME) and when the rooms change.
#include <algorithm>
#include <fstream>

#include "data/game.h"
#include "data/screen.h"
#include "data_fixture.h"
#include "engine/draw.h"

namespace {

class Rooms {
 public:
  explicit Rooms(const fs::path& save) {
    GameOptions o;
    o.headless = true;
    o.seed = 5;
    o.saveDir = save;
    o.dataDir = RealDataDir();
    o.assetDir = ORVANE_ASSET_DIR;
    o.exitOnDataError = false;
    game = std::make_unique<Game>(o);
    game->engine().start();
  }
  eng::Engine& e() { return game->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().runFrame();
  }
  // A finger put down in one frame and lifted in the next; the release
  // falls in the second of the two frames.
  void release() {
    e().queueInput({eng::InputEvent::Type::Press, 170, 300, eng::Key::Return, {}});
    frames(1);
    e().queueInput({eng::InputEvent::Type::Release, 170, 300, eng::Key::Return, {}});
    frames(1);
  }
  // Frames until the room is NAME, at most MAX; the number taken, or -1.
  int framesUntil(const std::string& name, int max) {
    for (int i = 0; i <= max; ++i) {
      if (e().roomName() == name) return i;
      frames(1);
    }
    return -1;
  }
  bool drew(const std::string& text, double x, double y) const {
    const auto& cmds = game->engine().draw().commands();
    return std::any_of(cmds.begin(), cmds.end(), [&](const eng::DrawCommand& c) {
      return c.op == eng::DrawOp::Text && c.text == text && c.x == x && c.y == y;
    });
  }
  // The settings store on disk, once the game's commits waiting for the
  // writer thread have landed.
  double guideFlag() {
    game->engine().ini().flush();
    eng::IniStore disk(game->options().saveDir);
    if (!disk.fileExists("OrvaneOpen.ini")) return -99;
    disk.open("OrvaneOpen.ini");
    double v = disk.readReal("Velmorrow", "GuideOn", -99);
    disk.discard();
    return v;
  }
  std::unique_ptr<Game> game;
};

TEST(GuideRoom, FirstRunNeedsTwoReleasesTenFramesApart) {
  struct Case {
    int gap;  // frames between the two releases
    bool passes;
  } cases[] = {{2, false}, {5, false}, {9, false}, {10, true}, {40, true}};
  for (const auto& c : cases) {
    Rooms r(FreshDir("save" + std::to_string(c.gap)));
    // No timer-driven move on a first run.
    r.frames(400);
    ASSERT_EQ(r.e().roomName(), "GuideRoom") << c.gap;
    r.release();
    r.frames(c.gap - 2);
    r.release();
    if (!c.passes) {
      r.frames(30);
      EXPECT_EQ(r.e().roomName(), "GuideRoom") << c.gap;
      EXPECT_FALSE(r.drew("Loading...", 170, 400)) << c.gap;
      EXPECT_EQ(r.guideFlag(), -99) << c.gap;  // nothing written yet
      continue;
    }
    EXPECT_TRUE(r.drew("Loading...", 170, 400)) << c.gap;
    EXPECT_EQ(r.guideFlag(), 0) << c.gap;
    EXPECT_EQ(r.e().roomName(), "GuideRoom") << c.gap;
    EXPECT_EQ(r.framesUntil("TitleRoom", 5), 2) << c.gap;
  }
}

TEST(GuideRoom, AReleaseWithinTenFramesStartsTheCountAgain) {
  Rooms r(FreshDir("save"));
  r.release();
  r.frames(3);
  r.release();  // five frames on: re-arms the count
  r.frames(7);
  r.release();  // nine frames after the last one: still too soon
  r.frames(20);
  EXPECT_EQ(r.e().roomName(), "GuideRoom");
  r.release();
  EXPECT_TRUE(r.drew("Loading...", 170, 400));
  EXPECT_GE(r.framesUntil("TitleRoom", 5), 0);
}

TEST(GuideRoom, LaterRunMovesOnByItselfAfterTenSeconds) {
  fs::path save = FreshDir("save");
  WriteFile(save / "OrvaneOpen.ini", "[Velmorrow]\nGuideOn=0\n");
  Rooms r(save);
  const int tenSeconds = static_cast<int>(r.game->global().FPS * 10);
  r.frames(tenSeconds - 1);
  EXPECT_EQ(r.e().roomName(), "GuideRoom");
  EXPECT_FALSE(r.drew("Loading...", 170, 400));
  r.frames(1);
  EXPECT_TRUE(r.drew("Loading...", 170, 400));
  EXPECT_EQ(r.framesUntil("TitleRoom", 5), 2);
  EXPECT_EQ(r.guideFlag(), 0);
}

// The game has one name wherever a player sees it: the guide's thank-you
// names the game the desktop entry names (the window's title is kGameName).
TEST(GuideRoom, TheThankYouNamesTheGameAsTheDesktopEntryDoes) {
  std::ifstream desktop(fs::path(ORVANE_ASSET_DIR) / ".." / "desktop" / "orvane.desktop");
  ASSERT_TRUE(desktop) << "no desktop entry";
  std::string line, name;
  while (std::getline(desktop, line))
    if (line.rfind("Name=", 0) == 0) name = line.substr(5);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name, kGameName);
  Rooms r(FreshDir("save"));
  r.frames(1);
  std::string shown;
  for (const eng::DrawCommand& c : r.game->engine().draw().commands())
    if (c.op == eng::DrawOp::Text) shown += c.text + "\n";
  EXPECT_NE(shown.find("Thank you for installing " + name + "\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('-'), std::string::npos) << "no one else signs it: " << shown;
}

TEST(TitleRoom, StartAlwaysNewGameOnlyWithASavedGame) {
  for (bool saved : {false, true}) {
    fs::path save = FreshDir(saved ? "saved" : "none");
    WriteFile(save / "OrvaneOpen.ini", "[Velmorrow]\nGuideOn=0\n");
    if (saved) WriteFile(save / "Orvane.ini", "[OrvaneStart]\nOrvaneStart=1\n[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n");
    Rooms r(save);
    ASSERT_GE(r.framesUntil("TitleRoom", 400), 0);
    r.frames(1);
    EXPECT_TRUE(r.drew("START", 170, 253)) << saved;
    const auto buttons = r.e().all("NewGameO");
    ASSERT_EQ(buttons.size(), saved ? 1u : 0u);
    if (saved) {
      const eng::Instance* b = r.e().get(buttons[0]);
      EXPECT_EQ(b->x, 170);
      EXPECT_EQ(b->y, 328);
      EXPECT_EQ(b->layer, "Instances");
    }
  }
}

TEST(RoomMove, SavesTheCameraCommitsAndPaysTheTutorialStep) {
  struct Case {
    double step, willGained;
  } cases[] = {{7, 100}, {7.5, 0}, {6, 0}, {20, 0}};
  for (const auto& c : cases) {
    fs::path save = FreshDir("save" + std::to_string(c.step));
    WriteFile(save / "OrvaneOpen.ini", "[Velmorrow]\nGuideOn=0\n");
    Rooms r(save);
    ASSERT_GE(r.framesUntil("TitleRoom", 400), 0);
    Global& g = r.game->global();
    g.NavigationKey = c.step;
    g.MenuKey = 1;
    // The player's turn of a running game: closing the menu commits.
    g.Turn.MyTurnKey = 1;
    g.GameStartKey = 1;
    g.WillV = 500;
    eng::View& v = r.e().view();
    v.x = 100, v.y = 50, v.w = 680, v.h = 1210;
    r.e().ini().writeReal("TurnNumber", "TurnNumber", 3);  // not yet committed
    RoomMoveSc(*r.game, kRoomTechTree);
    EXPECT_EQ(g.WillV, 500 + c.willGained) << c.step;
    EXPECT_EQ(g.MenuKey, 0) << c.step;
    EXPECT_EQ(g.Map.CameraWidthV, 680) << c.step;
    EXPECT_EQ(g.Map.CMX, 440) << c.step;
    EXPECT_EQ(g.Map.CMY, 655) << c.step;
    r.e().ini().flush();  // the commit lands as the next frame begins
    EXPECT_NE(ReadFile(save / "Orvane.ini").find("TurnNumber=3"), std::string::npos) << c.step;
    EXPECT_TRUE(r.e().ini().isOpen()) << c.step;
    r.frames(1);
    EXPECT_EQ(r.e().roomName(), "TechTreeRoom") << c.step;
  }
}

}  // namespace
