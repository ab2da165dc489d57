// The tutorial loader: placed in the title room, so that every start and
// every restart of the game reads the tutorial steps back before the map.
#include "data/game.h"
#include "data/stores.h"
#include "engine/ini_store.h"

namespace {

class NavigationStartO : public GameObject {
 public:
  void onCreate() override {
    Global& g = global();
    g.NavigationKey = 0;
    g.Meta.NavigationKey1 = 0;
    g.NavigationKey_Battle = 0;
    // A first run has no settings file: the steps stay 0.
    WithSettingsStore(g, engine().ini(), true, [&g](eng::IniStore& s) {
      g.NavigationKey = ReadSetting(s, "Velmorrow", "NavigationKey", 0);
      g.Meta.NavigationKey1 = ReadSetting(s, "Velmorrow", "NavigationKey1", 0);
      g.NavigationKey_Battle = ReadSetting(s, "Velmorrow", "NavigationKey_Battle", 0);
    });
  }
};

}  // namespace

void RegisterNavigationStartKind(Game& game) {
  game.engine().registerKind<NavigationStartO>("NavigationStartO");
}
