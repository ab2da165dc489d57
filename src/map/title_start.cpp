// START of the title room: StartO builds the shared state when it is
// created, and a press loads a recorded game, prepares the reached eras'
// lists and opens the map room.
#include <cstdio>

#include "data/game.h"
#include "data/startup.h"
#include "data/stores.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "map/map_objects.h"

void StartO::onCreate() {
  sprite = "StartS";
  Game& g = game();
  StartupHooks hooks;
  // NEW GAME and its confirmation belong to the new-game dialogues of the map.
  hooks.createNewGameButton = [this] { engine().create("NewGameO", 170, 328, "Instances"); };
  hooks.playTrack = [this](const std::string& track) { engine().audio().play(track); };
  StartupResult r = BuildSharedState(g.global(), engine().ini(), engine().random(), g.dataDir(), hooks);
  if (r.fatal) {
    g.fail(r.message);
    return;
  }
  for (const std::string& w : r.warnings) std::fprintf(stderr, "orvane: %s\n", w.c_str());
}

// START.
void StartO::onPress() {
  Global& g = global();
  if (g.Map.NewGameBoardKey == 1 || started_ || !game().failure().empty()) return;
  started_ = true;
  eng::IniStore& ini = engine().ini();
  // The open store may be the backup of an unreadable file (start-up
  // checked it), so a recorded game counts even without the file.
  if (g.OrvaneStartKey == 1 || ini.fileExists(kRunningStore)) {
    g.OrvaneStartKey = ini.readReal("OrvaneStart", "OrvaneStart", 0);
    if (g.OrvaneStartKey == 1) {
      g.GameStartKey = 1;
      LoadSc(g, ini);
    }
  }
  econ::GameStartAddLSc(g);
  engine().gotoRoom(kRoomMap);
}

void StartO::onDrawGui(eng::Draw& d) {
  d.setColour(eng::kWhite);
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Top);
  d.text(170, 253, "START");
  d.setHAlign(eng::HAlign::Left);
}
