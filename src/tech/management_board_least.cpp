// The management board in its least form, until the management boards are
// built: opened by the map's Manage button, it holds only the "Technology
// Tree" button and closes on a tap outside it, as the other boards close.
#include "data/screen.h"
#include "economy/manage_end.h"
#include "map/screen_object.h"
#include "tech/tech_room.h"

namespace {

class ManagementBoardO : public ScreenObject {
 public:
  bool pressSeen = false;
  void onCreate() override {
    boxHalfW = 170;
    boxHalfH = 150;
    pinTo(170, 279);
    const eng::Handle b = engine().create<TechnologyTreeButtonO>(0, 0, "SelectionBoardB1Layer");
    if (auto* o = engine().get<TechnologyTreeButtonO>(b)) o->pinTo(CameraMoveX + 25, CameraMoveY + 127);
  }
  void onStep() override {
    if (global().MenuKey == 0) engine().destroy(handle());
  }
  void onPressAnywhere() override { pressSeen = true; }
  void onReleaseAnywhere() override {
    if (!pressSeen || hitTest(engine().pointerRoomX(), engine().pointerRoomY())) return;
    econ::ManageEndSc(global(), engine().ini());
    engine().destroy(handle());
  }
  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    if (g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1) return;
    d.setAlpha(0.92);
    d.setColour(eng::kWhite);
    d.roundRect(0, 129, 340, 429, 8, false);
    d.setAlpha(1);
    d.setColour(eng::kBlack);
    d.roundRect(0, 129, 340, 429, 8, true);
  }
};

}  // namespace

void RegisterLeastManagementBoard(Game& game) { game.engine().registerKind<ManagementBoardO>("ManagementBoardO"); }
