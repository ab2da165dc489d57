// The shop button and menu: the two crystal boosts, the rewarded video, the
// speed-up, sound and music switches, the exit and the close button.
#include "meta/shop.h"

#include "data/game.h"
#include "data/stores.h"
#include "data/text_helpers.h"
#include "economy/economy.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "meta/crystals.h"
#include "meta/meta_kinds.h"
#include "meta/options.h"
#include "meta/switches.h"

namespace meta {

namespace {

// The player's row, when a boost may be bought.
int BoostRow(Game& game) {
  Global& g = game.global();
  if (g.Map.GameWinTextKey != 0 || g.DiamondV < kBoostPrice) return -1;
  return g.countryRow(g.MyCountryV);
}

// During the computer's half the boost is applied and left for the
// hand-back's save to commit: a save now would commit a half-done turn.
void SaveAfterBoost(Game& game) {
  Global& g = game.global();
  if (g.Turn.MyTurnKey == 1) TurnSaveSc(g, game.engine().ini());
}

void Pay(Game& game) {
  Global& g = game.global();
  UseDiamondSc(g, game.engine().ini(), -kBoostPrice);
  g.FlashKey = 1;
}

// A boost: paid for, then TURN (Global&, EconomyContext&, row, CountryRow&)
// run on the player's row five times, each from the row as it then stands.
template <class Turn>
bool FiveTurnBoost(Game& game, Turn turn) {
  const int row = BoostRow(game);
  if (row < 0) return false;
  Global& g = game.global();
  Pay(game);
  CountryRow& C = g.OrvaneGameInforG[row];
  econ::EconomyContext c;
  for (int k = 0; k < 5; ++k) {
    c.load(g, row);
    c.AIKey = 0;
    turn(g, c, row, C);
  }
  SaveAfterBoost(game);
  return true;
}

}  // namespace

bool DiamondResourceBoost(Game& game) {
  return FiveTurnBoost(game, [](Global& g, econ::EconomyContext& c, int row, CountryRow& C) {
    c.PopulationV = econ::GetPopulationSc(g, c, row);
    econ::MyGetResourceSc(g, c, row, C.ResourceL, C.ResourceIndexL, C.ResourceRateL);
    c.BuildingIndustryRateV = econ::GetBuildingValueSc(g, c, "Industry");
    econ::IndustryGetResourceSc(g, c, C.ResourceL, C.ResourceIndexL, C.ResourceRateL);
  });
}

bool DiamondTroopsBoost(Game& game) {
  return FiveTurnBoost(game, [](Global& g, econ::EconomyContext& c, int row, CountryRow& C) {
    econ::GetTroopsSc(g, c, row, econ::Source::Crystal, econ::Mode::GetTroop, C.ResourceL, C.ResourceIndexL,
                      C.ResourceRateL);
  });
}

}  // namespace meta

namespace {

class ShopO1 : public MapButton {
 public:
  void onCreate() override {
    sprite = "ShopO1S";
    setUp(71, 489);
  }
  void onEnter() override { global().Meta.InMenuShopKey = 1; }
  void onLeave() override { global().Meta.InMenuShopKey = 0; }
  void onTap() override {
    Global& g = global();
    if (g.DialogueKey != 0 || g.Map.GameWinTextKey != 0 || g.MenuKey != 0 || Overlaid(g) || g.Meta.ShopKey != 0)
      return;
    // The shop hint is done once the player has found the shop.
    if (g.Meta.NavigationKey1 == 1) {
      g.Meta.NavigationKey1 = 2;
      StoreSetting(g, engine().ini(), "Velmorrow", "NavigationKey1", g.Meta.NavigationKey1);
    }
    g.Meta.ShopKey = 1;
    g.MenuKey = 1;
    engine().create("ShopMenuO", 0, 0, kSelectionBoardLayer);
  }
  void onDrawGui(eng::Draw& d) override { drawFace(d, sprite, "Shop"); }
};

// The crystal count's cell right of "x " on the boost rows.
constexpr double kShopCountW = 34;

class ShopMenuO : public ScreenObject {
 public:
  void onCreate() override {
    sprite = "MenuBoardS";
    boxHalfW = 165;
    boxHalfH = 150;
    pinTo(170, 279);
    struct Part { const char* kind; double x, y; };
    // The bottom row stands below the ADVERTISEMENT box (300..380) and the
    // exit inside the board's left edge (5).
    static constexpr Part kParts[] = {
        {"DiamondButtonO", 60, 204}, {"DiamondButtonO1", 60, 254}, {"VideoButtonO", 60, 354},
        {"ShopXButtonO", 305, 406},  {"SpeedUpButtonO", 97, kShopBottomRowY},  {"SoundButtonO1", 205, kShopBottomRowY},
        {"MusicbuttonO2", 245, kShopBottomRowY}, {"ExitButtonO", 28, kShopBottomRowY},
    };
    for (const Part& p : kParts) {
      const eng::Handle h = engine().create(p.kind, 0, 0, kSelectionBoardB1Layer);
      if (auto* s = engine().get<ScreenObject>(h)) s->pinTo(p.x, p.y);
    }
  }
  void onStep() override {
    if (global().Meta.ShopKey == 0) engine().destroy(handle());
  }
  void onRemove(eng::RemoveCause) override { global().Meta.ShopKey = 0; }
  void onTap() override {}
  void onDrawGui(eng::Draw& d) override {
    if (Overlaid(global())) return;
    d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    d.textExt(45, 145, "Thank you.", -1, 250);
    d.rect(5, 300, 335, 380, true);
    d.setFont("font10");
    d.text(10, 300, "ADVERTISEMENT");
  }
};

// A button of the shop menu: gone with the menu, hidden and deaf behind the
// storage and help boards.
class ShopPartO : public ScreenObject {
 public:
  void onStep() override {
    if (engine().count("ShopMenuO") == 0) engine().destroy(handle());
    visible = !Overlaid(global());
  }
  void onTap() override {
    if (visible) act();
  }
  void onDrawGui(eng::Draw& d) override {
    if (!visible) return;
    if (!sprite.empty()) d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    drawText(d);
  }

