#pragma once
// The adventure room: the controller, the floor, the monsters and their
// death, the doors, the chest with its board and the adventure bag, the
// find tokens (also the status board's item tokens on the map) and the end
// board. The room's view is the 340 x 605 virtual screen.
#include <string>
#include <vector>

#include "adventure/adventure_rules.h"
#include "data/screen_object.h"

eng::RoomDef AdventureRoomDef();
void RegisterAdventureKinds(Game& game);

// Ends a cleared adventure through the quest's closing dialogue, when there
// is one, else with the SUCCESS board at once.
void QuestEndSubSc(Game& game);
// The end board (FAIL or SUCCESS by global.AdventureSuccessKey), unless one exists.
void MakeAdventureEndBoard(Game& game);

class AdventureSystemO : public GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onReleaseAnywhere() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  std::optional<double> scriptField(std::string_view name) const override;
  double StartViewX = 0, StartViewY = 0, StartViewW = 0, StartViewH = 0;
  double FlashAlphaV = 0;  // the border flash's alpha, 0 idle
};

class AdventureBackgroundO : public GameObject {
 public:
  void onDraw(eng::Draw& d) override;
};

class AdventureMonO : public GameObject {
 public:
  void onCreate() override;
  void onTimer(int t) override;
  void onPress() override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;
  adv::MonsterRecord M;
  double HpV = 0;
  double RestX = 0, RestY = 0, Scale = 4;
  int PulseFrames = 0;          // frames since the strike's pulse began
  double FlashAlpha = -1;       // outline flash, below 0 none
  int ShakeCounter = -1;        // below 0 not shaking
};

class DeadMonO : public GameObject {
 public:
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  double StartScale = 4, Scale = 4, Angle = 0, Rise = 0;
  int Frame = 0, T = 0;
};

class AdventureGameBoardO : public GameObject {
 public:
  void onCreate() override;
  void onDraw(eng::Draw&) override {}
};

class DoorO : public GameObject {
 public:
  void onCreate() override;
  void onPress() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;
  std::uint32_t Colour = 0;
  int Number = 0;
  double ChestOpenKey = 0;
  // Whether the press of the current tap came on this door while the doors
  // could be chosen: a tap begun on a monster or during its death animation
  // (the player's extra taps on the last monster) is not a choice.
  bool PressedOpen = false;
  bool Odd() const;
  bool Choosable() const;
};

class AdventureChestO : public GameObject {
 public:
  void onCreate() override;
  void onTap() override;
  bool hitTest(double px, double py) const override;
};

class AdventureChestBoardO : public ScreenObject {
 public:
  void onCreate() override;
  void onDraw(eng::Draw& d) override;
};

class AdventureBagO : public ScreenObject {
 public:
  void onCreate() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
};

// One item token: a find in the adventure room, a bag or worn item on the
// status board in the map room.
class AdventureItemO : public GameObject {
 public:
  void onCreate() override;
  void onRemove(eng::RemoveCause) override;
  void onPress() override;
  void onTap() override;
  void onLeave() override;
  void onReleaseAnywhere() override;
  void onTimer(int t) override;
  void onStep() override;
  void onDraw(eng::Draw& d) override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;

  std::string Index = "-1";
  bool Item = true;             // an Item.txt record, else a resource icon
  double Frame = 0;
  double PressKey = 0, MovingKey = 0, SelectionKey = 0;
  double MovingSpeedV = 0, MoveAngleV = 0;
  // Status board: the rest point, the bag cell or the slot it came from.
  double RestX = 0, RestY = 0;
  int Cell = -1;
  std::string ItemSlotIndexV;   // "" when bound to no slot
  std::string FromSlot;
  int FromCell = -1;

  bool InAdventure() const;
  bool Overlaps(double l, double t, double r, double b) const;
  void Let();                   // let go in the adventure room (ItemReleasedSc)
  void Drop();                  // let go on the status board
};

class AdventureSuccessBoardO : public ScreenObject {
 public:
  void onCreate() override;
  void onTimer(int t) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
  std::optional<double> scriptField(std::string_view name) const override;
  double Result = 0, Open = 0;
};
