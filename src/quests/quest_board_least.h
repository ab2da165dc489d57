#pragma once
// The quest board in the least form its Industry and Army tabs need: it
// opens from the map's Quest button, holds a copy of the player's row for
// the forecasts, makes the tabs' cards before it draws and hosts the tab
// buttons and its close button. Its own quest list comes with the quests.
#include "economy/economy.h"
#include "economy/boards.h"

class QuestBoardO : public ScreenObject {
 public:
  // The board's economy context: the player's row, territory, citizens.
  econ::EconomyContext c;
  int CountryID = -1;
  NameList IndustryIndexL, OldResourceIndexL, OcupationCountriesL, TroopsClassIndexL, ProductsIndexL;
  NumberList IndustryProductivityL, OldResourceL, OldResourceRateL, PopulationL, HappyL, HappyProvideL;
  double PopulationV = 0, OcupationCountriesLC = 0;
  std::string IndustrySubKey = "-1";
  double AIKey = 0;
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// The quest board's tab "MainQuest" (its list comes with the quests).
class SubButtonO_MainQuest : public BoardPart {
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
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