 protected:
  virtual void act() = 0;
  virtual void drawText(eng::Draw&) {}
};

class DiamondButtonO : public ShopPartO {
 public:
  double AIKey = 0;
  void onCreate() override { sprite = "DiamondButtonOS"; boxHalfW = boxHalfH = 22; }
 protected:
  void act() override { meta::DiamondResourceBoost(game()); }
  void drawText(eng::Draw& d) override {
    DrawBoost(d, global(), 205, "You will gain 5 times resources\ngetting in one turn, -5 crystal.");
  }
 public:
  static void DrawBoost(eng::Draw& d, const Global& g, double y, const char* text) {
    d.setColour(eng::kBlack);
    d.setFont("font10");
    d.setVAlign(eng::VAlign::Middle);
    // "x " and the count fit between the button and the description at 137.
    d.text(89, y, "x " + FitCount(d, g.DiamondV, kShopCountW));
    if (g.MyCountryV != "-1") d.text(137, y, text);
    d.setVAlign(eng::VAlign::Top);
  }
};

class DiamondButtonO1 : public ShopPartO {
 public:
  double AIKey = 0;
  void onCreate() override { sprite = "DiamondButtonOS"; boxHalfW = boxHalfH = 22; }
 protected:
  void act() override { meta::DiamondTroopsBoost(game()); }
  void drawText(eng::Draw& d) override {
    DiamondButtonO::DrawBoost(d, global(), 255, "You will gain 5 times troops\ngetting in one turn, -5 crystal.");
  }
};

class VideoButtonO : public ShopPartO {
 public:
  void onCreate() override { sprite = "VideoButtonOS"; boxHalfW = boxHalfH = 22; }
 protected:
  // The crystals come later, when the service reports the video watched.
  void act() override { engine().ads().rewardedShow(); }
  void drawText(eng::Draw& d) override {
    d.setColour(eng::kBlack);
    d.setFont("font10");
    d.setVAlign(eng::VAlign::Middle);
    d.text(137, 355, "You will get 5 crystals\nafter watching a advertisement\nvideo.");
    d.setVAlign(eng::VAlign::Top);
  }
};

class ShopXButtonO : public ShopPartO {
 public:
  void onCreate() override { sprite = "CloseButtonS"; boxHalfW = boxHalfH = 20; }
 protected:
  void act() override {
    Global& g = global();
    g.MenuKey = 0;
    g.Meta.ShopKey = 0;
    meta::SaveOptionsSc(g, engine().ini());
    for (eng::Handle h : engine().all("ShopMenuO")) engine().destroy(h);
  }
};

class ExitButtonO : public ShopPartO {
 public:
  void onCreate() override { sprite = "ExitS"; boxHalfW = boxHalfH = 18; }
 protected:
  void act() override { engine().restart(); }
  void onDrawGui(eng::Draw& d) override {
    if (visible) d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 0.6, 0.6, 0, eng::kWhite, 1);
  }
};

}  // namespace

void RegisterShopKinds(eng::Engine& e) {
  e.registerKind<ShopO1>("ShopO1");
  e.registerKind<ShopMenuO>("ShopMenuO");
  e.registerKind<DiamondButtonO>("DiamondButtonO");
  e.registerKind<DiamondButtonO1>("DiamondButtonO1");
  e.registerKind<VideoButtonO>("VideoButtonO");
  e.registerKind<ShopXButtonO>("ShopXButtonO");
  e.registerKind<ExitButtonO>("ExitButtonO");
}
