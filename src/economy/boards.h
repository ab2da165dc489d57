#pragma once
// The player's boards of the economy: the management board with its generals
// strip and Draft menu, the storage board, and the Industry and Army tabs of
// the quest board. Every object is pinned to the virtual screen. While the
// storage or the help board is open the others draw at opacity 0, skip their
// interface drawing and ignore most taps; they come back unchanged after.
#include <string>
#include <vector>

#include "data/open_boards.h"
#include "economy/economy.h"
#include "economy/level_up.h"
#include "data/screen_object.h"

namespace econ {

// The boards' open-board questions (data/open_boards.h), by their names here too.
using ::Overlaid;
using ::SideBoardOpen;

// A general's picture, level and stats, worked out from two rows: the land's
// own row for its level and terrain, and the stats row (the land's own when
// it has unit data, else that of global.BasicCountryV).
struct UnitInfo {
  double UnitV = 0, LvV = 0, MapV = 0;
  double AttackV = 0, HpV = 0, LuckV = 0;
  std::string ClassIndexV = "-1";
};
// UnitBasicInforSc for the land in row UnitCountryID. A land without unit
// data whose stats row is missing (damaged data) gets picture 0, stats 0 and
// no class.
UnitInfo UnitBasicInforSc(const Global& g, int UnitCountryID);

// The storage button's face (OPEN / CLOSE), drawn by the map room and the
// technology tree room.
void StorageButtonSDrawSc(const Global& g, eng::Draw& d);

// The Industry and Army tabs' forecast set-up: global.IB_ResourceL,
// IB_ResourceIndexL and IB_ResourceRateL become copies of the given stock and
// global.GetInfMonyV the player's money, and one turn of land production is
// added to the copies. C is the quest board's context.
void CalculateResourceSc(Global& g, EconomyContext& c, const NumberList& amounts, const NameList& indexes,
                         const NumberList& rates);

}  // namespace econ

// A part of a board (its tab, arrow, button or card): goes once its board
// (OWNER, set by the maker) is gone. Looked up by handle, not by kind.
class BoardPart : public ScreenObject {
 public:
  eng::Handle owner;
  bool ownerGone() const { return !engine().exists(owner); }
};

// ---- Items of a board's menu ----
// Takes its menu when created and removes itself once the management menu
// is closed or switched to another (ManageSubButtonStepSC).
class ManageMenuItem : public ScreenObject {
 public:
  std::string MainButtonV = "-1", MainButtonSubV = "-1";
  econ::LevelUpCheck levelCheck;  // a troop level key's check, run each step
  void onCreate() override;
  // ManageSubButtonStepSC: false when the item removed itself.
  bool ManageSubButtonStepSC();
};

