// The management board: the map's Management button, the board with its
// sheet and its row of six buttons, the menu buttons Units and Draft, and
// the close button.
#include <cmath>

#include "data/screen.h"
#include "data/text_helpers.h"
#include "economy/boards.h"
#include "data/manage_end.h"
#include "data/class_sprites.h"
#include "data/map_layers.h"

namespace {

// The tutorial pointer circling the point (x, y); T is the caller's counter.
void Pointer(Game& game, eng::Draw& d, double& t, double x, double y) {
  game.hooks().pointer().CirclingPointer(game.global(), d, t, x - 5, y - 5);
}

// The tutorial pointers of the map button and the board stay hidden while either of these waits is
// on.
bool CountdownRuns(const Global& g) { return g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1; }

}  // namespace

// ---- Menu items ----

void ManageMenuItem::onCreate() { MainButtonV = global().MainButtonV; }

// Keeps an item alive only while the main button it copied at creation is still the chosen one.
// False means the item has just been destroyed, so a caller should do no more with it in this
// step.
bool ManageMenuItem::ManageSubButtonStepSC() {
  const Global& g = global();
  if (g.MenuKey == 0 || MainButtonV != g.MainButtonV) {
    engine().destroy(handle());
    return false;
  }
  place();
  // A troop key is checked anew on each call, so levelCheck follows changes of level and stock.
  // Without a player row the previous result stays.
  if (econ::TroopLevelKey(MainButtonSubV))
    if (const int me = g.countryRow(g.MyCountryV); me >= 0)
      levelCheck = econ::StrengthLevelUpBCSc(g.OrvaneGameInforG[me], MainButtonSubV);
  return true;
}

// ---- The map button ----

void ManagementO::onCreate() { setUp(203, 489); }

void ManagementO::onStep() {
  MapButton::onStep();
  game().hooks().economy().TutorialAfterDefence(game(), false);
}

void ManagementO::onEnter() { global().InMenuManagementKey = 1; }
void ManagementO::onLeave() { global().InMenuManagementKey = 0; }

void ManagementO::onTap() {
  Global& g = global();
  const bool blocked = g.DialogueKey == 1 || g.Turn.QuestWaitingKey == 1 || g.Map.GameWinTextKey == 1;
  const bool free = g.MenuKey == 0 && g.StorageBoardKey == 0 && g.ExplanationBoardKey == 0;
  if (!blocked && free) {
    // After the game is over the same button restarts it, matching the Restart face drawn below.
    if (g.GameOverKey == 1) {
      engine().restart();
    } else if (g.GameStartKey == 1) {
      // Set before the board is created, because row buttons destroy themselves in a step that
      // finds MenuKey at 0. It also makes a second tap fail the free test, so only one board
      // opens.
      g.MenuKey = 1;
      game().hooks().economy().TutorialManagementOpened(game());
      engine().create("ManagementBoardO", 0, 0, kSelectionBoardLayer);
    }
  }
  // Reached by blocked taps too, not just by those that open the board.
  game().hooks().pointer().Navi1819Sc(game());
}

void ManagementO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  const bool over = g.GameOverKey == 1;
  if (!drawFace(d, over ? "ExitS" : "ManagementOS", over ? "Restart" : "Manage")) return;
  // The added 5 cancels the 5 that Pointer takes off, so the pointer gets the button's own
  // position.
  if (g.NavigationKey == 6 && !CountdownRuns(g)) Pointer(game(), d, t, CameraMoveX + 5, CameraMoveY + 5);
}

// ---- The board ----

namespace {

// The row of six buttons, left to right, 50 apart from x 45 at y 406.
struct RowButton {
  const char* kind;
};
// The order here is the order on screen, and the board's pointer position relies on it.
constexpr RowButton kRow[] = {{"MainCharacterInfButtonO"}, {"ManageSubButtonO_UnitInfo1"},
                              {"ManageSubButtonO_Draft4"}, {"TechnologyTreeButtonO"},
                              {"AchievementButtonO"},      {"XButtonO"}};

}  // namespace

void ManagementBoardO::onCreate() {
  Global& g = global();
  boxHalfW = 170;
  boxHalfH = 150;
  pinTo(170, 279);
  // Forgets the unit shown at an earlier opening, so that the sheet does not start on old figures.
  g.MangeUnitCountryV = "-1";
  engine().create("ManagementSubBO", 0, 0, kSelectionBoardB1Layer);
  double x = 45;
  for (const RowButton& b : kRow) {
    // A kind the engine does not have leaves its slot empty while x still moves on, so the others
    // keep their places: XButtonO stays at 45 + 5 x 50 = 295, as in its own setUp.
    if (engine().hasKind(b.kind)) {
      const eng::Handle h = engine().create(b.kind, 0, 0, kSelectionBoardB1Layer);
      if (auto* o = engine().get<ScreenObject>(h)) o->pinTo(x, 406);
    }
    x += 50;
  }
}

