// The music list (made before the title room's controller) and the player
// that starts the next track, wrapping, once the current one has stopped.
#include "meta/music.h"

#include "data/game.h"

namespace {

class MusicStartO : public GameObject {
 public:
  void onCreate() override {
    global().MusicL = {"MusicS"};
    global().MusicOrderV = 0;
  }
};

class MusicPlayO : public GameObject {
 public:
  void onStep() override {
    Global& g = global();
    if (g.MusicOnKey != 1 || g.MusicL.empty()) return;
    const auto at = static_cast<std::size_t>(g.MusicOrderV);
    if (at < g.MusicL.size() && engine().audio().isPlaying(g.MusicL[at])) return;
    g.MusicOrderV = static_cast<double>((at + 1) % g.MusicL.size());
    engine().audio().play(g.MusicL[static_cast<std::size_t>(g.MusicOrderV)]);
  }
};

}  // namespace

void RegisterMusicKinds(Game& game) {
  game.engine().registerKind<MusicStartO>("MusicStartO");
  game.engine().registerKind<MusicPlayO>("MusicPlayO");
}
