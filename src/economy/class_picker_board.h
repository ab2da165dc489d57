#pragma once
// The class picker's board and its confirm button; its class buttons are the
// Draft menu's (ManageSubButtonO4_Foot in picker mode).
#include "economy/boards.h"

class TroopsSelectionBoardO : public ScreenObject {
 public:
  int ChooseClassID = -1;  // record of the class offered
  void onCreate() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};

// Replaces the marked class by the offered one (troops lost, row saved and
// committed), or with nothing marked takes nothing; closes the board.
class TroopsConfirmO : public BoardPart {
 public:
  void onCreate() override;
  void onTap() override;
  void onDrawBegin(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
};
