// The storage board: the player's stock in pages on its Resource tab, the
// six citizen levels on its Citizen tab, and the button that opens it on the
// map and in the technology tree room.
#include <algorithm>
#include <cmath>

#include "data/text_helpers.h"
#include "economy/boards.h"
#include "economy/tables.h"
#include "engine/value.h"
#include "data/map_layers.h"
#include "data/map_data.h"

namespace {

// Three columns of seven and a fourth of six, as laid out in onDrawGui.
constexpr int kPerPage = 27;

}  // namespace

namespace econ {

// Draws the button's picture separately from the button object, because the open board paints over
// that spot and has to repeat it.
void StorageButtonSDrawSc(const Global& g, eng::Draw& d) {
  if (g.ExplanationBoardKey == 1) return;
  d.setAlpha(1);
  d.spriteExt("StorageButtonS", 0, 272, 23, 1, 1, 0, eng::kWhite, 1);
  const bool open = g.StorageBoardKey == 1;
  d.setFont("font10");
  d.setColour(open ? eng::kWhite : eng::kBlack);
  // The label is drawn twice, one pixel apart, as a shadow and then the text. The two colours swap
  // when the board is open.
  CentredText(d, 273, 24, open ? "CLOSE" : "OPEN");
  d.setColour(open ? eng::kBlack : eng::kWhite);
  CentredText(d, 272, 23, open ? "CLOSE" : "OPEN");
}

}  // namespace econ

// ---- The button ----

void StorageButtonO::onCreate() {
  boxHalfW = 23;
  boxHalfH = 13;
  pinTo(272, 23);
  // The object only takes taps. Its picture comes from StorageButtonSDrawSc, which uses the same
  // centre (272, 23).
  imageAlpha = 0;
}

void StorageButtonO::onEnter() {
  // Both flags stay up while the pointer is over the button, and onLeave must lower the same two.
  global().InMenuManagementKey = 1;
  global().Tech.TechMoveStopKey = 1;
}

void StorageButtonO::onLeave() {
  global().InMenuManagementKey = 0;
  global().Tech.TechMoveStopKey = 0;
}

void StorageButtonO::onTap() {
  Global& g = global();
  if (g.ExplanationBoardKey == 1 || g.DialogueKey == 1 || g.Turn.QuestWaitingKey == 1 || g.Map.GameWinTextKey == 1 ||
      g.GameOverKey == 1 || g.GameStartKey == 0 || g.Meta.AchievementBoardKey == 1 || g.Adventure.STATBoardKey == 1)
    return;
  if (g.StorageBoardKey == 0) {
    // The key has to be 1 before the board first draws, since a board that finds any other value
    // destroys itself. Closing uses the same rule: the tap only clears the key.
    g.StorageBoardKey = 1;
    engine().create("StorageBoardO", 0, 0, kSelectionBoardLayer);
    game().hooks().economy().TutorialStorageOpened(g);
  } else {
    g.StorageBoardKey = 0;
  }
}

// ---- The board ----

void StorageBoardO::onCreate() {
  Global& g = global();
  // The board's own copy of the request lets it make the arrows once while the shared key stays 1
  // for the next board opened.
  StorageArrawMakeKey = g.Economy.StorageArrawMakeKey;
  g.MangeUnitCountryV = "-1";
  boxHalfW = boxHalfH = 0;
  pinTo(170, 279);
  CountryID = g.countryRow(g.MyCountryV);
  // Without a country row no tabs are made, and onDrawGui stops after the background and the
  // button.
  if (CountryID < 0) return;
  const CountryRow& r = g.OrvaneGameInforG[CountryID];
  econ::Tables& t = econ::EconomyTables(g);
  // A held resource the data lacks has no record: it is left out, not
  // listed first under a name that does not exist.
  std::vector<std::pair<int, int>> order;
  for (std::size_t i = 0; i < r.ResourceIndexL.size(); ++i) {
    const int rec = t.resourceRecord(r.ResourceIndexL[i]);
    // IDL keeps one entry per stock position, -1 included, while the sorted lists below leave
    // unknown resources out.
    IDL.push_back(rec);
    if (rec >= 0) order.emplace_back(rec, static_cast<int>(i));
  }
  // Sorts by record number but remembers the stock position. Stock records 5, -1, 2 give CopyIDL
  // 2, 5 and heldPos 2, 0. Entries with equal records keep their stock order.
  std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a.first < b.first; });
  for (auto [rec, pos] : order) {
    CopyIDL.push_back(rec);
    heldPos.push_back(pos);
    names.push_back(CellOf(g.ResourceItemL, g.ResourceRawG, rec, "Name").text());
  }
  MyPeriodIndexID = t.era(r.PeriodV);
  resourceTab = engine().create("SubButtonO_Resource", 0, 0, kSelectionBoardB1Layer);
  citizenTab = engine().create("SubButtonO_Citizen", 0, 0, kSelectionBoardB1Layer);
  // The tabs need the board as owner, because they remove themselves once it is gone. Inside this
  // loop t is the tab, not the tables.
  for (eng::Handle h : {resourceTab, citizenTab})
    if (auto* t = engine().get<StorageTabButton>(h)) t->owner = handle();
}

