// The "Achievement" button of the management board and the titles board:
// the held titles first (highest level first) with the title line and its
// explanation, then the others with their condition; four rows show at a
// time, and the list scrolls by dragging and flicking.
#include "data/text_helpers.h"
#include "meta/meta_kinds.h"
#include "economy/boards.h"
#include "map/map.h"
#include "data/map_data.h"
#include "meta/titles_scroll.h"

namespace {

class AchievementButtonO : public SideBoardButton {
 public:
  void onCreate() override {
    setUp(245, 406, "Achievement", "ManageButtonS", 4);
    setSide("Achievement", "AchievementBoardO");
  }
};

// Row i of the board is spread over order_, held, lines and texts, which must stay the same length
// and in the same order. They are filled once at creation, so a title won while the board is open
// shows only after it is opened again.
class AchievementBoardO : public ScreenObject {
 public:
  void onCreate() override {
    Global& g = global();
    order_ = meta::TitleDisplayOrder(g);
    for (int rec : order_) {
      const std::string index = CellOf(g.AchievementItemL, g.AchievementInfG, rec, "Index").text();
      // held gets its entry before texts does, because the choice of column below reads
      // held.back() for this same record.
      held.push_back(Contains(g.Meta.AchievementIndexGetL, index));
      lines.push_back(TextScreenSc(g, CellOf(g.AchievementItemL, g.AchievementInfG, rec, "Name").text(), rec));
      texts.push_back(CellOf(g.AchievementItemL, g.AchievementInfG, rec,
                             held.back() ? "Explanation" : "ConditionText").text());
    }
    // Stays 1 while the board is up. Both ways of closing, the menu going away and the cross, set
    // it back to 0.
    g.Meta.AchievementBoardKey = 1;
    g.ManageUnitV = -1;
    g.OrderChangeKey = 0;
    g.MangeUnitCountryV = "-1";
    // Around the pin at (170, 279) this box spans x 0 to 340 and y -51 to 609, so a drag may begin
    // anywhere on the board.
    boxHalfW = 170;
    boxHalfH = 330;
    pinTo(170, 279);
    // In front of the board's white band.
    engine().create("Achievement_XButtonO", 0, 0, kMapSubMenuLayerF2);
  }
  void onPress() override { scroll_.press(mouseY()); }
  void onReleaseAnywhere() override { scroll_.release(); }
  // Leaving counts as letting go; otherwise the list would keep following a pointer that is off
  // the board. A second release does nothing, as the scroll ignores one without a press.
  void onLeave() override { scroll_.release(); }
  void onStep() override {
    Global& g = global();
    if (g.MenuKey == 0) {
      g.Meta.AchievementBoardKey = 0;
      engine().destroy(handle());
      return;
    }
    // Runs on untouched frames too, since coasting and the hold timer advance only here.
    scroll_.step(mouseY(), static_cast<int>(order_.size()));
  }
  void onDrawGui(eng::Draw& d) override {
    if (econ::Overlaid(global())) return;
    d.spriteExt("TitlesBoardS", 0, 170, 279, 1, 1, 0, eng::kWhite, 1);
    const double o = scroll_.TextPostionV;
    d.setColour(eng::kBlack);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      // The offset is 0 or negative. Scrolled by one row (-116), row 2 has its top at 232 - 116 =
      // 116.
      const double top = meta::kTitleRowHeight * static_cast<double>(i) + o;
      // A gilt panel for a title held, a stone one for a title to earn.
      d.spriteExt("TitlePanelS", held[i] ? 0 : 1, 3, 6 + top, 1, 1, 0, eng::kWhite, 1);
      if (held[i]) {
        d.setFont("font12");
        d.setHAlign(eng::HAlign::Center);
        d.textExt(170, 10 + top, lines[i], -1, 300);
        // The explanation below is placed by its left edge at x 12, so the centring used for the
        // title line must not carry over.
        d.setHAlign(eng::HAlign::Left);
      }
      d.setFont("font10");
      d.textExt(12, 75 + top, texts[i], -1, 300);
    }
    d.setColour(eng::kWhite);
    // Drawn after the rows to cover those that run past the fourth: unscrolled, the fifth panel
    // would start at y 470. Drawn earlier, it would be painted over.
    d.rect(0, 466, 340, 605, false);
  }
  // Lets the scroll's offset and speed be read by name although scroll_ is private; other names go
  // to the base class.
  std::optional<double> scriptField(std::string_view name) const override {
    if (name == "TextPostionV") return scroll_.TextPostionV;
    if (name == "MovingSpeedV") return scroll_.MovingSpeedV;
    return ScreenObject::scriptField(name);
  }

  std::vector<bool> held;
  NameList lines, texts;

 private:
  std::vector<int> order_;
  meta::TitleScroll scroll_;
};

class Achievement_XButtonO : public ScreenObject {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 15;
    pinTo(311, 496);
  }
  void onStep() override {
    // The cross is a separate object, so it watches for the board and goes once none is left,
    // however the board was closed.
    if (engine().count("AchievementBoardO") == 0) engine().destroy(handle());
  }
  void onTap() override {
    Global& g = global();
    // While overlaid the cross is not drawn, so it must not take taps either.
    if (econ::Overlaid(g)) return;
    g.Meta.AchievementBoardKey = 0;
    g.MainButtonV = "-1";
    for (eng::Handle h : engine().all("AchievementBoardO")) engine().destroy(h);
  }
  void onDrawGui(eng::Draw& d) override {
    if (econ::Overlaid(global())) return;
    d.spriteExt("CloseButtonS1", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  }
};

}  // namespace

void RegisterAchievementBoardKinds(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<AchievementButtonO>("AchievementButtonO");
  e.registerKind<AchievementBoardO>("AchievementBoardO");
  e.registerKind<Achievement_XButtonO>("Achievement_XButtonO");
}
