// The help button and the full-screen help board. The button's text follows
// what the player is looking at; the board scrolls by dragging, never above
// the top of its text.
#include <cmath>

#include "data/game.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "map/services.h"
#include "meta/help.h"
#include "meta/help_texts.h"
#include "meta/meta_kinds.h"
#include "meta/tutorial.h"

namespace meta {

const char* HelpTextFor(const Global& g, bool inTechRoom) {
  if (g.StorageBoardKey == 1) return kHelpStorage;
  if (inTechRoom) return kHelpTechRoom;
  if (g.QuestBoardKey == 1) return kHelpQuestBoard;
  if (g.MenuKey == 1) return g.MainButtonV == "Draft" ? kHelpDraft : nullptr;
  return kHelpMap;
}

double HelpDragOffset(double lastOffset, double pressY, double pointerY) {
  const double offset = lastOffset + (pointerY - pressY);
  return offset > 0 ? 0 : offset;
}

}  // namespace meta

namespace {

class ExplanationButtonO : public ScreenObject {
 public:
  void onCreate() override {
    sprite = "ExplanationButtonOS";
    boxHalfW = boxHalfH = 15;
    inTechRoom_ = engine().roomIndex() == kRoomTechTree;
    pinTo(322, 20);
  }
  // The choice is made at the end of every step as well as before drawing:
  // the engine skips the draw-begin of a hidden instance, so a button hidden
  // by a board without help would otherwise never show itself again.
  void onEndStep() override { choose(); }
  void onDrawBegin(eng::Draw& d) override {
    ScreenObject::onDrawBegin(d);
    choose();
  }
  void onTap() override {
    choose();
    Global& g = global();
    if (g.ExplanationBoardKey == 0) {
      if (text_ != nullptr) {
        g.ExplanationBoardKey = 1;
        g.Meta.ExplanationTextV = text_;
        // The tree room has no attack layer: its frontmost board layer.
        engine().create("ExplanationBoardO", 0, 0, inTechRoom_ ? "BoardLayeF1" : kAttackUnitsLayer);
      }
    } else {
      g.ExplanationBoardKey = 0;
    }
    meta::Navi1819Sc(game());
  }
  // A hidden button (a menu without help) still takes the tap that moves the
  // tutorial on.
  bool hitTest(double px, double py) const override {
    const VirtualPoint p = GetCameraMoveSc(engine().view(), px, py);
    return std::abs(p.x - CameraMoveX) <= boxHalfW && std::abs(p.y - CameraMoveY) <= boxHalfH;
  }
  void onDrawGui(eng::Draw& d) override {
    if (!visible || global().ExplanationBoardKey == 1) return;
    d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  }

 private:
  void choose() {
    text_ = meta::HelpTextFor(global(), inTechRoom_);
    visible = text_ != nullptr || global().ExplanationBoardKey == 1;
  }
  bool inTechRoom_ = false;
  const char* text_ = nullptr;
};

class ExplanationBoardO : public ScreenObject {
 public:
  double ExplanationTextPositionV = 0, PressKey = 0, PressYV = 0, LastPositionV = 0;

  void onCreate() override {
    boxHalfW = 170;
    boxHalfH = 330;
    pinTo(170, 279);
    text_ = global().Meta.ExplanationTextV;
    global().Meta.ExplanationTextPositionV = 0;
  }
  void onPress() override {
    PressKey = 1;
    PressYV = mouseY();
  }
  void onStep() override {
    if (PressKey != 1) return;
    ExplanationTextPositionV = meta::HelpDragOffset(LastPositionV, PressYV, mouseY());
    global().Meta.ExplanationTextPositionV = ExplanationTextPositionV;
  }
  void onReleaseAnywhere() override { endDrag(); }
  void onLeave() override { endDrag(); }
  void onDrawBegin(eng::Draw& d) override {
    ScreenObject::onDrawBegin(d);
    if (global().ExplanationBoardKey == 0) engine().destroy(handle());
  }
  void onDrawGui(eng::Draw& d) override {
    d.setColour(eng::MakeColour(251, 247, 236));
    d.rect(0, 279 - 330, 340, 279 + 330, false);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    d.textExt(8, 15 + ExplanationTextPositionV, text_, -1, 300);
    d.spriteExt("CloseButtonS1", 0, 322, 20, 0.625, 0.625, 0, eng::kWhite, 1);
  }
  std::optional<double> scriptField(std::string_view name) const override {
    if (name == "ExplanationTextPositionV") return ExplanationTextPositionV;
    return ScreenObject::scriptField(name);
  }

 private:
  void endDrag() {
    if (PressKey != 1) return;
    PressKey = 0;
    LastPositionV = ExplanationTextPositionV;
  }
  std::string text_;
};

}  // namespace

void RegisterHelpKinds(eng::Engine& e) {
  e.registerKind<ExplanationButtonO>("ExplanationButtonO");
  e.registerKind<ExplanationBoardO>("ExplanationBoardO");
}