void StorageBoardO::onDrawBegin(eng::Draw& d) {
  Global& g = global();
  if (g.StorageBoardKey != 1) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  // Both keys must be 1: the shared one says the Resource tab is wanted, the board's own that its
  // arrows are not made yet. Clearing the latter prevents a new pair every frame.
  if (g.Economy.StorageArrawMakeKey == 1 && StorageArrawMakeKey == 1) {
    StorageArrawMakeKey = 0;
    for (const char* kind : {"ResourceArrowLeftButtonO", "ResourceArrowRightButtonO"})
      if (auto* a = engine().get<ResourceArrowButtonO>(engine().create(kind, 0, 0, kSelectionBoardB1Layer)))
        a->owner = handle();
  }
}

void StorageBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (g.ExplanationBoardKey == 1) return;
  // The top edge of -51 centres the 660 high picture on y = 279, the point the board is pinned to.
  d.spriteStretched("StorageBoardS", 0, 0, 279 - 330, 340, 660);
  // The board covers the screen: the button that closes it is drawn again on top.
  econ::StorageButtonSDrawSc(g, d);
  if (CountryID < 0) return;
  const CountryRow& r = g.OrvaneGameInforG[CountryID];
  d.setColour(eng::kBlack);
  if (g.Economy.StorageSubBoardV == "Resource") {
    const int n = static_cast<int>(CopyIDL.size());
    const int p = static_cast<int>(g.Economy.StorageNumberV);
    for (int i = 0; i < kPerPage; ++i) {
      // Page 1 starts at entry 27. The loop ends at the first position past the list, so a last
      // page may be partly filled.
      const int e = p * kPerPage + i;
      if (e < 0 || e >= n) break;
      const int col = i / 7;
      // The fourth column starts one row lower, leaving the cell under the close button free: i =
      // 20 lands at (185, 393) and i = 21 at (265, 103).
      const int row = i % 7 + (col == 3 ? 1 : 0);
      const double x = 25 + 80 * col, y = 45 + 58 * row;
      const std::size_t k = static_cast<std::size_t>(e);
      d.spriteExt("ResourcesS1", CopyIDL[k] + 1, x, y, 0.5, 0.5, 0, eng::kWhite, 1);
      d.setFont("font10");
      d.setVAlign(eng::VAlign::Middle);
      // Amounts are read from the stock at each draw, through the positions saved in onCreate. The
      // order and the names stay as they were when the board opened.
      d.text(x + 11, y, NumberChangeSc7(econ::At(r.ResourceL, heldPos[k], 0)));
      d.setVAlign(eng::VAlign::Top);
      d.setFont("font8");
      d.setHAlign(eng::HAlign::Center);
      d.textExt(x + 15, y + 11, names[k], -1, 80);
      d.setHAlign(eng::HAlign::Left);
    }
    d.setFont("font12");
    CentredText(d, 170, 436, PageLabel(p, n));
    return;
  }
  // Citizen tab.
  d.setFont("font10");
  CentredText(d, 130, 70, "Population");
  CentredText(d, 200, 70, "Happiness");
  CentredText(d, 280, 70, "Consumings");
  const econ::Tables& t = econ::EconomyTables(g);
  for (int level = 0; level < 6; ++level) {
    // Level 0 is the bottom row at y = 300 and level 5 the top one at y = 100.
    const double y = 300 - 40 * level;
    const double pop = econ::At(r.PopulationL, level, 0);
    // A level without people shows 0%, whatever its list entry says.
    const double happy = pop > 0 ? std::ceil(econ::At(r.HappyL, level, 0)) : 0;
    d.spriteExt("CitizenLevelS", level, 50, y, 1, 1, 0, eng::kWhite, 1);
    CentredText(d, 130, y, NumberChangeSc(pop));
    CentredText(d, 200, y, eng::NumberText(happy) + "%");
    if (level >= static_cast<int>(g.ResourceHappyIndexL.size())) continue;
    const NameList& lux = g.ResourceHappyIndexL[static_cast<std::size_t>(level)];
    int shown = 0;
    // This first pass counts the icons so the row can be centred on x = 280: three icons start at
    // 260 and step by 20. The drawing loop must use the same filter or the row shifts. Luxuries of
    // later eras are skipped, while names without a record or an era pass.
    for (const std::string& idx : lux) {
      const econ::ResourceRec* rec = t.resource(idx);
      if (rec && rec->period >= 0 && rec->period > MyPeriodIndexID) continue;
      ++shown;
    }
    double x = 280 - 10 * (shown - 1);
    for (const std::string& idx : lux) {
      const econ::ResourceRec* rec = t.resource(idx);
      if (rec && rec->period >= 0 && rec->period > MyPeriodIndexID) continue;
      d.spriteExt("ResourcesS1", t.resourceRecord(idx) + 1, x, y, 0.5, 0.5, 0, eng::kWhite, 1);
      x += 20;
    }
  }
  // Reached on the Citizen tab alone, as the Resource branch has returned by now.
  if (g.NavigationKey == 10) game().hooks().economy().DrawCitizenLesson(d);
}

