#pragma once
// The technology tree room: its controller, the drag handle, the cards, the
// exit and entry buttons, the star particles of a level-up and the era
// splash drawn over everything.
#include <array>
#include <vector>

#include "data/flash.h"
#include "data/screen_object.h"
#include "tech/tech_engine.h"

namespace tech {
inline constexpr double kCardHalfW = 56, kCardHalfH = 25;
// The first view: the first era's inner ring and most of its second, at a
// scale at which a card's name and its STUDY / LV UP tag read in the window.
inline constexpr double kFirstViewW = 450, kFirstViewH = kFirstViewW * 605 / 340;
}  // namespace tech

// The room's controller.
class TechSystemO : public GameObject {
 public:
  int GlobalMyCountryID = -1;
  double MaxOcupationCountriesC = 0;
  double OpenEraKey = 0, OpenEraButtonKey = 0, AIKey = 0;
  double t = 0;
  double RoomWidthV = 0, RoomHeightV = 0;

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void onReleaseAnywhere() override;
  void onPinch(eng::PinchDir dir) override;
  void onPinchEnd() override;
  void onKeyPress(eng::Key k) override;
  void onDraw(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }

 private:
  void zoom(double factor);
};

// The invisible drag handle: the view follows the finger and glides on.
class TechMoveO : public GameObject {
 public:
  double MoveKey = 0;
  double DragStartX = 0, DragStartY = 0, DragStartViewX = 0, DragStartViewY = 0;
  double CameraMouseX = 0, CameraMouseY = 0;
  double CameraMovingKey = 0, CameraMoveDistanceX = 0, CameraMoveDistanceY = 0;

  void onStep() override;
  void onPressAnywhere() override;
  void onReleaseAnywhere() override;
  void onDraw(eng::Draw&) override {}
  bool hitTest(double, double) const override { return false; }
};

// One technology's card.
class TechItemO : public GameObject {
 public:
  double TechCardNumberV = -1;
  int GlobalMyCountryID = -1;
  double SelectionKey = 0;
  eng::Colour CardColourV = 0;
  eng::Colour TextColorV = 0;
  double ImportanceV = 0, TechPeriodIndexID = -1;
  double t = 0, t1 = 0;
  double RoomWidthV = 0, RoomHeightV = 0;
  // The name as drawn: pieces of at most 15 characters (texts that short
  // are recorded without allocating), each with its offset from the centre.
  struct NamePiece {
    std::string text;
    double dx = 0, dy = 0;
  };
  std::vector<NamePiece> namePieces;
  // The step-9.7 note, made once with the shown names of its technologies.
  std::string tutorialNote;
  tech::TechItemContext ctx;
  // The press that may become a level-up: it began on this card, here.
  bool pressedHere = false;
  double pressX = 0, pressY = 0;

  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onTap() override;
  void onLeave() override;
  void onDraw(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  // The arrows from this card's prerequisites to it. The room's controller
  // draws every card's arrows before any card, so that the opaque cards lie
  // over them; each arrow ends at the edge of the card it points to.
  void drawArrows(eng::Draw& d);

 private:
  void drawPointers(eng::Draw& d);
  bool topmostUnderPointer() const;
};

// The exit button back to the map room.
class TechExitButtoO : public ScreenObject {
 public:
  void onCreate() override;
  void onTap() override;
  void onPressAnywhere() override { pressSeen = true; }
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  bool pressSeen = false;
  double t = 0;
};

// The management board's "Technology Tree" button.
class TechnologyTreeButtonO : public ScreenObject {
 public:
  double ExplanationKey = 0;
  bool pressSeen = false;
  void onCreate() override;
  void onStep() override;
  void onEnter() override { ExplanationKey = 1; }
  void onLeave() override { ExplanationKey = 0; }
  void onPressAnywhere() override { pressSeen = true; }
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

// The stars of a level-up blink, one burst a frame per blinking card.
class TechParticlesO : public GameObject {
 public:
  struct Particle {
    double x = 0, y = 0, dir = 0, speed = 0, size = 0, life = 0, age = 0;
    eng::Colour to = 0;
  };
  void emit(double x, double y, double width, eng::Colour to);
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }

 private:
  std::array<Particle, 512> particles_{};
  std::size_t next_ = 0;
};

// The era splash and the full-screen flash, drawn over the whole room.
class TechSplashO : public GameObject {
 public:
  FlashState flash;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
};

// Every object kind of the tree room and its entry button.
void RegisterTechKinds(Game& game);
