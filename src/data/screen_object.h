#pragma once
// Interface objects: pinned to a point of the 340 x 605 virtual screen
// whatever the camera shows (through CameraMoveSc, the one mapping),
// drawn on the interface layer and hit in virtual-screen units (their boxes
// do not depend on the art). The map's command buttons share one base that
// hides them together.
#include "data/game.h"
#include "data/open_boards.h"
#include "data/screen.h"
#include "engine/draw.h"
#include "engine/same_text.h"

class ScreenObject : public GameObject {
 public:
  // The virtual point the object is pinned to, and its scale there.
  double CameraMoveX = 0, CameraMoveY = 0;
  double XScaleV = 1, YScaleV = 1;
  // Tap box around the pinned point, virtual units.
  double boxHalfW = 30, boxHalfH = 20;

  // Pins the object to a virtual point and moves it there over the view.
  void pinTo(double sx, double sy) {
    CameraMoveX = sx;
    CameraMoveY = sy;
    place();
  }
  // Puts the object back at its virtual point (before every draw).
  void place() { CameraMoveSc(engine().view(), *this, XScaleV, YScaleV, CameraMoveX, CameraMoveY); }
  void onDrawBegin(eng::Draw&) override { place(); }
  // Everything is drawn on the interface layer.
  void onDraw(eng::Draw&) override {}
  bool hitTest(double px, double py) const override {
    if (!visible) return false;
    const VirtualPoint p = GetCameraMoveSc(engine().view(), px, py);
    return p.x >= CameraMoveX - boxHalfW && p.x <= CameraMoveX + boxHalfW &&
           p.y >= CameraMoveY - boxHalfH && p.y <= CameraMoveY + boxHalfH;
  }
  // A shown interface object that listens for taps takes them: what lies
  // beneath it (a marker under a button or a board) does not hear them too.
  bool takesTaps() const override { return visible; }
  // The pointer on the virtual screen (GetCameraMouseSc).
  double mouseX() const { return GetCameraMouseSc(engine()).x; }
  double mouseY() const { return GetCameraMouseSc(engine()).y; }
};

// Text with the alignment restored to left/top afterwards.
inline void CentredText(eng::Draw& d, double x, double y, std::string_view s) {
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.text(x, y, s);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
}

// A command button of the map (Shop, Quest, Manage, End Turn, Options):
// pinned at a fixed virtual point with a 60 x 60 tap box, hidden while the
// quest, titles or STAT board is open.
class MapButton : public ScreenObject {
 public:
  void onStep() override { visible = !MapButtonsHidden(global()); }
 protected:
  void setUp(double sx, double sy) {
    boxHalfW = boxHalfH = 30;
    pinTo(sx, sy);
  }
  // The button's face: its sprite, with LABEL beneath unless empty. Nothing
  // is drawn (false) while the button is hidden or the storage or help board
  // lies over the map.
  bool drawFace(eng::Draw& d, std::string_view face, std::string_view label) {
    if (!visible || Overlaid(global())) return false;
    // Drawn every frame the same: shown again while its face, label, point
    // and the Draw's measure are as they were (the Draw checks the state).
    if (faced_ && CameraMoveX == facedX_ && CameraMoveY == facedY_ && d.measuredBy() == facedBy_ &&
        eng::SameText(face, facedSprite_) && eng::SameText(label, facedLabel_) && d.replay(faceRun_))
      return true;
    faced_ = false;
    d.beginRun(faceRun_);
    d.spriteExt(face, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    if (!label.empty()) {
      d.setColour(eng::kBlack);
      d.setFont("font10");
      CentredText(d, CameraMoveX, CameraMoveY + 22, label);
    }
    d.endRun(faceRun_);
    facedSprite_ = face;
    facedLabel_ = label;
    facedX_ = CameraMoveX;
    facedY_ = CameraMoveY;
    facedBy_ = d.measuredBy();
    faced_ = true;
    return true;
  }

 private:
  eng::DrawRun faceRun_;
  std::string facedSprite_, facedLabel_;
  double facedX_ = 0, facedY_ = 0;
  const void* facedBy_ = nullptr;
  bool faced_ = false;
};
