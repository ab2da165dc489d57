// The guide room: a thank-you message once per run. On the first run it waits
// for two releases, the second at least ten frames after the one before;
// once passed, later runs move on by themselves after ten seconds.
#include <string>

#include "data/game.h"
#include "data/stores.h"
#include "engine/draw.h"

namespace {

class GuideO : public GameObject {
 public:
  double GuideOnKey = 1, NextRoomKey = 0, LoadingKey = 0;
  std::string Message;  // the thank-you, naming the game as its window does

  void onCreate() override {
    // Screen dimming is the platform's to switch off; nothing to do here.
    global().FPS = engine().fps();
    GuideOnKey = 1;
    NextRoomKey = 0;
    LoadingKey = 0;
    Message = std::string("Thank you for installing ") + kGameName +
              "\nYour game progress may be lost if you delete the app.";
    setTimer(0, global().FPS * 10);
    eng::IniStore& ini = engine().ini();
    WithSettingsStore(global(), ini, true, [this](eng::IniStore& s) {
      GuideOnKey = ReadSetting(s, "Velmorrow", "GuideOn", 1);
    });
  }

  void onTimer(int t) override {
    if (t == 0) {
      if (GuideOnKey == 0) moveOn();
    } else if (t == 1) {
      NextRoomKey = 1;
    } else if (t == 2) {
      engine().gotoRoom(kRoomTitle);
    }
  }

  void onReleaseAnywhere() override {
    if (LoadingKey == 1) return;  // already on its way: a further release changes nothing
    if (NextRoomKey == 1) {
      StoreSetting(global(), engine().ini(), "Velmorrow", "GuideOn", 0);
      moveOn();
    } else {
      setTimer(1, 10);
    }
  }

  void onDrawGui(eng::Draw& d) override {
    d.setColour(eng::kBlack);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Top);
    d.textExt(170, 200, Message, -1, 300);
    if (LoadingKey == 1) d.text(170, 400, "Loading...");
    d.setHAlign(eng::HAlign::Left);
  }

 private:
  void moveOn() {
    LoadingKey = 1;
    setTimer(2, 2);
  }
};

}  // namespace

void RegisterGuideKind(Game& game) { game.engine().registerKind<GuideO>("GuideO"); }
