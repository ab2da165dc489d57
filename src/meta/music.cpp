// The music list (made before the title room's controller) and the player
// that starts the next track, wrapping, once the current one has stopped.
#include "meta/music.h"

#include "data/game.h"

namespace {

class MusicStartO : public GameObject {
 public:
  void onCreate() override {
    global().Meta.MusicL = {"MusicS"};
    global().Meta.MusicOrderV = 0;
  }
};

class MusicPlayO : public GameObject {
 public:
  void onStep() override {
    Global& g = global();
    if (g.MusicOnKey != 1 || g.Meta.MusicL.empty()) return;
    const auto at = static_cast<std::size_t>(g.Meta.MusicOrderV);
    if (at < g.Meta.MusicL.size() && engine().audio().isPlaying(g.Meta.MusicL[at])) return;
    g.Meta.MusicOrderV = static_cast<double>((at + 1) % g.Meta.MusicL.size());
    engine().audio().play(g.Meta.MusicL[static_cast<std::size_t>(g.Meta.MusicOrderV)]);
  }
};

}  // namespace

void RegisterMusicKinds(Game& game) {
  game.engine().registerKind<MusicStartO>("MusicStartO");
  game.engine().registerKind<MusicPlayO>("MusicPlayO");
}
