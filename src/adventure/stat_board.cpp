/*
 * Builds and runs the status board, where the king's figures are shown and items move between two
 * worn slots and a forty-cell bag. STATBoardO creates the parts and the worn tokens, and ItemBagO
 * creates the bag tokens. Both fill them from the Adventure block, whose equip and bag records
 * adv::DropToken changes. The parts remove themselves once the board is gone, so closing only has
 * to destroy the board. The close button also saves.
 */
#include "adventure/stat_board.h"

#include <cmath>

#include "adventure/adventure_room.h"
#include "data/stores.h"
#include "economy/boards.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "engine/engine.h"
#include "engine/value.h"
#include "map/map.h"

namespace {

constexpr const char* kBalanceLayer = "BalanceBoardLayer";
constexpr const char* kBalanceLayerF1 = "BalanceBoardLayerF1";
constexpr double kSlotHalf = 20, kTokenHalf = 16;

struct SlotPoint {
  const char* name;
  double x, y;
};
constexpr SlotPoint kSlots[] = {{"RightHand", 203, 104}, {"Chest", 255, 80}};

// The token starts at (0, 0), so the caller must give it a slot name or a cell and then call
// RestToken. Frame is the item's record number, held at 0 when the index is no item.
eng::Handle MakeBoardToken(Game& game, const std::string& index) {
  eng::Engine& e = game.engine();
  const eng::Handle h = e.create("AdventureItemO", 0, 0, kBalanceLayerF1);
  if (auto* t = e.get<AdventureItemO>(h)) {
    t->Index = index;
    t->Item = true;
    t->Frame = std::max(0, adv::ItemRecord(game.global(), index));
  }
  return h;
}

class MainCharacterInfButtonO : public SideBoardButton {
 public:
  void onCreate() override {
    setUp(45, 406, "Character", "ManageButtonS", 0);
    setSide("STAT", "STATBoardO");
  }
};

class STATBoardO : public ScreenObject {
 public:
  void onCreate() override {
    Global& g = global();
    g.Adventure.STATBoardKey = 1;
    g.Adventure.DiscardKey = 0;
    g.ManageUnitV = -1;
    g.OrderChangeKey = 0;
    g.MangeUnitCountryV = "-1";
    boxHalfW = 170, boxHalfH = 330;
    pinTo(170, 279);
    eng::Engine& e = engine();
    e.create("STAT_XButtonO", 0, 0, kBalanceLayer);
    e.create("ItemBagO", 0, 0, kBalanceLayer);
    e.create("DiscardButtonO", 0, 0, kBalanceLayer);
    for (const SlotPoint& s : kSlots) {
      const eng::Handle h = e.create("ItemSlotO", 0, 0, kBalanceLayer);
      if (auto* slot = e.get<ScreenObject>(h)) {
        slot->pinTo(s.x, s.y);
        const std::string& worn = g.Adventure.EquipIndexV[s.name];
        if (worn != kNone) {
          const eng::Handle t = MakeBoardToken(game(), worn);
          if (auto* tok = e.get<AdventureItemO>(t)) {
            // The slot name has to be set first, because RestToken finds the position by it.
            tok->ItemSlotIndexV = s.name;
            adv::RestToken(*tok);
          }
        }
      }
    }
  }
  // Once MenuKey is 0 the board goes away by itself. This way out writes nothing to the store, as
  // the saving is done in STAT_XButtonO.
  void onStep() override {
    Global& g = global();
    if (g.MenuKey == 0) {
      g.Adventure.STATBoardKey = 0;
      g.MainButtonV = "-1";
      engine().destroy(handle());
    }
  }
  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    // The figures are worked out anew at each draw, so a change of worn items shows without any
    // refresh call.
    const KingStats k = adv::KingNow(g);
    d.setAlpha(1);
    d.spriteExt("StatBoardS", 0, 170, 279, 1, 1, 0, eng::kWhite, 1);
    d.spriteExt("StatCharacterS", 0, 250, 129, 1, 1, 0, eng::kWhite, 1);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    d.text(10, 10, "Level:");
    d.text(100, 10, eng::NumberText(g.Adventure.MainKingLvV));
    d.text(10, 30, "Experience:");
    d.text(100, 30, eng::NumberText(g.Adventure.MainKingExperienceV));
    d.text(10, 70, "Hp:");
    d.text(100, 70, eng::NumberText(g.Adventure.MainKingHpV) + "/" + eng::NumberText(k.FinalMaxHpV));
    d.text(10, 90, "Attack:");
    d.text(100, 90, eng::NumberText(k.FinalPhysicalAttackV));
    d.text(10, 110, "Defence:");
    d.text(100, 110, eng::NumberText(k.FinalPhysicalDefenceV));
    d.setColour(eng::kWhite);
    d.rect(0, 466, 340, 605, false);
    // The close button's picture is drawn here, and STAT_XButtonO sits at the same point to take
    // the taps.
    d.spriteExt("CloseButtonS1", 0, 311, 496, 1, 1, 0, eng::kWhite, 1);
  }
};

// A part of the board: removes itself once the board is gone.
class StatPart : public ScreenObject {
 public:
  // The board is looked up by its kind name, so this string must match the registered one.
  void onStep() override {
    if (engine().count("STATBoardO") == 0) engine().destroy(handle());
  }
};

