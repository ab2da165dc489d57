// The quest board's Industry and Army tabs: a forecast of the player's next
// turn, one card per industry of a chosen group or per class held, run on
// copies of the stock so that nothing of the country changes.
#include <algorithm>
#include <cmath>

#include "data/text_helpers.h"
#include "economy/boards.h"
#include "economy/tables.h"
#include "data/map_layers.h"
#include "data/map_data.h"

namespace {

// The five groups, by title cell.
constexpr const char* kGroups[] = {"Resource1", "Resource2", "Industry1", "Industry2", "Industry3"};

// Null when the owner handle no longer names an EconomyContextBoard. The pointer reaches into the
// board itself, so CardContext copies the context before changing it.
const econ::EconomyContext* BoardContext(const eng::Engine& e, eng::Handle owner) {
  const auto* b = e.get<EconomyContextBoard>(owner);
  return b ? &b->c : nullptr;
}

// A card's forecast context C: a copy of its board's, for the player at full
// productivity; false when the board is gone.
bool CardContext(const eng::Engine& e, eng::Handle owner, econ::EconomyContext& c) {
  const econ::EconomyContext* board = BoardContext(e, owner);
  if (!board) return false;
  c = *board;
  // With AIKey at 0, FindProductNumberSc does not call ResourceFailSubSc for an input that falls
  // short.
  c.AIKey = 0;
  // ProduceIndustry replaces this 1 with the batches wanted once it finds the industry's record.
  c.IndustryProductivityV = 1;
  return true;
}

// Creates a card of KIND for OWNER at virtual (X, Y) and runs its forecast
// at once, so that the cards of one making forecast in creation order.
void MakeCard(Game& game, const char* kind, eng::Handle owner, double x, double y) {
  // The kind's onCreate reads its industry or class from g.Economy, so the caller must set
  // IndustryIndexV or TroopsClassIndexV before calling here.
  const eng::Handle h = game.engine().create(kind, 0, 0, kAttackUnitsLayer);
  if (auto* card = game.engine().get<ForecastCard>(h)) {
    // Set before forecast(), which reaches the board's context through the owner and gives up
    // without it.
    card->owner = owner;
    card->pinTo(x, y);
    // Forecasts spend from the shared IB_ lists and GetInfMonyV, so each card sees what the cards
    // before it left. Changing the order of creation changes the figures.
    card->forecast();
  }
}

// Place J of a card's grid: three rows 41 apart, columns 65 apart, filled
// column by column.
void GridPlace(double cx, double cy, int j, double& x, double& y) {
  // Integer division picks the column and the remainder the row: j = 4 gives column 1, row 1,
  // which is (cx + 43, cy + 55).
  x = cx - 22 + 65 * (j / 3);
  y = cy + 14 + 41 * (j % 3);
}

void DrawIcon(eng::Draw& d, int record, double x, double y) {
  // Frame 0 is the money icon, so records are shifted by one and a record of -1 draws money.
  d.spriteExt("ResourcesS1", record + 1, x, y, 0.5, 0.5, 0, eng::kWhite, 1);
}

}  // namespace