void ManagementBoardO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  // The sprite is hidden through its alpha and the rest by the early return in onDrawGui. Both use
  // the same test, so the board disappears whole without being destroyed and comes back when the
  // overlay closes.
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void ManagementBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  // Opaque, and down over the options gear so that no half of it peeps out below.
  d.setAlpha(1);
  d.setColour(eng::kWhite);
  d.roundRect(0, 140, 340, kBoardBottomOverGear, 8, false);
  d.setColour(eng::kBlack);
  d.roundRect(0, 140, 340, kBoardBottomOverGear, 8, true);
  d.line(0, 245, 340, 245);
  // The upper part shows one of three things: the chosen unit, the class sheet, or the country's
  // name when no other board is in the way.
  if (g.MangeUnitCountryV != kNone) {
    const int land = g.countryRow(g.MangeUnitCountryV);
    const econ::UnitInfo u = econ::UnitBasicInforSc(g, land);
    std::string classIcon;
    ClassDSc(g, u.ClassIndexV, classIcon);
    d.spriteExt("UnitsS", u.UnitV, 30, 175, 1.4, 1.4, 0, eng::kWhite, 1);
    d.setFont("font12");
    d.setColour(eng::kBlack);
    d.text(60, 163, "LV: " + NumberChangeSc(u.LvV));
    if (!classIcon.empty()) d.spriteExt(classIcon, 0, 130, 170, 0.7, 0.7, 0, eng::kWhite, 1);
    // The sign of the land kind is dropped and kinds count from 1 while frames count from 0: -3
    // draws frame 2, and 0 has no icon.
    if (u.MapV != 0) d.spriteExt("BackgroundS_Icon", std::fabs(u.MapV) - 1, 160, 170, 0.5, 0.5, 0, eng::kWhite, 1);
    d.text(15, 205, "Att: " + NumberChangeSc(u.AttackV));
    d.text(115, 205, "HP: " + NumberChangeSc(u.HpV));
    d.text(215, 205, "Luck: " + NumberChangeSc(u.LuckV));
  } else {
    const bool sheet = g.Economy.MainButtonSubV == "Drift";
    if (g.Meta.AchievementBoardKey == 0 && g.Adventure.STATBoardKey == 0 && !sheet) {
      d.setFont("font14");
      d.setColour(eng::kBlack);
      CentredText(d, 170, 190, g.MyCountryV);
    }
    if (sheet) DrawClassSheet(game(), d, static_cast<int>(g.Economy.TroopClassButtonNumberV));
  }
  // Aims at the fourth button, TechnologyTreeButtonO, at 45 + 3 x 50 = 195; after Pointer's shift
  // the point is (194, 399).
  if (g.NavigationKey == 7 && !CountdownRuns(g)) Pointer(game(), d, t, 199, 404);
}

// ---- The row's own buttons ----

void ManageRowButton::onStep() {
  // Closing the menu needs no list of buttons: each one goes by itself once MenuKey is 0.
  if (global().MenuKey == 0) engine().destroy(handle());
}

void SideBoardButton::onStep() {
  ManageRowButton::onStep();
  game().hooks().economy().TutorialAfterDefence(game(), true);
}

void SideBoardButton::onTap() {
  Global& g = global();
  if (econ::SideBoardOpen(g) || g.MainButtonV == main_) return;
  // A leftover sub key such as Drift would keep the class sheet on the board under the new choice.
  g.Economy.MainButtonSubV = "-1";
  g.MainButtonV = main_;
  engine().create(board_, 0, 0, kAttackUnitsLayer);
}

void ManageRowButton::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void ManageRowButton::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (econ::Overlaid(g)) return;
  d.spriteExt(picture_, frame_, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  // An empty label draws nothing, which is how XButtonO goes without one.
  if (hover && !econ::SideBoardOpen(g) && *label_) {
    d.setFont("font10");
    d.setColour(eng::kBlack);
    d.setHAlign(eng::HAlign::Right);
    d.setVAlign(eng::VAlign::Bottom);
    d.text(CameraMoveX + 10, CameraMoveY - 22, label_);
    // Alignment stays set on the draw object, and the board's own text sets none before drawing,
    // so it is put back here.
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
  }
}

void ManageSubButtonO_UnitInfo1::onCreate() { setUp(95, 406, "Units", "ManageButtonS", 1); }

void ManageSubButtonO_UnitInfo1::onTap() {
  Global& g = global();
  // Tests for a living ManagementSubBO instead of the main key. The board creates one when it
  // opens, so this button acts only after that one has gone.
  if (econ::SideBoardOpen(g) || engine().count("ManagementSubBO") > 0) return;
  g.Economy.MainButtonSubV = "-1";
  g.MainButtonV = "UnitInformation";
  engine().create("ManagementSubBO", 0, 0, kSelectionBoardB1Layer);
}

void ManageSubButtonO_Draft4::onCreate() { setUp(145, 406, "Draft", "ManageButtonS", 2); }

void ManageSubButtonO_Draft4::onTap() {
  Global& g = global();
  if (econ::SideBoardOpen(g) || g.MainButtonV == "Draft") return;
  g.Economy.MainButtonSubV = "-1";
  // Must precede the creation of the menu, since a ManageMenuItem copies MainButtonV when created
  // and destroys itself once the two differ.
  g.MainButtonV = "Draft";
  CreateDraftMenu(game());
}

void XButtonO::onCreate() { setUp(295, 406, "", "ManageButtonS", 5); }

void XButtonO::onTap() {
  if (econ::SideBoardOpen(global())) return;
  econ::ManageEndSc(game());
}
