// The "Character" button of the management board and the king's STAT board
// in their least form: the king's level and hit points, and the close button
// that stores the equipment and the bag.
#include "data/stores.h"
#include "economy/board_neighbours_least.h"
#include "economy/boards.h"
#include "engine/value.h"
#include "map/map.h"
#include "map/services.h"

namespace {

class MainCharacterInfButtonO : public ManageRowButton {
 public:
  void onCreate() override { setUp(45, 406, "Character", "ManageButtonS", 0); }
  void onStep() override {
    ManageRowButton::onStep();
    Global& g = global();
    const CountryRow* me = g.country(g.MyCountryV);
    // This is checked every step while NavigationKey is 5, for Korea alone, and waits until the
    // second entry of the country's stock reaches 1; a stock too short for that entry counts as 0.
    if (g.NavigationKey == 5 && g.MyCountryV == "Korea" && me && econ::At(me->ResourceL, 1, 0) >= 1)
      mapsvc::NavigationSave(game(), 5, 6);
  }
  void onTap() override {
    Global& g = global();
    // MainButtonV stays "STAT" until the close button sets it back to "-1", so a second tap while
    // the board is up creates no second board.
    if (econ::SideBoardOpen(g) || g.MainButtonV == "STAT") return;
    g.MainButtonSubV = "-1";
    g.MainButtonV = "STAT";
    engine().create("STATBoardO", 0, 0, kAttackUnitsLayer);
  }
};

class STATBoardO : public ScreenObject {
 public:
  void onCreate() override {
    global().STATBoardKey = 1;
    boxHalfW = boxHalfH = 0;
    pinTo(170, 279);
    // The close button is created with the board and follows it out: its own step removes it once
    // no STATBoardO is left.
    engine().create("STAT_XButtonO", 0, 0, kSelectionBoardB1Layer);
  }
  void onStep() override {
    Global& g = global();
    if (g.MenuKey == 0) {
      // Leaving the menu drops the board without writing equipment or bag; those are stored by the
      // tap on the close button.
      g.STATBoardKey = 0;
      engine().destroy(handle());
    }
  }
  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    if (econ::Overlaid(g)) return;
    d.setColour(eng::kWhite);
    d.roundRect(10, 60, 330, 390, 8, false);
    d.setColour(eng::kBlack);
    d.roundRect(10, 60, 330, 390, 8, true);
    d.setFont("font14");
    CentredText(d, 170, 80, "STAT");
    d.setFont("font12");
    d.text(30, 110, "LV: " + eng::NumberText(g.MainKingLvV));
    d.text(30, 135, "HP: " + eng::NumberText(g.MainKingHpV));
  }
};

class STAT_XButtonO : public ScreenObject {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 15;
    pinTo(310, 75);
  }
  void onStep() override {
    if (engine().count("STATBoardO") == 0) engine().destroy(handle());
  }
  void onTap() override {
    Global& g = global();
    if (econ::Overlaid(g)) return;
    g.STATBoardKey = 0;
    g.MainButtonV = "-1";
    eng::IniStore& ini = engine().ini();
    // Both equipment slots and the bag go into the same store before the one commit, so they are
    // saved together.
    ini.writeString("MainKingEquip", "RightHand", g.EquipIndexV["RightHand"]);
    ini.writeString("MainKingEquip", "Chest", g.EquipIndexV["Chest"]);
    MainItemsBagSaveSc(g, ini);
    CommitRunningStore(ini);
    for (eng::Handle h : engine().all("STATBoardO")) engine().destroy(h);
  }
  void onDrawGui(eng::Draw& d) override {
    if (econ::Overlaid(global())) return;
    d.spriteExt("CloseButtonS", 0, CameraMoveX, CameraMoveY, 0.75, 0.75, 0, eng::kWhite, 1);
  }
};

}  // namespace

// The names must match the strings given to create, count and all above, since the objects are
// looked up by them.
void RegisterStatBoardLeast(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<MainCharacterInfButtonO>("MainCharacterInfButtonO");
  e.registerKind<STATBoardO>("STATBoardO");
  e.registerKind<STAT_XButtonO>("STAT_XButtonO");
}