namespace econ {

// Starts a forecast afresh: it refills the IB_ lists and the forecast money, then lets
// MyGetResourceSc work on those copies. It must run before a set of cards is made, or they would
// go on spending what the last set left. An invalid country leaves everything as it was.
void CalculateResourceSc(Global& g, EconomyContext& c, const NumberList& amounts, const NameList& indexes,
                         const NumberList& rates) {
  if (!g.OrvaneGameInforG.valid(c.CountryID)) return;
  const CountryRow& r = g.OrvaneGameInforG[c.CountryID];
  c.TechIndustryProductivityV = r.TechIndustryProductivityV;
  // In GetInf mode FindProductNumberSc pays from and into GetInfMonyV, so it has to start at the
  // real treasury.
  g.Economy.GetInfMonyV = r.MonyV;
  g.Economy.IB_ResourceL = amounts;
  g.Economy.IB_ResourceIndexL = indexes;
  g.Economy.IB_ResourceRateL = rates;
  // RawForecast later reads a raw industry's gain as this copy less the country's own stock: 62 in
  // the copy against 50 held shows +12.
  MyGetResourceSc(g, c, c.CountryID, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
}

}  // namespace econ

// Picks the card group whose title was tapped. Industryi is the index into kGroups, and only cells
// with Industryj 0 count as titles.
void IndustrySubChangeSc(Global& g, std::string& boardKey, int Industryi, int Industryj) {
  // Tapping the group already shown must not make its cards a second time. When the key is "-1",
  // as after a second tap on the Industry button, the tap goes through even if boardKey still
  // holds that group.
  if (g.Economy.IndustrySubKey != kNone && g.Economy.IndustrySubKey == boardKey) return;
  if (Industryj != 0 || Industryi < 0 || Industryi > 4) return;
  // IndustrySubChangeSubSc.
  g.Economy.IndustrySubKey = kGroups[Industryi];
  boardKey = g.Economy.IndustrySubKey;
  // Asks for the new group's cards. Those of the old group remove themselves in onStep, because
  // the key they stored no longer matches.
  g.Quests.IndustryBuildingMakeKey = 1;
}

// board.CountryID must be a valid row here, since the row is indexed directly after the forecast
// is set up.
void MakeIndustryCards(Game& game, eng::Handle owner, econ::EconomyContext& board, const NumberList& amounts,
                       const NameList& indexes, const NumberList& rates, double cx, double cy) {
  Global& g = game.global();
  econ::CalculateResourceSc(g, board, amounts, indexes, rates);
  const CountryRow& r = g.OrvaneGameInforG[board.CountryID];
  const econ::Tables& t = econ::EconomyTables(g);
  // Runs from last to first, as IndustryGetResourceSc does, so industries that share an input draw
  // on it in the turn's order. Industries of other groups are skipped and take nothing from the
  // copies in this loop.
  for (int pos = static_cast<int>(r.IndustryIndexL.size()) - 1; pos >= 0; --pos) {
    const std::string& industry = r.IndustryIndexL[static_cast<std::size_t>(pos)];
    const int rec = t.industryRecord(industry);
    if (rec < 0 || !(CellOf(g.IndustryItemL, g.IndustryRawG, rec, "Board").text() == g.Economy.IndustrySubKey)) continue;
    // Hands the name to the card: IndustryBuildingO::onCreate reads it during creation.
    g.Economy.IndustryIndexV = industry;
    const double x = CellOf(g.IndustryItemL, g.IndustryRawG, rec, "X").number();
    const double y = CellOf(g.IndustryItemL, g.IndustryRawG, rec, "Y").number();
    MakeCard(game, "IndustryBuildingO", owner, cx + x, cy + y);
  }
  // Arms is added by name, not looked up in the country's industries. Coming after the loop, its
  // troop forecast runs on the stock the group's other cards have left.
  if (g.Economy.IndustrySubKey == "Resource1") {
    // The Arms card stands where Industry.txt's Arms record places it, below
    // the group's row and clear of its grids, the board's edge and the help
    // button; below the middle of the board when the data holds no such record.
    g.Economy.IndustryIndexV = "Arms";
    const int rec = t.industryRecord("Arms");
    const double x = rec < 0 ? 0 : CellOf(g.IndustryItemL, g.IndustryRawG, rec, "X").number();
    const double y = rec < 0 ? 60 : CellOf(g.IndustryItemL, g.IndustryRawG, rec, "Y").number();
    MakeCard(game, "IndustryBuildingO", owner, cx + x, cy + y);
  }
}

// Runs all the country's industries on the copies before the first class card, so that recruits
// are paid from the stock as it stands after production.
void MakeArmyCards(Game& game, eng::Handle owner, econ::EconomyContext& board, const NumberList& amounts,
                   const NameList& indexes, const NumberList& rates, double cx, double cy) {
  Global& g = game.global();
  econ::CalculateResourceSc(g, board, amounts, indexes, rates);
  // Must come before IndustryGetResourceSc: ProduceIndustry multiplies the batches by this rate.
  board.BuildingIndustryRateV = econ::GetBuildingValueSc(g, board, "Industry");
  // This runs in UseResource mode, where a recipe's money goes through GetInfMonyV only while
  // board.questBoard is set; otherwise it would move the real treasury. The mode also adds nothing
  // to the need and product lists, which the cards would inherit with their copy of the context.
  econ::IndustryGetResourceSc(g, board, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
  const NameList& classes = g.OrvaneGameInforG[board.CountryID].TroopsClassIndexL;
  for (std::size_t k = 0; k < classes.size(); ++k) {
    g.Economy.TroopsClassIndexV = classes[k];
    // Five cards to a row, centred on the third and shifted by 25; each further row is offset by
    // -220. Card 7 is column 2 of row 1, at (25, -223).
    const double x = (static_cast<double>(k % 5) - 2) * 65 + 25;
    const double y = -static_cast<double>(k / 5) * 220 - 3;
    MakeCard(game, "ArmyBuildingO", owner, cx + x, cy + y);
  }
}

// ---- Tab buttons ----

void QuestTabButton::onDrawBegin(eng::Draw& d) {
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  // Hides the object's own image under an overlay; onDrawGui has to make the same check for the
  // face it draws itself.
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void QuestTabButton::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (econ::Overlaid(g)) return;
  const bool on = key == g.QuestSubKey;
  // The Industry button's second face: its tab shown with a group chosen.
  const int face = key == "Industry" ? (on && g.Economy.IndustrySubKey != kNone ? 2 : 1) : 3;
  d.spriteExt("QuestTabS", face, CameraMoveX, CameraMoveY, 1, 1, 0, on ? eng::kYellow : eng::kWhite, 1);
}

void SubButtonO_Industry::onCreate() {
  key = "Industry";
  boxHalfW = boxHalfH = 20;
  pinTo(79, 496);
}

// The first tap opens the tab. A tap while it is open clears the chosen group, and the cards then
// remove themselves.
void SubButtonO_Industry::onTap() {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  if (g.QuestSubKey != "Industry") {
    g.QuestSubKey = "Industry";
    // The cards removed themselves when the tab was left, so a group still chosen needs them made
    // again.
    if (g.Economy.IndustrySubKey != kNone) g.Quests.IndustryBuildingMakeKey = 1;
    // Drops requests still pending for the other tabs, so that their contents are not made over
    // this one.
    g.Quests.ArmyKey = g.Quests.MakeQuestsKey = g.Quests.CitizenKey = g.Quests.ConferenceKey = 0;
    g.Quests.QuestExplanationV = "-1";
  } else {
    g.Economy.IndustrySubKey = "-1";
  }
}

void SubButtonO_Army::onCreate() {
  key = "Army";
  boxHalfW = boxHalfH = 20;
  pinTo(129, 496);
}

void SubButtonO_Army::onTap() {
  Global& g = global();
  // A tap on the open tab is ignored, otherwise a second set of class cards would be requested.
  if (econ::Overlaid(g) || g.QuestSubKey == "Army") return;
  g.QuestSubKey = "Army";
  g.Quests.ArmyKey = 1;
  g.Quests.IndustryBuildingMakeKey = g.Quests.MakeQuestsKey = g.Quests.CitizenKey = g.Quests.ConferenceKey = 0;
  g.Quests.QuestExplanationV = "-1";
}

// ---- The industry card ----

void IndustryBuildingO::onCreate() {
  Global& g = global();
  MainButtonV = g.MainButtonV;
  MainButtonSubV = "-1";
  // Kept per card, because MakeIndustryCards overwrites the global name for the next card.
  IndustryIndexV = g.Economy.IndustryIndexV;
  IndustrySubKey = g.Economy.IndustrySubKey;
  boxHalfW = boxHalfH = 0;
}

void IndustryBuildingO::forecast() {
  Global& g = global();
  if (!CardContext(engine(), owner, c)) return;
  c.IndustryIndexV = IndustryIndexV;
  const econ::Tables& t = econ::EconomyTables(g);
  IndustryID = t.industryRecord(IndustryIndexV);
  // The first input decides how the card is drawn: kNone marks a raw industry, which lists gains
  // instead of inputs.
  if (IndustryID >= 0) NeedResource1 = t.industries[static_cast<std::size_t>(IndustryID)].need[0].resource;
  if (IndustryIndexV != "Arms") {
    // Worked out before FindProductIndustrySc, which uses it to size the batches.
    c.BuildingIndustryRateV = econ::GetBuildingValueSc(g, c, "Industry");
    // The place in the country's list also selects the entry of IndustryProductivityL that
    // ProduceIndustry reads.
    const int pos = econ::StockPos(g.OrvaneGameInforG[c.CountryID].IndustryIndexL, IndustryIndexV);
    econ::FindProductIndustrySc(g, c, pos, econ::Mode::GetInf, g.Economy.IB_ResourceL, g.Economy.IB_ResourceIndexL,
                                g.Economy.IB_ResourceRateL);
  } else {
    econ::GetTroopsSc(g, c, c.CountryID, econ::Source::Turn, econ::Mode::GetInf, g.Economy.IB_ResourceL,
                      g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
  }
}

void IndustryBuildingO::onStep() {
  const Global& g = global();
  // A card belongs to one group of one tab; when the board closes, the tab or group changes or the
  // owner goes, it removes itself.
  if (g.QuestBoardKey == 0 || g.QuestSubKey != "Industry" || g.Economy.IndustrySubKey != IndustrySubKey || ownerGone()) {
    engine().destroy(handle());
    return;
  }
  place();
}

void IndustryBuildingO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  const econ::Tables& t = econ::EconomyTables(g);
  const double cx = CameraMoveX, cy = CameraMoveY;
  const bool arms = IndustryIndexV == "Arms";
  // The Arms card stands small below the group's row.
  const double house = arms ? 0.6 : 1;
  d.spriteExt("IndustryHouseS", 0, cx, cy, house, house, 0, eng::kWhite, 1);
  if (arms)
    d.spriteExt("ArmyS_Warriors", 0, cx, cy - 18, house, house, 0, eng::kWhite, 1);
  else
    d.spriteExt("IndustryS", IndustryID, cx, cy - 24, 1, 1, 0, eng::kWhite, 1);
  d.setFont("font8");
  int j = 0;
  double x = 0, y = 0;
  const bool raw = NeedResource1 == kNone;
  if (!raw && IndustryIndexV != "Mony") {
    for (std::size_t i = 0; i < c.IndustryNeedResourceIndexL.size(); ++i, ++j) {
      GridPlace(cx, cy, j, x, y);
      DrawIcon(d, t.resourceRecord(c.IndustryNeedResourceIndexL[i]), x, y);
      d.setColour(econ::At(c.IndustryNeedResourceCheckL, static_cast<int>(i), 0) == 1 ? eng::kBlack : eng::kRed);
      // For a recipe whose first input is a resource, the figure is already scaled to what is
      // really used: 2 a batch for 10 batches with 12 held allows 6 batches and shows 12, in red.
      CentredText(d, x, y + 14, "-" + NumberChangeSc(econ::At(c.IndustryNeedResourceNumberL, static_cast<int>(i), 0)));
    }
  }
  d.setFont("font10");
  if (raw) {
    if (arms) {
      // The food the citizens and the pool eat this turn, its icon and
      // figure centred on the card.
      const std::string food = "-" + NumberChangeSc(c.FoodDemandV);
      d.setFont("font8");
      const double w = d.textWidth(food);
      x = cx - (w + 9) / 2;
      y = cy + 6;
      d.spriteExt("ResourcesSKind1", 0, x, y, 0.5, 0.5, 0, eng::kWhite, 1);
      d.setColour(eng::kBlack);
      d.setVAlign(eng::VAlign::Middle);
      d.text(x + 9, y, food);
      d.setVAlign(eng::VAlign::Top);
      return;
    }
    for (std::size_t i = 0; i < c.IndustryProductsIndexL.size(); ++i, ++j) {
      GridPlace(cx, cy, j, x, y);
      DrawIcon(d, t.resourceRecord(c.IndustryProductsIndexL[i]), x, y);
      d.setFont("font8");
      d.setColour(eng::kBlack);
      CentredText(d, x, y + 14, "+" + NumberChangeSc(econ::At(c.IndustryProductsNumberL, static_cast<int>(i), 0)));
    }
    d.setFont("font10");
    d.setColour(eng::kBlack);
    CentredText(d, cx, cy + 2, "+" + NumberChangeSc(c.GetResourcePluseV));
    return;
  }
  if (IndustryIndexV == "Mony") {
    d.setColour(eng::kBlack);
    // GetMonyV holds the batches of the last money recipe run, which are the money gained, so the
    // product list is not needed.
    CentredText(d, cx, cy + 2, "+" + NumberChangeSc(c.GetMonyV));
    return;
  }
  // An industry can run several recipes in one forecast, each adding an entry, so the output is
  // their sum.
  double sum = 0;
  for (double v : c.IndustryProductsNumberL) sum += v;
  // Red when the last recipe run made fewer batches than wanted. IndustryProductivityV is kept
  // before rounding up: 3.5 wanted runs as 4, so 4 made is black and 3 is red.
  d.setColour(c.MinIndustryProductivityV >= c.IndustryProductivityV ? eng::kBlack : eng::kRed);
  CentredText(d, cx, cy + 2, "+" + NumberChangeSc(sum));
}

// ---- The army card ----

void ArmyBuildingO::onCreate() {
  Global& g = global();
  MainButtonV = g.MainButtonV;
  MainButtonSubV = "-1";
  // Kept per card, as the global moves on to the next class.
  TroopsClassIndexV = g.Economy.TroopsClassIndexV;
  boxHalfW = boxHalfH = 0;
}

void ArmyBuildingO::forecast() {
  Global& g = global();
  if (!CardContext(engine(), owner, c)) return;
  c.TroopsClassIndexV = TroopsClassIndexV;
  const econ::Tables& t = econ::EconomyTables(g);
  ClassID = t.classRecord(TroopsClassIndexV);
  if (ClassID >= 0) NeedResource1 = t.classes[static_cast<std::size_t>(ClassID)].need[0].resource;
  const CountryRow& r = g.OrvaneGameInforG[c.CountryID];
  // The head counts are refreshed from the country's row before GetTroopSubSc runs.
  c.PeopleV = r.PeopleV;
  c.PeopleMaxV = r.PeopleMaxV;
  econ::GetTroopSubSc(g, c, c.CountryID, econ::Source::Turn, econ::Mode::GetInf, g.Economy.IB_ResourceL,
                      g.Economy.IB_ResourceIndexL, g.Economy.IB_ResourceRateL);
  // One short input is enough to turn the recruit figure red; an empty list leaves the flag as it
  // was.
  for (double k : c.IndustryNeedResourceCheckL)
    if (k != 1) allCovered = false;
}

void ArmyBuildingO::onStep() {
  const Global& g = global();
  if (g.QuestBoardKey == 0 || g.QuestSubKey != "Army" || ownerGone()) {
    engine().destroy(handle());
    return;
  }
  place();
}

void ArmyBuildingO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  const econ::Tables& t = econ::EconomyTables(g);
  const double cx = CameraMoveX, cy = CameraMoveY;
  d.spriteExt("IndustryHouseS", 0, cx, cy, 0.7, 1, 0, eng::kWhite, 1);
  d.spriteExt("ClassButtonS", ClassID, cx, cy - 35, 1, 1, 0, eng::kWhite, 1);
  // A class at the pool maximum recruits nothing and lists no inputs.
  const bool recruits = !c.IndustryNeedResourceIndexL.empty() && c.ClassTroopIncreaseBasicRateV > 0;
  if (NeedResource1 != kNone && recruits) {
    d.setFont("font8");
    // FindProductNumberSc scales only industry needs, so a class's are scaled here by the share of
    // recruits the stock allows. With 30 of 40 recruits the rate is 0.75, and a need of 10 shows
    // as 8. The recruits test above keeps the divisor over zero.
    const double rate = c.ClassTroopIncreaseResourceRateV / c.ClassTroopIncreaseBasicRateV;
    for (std::size_t i = 0; i < c.IndustryNeedResourceIndexL.size(); ++i) {
      const double y = cy + 8 + 41 * static_cast<double>(i);
      DrawIcon(d, t.resourceRecord(c.IndustryNeedResourceIndexL[i]), cx, y);
      d.setColour(econ::At(c.IndustryNeedResourceCheckL, static_cast<int>(i), 0) == 1 ? eng::kBlack : eng::kRed);
      const double used = std::ceil(econ::At(c.IndustryNeedResourceNumberL, static_cast<int>(i), 0) * rate);
      CentredText(d, cx, y + 14, "-" + NumberChangeSc(used));
    }
  }
  d.setFont("font10");
  d.setColour(allCovered ? eng::kBlack : eng::kRed);
  CentredText(d, cx, cy - 10, "+" + NumberChangeSc(std::ceil(c.IncreaseTroopV)));
}
