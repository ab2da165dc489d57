#pragma once
// The quest board: its "MainQuest" tab shows the quest list four rows a
// page, with page arrows, a page counter and the explanation of the last
// tapped row; its "Industry" and "Army" tabs hold the economy's cards. It
// holds a copy of the player's row for the forecasts.
#include "economy/economy.h"
#include "economy/boards.h"

// The map's Quest button: opens the quest board and runs the trade offers'
// auction clock.
class QuestO : public MapButton {
 public:
  void onCreate() override { setUp(137, 489); }
  void onStep() override;
  void onTap() override;
  void onEnter() override;
  void onLeave() override;
  void onDrawGui(eng::Draw& d) override;
  double t = 0;  // the tutorial pointer's turn
};

class QuestBoardO : public EconomyContextBoard {
 public:
  // c (the board's economy context): the player's row, territory, citizens.
  int CountryID = -1;
  NameList IndustryIndexL, OldResourceIndexL, OcupationCountriesL, TroopsClassIndexL, ProductsIndexL;
  NumberList IndustryProductivityL, OldResourceL, OldResourceRateL, PopulationL, HappyL, HappyProvideL;
  double PopulationV = 0, OcupationCountriesLC = 0;
  std::string IndustrySubKey = "-1";
  double AIKey = 0;
  double t = 0;  // the tutorial pointers' turn
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// The quest board's tab "MainQuest".
class SubButtonO_Quest : public BoardPart {
 public:
  void onCreate() override;
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

class XButtonO_Quest : public BoardPart {
 public:
  void onCreate() override;
  void onTap() override;
  void onRemove(eng::RemoveCause cause) override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

// The page arrows; DIR is -1 (left) or +1 (right).
class QuestArrowButtonO : public BoardPart {
 public:
  double dir = 1;
  void onCreate() override;
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
class QuestArrowLeftButtonO : public QuestArrowButtonO {
 public:
  void onCreate() override {
    dir = -1;
    QuestArrowButtonO::onCreate();
  }
};
class QuestArrowRightButtonO : public QuestArrowButtonO {};

// One row of the quest list on the "MainQuest" tab: slot s = k + 4 x page.
class QuestYesNoButtonO : public ScreenObject {
 public:
  double PageV = 0, k = 0;
  std::size_t slot = 0;
  double QuestID = -1, QuestKindV = -1;
  std::string BuildingIndexV = "-1", CountryV = "-1", BuildingTextV, TextV, ExplanationV = "-1";
  double cost = -1, price = 0, reward = -1, amount = 0, soldOut = 0;
  double WillCostV = 0;
  std::string MainButtonV = "-1";
  double t = 0;  // the tutorial pointer's turn
  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

namespace quests {
// The page count ceil(C / 4) of C quests, and the page P brought back onto
// the last page when it lies beyond it.
int QuestPageCount(std::size_t c);
double ClampQuestPage(double p, std::size_t c);
// Whether (PX, PY) lies in the accept end of a row at (RX, RY), or in the
// restore icon's square.
bool InAcceptArea(double px, double py, double rx, double ry);
bool InRestoreIcon(double px, double py, double rx, double ry);
// The restore icon of a sold-out row, from the row's centre: at the title
// line's right end, clear of the amounts, the SOLD OUT stamp and the will.
inline constexpr double kRestoreIconDX = 92, kRestoreIconDY = -14;
// A row's title, from the board's left: inside the row's border, on one line
// at most this wide (narrowed when longer), less on a sold-out row, where it
// ends before the restore icon.
inline constexpr double kQuestTitleX = 15, kQuestTitleW = 300, kQuestTitleSoldOutW = 230;
// The tutorial's pointer at (X, Y), circling with radius 5 when CIRCLE;
// T is its turn, advanced here.
void DrawQuestPointer(Game& game, eng::Draw& d, double& t, double x, double y, bool circle);
// MakeQuestArrowSc: the two page arrows of board BOARD.
void MakeQuestArrowSc(Game& game, eng::Handle board);
}  // namespace quests
