// The quest rules as tables of worked rows: the side amounts, the stock
// scale, the lists quest making leaves, the registry split, the auction's
// price and purchases, the merchant's classes and the guards against a
// resource worth nothing.
#include <cmath>
#include <limits>
#include <set>

#include "quest_fixture.h"
#include "economy/quest_amount.h"
#include "quests/quest_board.h"
#include "quests/quest_run.h"
#include "quests/trade_fail.h"
#include "economy/trade_registry.h"

namespace questt {
namespace {

// The first three rows follow 25000 x t^3: turn 2 gives 25000 x 8 = 200000 and turn 200 gives
// 25000 x 8000000 = 2e11. Turn 800 lies past the change to the square root form. The two forms are
// not exactly equal at 200: the root form gives about 150000 less, which the tolerance of 200000
// lets through.
TEST(QuestScale, CoreScByTurn) {
  struct Row { double t, want; } rows[] = {{2, 200000}, {1, 25000}, {200, 2e11}, {800, 14142125000 * std::sqrt(800)}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(econ::CoreSc(r.t), r.want) << r.t;
  // Both forms meet at t = 200.
  EXPECT_NEAR(14142125000 * std::sqrt(200.0), 2e11, 2e11 * 1e-6);
}

// std::ceil hands infinity and NaN back unchanged, so the helper has to treat both itself.
// Infinity must turn into some finite number, whose size is left open here, and NaN into 0.
TEST(QuestScale, SafeCeilKeepsHugeAmountsFinite) {
  EXPECT_EQ(econ::SafeCeil(2.1), 3);
  EXPECT_TRUE(std::isfinite(econ::SafeCeil(std::numeric_limits<double>::infinity())));
  EXPECT_EQ(econ::SafeCeil(std::nan("")), 0);
}

using QuestAmounts = QuestGame;

// Worked for a resource of value 1: TradeGive has the base 3 x (2 x 1.5) x 4^3 = 576, so the
// amount lies between ceil(403.2) = 404 and ceil(748.8) = 749. TradeGiven has a third of that
// base, 192, and the aid quest 64.
TEST_F(QuestAmounts, EachModeDrawsWithinThirtyPercentOfItsFormula) {
  // r is the fixed factor of the mode's formula and trade says whether tv and bt count in it. The
  // last two rows carry the same tv and bt as the trade rows, so an amount that wrongly used them
  // would leave its band.
  struct Row { const char* mode; double kind; int n; double tv, bt, r; bool trade; } rows[] = {
      {"TradeGive", 1, 4, 2, 1.5, 3, true},
      {"TradeGiven", 1, 4, 2, 1.5, 1, true},
      {"-1", 2, 4, 2, 1.5, 1, false},   // an aid quest's cost: BT = TV = 1
      {"-1", 0, 7, 2, 1.5, 1, false},   // a tribute: a basic resource, amount n
  };
  eng::Random rng(7);
  for (const Row& row : rows) {
    for (int k = 0; k < 30; ++k) {
      // The rule writes its result into the same object that carries its inputs, so each draw
      // starts from a fresh one.
      econ::QuestAmount q;
      q.QuestKindV = row.kind;
      q.OcupationCountriesLC = row.n;
      q.TradeVolumeRateV = row.tv;
      q.BuildingTradeVolumeV = row.bt;
      // Gives the TradeGive row a resource that its draw has to avoid.
      q.RewardID = rec("Wood");
      q.HeldIndexL = &me().ResourceIndexL;
      econ::QuestHowMuchSc(g(), rng, q, row.mode);
      // ResourceValue answers 1 for an id of -1, so without this stop a failed draw would be
      // measured against a plausible but meaningless band.
      ASSERT_GE(q.QuestResourceID, 0) << row.mode;
      if (row.kind == 0) {
        EXPECT_EQ(q.QuestResourceV, row.n);
        EXPECT_NE(std::find(g().Economy.BasicResourceIDL.begin(), g().Economy.BasicResourceIDL.end(), q.QuestResourceID),
                  g().Economy.BasicResourceIDL.end());
        continue;
      }
      const double f = row.trade ? row.tv * row.bt : 1;
      const double base = row.r * f * row.n * row.n * row.n / econ::ResourceValue(g(), q.QuestResourceID);
      // The amount is rounded up after the random factor is applied, so the limits are rounded up
      // too. The 1e-9 absorbs floating point error when a product lands next to a whole number.
      EXPECT_GE(q.QuestResourceV, std::ceil(base * 0.7) - 1e-9) << row.mode;
      EXPECT_LE(q.QuestResourceV, std::ceil(base * 1.3) + 1e-9) << row.mode;
      if (std::string(row.mode) == "TradeGive") {
        EXPECT_NE(q.QuestResourceID, q.RewardID);
      }
    }
  }
}

// The entry taken leaves both registry lists together. They are matched by position, so dropping
// the resource alone would hand Spain's demand for Wood to Meat.
TEST_F(QuestAmounts, TheTradeRewardTakesTheRegistryFrontFirst) {
  g().Economy.TradeResourceL = {"Wood", "Meat"};
  g().Economy.TradeCountriesLL = {{"Spain"}, {"Italy", "Germany"}};
  eng::Random rng(3);
  econ::QuestAmount q;
  q.QuestKindV = 1;
  q.OcupationCountriesLC = 3;
  econ::QuestHowMuchSc(g(), rng, q, "TradeGiven");
  EXPECT_EQ(q.QuestResourceID, rec("Wood"));
  EXPECT_EQ(q.BuyersL, NameList{"Spain"});
  EXPECT_EQ(g().Economy.TradeResourceL, NameList{"Meat"});
  ASSERT_EQ(g().Economy.TradeCountriesLL.size(), 1u);
}

// Amounts are divided by this value, so 0 would give infinity and a negative value a negative
// amount. An id of -1, meaning no resource, gets the same answer of 1.
TEST_F(QuestAmounts, AResourceWorthNothingCountsAsWorthOne) {
  econ::Tables& t = econ::EconomyTables(g());
  const int wood = rec("Wood");
  ++t.pinned;  // keep the edited record while the rule reads it
  t.resources[static_cast<std::size_t>(wood)].value = 0;
  // The checks are EXPECT and not ASSERT, so a failed one still lets the test go on to take its
  // pin off the tables.
  EXPECT_EQ(econ::ResourceValue(g(), wood), 1);
  t.resources[static_cast<std::size_t>(wood)].value = -3;
  EXPECT_EQ(econ::ResourceValue(g(), wood), 1);
  EXPECT_EQ(econ::ResourceValue(g(), -1), 1);
  --t.pinned;
}

using QuestLists = QuestGame;

// The list is the country quests, one per land up to 12, plus the trade offers, the land count
// held between 8 and 16. One land gives 1 + 8 = 9 slots, six give 6 + 8 = 14 and twenty give 12 +
// 16 = 28.
TEST_F(QuestLists, SizesFirstSlotAndCandidatesByLandCount) {
  for (int n : {1, 5, 6, 20}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      s.engine().random().reseed(seed);
      giveLands(n);
      // With a known building, quest 13 can turn up at five lands, as the next test shows, and the
      // check for fewer than six lands would then fail.
      me().TechBuildingIndexL.clear();
      MakeQuestsSc(*s.game);
      const std::size_t country = std::min(n, 12), offers = std::clamp(n, 8, 16);
      ASSERT_TRUE(equalLengths());
      ASSERT_EQ(g().Quests.QuestsIDL.size(), country + offers) << n;
      EXPECT_EQ(g().Quests.QuestCountNumberV, offers);
      EXPECT_EQ(g().Quests.QuestsIDL[0], 0) << "a tribute first";
      // The tribute asks for as many units as there are lands, with no random factor.
      EXPECT_EQ(g().Quests.QuestChangeNumberL2[0], n);
      EXPECT_TRUE(econ::InList(me().OcupationCountriesL, g().Quests.QuestsCountryL[0]));
      int ones = 0, twelves = 0, aid = 0;
      std::set<int> seen;
      // Starts at a value that differs from the first quest's kind, so that kind is entered in the
      // set like the later ones.
      int lastKind = -2;
      for (std::size_t i = 0; i < g().Quests.QuestsIDL.size(); ++i) {
        const double id = g().Quests.QuestsIDL[i];
        const int kind = econ::QuestKindOf(g(), id);
        ones += id == 1;
        twelves += id == 12;
        aid += kind == 2;
        // The quests of one kind stand together.
        if (kind != lastKind) {
          // insert answers false for a kind whose run has already ended: kinds 0 0 1 1 pass, while
          // 0 1 0 fails at the third.
          EXPECT_TRUE(seen.insert(kind).second) << "n " << n << " kind " << kind;
        }
        lastKind = kind;
        if (n < 6) {
          EXPECT_TRUE(id == 0 || id == 1) << n;
        }
        EXPECT_NE(id, 8);
        EXPECT_NE(id, 14);
      }
      // Exact, not a minimum: a country slot that drew quest 1 would push the count past the
      // number of offers.
      EXPECT_EQ(ones, static_cast<int>(offers));
      EXPECT_LE(twelves, n >= 20 ? 1 : 0);
      EXPECT_LE(aid, 4);
    }
  }
}

// With one known building each build quest has to name it, so two of them in one list must stand
// at different lands.
TEST_F(QuestLists, TheBuildQuestNeverRepeatsItsBuildingAtOneLand) {
  const std::string b = econ::EconomyTables(g()).buildings.front().Index;
  int builds = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    s.engine().random().reseed(seed);
    giveLands(5);
    // No land may already have the building, so that all five can be asked to build it.
    for (const std::string& land : me().OcupationCountriesL) g().country(land)->BuildingIndexL.clear();
    me().TechBuildingIndexL = {b};
    MakeQuestsSc(*s.game);
    // Made anew for each seed, because separate lists may well use the same land.
    std::set<std::string> at;
    for (std::size_t i = 0; i < g().Quests.QuestsIDL.size(); ++i) {
      if (g().Quests.QuestsIDL[i] != 13) {
        // Quests of other ids fill this list with "-1", which keeps it as long as the rest.
        EXPECT_EQ(g().Quests.QuestBuildingIndexL[i], "-1");
        continue;
      }
      ++builds;
      EXPECT_EQ(g().Quests.QuestBuildingIndexL[i], b);
      EXPECT_TRUE(at.insert(g().Quests.QuestsCountryL[i]).second) << "twice at " << g().Quests.QuestsCountryL[i];
    }
  }
  // Without a single build quest in twelve seeds the checks above would pass without having tested
  // anything.
  EXPECT_GT(builds, 0);
}

// One registry entry serves one offer: that offer sells Wood and carries both buyers, and the
// others have an empty buyer list.
TEST_F(QuestLists, TradeOffersAnswerTheRegistryAndCarryAStock) {
  giveLands(1);
  // Turn 2 makes the stock scale 200000, so goods of value 3 would come with a stock of
  // ceil(66666.7) = 66667.
  g().TurnNumberV = 2;
  // Under this bound even ten buyers stay one entry, as the split test shows, so these two are not
  // spread over several offers.
  g().Quests.QuestCountNumberV = 8;
  g().Economy.TradeResourceL = {"Wood"};
  g().Economy.TradeCountriesLL = {{"Spain", "Italy"}};
  MakeQuestsSc(*s.game);
  int withBuyers = 0;
  for (std::size_t i = 0; i < g().Quests.QuestsIDL.size(); ++i) {
    if (g().Quests.QuestsIDL[i] != 1) continue;
    EXPECT_EQ(g().Quests.QuestTradeAllNumberL[i],
              std::ceil(econ::CoreSc(2) / econ::ResourceValue(g(), g().Quests.QuestChangeL2[i])));
    EXPECT_GE(g().Quests.QuestChangeL1[i], 0);
    // The price's resource and the goods must differ, or the offer would trade a resource for
    // itself.
    EXPECT_NE(g().Quests.QuestChangeL1[i], g().Quests.QuestChangeL2[i]);
    if (!g().Quests.QuestTradeCountryLL[i].empty()) {
      ++withBuyers;
      EXPECT_EQ(g().Quests.QuestChangeL2[i], rec("Wood"));
      EXPECT_EQ(g().Quests.QuestTradeCountryLL[i].size(), 2u);
    }
  }
  EXPECT_EQ(withBuyers, 1);
}

// ---- The demand registry's split ----

TEST(TradeRegistry, TheSplitOfTwentyThreeBuyersUnderACapOfSix) {
  // The sort needs no running game: the bound and the two registry lists are all that is filled
  // in.
  Global g;
  g.Quests.QuestCountNumberV = 8;
  NameList buyers;
  // Numbered names show in the result which slice of the old list each new entry holds.
  for (int i = 1; i <= 23; ++i) buyers.push_back("B" + std::to_string(i));
  g.Economy.TradeResourceL = {"Wood"};
  g.Economy.TradeCountriesLL = {buyers};
  econ::TradeCountriesLLSortSc(g);
  // Both ends are included, so range(18, 23) is six names.
  auto range = [](int a, int b) {
    NameList l;
    for (int i = a; i <= b; ++i) l.push_back("B" + std::to_string(i));
    return l;
  };
  // The resource is written once for each slice, so the two lists still match by position. The
  // slices of 6, 6, 5 and 6 add up to 23: no buyer is lost or doubled.
  ASSERT_EQ(g.Economy.TradeResourceL, (NameList{"Wood", "Wood", "Wood", "Wood"}));
  // The slices do not follow the buyers' order: the last six come first, and the short slice of
  // five, the head of the old list, stands third.
  EXPECT_EQ(g.Economy.TradeCountriesLL[0], range(18, 23));
  EXPECT_EQ(g.Economy.TradeCountriesLL[1], range(6, 11));
  EXPECT_EQ(g.Economy.TradeCountriesLL[2], range(1, 5));
  EXPECT_EQ(g.Economy.TradeCountriesLL[3], range(12, 17));

  g.Economy.TradeResourceL = {"Meat"};
  g.Economy.TradeCountriesLL = {range(1, 10)};
  econ::TradeCountriesLLSortSc(g);
  EXPECT_EQ(g.Economy.TradeResourceL.size(), 1u) << "ten buyers stay one entry";
}

// ---- The auction ----

using Auction = QuestGame;

// A full step takes 0.8 percent of the price: 100 falls to 99.2. At 30 frames a second the step is
// scaled by 30/70, which gives about 99.66, while 90 is held at the step for 70. A price of 1
// would fall to 0.992 and is held at 1.
TEST_F(Auction, ThePriceFallsByFrameRateNeverBelowOneAndStandsDuringACountdown) {
  g().Turn.MyTurnKey = 1;
  // Marks the turn's first frame as already handled. With 0 the clock would set the grace to 420
  // and replace the value set below.
  g().Quests.QuestChangeKeyTunr1 = 1;
  g().Quests.QuestChangeEndFrameV = 300;  // in the grace: no sell-out
  struct Row { double fps, price, soldOut, waiting, want; } rows[] = {
      {70, 100, 0, 0, 99.2},
      {90, 100, 0, 0, 99.2},
      {30, 100, 0, 0, 100 - 100 * 0.008 * 30 / 70},
      {70, 1, 0, 0, 1},
      {70, 100, 2, 0, 100},  // restored: its price stands
      {70, 100, 0, 1, 100},  // a countdown runs
  };
  for (const Row& r : rows) {
    // Each row needs its offer in slot 0, which is where the price is read back.
    quests::ClearQuestList(g());
    addSlot(1, g().MyCountryV, rec("Wood"), r.price, rec("Meat"), 5, r.soldOut, {}, 100);
    g().FPS = r.fps;
    g().Turn.WaitingKey = r.waiting;
    quests::AuctionClockStep(*s.game);
    EXPECT_NEAR(g().Quests.QuestChangeNumberL1[0], r.want, 1e-9) << r.fps << " " << r.price;
  }
  g().Turn.WaitingKey = 0;
}

// The first step sets the counter and takes nothing off it; the second leaves it running and takes
// one frame away.
TEST_F(Auction, TheGraceStartsAtTheTurnsFirstFrame) {
  g().Turn.MyTurnKey = 1;
  g().Quests.QuestChangeKeyTunr1 = 0;
  quests::AuctionClockStep(*s.game);
  EXPECT_EQ(g().Quests.QuestChangeEndFrameV, 420);
  quests::AuctionClockStep(*s.game);
  EXPECT_EQ(g().Quests.QuestChangeEndFrameV, 419);
}

// Italy stands in the middle of the list, so removing the first or the last name would not pass.
// The call edits the offer's own list through the pointer.
TEST_F(Auction, APurchaseInTheComputerHalfRemovesTheBuyersOwnName) {
  const NameList buyers{"Spain", "Italy", "Germany"};
  // The huge stock keeps a single purchase from selling the offer out.
  addSlot(1, g().MyCountryV, rec("Wood"), 10, rec("Meat"), 5, 0, buyers, 1e12);
  g().Turn.MyTurnKey = 0;
  const int italy = g().countryRow("Italy");
  CountryRow& it = g().OrvaneGameInforG[italy];
  const double before = econ::ValueOf(it.ResourceIndexL, it.ResourceL, "Meat");
  quests::GetAITradeSc(g(), 0, italy, -1, 1, 10, 0, &g().Quests.QuestTradeCountryLL[0]);
  EXPECT_EQ(g().Quests.QuestTradeCountryLL[0], (NameList{"Spain", "Germany"}));
  EXPECT_GT(econ::ValueOf(it.ResourceIndexL, it.ResourceL, "Meat"), before);
  EXPECT_LT(g().Quests.QuestTradeAllNumberL[0], 1e12);
  // In the player's turn the list stays as it is.
  g().Turn.MyTurnKey = 1;
  quests::GetAITradeSc(g(), 0, italy, -1, 1, 10, 0, &g().Quests.QuestTradeCountryLL[0]);
  EXPECT_EQ(g().Quests.QuestTradeCountryLL[0].size(), 2u);
}

// A first buyer who cannot pay the price goes to the back, each frame of
// the computer half, the others keeping their order; names of any length.
TEST_F(Auction, ABuyerWhoCannotPayGoesToTheBackOfTheList) {
  // A name this long does not fit in the space common std::string implementations keep inside the
  // object, so turning the list also moves text held on the heap.
  const std::string longName = "a buyer whose name is longer than a short text";
  addSlot(1, g().MyCountryV, rec("Wood"), 1e14, rec("Meat"), 5, 0, {"Spain", longName, "Italy", "Germany"}, 777);
  // A reference to the offer's own list, so the assignment further down changes what the next
  // frame sees.
  NameList& list = g().Quests.QuestTradeCountryLL[0];
  quests::TradeSoldOutSc(*s.game, 0);
  EXPECT_EQ(list, (NameList{longName, "Italy", "Germany", "Spain"}));
  quests::TradeSoldOutSc(*s.game, 0);
  EXPECT_EQ(list, (NameList{"Italy", "Germany", "Spain", longName}));
  // With one name, front and back are the same place, so the list must come out unchanged and not
  // empty.
  list = {"Spain"};
  quests::TradeSoldOutSc(*s.game, 0);
  EXPECT_EQ(list, NameList{"Spain"});
}

// The first listed buyer is the one standing first now, also when the list
// was given other names of the same count since the last frame: a buyer who
// can pay stays at the front (or buys), one who cannot goes to the back.
TEST_F(Auction, TheFirstBuyerIsWhoeverStandsFirstAfterTheListChanged) {
  // Germany alone can pay the price of 10.
  for (const char* c : {"Spain", "Italy", "Germany"}) {
    CountryRow& b = *g().country(c);
    // Adding one unit first makes sure Wood has a place in the stock lists. StockPos can answer a
    // negative position for a resource not held, which would be a wild index once cast.
    econ::AddResourceSc("Wood", 1, b.ResourceL, b.ResourceIndexL, b.ResourceRateL);
    b.ResourceL[static_cast<std::size_t>(econ::StockPos(b.ResourceIndexL, "Wood"))] = c == std::string("Germany") ? 1e9 : 0;
  }
  // In the player's turn a purchase leaves the list alone, so Germany stays listed even if it
  // buys.
  g().Turn.MyTurnKey = 1;
  addSlot(1, g().MyCountryV, rec("Wood"), 10, rec("Meat"), 5, 0, {"Spain", "Italy"}, 1e12);
  NameList& list = g().Quests.QuestTradeCountryLL[0];
  quests::TradeSoldOutSc(*s.game, 0);
  ASSERT_EQ(list, (NameList{"Italy", "Spain"})) << "Spain cannot pay";
  // Again two names, so a comparison of the list's length alone would not notice the change.
  list = {"Germany", "Spain"};
  for (int frame = 0; frame < 3; ++frame) {
    quests::TradeSoldOutSc(*s.game, 0);
    EXPECT_EQ(list, (NameList{"Germany", "Spain"})) << "Germany can pay: frame " << frame;
  }
  list = {"Spain", "Germany"};
  quests::TradeSoldOutSc(*s.game, 0);
  EXPECT_EQ(list, (NameList{"Germany", "Spain"}));
}

// The mark does not depend on a purchase: with no buyer able to pay 1e14 the stock stays at 777
// and the offer still closes.
TEST_F(Auction, ASellOutNobodyCanPayStillMarksTheOfferSoldOut) {
  addSlot(1, g().MyCountryV, rec("Wood"), 1e14, rec("Meat"), 5, 0, {}, 777);
  quests::QuestSoldOutSc(*s.game, 1);
  EXPECT_EQ(g().Quests.QuestSoldOutL[0], 1);
  EXPECT_EQ(g().Quests.QuestTradeAllNumberL[0], 777);
}

// The purchase is not cut down to the one unit left, so the stock may end below 0. Code that reads
// it has to allow for that.
TEST_F(Auction, APurchaseMayTakeMoreThanTheStockAndSellsTheOfferOut) {
  addSlot(1, g().MyCountryV, rec("Wood"), 1, rec("Meat"), 5, 0, {"Spain"}, 1);
  g().Turn.MyTurnKey = 1;
  quests::QuestSoldOutSc(*s.game, 1);
  EXPECT_LE(g().Quests.QuestTradeAllNumberL[0], 0);
  EXPECT_EQ(g().Quests.QuestSoldOutL[0], 1);
  EXPECT_EQ(g().Quests.QuestTradeCountryLL[0], NameList{"Spain"}) << "the player's turn keeps the list";
}

// A sell-out serves each holder of the price's resource what its own trade
// gives: its buildings' trade volume times its trade rate and the cube of its
// land count (plus the era's bonus), over the goods' value. A buyer served by
// two offers of one sell-out gets its own amount from each; a building put up
// before the next sell-out counts in that one.
TEST_F(Auction, EachHolderGetsWhatItsOwnTradeGivesInEverySellOut) {
  const econ::Tables& t = econ::EconomyTables(g());
  // A country without buildings trades at volume 1, so the market must have more than 1 for the
  // two buyers' amounts to differ.
  const econ::BuildingRec* market = nullptr;
  for (const econ::BuildingRec& b : t.buildings)
    if (b.TradeVolume > 1) {
      market = &b;
      break;
    }
  ASSERT_NE(market, nullptr);
  const int wood = rec("Wood");
  // Only Spain and Italy hold wood; no land has a building but Spain's market.
  for (int r = 0; r < g().OrvaneGameInforG.size(); ++r) {
    // Wood or buildings left over from the start data would add buyers or change the volumes the
    // sums below rely on.
    CountryRow& row = g().OrvaneGameInforG[r];
    row.BuildingIndexL.clear();
    const int pos = econ::StockPos(row.ResourceIndexL, "Wood");
    if (pos >= 0) row.ResourceL[static_cast<std::size_t>(pos)] = 0;
  }
  for (const char* buyer : {"Spain", "Italy"}) {
    CountryRow& b = *g().country(buyer);
    // One land makes the cube of the land count 1, which is why it does not appear in the expected
    // amount.
    ASSERT_EQ(b.OcupationCountriesL, NameList{buyer});
    b.TradeVolumeRateV = 2;
    econ::AddResourceSc("Wood", 1e9, b.ResourceL, b.ResourceIndexL, b.ResourceRateL);
  }
  g().country("Spain")->BuildingIndexL = {market->Index};
  g().Turn.MyTurnKey = 1;
  const double bonus = econ::At(g().AITradePlusL, t.era(g().HighPeriodV), 0.0);
  // Looks the country up on each call, so calls before and after a sell-out can be subtracted.
  auto meat = [&](const char* c) { return econ::ValueOf(g().country(c)->ResourceIndexL, g().country(c)->ResourceL, "Meat"); };
  // The 2 is the trade rate set above. With volume 1, a bonus of 1 and goods of value 2 this gives
  // ceil(3 / 2) = 2.
  auto amount = [&](double volume) { return std::ceil((volume * 2 + bonus) / econ::ResourceValue(g(), rec("Meat"))); };
  addSlot(1, g().MyCountryV, wood, 10, rec("Meat"), 5, 0, {}, 1e12);
  addSlot(1, g().MyCountryV, wood, 10, rec("Meat"), 5, 0, {}, 1e12);
  struct Round {
    const char* what;
    double spainVolume, italyVolume;
  } rounds[] = {{"Spain's market", market->TradeVolume, 1}, {"a market put up in Italy", market->TradeVolume, market->TradeVolume}};
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.what);
    if (round.italyVolume > 1) g().country("Italy")->BuildingIndexL = {market->Index};
    // The sell-out before has marked both offers as sold, so they are opened again for the new
    // round.
    for (double& sold : g().Quests.QuestSoldOutL) sold = 0;
    const double spain = meat("Spain"), italy = meat("Italy");
    quests::QuestSoldOutSc(*s.game, 1);
    // Each offer rounds up by itself, so the expected gain is twice the rounded amount and not the
    // rounded double.
    EXPECT_EQ(meat("Spain") - spain, 2 * amount(round.spainVolume));
    EXPECT_EQ(meat("Italy") - italy, 2 * amount(round.italyVolume));
  }
}

