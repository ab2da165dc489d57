// The title room's backdrop and its buttons' sizes; START (StartO, which
// builds the shared state and begins the game) and NEW GAME belong to the
// map (map/title_start.cpp, map/new_game.cpp).
#include "data/game.h"
#include "engine/draw.h"

namespace {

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
  e.registerKind<TitleBackgroundO>("TitleBackgroundO");
  RegisterMusicKinds(game);
  RegisterMapStartKind(game);
  RegisterNavigationStartKind(game);
}
