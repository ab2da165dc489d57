// The "Technology Tree" button of the management board and the technology
// tree room in their least form: the room holds its controller, with the
// map's top band and the storage button, and the exit back to the map.
#include "data/screen.h"
#include "economy/board_neighbours_least.h"
#include "economy/boards.h"
#include "map/map.h"
#include "map/services.h"

namespace {

class TechnologyTreeButtonO : public ManageRowButton {
 public:
  void onCreate() override { setUp(195, 406, "Technology Tree", "ManageButtonS", 3); }
  void onTap() override {
    Global& g = global();
    if (g.QuestWaitingKey == 1 || econ::SideBoardOpen(g)) return;
    if (g.MyTurnKey == 1)
      RoomMoveSc(game(), kRoomTechTree);
    else
      g.TechnologyRoomMoveKey = 1;
  }
};

class TechSystemO : public GameObject {
 public:
  void onCreate() override {
    Global& g = global();
    g.TechMoveStopKey = 0;
    g.OverlapClassIndexV = "-1";
    engine().create("StorageButtonO", 0, 0, "Instances");
  }
  void onDraw(eng::Draw&) override {}
  bool hitTest(double, double) const override { return false; }
  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    if (!econ::Overlaid(g)) {
      DrawResourcesSc(game(), d);
      DrawGUISc(game(), d);
    }
    econ::StorageButtonSDrawSc(g, d);
    // Tutorial step 9.9 points at the storage button.
    if (g.NavigationKey == 9.9 && g.StorageBoardKey == 0) {
      d.spriteExt("NavigationS", t, 277, 28, 1, 1, 0, eng::kWhite, 1);
      t += 10 / (g.FPS > 0 ? g.FPS : 30);
    }
  }
  double t = 0;
};

class TechExitButtoO : public ScreenObject {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 25;
    pinTo(40, 560);
  }
  void onTap() override {
    Global& g = global();
    if (g.NavigationKey >= 7 && g.NavigationKey <= 10) {
      g.NavigationKey = 12;
      mapsvc::SaveNavigation(game(), false);
    }
    engine().gotoRoom("room0");
  }
  void onDrawGui(eng::Draw& d) override {
    d.spriteExt("ExitS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    d.setColour(eng::kWhite);
    d.setFont("font10");
    CentredText(d, CameraMoveX, CameraMoveY + 24, "Map");
  }
};

}  // namespace

void RegisterTechnologyTreeLeast(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<TechnologyTreeButtonO>("TechnologyTreeButtonO");
  e.registerKind<TechSystemO>("TechSystemO");
  e.registerKind<TechExitButtoO>("TechExitButtoO");
}
