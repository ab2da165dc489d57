// The title room: StartO builds the shared state when it is created and
// waits for START; NEW GAME is offered when the running store records a game.
#include <cstdio>

#include "data/game.h"
#include "data/startup.h"
#include "data/stores.h"
#include "engine/draw.h"

namespace {

class StartO : public GameObject {
 public:
  void onCreate() override {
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
  void onPress() override {
    Global& g = global();
    if (g.NewGameBoardKey == 1 || started_ || !game().failure().empty()) return;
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
    GameStartAddLSc(g);
    engine().gotoRoom(kRoomMap);
  }

  void onDrawGui(eng::Draw& d) override {
    d.setColour(eng::kWhite);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Top);
    d.text(170, 253, "START");
    d.setHAlign(eng::HAlign::Left);
  }

 private:
  bool started_ = false;
};

// The title room's backdrop, under START and the switches: the picture over
// the whole screen and the strip along its bottom. It takes no taps.
class TitleBackgroundO : public GameObject {
 public:
  void onDraw(eng::Draw& d) override {
    d.sprite("BackgroundS1", 0, 0, 0);
    d.sprite("BackgroundS2", 0, 0, 558);
  }
};

// Buttons without art still need a size to be pressed.
void EnsureSprite(eng::Assets& a, const char* name, double w, double h) {
  if (a.hasSprite(name)) return;
  eng::SpriteInfo s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.xorigin = w / 2;
  s.yorigin = h / 2;
  s.bboxRight = w;
  s.bboxBottom = h;
  a.addSprite(s);
}

}  // namespace

void RegisterGuideKind(Game& game);

void RegisterDataKinds(Game& game) {
  eng::Engine& e = game.engine();
  EnsureSprite(e.assets(), "StartS", 140, 44);
  EnsureSprite(e.assets(), "NewGameS", 140, 36);
  RegisterGuideKind(game);
  e.registerKind<StartO>("StartO");
  e.registerKind<TitleBackgroundO>("TitleBackgroundO");
  RegisterMusicKinds(game);
  RegisterMapStartKind(game);
  RegisterNavigationStartKind(game);
}