class STAT_XButtonO : public StatPart {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 15;
    pinTo(311, 496);
  }
  void onTap() override {
    Global& g = global();
    // A release that also lets a held token go waits: the token's own
    // release has to put the item back first.
    if (g.Adventure.PressKey == 1) return;
    g.Adventure.DiscardKey = 0;
    eng::IniStore& ini = engine().ini();
    if (ini.isOpen()) {
      // Worn slots and bag are both written before the single commit below, so an item moved
      // between them is stored with both sides of the move.
      ini.writeString("MainKingEquip", "RightHand", g.Adventure.EquipIndexV["RightHand"]);
      ini.writeString("MainKingEquip", "Chest", g.Adventure.EquipIndexV["Chest"]);
      MainItemsBagSaveSc(g, ini);
    }
    g.Adventure.STATBoardKey = 0;
    g.MainButtonV = "-1";
    if (ini.isOpen()) CommitRunningStore(g, ini);
    // The board closes even when no store is open. The parts follow on their own next step.
    for (eng::Handle h : engine().all("STATBoardO")) engine().destroy(h);
  }
};

class ItemBagO : public StatPart {
 public:
  void onCreate() override {
    boxHalfW = 160, boxHalfH = 100;
    pinTo(170, 354);
    const Global& g = global();
    // The bag list must hold at least 40 entries, since the index is not checked against its size.
    for (int n = 0; n < 40; ++n) {
      const std::string& index = g.Adventure.MainItemsBagL[static_cast<std::size_t>(n)];
      if (index == kNone) continue;
      const eng::Handle h = MakeBoardToken(game(), index);
      if (auto* t = engine().get<AdventureItemO>(h)) {
        t->Cell = n;
        adv::RestToken(*t);
      }
    }
  }
  void onDrawGui(eng::Draw& d) override {
    d.setAlpha(1);
    d.setColour(eng::MakeColour(120, 96, 60));
    // Origin (11, 246), the 40 pixel pitch and the 8 by 5 layout repeat those in adv::BagCellAt.
    // Changing one without the other would make drops land in cells other than the ones drawn.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 8; ++c) d.rect(11 + 40 * c, 246 + 40 * r, 51 + 40 * c, 286 + 40 * r, true);
  }
};

class ItemSlotO : public StatPart {
 public:
  // Only the size is set here. The board pins each slot to its point in kSlots right after
  // creating it.
  void onCreate() override { boxHalfW = boxHalfH = kSlotHalf; }
  void onDrawGui(eng::Draw& d) override {
    d.setAlpha(1);
    d.setColour(eng::MakeColour(80, 80, 80));
    d.rect(CameraMoveX - kSlotHalf, CameraMoveY - kSlotHalf, CameraMoveX + kSlotHalf, CameraMoveY + kSlotHalf,
           true);
  }
};

class DiscardButtonO : public StatPart {
 public:
  void onCreate() override {
    boxHalfW = boxHalfH = 16;
    pinTo(50, 224);
  }
  void onTap() override {
    Global& g = global();
    // The tap only flips the flag. STATBoardO clears it on opening and the close button clears it
    // again, so discard mode does not carry over from one normal visit to the next.
    g.Adventure.DiscardKey = g.Adventure.DiscardKey == 1 ? 0 : 1;
  }
  void onDrawGui(eng::Draw& d) override {
    // The picture keeps its own colours while discarding is on and is tinted grey while it is off.
    const eng::Colour c = global().Adventure.DiscardKey == 1 ? eng::kWhite : eng::MakeColour(153, 153, 153);
    d.spriteExt("WastebasketS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, c, 1);
  }
};

}  // namespace

namespace adv {

// A token overlaps a slot when its centre is less than 36 from the slot's centre on both axes.
// These zones overlap, and the first entry in kSlots wins: (229, 92) is 26 across and 12 down from
// both centres, and gives RightHand. A token that merely touches the edge, at exactly 36, does not
// count.
std::string SlotUnder(double x, double y) {
  for (const SlotPoint& s : kSlots)
    if (std::fabs(x - s.x) < kSlotHalf + kTokenHalf && std::fabs(y - s.y) < kSlotHalf + kTokenHalf) return s.name;
  return "";
}

// A slot name outranks the cell, so a token moved from a slot to the bag must have ItemSlotIndexV
// cleared or it would return to the slot. With no matching name and Cell below 0 the token stays
// where it is.
void RestToken(AdventureItemO& t) {
  for (const SlotPoint& s : kSlots)
    if (t.ItemSlotIndexV == s.name) {
      t.x = s.x, t.y = s.y;
      return;
    }
  if (t.Cell >= 0) t.x = adv::BagRestX(t.Cell), t.y = adv::BagRestY(t.Cell);
}

}  // namespace adv

// The names must match the strings passed to create, count and all, because the parts find each
// other only through them.
void RegisterStatBoardKinds(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<MainCharacterInfButtonO>("MainCharacterInfButtonO");
  e.registerKind<STATBoardO>("STATBoardO");
  e.registerKind<STAT_XButtonO>("STAT_XButtonO");
  e.registerKind<ItemBagO>("ItemBagO");
  e.registerKind<ItemSlotO>("ItemSlotO");
  e.registerKind<DiscardButtonO>("DiscardButtonO");
}