// ---- The board's pages ----

TEST(QuestPages, CountAndClampWhenTheListShrank) {
  // The counts fit four quests a page, rounded up: 8 quests fill two pages and 9 need a third. A
  // page past the end drops to the last one, so page 5 of 10 quests becomes 2, and an empty list
  // stays on page 0.
  struct Row { std::size_t c; double page; int count; double want; } rows[] = {
      {0, 0, 0, 0}, {1, 0, 1, 0}, {4, 1, 1, 0}, {8, 2, 2, 1}, {9, 2, 3, 2}, {9, 3, 3, 2}, {10, 5, 3, 2}, {13, 1, 4, 1}};
  for (const Row& r : rows) {
    EXPECT_EQ(quests::QuestPageCount(r.c), r.count) << r.c;
    EXPECT_EQ(quests::ClampQuestPage(r.page, r.c), r.want) << r.c << " quests, page " << r.page;
  }
}

TEST_F(QuestLists, TheRegistryBoundSurvivesARoomVisit) {
  giveLands(12);
  MakeQuestsSc(*s.game);
  // Twelve lands give a bound above the minimum of 8, so a room start that reset it to 8 would be
  // caught.
  ASSERT_EQ(g().Quests.QuestCountNumberV, 12);
  s.engine().gotoRoom("TechTreeRoom");
  s.frames(2);
  s.engine().gotoRoom("room0");
  s.frames(2);
  EXPECT_EQ(g().Quests.QuestCountNumberV, 12);
}

// ---- Merchant replies ----

TEST(Merchant, ClassesAtTheBoundaries) {
  // Class 0 is receiving more than was paid, class 1 anything from the price down to just above
  // half of it, and class 2 half or less. For 10 paid, 5.01 is still class 1 and 5 is class 2.
  struct Row { double paid, received; int want; } rows[] = {
      {10, 20, 0}, {10, 10.01, 0}, {10, 10, 1}, {10, 5.01, 1}, {10, 5, 2}, {10, 0, 2}, {0, 5, 0}};
  for (const Row& r : rows) EXPECT_EQ(quests::MerchantClass(r.paid, r.received), r.want) << r.paid << " " << r.received;
}

}  // namespace
}  // namespace questt
