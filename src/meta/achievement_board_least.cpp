// The "Achievement" button of the management board and the titles board in
// their least form: the titles the player holds, one a line.
#include "data/text_helpers.h"
#include "economy/board_neighbours_least.h"
#include "economy/boards.h"
#include "map/map.h"
#include "map/map_data.h"
#include "map/services.h"

namespace {

class AchievementButtonO : public ManageRowButton {
 public:
  void onCreate() override { setUp(245, 406, "Achievement", "ManageButtonS", 4); }
  void onStep() override {
    ManageRowButton::onStep();
    Global& g = global();
    const CountryRow* me = g.country(g.MyCountryV);
    // The country lookup can give null, so me is tested before its ResourceL is read. The test for
    // 5 comes first and stops the call from being made at any other step.
    if (g.NavigationKey == 5 && g.MyCountryV == "Korea" && me && econ::At(me->ResourceL, 1, 0) >= 1)
      mapsvc::NavigationSave(game(), 5, 6);
  }
  void onTap() override {
    Global& g = global();
    // While the board is the current one MainButtonV still says "Achievement", so a second tap
    // does not stack another board. The close button sets it back to "-1".
    if (econ::SideBoardOpen(g) || g.MainButtonV == "Achievement") return;
    g.MainButtonSubV = "-1";
    g.MainButtonV = "Achievement";
    engine().create("AchievementBoardO", 0, 0, kAttackUnitsLayer);
  }
};

// The lines are made once, at creation, so a title won while the board is open shows only after it
// is opened again. The board creates its own close button.
class AchievementBoardO : public ScreenObject {
 public:
  NameList lines;  // the title lines, built when the board opens
  void onCreate() override {
    Global& g = global();
    g.AchievementBoardKey = 1;
    boxHalfW = boxHalfH = 0;
    pinTo(170, 279);
    for (const std::string& index : g.AchievementIndexGetL) {
      const int rec = RecordOf(g.AchievementItemL, g.AchievementInfG, g.AchievementNumberV, index);
      // An index with no record in the table is shown as its own text instead of being left out.
      const std::string name = rec >= 0 ? CellOf(g.AchievementItemL, g.AchievementInfG, rec, "Name").text() : index;
      lines.push_back(TextScreenSc(g, name, rec));
    }
    engine().create("AchievementXButtonO", 0, 0, kSelectionBoardB1Layer);
  }
  void onStep() override {
    Global& g = global();
    if (g.MenuKey == 0) {
      g.AchievementBoardKey = 0;
      engine().destroy(handle());
    }
  }
  void onDrawGui(eng::Draw& d) override {
    if (econ::Overlaid(global())) return;
    d.setColour(eng::kWhite);
    d.roundRect(10, 60, 330, 390, 8, false);
    d.setColour(eng::kBlack);
    // The outline is drawn after the white fill, which would otherwise cover it.
    d.roundRect(10, 60, 330, 390, 8, true);
    d.setFont("font14");
    CentredText(d, 170, 80, "Achievement");
    d.setFont("font10");
    double y = 105;
    for (const std::string& l : lines) {
      d.textExt(25, y, l, -1, 290);
      // The step down follows the wrapped height: a title 32 high at y 105 puts the next one at
      // 145.
      y += d.textHeightExt(l, -1, 290) + 8;
    }
  }
};

class AchievementXButtonO : public ScreenObject {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 15;
    pinTo(310, 75);
  }
  void onStep() override {
    // The button watches for its board, so it also goes away when the board closed itself because
    // MenuKey became 0.
    if (engine().count("AchievementBoardO") == 0) engine().destroy(handle());
  }
  void onTap() override {
    Global& g = global();
    if (econ::Overlaid(g)) return;
    g.AchievementBoardKey = 0;
    g.MainButtonV = "-1";
    for (eng::Handle h : engine().all("AchievementBoardO")) engine().destroy(h);
  }
  void onDrawGui(eng::Draw& d) override {
    if (econ::Overlaid(global())) return;
    d.spriteExt("CloseButtonS", 0, CameraMoveX, CameraMoveY, 0.75, 0.75, 0, eng::kWhite, 1);
  }
};

}  // namespace

void RegisterAchievementBoardLeast(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<AchievementButtonO>("AchievementButtonO");
  e.registerKind<AchievementBoardO>("AchievementBoardO");
  e.registerKind<AchievementXButtonO>("AchievementXButtonO");
}
