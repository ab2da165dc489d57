#pragma once
// The object kinds of the map room.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/flash.h"
#include "data/screen.h"
#include "engine/draw.h"
#include "economy/boards.h"
#include "map/map.h"
#include "data/screen_object.h"

// Every marker's step (scale, view size, whether it shows, whether a press on
// it has become a drag), made in one pass over MARKERS by the map controller
// at the end of its own step, where the markers, created by it right after
// it, would each make theirs: the same frame order, without a handler call
// per marker. The pass is skipped while what it reads is as FROM holds it
// (the view, the boards that hide the markers, the in-view rule) and no
// finger is down: it would write what the markers hold. Markers never move.
struct MarkerStepFrom {
  double x = 0, y = 0, w = -1, h = -1;
  bool hidden = false, inViewOnly = false, made = false;
  std::size_t markers = 0;
  bool operator==(const MarkerStepFrom&) const = default;
};
void StepCountryPoints(eng::Engine& e, Global& g, const std::vector<eng::Handle>& markers,
                       MarkerStepFrom& from);
// Call after writing a marker's point or unit (UnitV) anywhere but in its
// step and creation: the markers' drawings are shown again as one while no
// marker's own inputs changed, and only those two count their changes.
void MarkerDrawingChanged(Global& g);

// The map controller: prepares the room and runs the main loop.
class MapSystemO : public GameObject {
 public:
  double GameStartKey = 0;  // this visit's first-frame latch
  double t = 0;
  double AnimationStartKey = 0, AnimationStartAngleV = 0;
  std::vector<double> AnimationStartAngleL_Z;
  double AnimaL = 1, AnimaL2 = 1;
  eng::Colour FindingFlashColorV = 0;
  FlashState flashState;  // FlashColorV and its end latch
  double GameWinKey = 0;
  double OcupationCountriesLC = 0;
  // The key-zoom view values and anchor (kept apart from the pinch globals).
  double keyCMX = 0, keyCMY = 0;

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void onPressAnywhere() override;
  void onReleaseAnywhere() override;
  void onPinch(eng::PinchDir dir) override;
  void onPinchEnd() override;
  void onKeyPress(eng::Key k) override;
  void onKeyHeld(eng::Key k) override;
  void onDraw(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;

 private:
  void firstFrameWork();
  void computerHalfPass();
  // The markers this controller made, in creation order, and what their
  // step was last made from.
  std::vector<eng::Handle> markers_;
  MarkerStepFrom markersFrom_;
  // The storage button's face as last drawn, and the flags it was drawn at.
  struct StorageFaceFrom {
    bool open = false, help = false;
    const void* measuredBy = nullptr;
    bool operator==(const StorageFaceFrom&) const = default;
  };
  eng::KeyedRun<StorageFaceFrom> storageFace_;
  // One zoom step by factor f; pinch steps keep the view in the globals.
  void zoom(double f, bool pinch, bool apart);
  void drawAnimations(eng::Draw& d);
  void drawHints(eng::Draw& d);
  // ME: the player's row (g.countryRow(g.MyCountryV)).
  void winTest(eng::Draw& d, int me);
  void flash(eng::Draw& d);
  // The shield animation's arms: the sines and cosines of their fixed
  // angles, found again only when the start angle or an arm's tilt (the
  // inputs, as read, kept beside them) is not what they were found from.
  struct ArmAngles {
    double start = std::nan(""), z[8] = {std::nan(""), std::nan(""), std::nan(""), std::nan(""),
                                          std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    double cosA[8] = {}, sinA[8] = {}, cosZ[8] = {}, sinZ[8] = {};
  } arms_;
  // The animation's sprite names, interned in the engine's own Draw (any
  // other Draw gets the texts).
  struct AnimationNames {
    eng::DrawName shieldSet, shield, arms;
  } animationNames_;
};

// The invisible drag object: the map follows the finger and glides on.
class MapMoveO : public GameObject {
 public:
  double MoveKey = 0;
  double DragStartCameraMouseX = 0, DragStartCameraMouseY = 0;
  double DragStartCameraPosX = 0, DragStartCameraPosY = 0;
  double SavePX = 0, SavePY = 0;
  double CameraBorderX = 0, CameraBorderY = 0;
  double CameraMovingKey = 0, CameraMoveDistanceX = 0, CameraMoveDistanceY = 0;
  double CameraMouseX = 0, CameraMouseY = 0;

  void onCreate() override;
  void onTimer(int index) override;
  void onStep() override;
  void onPressAnywhere() override;
  void onReleaseAnywhere() override;
  void onDraw(eng::Draw&) override {}
  bool hitTest(double, double) const override { return false; }
  void centre();
  void clamp();
};

// A country's marker: draws the land and decides what a tap on it means.
class CountryPointO : public GameObject {
 public:
  int CountryID = -1;
  std::string CountryNameV, CountryIndexV;
  double UnitV = -1;
  double CountryPointScaleV = 1;
  double CameraWidthV = 0, CameraHeightV = 0;
  double t = 0;
  double QuestID = -1;

  void onCreate() override;
  void onPress() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  // Opens the attack and build board for this land.
  void openBoard();

 private:
  friend void StepCountryPoints(eng::Engine& e, Global& g, const std::vector<eng::Handle>& markers,
                                MarkerStepFrom& from);
  // Where and in which frame the last press on this marker came down, and
  // whether the finger has since moved off that point: such a release ends
  // a drag of the map, not a tap.
  double pressSx_ = 0, pressSy_ = 0;
  std::int64_t pressFrame_ = -1;
  bool movedOff_ = false;
  bool offPress() const;
  // Rows of the land's land neighbours. Names never move between rows, so
  // they are found once per build of the country table's name index (every
  // frame when the table has no index), not in every frame's drawing.
  const std::vector<int>& neighbourRows(const Global& g);
  void findNeighbourRows(const Global& g);
  std::vector<int> neighbourRows_;
  std::uint64_t neighbourGeneration_ = 0;
  // How far the marker's own drawing (sprites, name, capital ring) reaches
  // from its point, for the scale and font it was measured at: a marker
  // wholly outside the rendered view records none of it.
  double bodyReach(eng::Draw& d, double scale, std::string_view font);
  double reach_ = -1, reachScale_ = 0;
  std::string_view reachFont_;
  // The row of a country named in the drawing (the player's, the ruler's),
  // found again only when the name or the table's name index changes.
  struct RowOf {
    std::string name;
    int row = -1;
    std::uint64_t generation = 0;
    double count = -1;
  };
  int rowOf(const Global& g, const std::string& name, RowOf& cache);
  int findRow(const Global& g, const std::string& name, RowOf& cache);
  RowOf myRow_, ownerRow_;
  // The marker's drawing up to the tutorial's pointer, shown again from
  // drawn_ while everything it was drawn from is as it was: the point and
  // scale, the unit, the rendered view, the ruler's flag, whether it is a
  // capital, and each land neighbour with its point and whether a line to
  // it is in the player's colour. What lies in the view follows from these
  // (so does the land's name and font, from the marker and its scale); the
  // Draw checks the state the drawing began in.
  struct DrawnFrom {
    double x = 0, y = 0, scale = 0, unit = 0;
    double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    bool capital = false;
    int flag = 0;
    eng::Colour mine = 0;
    bool operator==(const DrawnFrom&) const = default;
  };
  struct DrawnLine {
    int row = -1;  // -1: a neighbour named but not in the table, drawn to nowhere
    bool mine = false;
    double x = 0, y = 0;
    bool operator==(const DrawnLine&) const = default;
  };
  static DrawnLine lineTo(const Global& g, int row, bool rowMine);
  void drawBody(eng::Draw& d, const DrawnFrom& now, bool body, std::string_view font);
  eng::DrawRun drawn_;
  DrawnFrom drawnFrom_;
  // The table's stamp (MarkerTableStamp) the drawing was last checked at:
  // while it holds, only the marker's own point, scale, unit and the view
  // need comparing.
  std::uint64_t drawnTable_ = 0;
  // The tutorial's pointer on this marker, drawn only in the steps
  // PointerStep() names (every marker asks it each frame, so it is inline).
  void drawPointer(eng::Draw& d);
  // Every neighbour as last drawn from, and of their lines those that
  // reached into the view (drawBody's list).
  std::vector<DrawnLine> drawnLines_, linesNow_;
  // True while drawn_ shows the marker as it is now, the table at stamp
  // TABLE and the rendered view V (the Draw's state aside).
  bool asDrawn(const Global& g, const eng::View& v, std::uint64_t table);
  // The marker's own drawing (its kept run or a new one), then the pointer.
  void drawOwn(eng::Draw& d, Global& g, const eng::View& v, std::uint64_t table);
  // The markers' group recording this marker was last kept in (see onDraw).
  std::uint64_t groupId_ = 0;
};

// End Turn: hands the turn to the computer countries.
class EndTurnO : public MapButton {
 public:
  double ButtonOkKey = 0, t = 0, RotationV = 0;
  void onCreate() override;
  void onTimer(int index) override;
  void onStep() override;
  void onDrawBegin(eng::Draw& d) override;
  void onEnter() override;
  void onLeave() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;

 private:
  // The half-turn's counter "i / N" and its width, made again only when a
  // number, the font or the Draw's measure changes.
  double counterI_ = -1, counterN_ = -1, counterWidth_ = 0;
  std::string counter_, counterFont_;
  const void* counterMeasuredBy_ = nullptr;
  // The face's sprite and font names, interned in the engine's own Draw at
  // its first drawing (any other Draw gets the texts).
  struct Names {
    eng::DrawName face, wheel, label, counter;
  } names_;
};

// The country choice of a new game and its colour swatches.
// The country board's box on the virtual screen, its bottom clear of the
// map buttons' row.
constexpr double kCountryBoardLeft = 20, kCountryBoardTop = 170, kCountryBoardRight = 320,
                 kCountryBoardBottom = kBoardBottomOverGear;
class SelectionBoardO1 : public ScreenObject {
 public:
  CountryCard card;
  NameList ProductionResourceL;
  std::string ClassS;
  eng::Handle yes, no;
  void onCreate() override;
  void onDrawGui(eng::Draw& d) override;
};
class ColorChooseButtonO : public ScreenObject {
 public:
  double ColorButtonIndexV = 0, ChooseKey = 0;
  eng::Colour ColorV = 0;
  eng::Handle board;
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};
class YesBoardOCountrySelection : public ScreenObject {
 public:
  eng::Handle board;
  double t = 0;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};
class NoBoardO11 : public ScreenObject {
 public:
  eng::Handle board;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// The ruler's name board of a new game.
class NameBoardO : public ScreenObject {
 public:
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
class NameInputO : public ScreenObject {
 public:
  eng::Handle board;
  double t = 0;
  void onStep() override;
  void onTap() override;
  void onReleaseAnywhere() override;
  void onTimer(int index) override;
  void onDrawGui(eng::Draw& d) override;
};
class CONFIRMButtonO : public ScreenObject {
 public:
  eng::Handle board;
  double t = 0;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// The attack and build board of a country.
class AttackSelectionBoardO : public ScreenObject {
 public:
  CountryCard card;
  int ownerRow = -1;
  NameList ProductionResourceL;
  std::string ClassS;
  double MyPeopleV = 0, EPeopleV = 0, BuildingStandardV = 1;
  // The owner's stock and citizens, which the construction card reads.
  NameList OldResourceIndexL;
  NumberList OldResourceL, PopulationL;
  eng::Handle strip, left, right;
  void onCreate() override;
  void onDrawGui(eng::Draw& d) override;
};
class AttackYesBoardO : public ScreenObject {
 public:
  double BuildingKey = 0, OkKey = 0, BattleWillConsumeV = 0;
  std::string building = "-1";
  int buildingRecord = -1;
  eng::Handle board;
  void onCreate() override;
  void onStep() override;
  void onDrawBegin(eng::Draw& d) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
  // Sets the form (ATTACK or BUILD) and its will cost when the board opens.
  void setup();
  // Whether the button may act now (the conditions of its form).
  bool enabledNow();
};
class AttackNoBoardO : public ScreenObject {
 public:
  eng::Handle board;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};
class AttackSubBO : public GeneralStrip {
 public:
  eng::Handle board;
  double XX = 0, SelectionKey = 0;
  double ourCount = 0, enemyCount = 0;
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onTap() override;
  void onLeave() override;
  // A card on the strip takes the tap itself: the drag ends with the release
  // wherever it is.
  void onReleaseAnywhere() override;
  void onTimer(int index) override;
  void onEndStep() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

// START of the title room: builds the shared state when created; a press
// begins the game.
class StartO : public GameObject {
 public:
  void onCreate() override;
  void onPress() override;
  void onDrawGui(eng::Draw& d) override;

 private:
  bool started_ = false;
};

// NEW GAME of the title room and its confirmation.
class NewGameO : public GameObject {
 public:
  void onCreate() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  void onDraw(eng::Draw&) override {}
};
class NewGameSelectionBoardO : public GameObject {
 public:
  eng::Handle yes, no;
  void onCreate() override;
  void onStep() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
};
class NewGameYesBoardO : public GameObject {
 public:
  eng::Handle board, no;
  bool pressed = false;
  void onStep() override;
  void onTap() override;
  void onTimer(int index) override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
};
class NewGameNoBoardO : public GameObject {
 public:
  eng::Handle board, yes;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
};
