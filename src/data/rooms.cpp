#include "data/game.h"

// The rooms of the game, by name and index. Placement order is creation
// order on entry.
void RegisterRooms(Game& game) {
  eng::Engine& e = game.engine();
  auto room = [](std::string name, int index, double w, double h) {
    eng::RoomDef r;
    r.name = std::move(name);
    r.index = index;
    r.width = w;
    r.height = h;
    r.viewW = eng::kScreenW;
    r.viewH = eng::kScreenH;
    r.layers = {{"Instances", 0}};
    return r;
  };

  eng::RoomDef guide = room("GuideRoom", kRoomGuide, eng::kScreenW, eng::kScreenH);
  guide.background = eng::MakeColour(20, 24, 40);
  guide.instances = {{"GuideO", 170, 302.5, ""}};
  e.addRoom(guide);

  eng::RoomDef title = room("TitleRoom", kRoomTitle, eng::kScreenW, eng::kScreenH);
  title.background = eng::MakeColour(20, 24, 40);
  e.addRoom(title);

  e.addRoom(room("room0", kRoomMap, 7200, 3600));
  e.addRoom(room("TechTreeRoom", kRoomTechTree, 6000, 6000));
  e.addRoom(room("AdventureRoom", kRoomAdventure, eng::kScreenW, eng::kScreenH));
  e.addRoom(room("BattleR", kRoomBattle, 368, 624));
  e.addRoom(room("EndR", kRoomEnd, eng::kScreenW, eng::kScreenH));

  e.setFirstRoom("GuideRoom");
}
