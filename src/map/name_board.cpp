// The ruler's name board of a new game: a text field on the on-screen
// keyboard and CONFIRM.
#include "engine/draw.h"
#include "engine/keyboard.h"
#include "map/map_objects.h"
#include "map/services.h"

namespace {
constexpr std::size_t kNameLimit = 24;  // characters (code points), not bytes
// The board's half width, and the name field's inside it (ten units clear
// of the board's border on each side).
constexpr double kBoardHalfW = 140;
constexpr double kFieldHalfW = kBoardHalfW - 10;
constexpr double kFieldTextInset = 4;
}

void NameBoardO::onCreate() {
  global().MenuKey = 1;
  boxHalfW = boxHalfH = 0;
  pinTo(170, 370);
  eng::Handle field = engine().create("NameInputO", 0, 0, kSelectionBoardB1Layer);
  if (auto* f = engine().get<NameInputO>(field)) {
    f->board = handle();
    f->boxHalfW = kFieldHalfW;
    f->boxHalfH = 16;
    f->pinTo(170, 370 - 65);
  }
  eng::Handle ok = engine().create("CONFIRMButtonO", 0, 0, kSelectionBoardB1Layer);
  if (auto* c = engine().get<CONFIRMButtonO>(ok)) {
    c->board = handle();
    c->boxHalfW = 50;
    c->boxHalfH = 16;
    c->pinTo(170, 370 - 20);
  }
}

void NameBoardO::onDrawBegin(eng::Draw& d) {
  CameraMoveX = 170;
  CameraMoveY = 302.5;
  ScreenObject::onDrawBegin(d);
}

void NameBoardO::onDrawGui(eng::Draw& d) {
  d.setColour(eng::kWhite);
  d.setAlpha(1);  // opaque: the markers' names beneath would cross the field and its words
  d.roundRect(CameraMoveX - kBoardHalfW, CameraMoveY - 150, CameraMoveX + kBoardHalfW, CameraMoveY + 90, 8, false);
  d.setColour(eng::kBlack);
  d.roundRect(CameraMoveX - kBoardHalfW, CameraMoveY - 150, CameraMoveX + kBoardHalfW, CameraMoveY + 90, 8, true);
  d.setFont("font14");
  d.text(CameraMoveX - 123, CameraMoveY - 134, "Your Majesty.\nLet us know thy Name.");
}

void NameInputO::onStep() {
  Global& g = global();
  if (!engine().exists(board)) {
    engine().destroy(handle());
    return;
  }
  eng::Keyboard& kb = engine().keyboard();
  if (kb.length() <= kNameLimit) {
    g.MyNameV = kb.text();
  } else {
    // A keystroke past the limit is refused: the buffer goes back to the name.
    kb.setText(g.MyNameV);
  }
}

void NameInputO::onTap() {
  Global& g = global();
  engine().keyboard().show();
  g.Map.NameKeyboardKey = 1;
  setTimer(0, 3);
  setTimer(1, 140);
  game().hooks().map().TutorialNameFieldTapped(g);
}

void NameInputO::onReleaseAnywhere() {
  if (global().Map.NameKeyboardKey == 0) engine().keyboard().hide();
}

void NameInputO::onTimer(int index) {
  Global& g = global();
  if (index == 0) g.Map.NameKeyboardKey = 0;
  if (index == 1) game().hooks().map().TutorialNameFieldTimer(g);
}

void NameInputO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  d.setColour(eng::kLtGray);
  d.rect(CameraMoveX - kFieldHalfW, CameraMoveY - 14, CameraMoveX + kFieldHalfW, CameraMoveY + 14, true);
  d.setColour(eng::kBlack);
  d.setFont("font14");
  d.setVAlign(eng::VAlign::Middle);
  // A long name of wide letters is narrowed to stay inside the field.
  const double room = 2 * (kFieldHalfW - kFieldTextInset);
  const double w = d.textWidth(g.MyNameV);
  d.textTransformed(CameraMoveX - kFieldHalfW + kFieldTextInset, CameraMoveY, g.MyNameV, w > room ? room / w : 1, 1, 0);
  d.setVAlign(eng::VAlign::Top);
  if (g.NavigationKey == 0.3) game().hooks().pointer().NavigationDrawSc(g, d, t, CameraMoveX - 130, CameraMoveY + 5, 1);
}

void CONFIRMButtonO::onStep() {
  if (!engine().exists(board)) engine().destroy(handle());
}

void CONFIRMButtonO::onTap() {
  Global& g = global();
  if (!engine().exists(board)) return;
  g.MenuKey = 0;
  eng::IniStore& ini = engine().ini();
  if (!ini.isOpen()) ini.open("Orvane.ini");
  // The engine's store escapes line breaks, control characters and its own
  // delimiters, so the name reaches the file verbatim and safely.
  ini.writeString("OrvaneMyNameV", "OrvaneMyNameV", g.MyNameV);
  // Saving the step commits the running store on the way.
  if (!game().hooks().map().TutorialNameConfirmed(game())) mapsvc::CommitRunning(game());
  engine().keyboard().hide();
  engine().destroy(board);
}

void CONFIRMButtonO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  d.spriteExt("CONFIRMButtonS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  CentredText(d, CameraMoveX, CameraMoveY, "CONFIRM");
  if (g.NavigationKey == 0.8) game().hooks().pointer().NavigationDrawSc(g, d, t, CameraMoveX, CameraMoveY + 8, 1);
}