// ---- The management board (map command button, board, row buttons) ----
class ManagementO : public MapButton {
 public:
  double t = 0;
  void onCreate() override;
  void onStep() override;
  void onEnter() override;
  void onLeave() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

class ManagementBoardO : public ScreenObject {
 public:
  double t = 0;
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

// A button of the board's row: label on hover, removed with the menu,
// transparent under the storage or help board.
class ManageRowButton : public ScreenObject {
 public:
  bool hover = false;
  void onEnter() override { hover = true; }
  void onLeave() override { hover = false; }
  void onStep() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
 protected:
  void setUp(double sx, double sy, const char* label, const char* picture, int frame) {
    boxHalfW = boxHalfH = 20;
    pinTo(sx, sy);
    label_ = label;
    picture_ = picture;
    frame_ = frame;
  }
  const char* label_ = "";
  const char* picture_ = "";
  int frame_ = 0;
};

// A row button that opens a side board (the king's STAT board, the titles
// board): a tap while no side board is open and MAIN is not already the open
// one names it in global.MainButtonV and creates BOARD; while the row stands
// it moves Korea's tutorial from step 5 to 6 once a resource is held.
class SideBoardButton : public ManageRowButton {
 public:
  void onStep() override;
  void onTap() override;
 protected:
  void setSide(const char* main, const char* board) {
    main_ = main;
    board_ = board;
  }
  const char* main_ = "";
  const char* board_ = "";
};

class ManageSubButtonO_UnitInfo1 : public ManageRowButton {
 public:
  void onCreate() override;
  void onTap() override;
};
class ManageSubButtonO_Draft4 : public ManageRowButton {
 public:
  void onCreate() override;
  void onTap() override;
};
class XButtonO : public ManageRowButton {
 public:
  void onCreate() override;
  void onTap() override;
};

// ---- Generals ----
class ManagementSubBO : public BoardPart {
 public:
  NameList ManagementUnitL;
  double ManagementUnitLC = 0, SubBoardWidthV = 0;
  double SMX = 0, MX = 0, XX = 0, MovingKey = 0, SelectionKey = 0;
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onTimer(int index) override;
  void onTap() override;
  void onLeave() override;
  // A card on the strip takes the tap itself: the drag ends with the release
  // wherever it is.
  void onReleaseAnywhere() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  // The strip's whole width, from its left edge (CameraMoveX).
  bool hitTest(double px, double py) const override;
};

// The attack board's strip of generals (the map's AttackSubBO): a general
// card on it follows the strip's offset, MX while it is dragged (MovingKey
// 1), SMX at rest.
class GeneralStrip : public ScreenObject {
 public:
  double MX = 0, SMX = 0, MovingKey = 0;
};

// ManagementUnitSc: one card per land of LANDS, in order, at the virtual
// height Y of STRIP (the management strip, or the attack board's strip with
// OURUNIT 1 for the player's side and 0 for the owner's).
void ManagementUnitSc(Game& game, eng::Handle strip, const NameList& lands, double y, double ourUnit);

// A general's card; its owner is the strip it follows.
class UnitO : public BoardPart {
 public:
  std::string UnitCountryV = "-1";
  double UnitOrderV = 0, OurV = 0;
  std::string CountryCapitalCountryV = "-1";
  int UnitCountryID = -1;
  econ::UnitInfo info;
  std::string ClassS;      // the class icon's sprite
  double InLineUp = 1;     // 1 when the land stands in its owner's battle line-up
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// ---- The Draft menu ----
class ManageSubButtonO4_People : public ManageMenuItem {
 public:
  double PeopleV = 0, PeopleMaxV = 0, PopulationV = 0, HappyMeanV = 0;
  std::string text;  // the three blocks, fixed when the menu opens
  void onCreate() override;
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
class ManageSubButtonO4_Foot : public ManageMenuItem {
 public:
  eng::Handle pickerBoard;  // the class picker's board, in picker mode
  double TroopClassButtonNumberV = 0;
  std::string ClassIndexV = "-1";
  double ClassID = -1, UnitNumberV = 0, ClassTroopIncreaseV = 0;
  bool picker = false;     // a class button of the class picker
  std::string text;
  // Turns the button into the class picker's: natural size, a tap marks.
  void makePicker(eng::Handle board) {
    picker = true;
    pickerBoard = board;
    XScaleV = YScaleV = 1;
    boxHalfW = boxHalfH = 20;
  }
  void onCreate() override;
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
// The Draft menu's buttons, made by the Draft button.
void CreateDraftMenu(Game& game);
// Text of the People button for these figures.
std::string PeopleButtonText(double pool, double max, double population, double happyMean);
// The population as the People button writes it (exponent form from 100,000,000).
std::string PopulationText(double population);
// The class sheet of the class in slot SLOT of the player's list.
void DrawClassSheet(Game& game, eng::Draw& d, int slot);
// A bonus line under a stat of the class sheet: "(+BONUS)" without a
// percentage; with one, "(+BONUS, +P%)" under HP and Att and
// "(+BONUS), (+P%)" under R. Att (MISSILE).
std::string DraftBonusText(const std::string& bonus, double percent, bool missile);

// ---- The storage board ----
class StorageButtonO : public ScreenObject {
 public:
  void onCreate() override;
  void onEnter() override;
  void onLeave() override;
  void onTap() override;
};
class StorageBoardO : public ScreenObject {
 public:
  int CountryID = -1;
  std::vector<int> IDL, CopyIDL;
  // For each entry of CopyIDL, the resource's held position and its "Name".
  std::vector<int> heldPos;
  NameList names;
  int MyPeriodIndexID = -1;
  double StorageArrawMakeKey = 0;
  eng::Handle resourceTab, citizenTab;
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  // Pages of 27 for HELD listed resources, and the label of page PAGE.
  static int PageCount(int held) { return (held + 26) / 27; }
  static std::string PageLabel(int page, int held);
};
class StorageTabButton : public BoardPart {
 public:
  std::string key;
  double t = 0;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
class SubButtonO_Resource : public StorageTabButton {
 public:
  void onCreate() override;
  void onTap() override;
};
class SubButtonO_Citizen : public StorageTabButton {
 public:
  void onCreate() override;
  void onTap() override;
};
class ResourceArrowButtonO : public BoardPart {
 public:
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
 protected:
  bool left_ = true;
};
class ResourceArrowLeftButtonO : public ResourceArrowButtonO {
 public:
  void onCreate() override;
  void onTap() override;
};
class ResourceArrowRightButtonO : public ResourceArrowButtonO {
 public:
  void onCreate() override;
  void onTap() override;
};

// ---- The quest board's Industry and Army tabs ----
// A board that owns the economy context its tabs' cards forecast from: the
// quest board, whose Industry and Army tabs are the economy's.
class EconomyContextBoard : public ScreenObject {
 public:
  econ::EconomyContext c;
};

class QuestTabButton : public BoardPart {
 public:
  std::string key;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
class SubButtonO_Industry : public QuestTabButton {
 public:
  void onCreate() override;
  void onTap() override;
};
class SubButtonO_Army : public QuestTabButton {
 public:
  void onCreate() override;
  void onTap() override;
};

// A card of a tab: owns its forecast in its economy context.
class ForecastCard : public BoardPart {
 public:
  econ::EconomyContext c;
  std::string MainButtonV = "-1", MainButtonSubV = "-1";
  // The card's forecast on the making's shared copies, right after creation.
  virtual void forecast() = 0;
};
class IndustryBuildingO : public ForecastCard {
 public:
  std::string IndustryIndexV = "-1", IndustrySubKey = "-1";
  int IndustryID = -1;
  std::string NeedResource1 = "-1";
  void onCreate() override;
  void forecast() override;
  void onStep() override;
  void onDrawGui(eng::Draw& d) override;
};
class ArmyBuildingO : public ForecastCard {
 public:
  std::string TroopsClassIndexV = "-1";
  int ClassID = -1;
  std::string NeedResource1 = "-1";
  bool allCovered = true;
  void onCreate() override;
  void forecast() override;
  void onStep() override;
  void onDrawGui(eng::Draw& d) override;
};
// IndustrySubChangeSc for a tap in cell (Industryi, Industryj) of the
// Industry tab; BOARDKEY is the quest board's own last group.
void IndustrySubChangeSc(Global& g, std::string& boardKey, int Industryi, int Industryj);
// The cards' owner and context: the quest board BOARD.
// The cards of the Industry tab (the chosen group) and of the Army tab, on a
// new forecast from the board's stock copy; (CX, CY) is the board's centre.
void MakeIndustryCards(Game& game, eng::Handle owner, econ::EconomyContext& board, const NumberList& amounts,
                       const NameList& indexes, const NumberList& rates, double cx, double cy);
void MakeArmyCards(Game& game, eng::Handle owner, econ::EconomyContext& board, const NumberList& amounts,
                   const NameList& indexes, const NumberList& rates, double cx, double cy);