std::string StorageBoardO::PageLabel(int page, int held) {
  // Pages count from 0 inside and from 1 on screen.
  return eng::NumberText(page + 1) + " / " + eng::NumberText(PageCount(held));
}

// ---- The tabs ----

void StorageTabButton::onDrawBegin(eng::Draw& d) {
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = 1;
}

void StorageTabButton::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (g.ExplanationBoardKey == 1) return;
  const bool on = key == g.Economy.StorageSubBoardV;
  d.spriteExt("StorageTabS", key == "Resource" ? 0 : 1, CameraMoveX, CameraMoveY, 1, 1, 0,
              on ? eng::kYellow : eng::kWhite, 1);
  if (key == "Citizen" && g.NavigationKey == 9.95) {
    game().hooks().pointer().CirclingPointer(g, d, t, CameraMoveX, CameraMoveY);
  }
}

void SubButtonO_Resource::onCreate() {
  key = "Resource";
  boxHalfW = boxHalfH = 20;
  pinTo(29, 496);
}

void SubButtonO_Resource::onTap() {
  Global& g = global();
  // A tap on the tab already shown must stop here, or the keys below would ask for a second pair
  // of arrows.
  if (g.Economy.StorageSubBoardV == "Resource") return;
  g.Economy.StorageSubBoardV = "Resource";
  g.Economy.StorageArrawMakeKey = 1;
  // The arrows appear at the board's next onDrawBegin, which needs the shared key and its own copy
  // both set.
  if (auto* b = engine().get<StorageBoardO>(owner)) b->StorageArrawMakeKey = 1;
}

void SubButtonO_Citizen::onCreate() {
  key = "Citizen";
  boxHalfW = boxHalfH = 20;
  pinTo(79, 496);
}

void SubButtonO_Citizen::onTap() {
  Global& g = global();
  if (g.Economy.StorageSubBoardV == "Citizen") return;
  g.Economy.StorageSubBoardV = "Citizen";
  // Keeps a board opened on this tab from making arrows. Existing ones remove themselves when they
  // see the tab has changed.
  g.Economy.StorageArrawMakeKey = 0;
  game().hooks().economy().TutorialCitizenTabChosen(g);
}

// ---- The page arrows ----

void ResourceArrowButtonO::onDrawBegin(eng::Draw& d) {
  if (ownerGone() || global().Economy.StorageSubBoardV != "Resource") {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
}

void ResourceArrowButtonO::onDrawGui(eng::Draw& d) {
  if (global().ExplanationBoardKey == 1) return;
  // Both arrows share one sprite, and a horizontal scale of -1 mirrors it for the left.
  d.spriteExt("ResourceArrowS", 0, CameraMoveX, CameraMoveY, left_ ? -1 : 1, 1, 0, eng::kWhite, 1);
}

void ResourceArrowLeftButtonO::onCreate() {
  left_ = true;
  boxHalfW = boxHalfH = 16;
  pinTo(138, 436);
}

void ResourceArrowLeftButtonO::onTap() {
  Global& g = global();
  // The page number lives in the shared state rather than in the board, and this test keeps it
  // from dropping below the first page.
  if (g.Economy.StorageNumberV > 0) g.Economy.StorageNumberV -= 1;
}

void ResourceArrowRightButtonO::onCreate() {
  left_ = false;
  boxHalfW = boxHalfH = 16;
  pinTo(202, 436);
}

void ResourceArrowRightButtonO::onTap() {
  Global& g = global();
  // The pages are counted anew from what the board lists.
  const auto* b = engine().get<StorageBoardO>(owner);
  // A board that is gone counts as an empty list. Pages start at 0, so the last one is PageCount -
  // 1.
  const int n = b ? static_cast<int>(b->CopyIDL.size()) : 0;
  if (g.Economy.StorageNumberV < StorageBoardO::PageCount(n) - 1) g.Economy.StorageNumberV += 1;
}
