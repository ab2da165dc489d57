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
  guide.background = eng::MakeColour(236, 232, 220);  // the message is drawn in black
  guide.instances = {{"GuideO", 170, 302.5, ""}};
  e.addRoom(guide);

  eng::RoomDef title = room("TitleRoom", kRoomTitle, eng::kScreenW, eng::kScreenH);
  title.background = eng::MakeColour(20, 24, 40);
  // The music list exists before StartO builds the state; the reset object
  // reads the colour list that StartO made; the tutorial loader reads the
  // steps back with the running store open.
  title.instances = {{"MusicStartO", 0, 0, ""},
                     {"StartO", 170, 263, ""},
                     {"MapSystemOStart", 0, 0, ""},
                     {"NavigationStartO", 0, 0, ""},
                     {"MusicPlayO", 0, 0, ""},
                     {"AdO", 0, 0, ""},
                     {"SoundButtonO", 140, 420, ""},
                     {"MusicbuttonO", 200, 420, ""},
                     {"TitleBackgroundO", 0, 0, "TitleBackgroundLayer"}};
  // The NEW GAME board and its answers, above the title's buttons.
  title.layers.push_back({"BoardLayer", -100});
  title.layers.push_back({"SubBoardLayer", -200});
  title.layers.push_back({"TitleBackgroundLayer", 1000});  // behind everything
  e.addRoom(title);

  // The map room: the map controller runs before the country-AI controller
  // in every frame, so each turn's economy request sees one map pass. The
  // music keeper goes on with the track here as in the title room.
  eng::RoomDef map = room("room0", kRoomMap, 7200, 3600);
  map.background = eng::MakeColour(46, 92, 140);  // sea
  map.viewX = 5800;  // east Asia, Korea at the centre
  map.viewY = 455;
  map.viewW = 680;
  map.viewH = 1210;
  map.layers = {{"MapBackLayer", 1000},        {"Instances", 900},
                {"MapPointLayer", 800},        {"MapGUILayer", 500},
                {"SelectionBoardLayer", 400},  {"SelectionBoardB1Layer", 390},
                {"AttackUnitsLayer", 380},     {"MapSubMenuLayerF2", 300},
                {"BoardLayer", 250},           {"BoardLayeF1", 240},
                {"DialogueLayer", 200}};
  // The king's status board's parts and tokens, in front of the board.
  map.layers.push_back({"BalanceBoardLayer", 370});
  map.layers.push_back({"BalanceBoardLayerF1", 360});
  map.instances = {{"MapSystemO", 0, 0, "MapBackLayer"},
                   {"AISystemO", 0, 0, "Instances"},
                   {"MapMoveO", 0, 0, "Instances"},
                   {"MusicPlayO", 0, 0, "Instances"},
                   {"OptionO", 0, 0, "MapGUILayer"},
                   {"AdO", 0, 0, "Instances"}};
  e.addRoom(map);
  // The tree: hubs at 1856 from the centre with rings to 580, arcs to about
  // 2413; the first view is set by the controller. The storage board and the
  // class picker open over the tree.
  eng::RoomDef tree = room("TechTreeRoom", kRoomTechTree, 6000, 6000);
  tree.background = eng::MakeColour(18, 24, 38);
  tree.layers = {{"Instances", 700},          {"EffectLayer", 600},   {"GUILayer", 100},
                 {"SelectionBoardLayer", 50}, {"SelectionBoardB1Layer", 45},
                 {"BoardLayer", 40},          {"BoardLayeF1", 35}};
  tree.instances = {{"TechSystemO", 3000, 3000, "Instances"}};
  e.addRoom(tree);
  e.addRoom(room("AdventureRoom", kRoomAdventure, eng::kScreenW, eng::kScreenH));
  e.addRoom(room("BattleR", kRoomBattle, 368, 624));
  eng::RoomDef end = room("EndR", kRoomEnd, eng::kScreenW, eng::kScreenH);
  end.background = eng::MakeColour(16, 18, 28);
  end.instances = {{"EndSystemO", 0, 0, ""}, {"AdO", 0, 0, ""}, {"MusicPlayO", 0, 0, ""}};
  e.addRoom(end);

  e.setFirstRoom("GuideRoom");
}
