// The sound, music and speed-up switches of the title room and the shop.
#include "meta/switches.h"

#include "data/game.h"
#include "data/stores.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "meta/meta_kinds.h"

namespace meta {

namespace {

// Pairs the in-memory value with its place in the settings store, so reading and toggling share
// one lookup. The pointer to member names a field of Global without holding a Global, which lets
// the table entry work for whichever game is passed in.
struct SwitchKey {
  double Global::*value;
  const char* section;  // section and key are the same text
};
// SpeedUp leaves the switch statement and takes the last return, so there is a result on every
// path.
SwitchKey KeyOf(Switch which) {
  switch (which) {
    case Switch::Sound: return {&Global::SoundOnKey, "SoundOn"};
    case Switch::Music: return {&Global::MusicOnKey, "MusicOn"};
    case Switch::SpeedUp: break;
  }
  return {&Global::SpeedUpKey, "SpeedUpOn"};
}

}  // namespace

double SwitchValue(const Game& game, Switch which) {
  return const_cast<Game&>(game).global().*KeyOf(which).value;
}

// The new value goes into Global first, then into the store, then to the audio. Sound and SpeedUp
// stop after the store; Music alone also acts on the audio here.
double ToggleSwitch(Game& game, Switch which) {
  Global& g = game.global();
  const SwitchKey k = KeyOf(which);
  // Anything but exactly 1 counts as off, so 1 becomes 0, while 0 or a stray 0.5 becomes 1.
  const double on = g.*k.value == 1 ? 0 : 1;
  g.*k.value = on;
  StoreSetting(g, game.engine().ini(), k.section, k.section, on);
  if (which == Switch::Music) {
    eng::Audio& audio = game.engine().audio();
    // The empty check comes before the random pick because an empty MusicL has no element to
    // index. The switch is still on and stored in that case, but no track starts.
    if (on == 1 && !g.Meta.MusicL.empty()) {
      g.Meta.MusicOrderV = static_cast<double>(game.engine().random().index(g.Meta.MusicL.size()));
      audio.play(g.Meta.MusicL[static_cast<std::size_t>(g.Meta.MusicOrderV)]);
    } else if (on == 0) {
      audio.stopAll();
    }
  }
  return on;
}

}  // namespace meta

namespace {

// A press switch. In the title room it stays there; in the shop it hides
// behind the storage and help boards and goes with the shop menu.
class SwitchO : public ScreenObject {
 public:
  // Derived kinds call this first and then add their sprite and position. The half sizes give a
  // press box of 36 by 36.
  void onCreate() override {
    imageSpeed = 0;
    boxHalfW = boxHalfH = 18;
  }
  void onStep() override {
    const Global& g = global();
    // The two homes end differently: a shop switch lasts as long as a ShopMenuO exists, a title
    // switch as long as the room is kRoomTitle.
    if (inShop()) {
      if (engine().count("ShopMenuO") == 0) engine().destroy(handle());
      // Either board being open is enough to hide the switch. Press and draw both test this flag,
      // so a hidden switch cannot be toggled through a board.
      visible = !(g.StorageBoardKey != 0 || g.ExplanationBoardKey != 0);
    } else if (engine().roomIndex() != kRoomTitle) {
      engine().destroy(handle());
    }
  }
  void onPress() override {
    if (!visible) return;
    meta::ToggleSwitch(game(), which());
  }
  void onDrawGui(eng::Draw& d) override {
    if (!visible) return;
    // Frame 0 is the on picture and frame 1 the off one. The value is read afresh at each draw, so
    // the picture follows a change made elsewhere.
    const double frame = meta::SwitchValue(game(), which()) == 1 ? 0 : 1;
    d.spriteExt(sprite, frame, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  }

 protected:
  virtual meta::Switch which() const = 0;
  virtual bool inShop() const = 0;
};

// The title room's kinds pin to the x and y they were created with; the shop's kinds use fixed
// places on the bottom row.
class MusicbuttonO : public SwitchO {
 public:
  void onCreate() override { SwitchO::onCreate(); sprite = "MusicbuttonOS"; pinTo(x, y); }
 protected:
  meta::Switch which() const override { return meta::Switch::Music; }
  bool inShop() const override { return false; }
};
class SoundButtonO : public SwitchO {
 public:
  void onCreate() override { SwitchO::onCreate(); sprite = "SoundButtonS"; pinTo(x, y); }
 protected:
  meta::Switch which() const override { return meta::Switch::Sound; }
  bool inShop() const override { return false; }
};
class MusicbuttonO2 : public SwitchO {
 public:
  void onCreate() override { SwitchO::onCreate(); sprite = "MusicbuttonOS"; pinTo(245, kShopBottomRowY); }
 protected:
  meta::Switch which() const override { return meta::Switch::Music; }
  bool inShop() const override { return true; }
};
class SoundButtonO1 : public SwitchO {
 public:
  void onCreate() override { SwitchO::onCreate(); sprite = "SoundButtonS"; pinTo(205, kShopBottomRowY); }
 protected:
  meta::Switch which() const override { return meta::Switch::Sound; }
  bool inShop() const override { return true; }
};
class SpeedUpButtonO : public SwitchO {
 public:
  void onCreate() override { SwitchO::onCreate(); sprite = "SpeedUpButtonOS"; pinTo(97, kShopBottomRowY); }
 protected:
  meta::Switch which() const override { return meta::Switch::SpeedUp; }
  bool inShop() const override { return true; }
};

}  // namespace

void RegisterSwitchKinds(eng::Engine& e) {
  e.registerKind<MusicbuttonO>("MusicbuttonO");
  e.registerKind<SoundButtonO>("SoundButtonO");
  e.registerKind<MusicbuttonO2>("MusicbuttonO2");
  e.registerKind<SoundButtonO1>("SoundButtonO1");
  e.registerKind<SpeedUpButtonO>("SpeedUpButtonO");
}
