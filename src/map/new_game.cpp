// NEW GAME in the title room: a confirmation that throws the running game
// away and keeps the settings.
#include "data/stores.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "map/map_objects.h"
#include "map/services.h"

namespace {
// Buttons of the title room stand at room positions (the title room's view
// is the virtual screen); their boxes are fixed.
bool InBox(const eng::Instance& i, double px, double py, double hw, double hh) {
  return px >= i.x - hw && px <= i.x + hw && py >= i.y - hh && py <= i.y + hh;
}

// YES and NO: a half-tinted box with the answer in black.
void DrawAnswer(eng::Draw& d, double x, double y, eng::Colour tint, std::string_view label) {
  d.setColour(tint);
  d.setAlpha(125.0 / 255);
  d.rect(x - 50, y - 20, x + 50, y + 20, false);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  CentredText(d, x, y, label);
}
}  // namespace

void NewGameO::onCreate() {}

bool NewGameO::hitTest(double px, double py) const { return InBox(*this, px, py, 60, 20); }

void NewGameO::onTap() {
  Global& g = global();
  if (g.Map.NewGameBoardKey != 0) return;
  g.Map.NewGameBoardKey = 1;
  engine().create("NewGameSelectionBoardO", 170, 350, "BoardLayer");
}

void NewGameO::onDrawGui(eng::Draw& d) {
  const eng::View& v = engine().view();
  const double sx = (x - v.x) * 340 / v.w, sy = (y - v.y) * 605 / v.h;
  d.spriteExt("NewGameS", 0, sx, sy, 1, 1, 0, eng::kWhite, 1);
  d.setColour(eng::kWhite);
  d.setFont("font2");
  CentredText(d, sx, sy, "NEW GAME");
}

void NewGameSelectionBoardO::onCreate() {
  yes = engine().create("NewGameYesBoardO", x - 62, y + 38, "SubBoardLayer");
  no = engine().create("NewGameNoBoardO", x + 62, y + 38, "SubBoardLayer");
  if (auto* b = engine().get<NewGameYesBoardO>(yes)) {
    b->board = handle();
    b->no = no;
  }
  if (auto* b = engine().get<NewGameNoBoardO>(no)) {
    b->board = handle();
    b->yes = yes;
  }
}

void NewGameSelectionBoardO::onStep() {
  if (global().Map.NewGameBoardKey == 0) engine().destroy(handle());
}

void NewGameSelectionBoardO::onDrawGui(eng::Draw& d) {
  d.setColour(eng::kWhite);
  d.roundRect(x - 140, y - 80, x + 140, y + 70, 8, false);
  d.setColour(eng::kBlack);
  d.roundRect(x - 140, y - 80, x + 140, y + 70, 8, true);
  d.setFont("font14");
  CentredText(d, x, y - 50, "Overwriting the previous data.");
}

bool NewGameYesBoardO::hitTest(double px, double py) const { return InBox(*this, px, py, 50, 20); }

void NewGameYesBoardO::onStep() {
  if (global().Map.NewGameBoardKey == 0) engine().destroy(handle());
}

void NewGameYesBoardO::onTap() {
  if (pressed) return;
  pressed = true;
  eng::IniStore& ini = engine().ini();
  // The running game is thrown away: its file is removed and its open copy
  // dropped unwritten, so no later commit (the settings write below
  // included) can bring it back.
  if (ini.fileExists(kRunningStore)) ini.fileDelete(kRunningStore);
  if (ini.isOpen() && ini.openName() == kRunningStore) ini.discard();
  econ::GameStartAddLSc(global());
  setTimer(0, 2);
}

void NewGameYesBoardO::onTimer(int index) {
  if (index != 0) return;
  Global& g = global();
  engine().destroy(board);
  engine().destroy(no);
  g.NavigationKey = 20;
  g.NavigationKey_Battle = 17;
  eng::IniStore& ini = engine().ini();
  if (ini.isOpen() && ini.openName() == kRunningStore) ini.discard();
  WithSettingsStore(g, ini, false, [&](eng::IniStore& s) {
    s.writeReal("SoundOn", "SoundOn", g.SoundOnKey);
    s.writeReal("MusicOn", "MusicOn", g.MusicOnKey);
    s.writeReal("Velmorrow", "NavigationKey", g.NavigationKey);
    s.writeReal("Velmorrow", "NavigationKey_Battle", g.NavigationKey_Battle);
  });
  // The running store stays closed until the new game's country is
  // confirmed: a settings access meanwhile has no running store to commit,
  // and the game's own saves do nothing before a game runs.
  g.OrvaneStartKey = 0;
  g.Map.NewGameBoardKey = 0;
  engine().gotoRoom("room0");
  engine().destroy(handle());
}

void NewGameYesBoardO::onDrawGui(eng::Draw& d) {
  DrawAnswer(d, x, y, eng::kRed, "YES");
}

bool NewGameNoBoardO::hitTest(double px, double py) const { return InBox(*this, px, py, 50, 20); }

void NewGameNoBoardO::onStep() {
  if (global().Map.NewGameBoardKey == 0) engine().destroy(handle());
}

void NewGameNoBoardO::onTap() {
  if (auto* y = engine().get<NewGameYesBoardO>(yes); y && y->pressed) return;
  engine().destroy(board);
  engine().destroy(yes);
  global().Map.NewGameBoardKey = 0;
  engine().destroy(handle());
}

void NewGameNoBoardO::onDrawGui(eng::Draw& d) {
  DrawAnswer(d, x, y, eng::kLime, "NO");
}
