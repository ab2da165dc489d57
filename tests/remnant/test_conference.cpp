// The trade conference: the offers of every End Turn and their draws, none
// on a fifth turn or without a conference record, the score period, the
// choice grid's limits, the offer rows' accept and completion, and the bias
// of trade quests that a saved score of 0 or an empty choice never gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../data/data_fixture.h"
#include "../map/running_game.h"
#include "data/data_files.h"
#include "map/map_objects.h"
#include "map/services.h"
#include "quests/quest_making.h"
#include "remnant/conference.h"

namespace {

using namespace remnant;

// Each test gets a newly started game in its own save directory with the real data files, so
// nothing a test changes reaches the next one.
struct Conference : ::testing::Test {
  Started s{FreshDir("conference"), RealDataDir()};
  Global& g = *s.g;
  // Stands in for the amount that quest making hands on at End Turn. Kind 0 with three lands means
  // an aid of three units of a basic resource.
  econ::QuestAmount endTurn;
  void SetUp() override {
    // The tests expect offer ids of 0 or 1, which holds with exactly two conference records.
    ASSERT_EQ(g.ConferenceNumberV, 2);
    endTurn.QuestKindV = 0;
    endTurn.OcupationCountriesLC = 3;
  }
};

// Turns 5 and 10 leave no remainder and so have no offers. The four lists describe one offer per
// position and must keep the same length.
TEST_F(Conference, FourOffersOnTurnsThatAreNoMultipleOfFive) {
  for (double turn : {1.0, 2.0, 4.0, 5.0, 6.0, 10.0, 11.0}) {
    g.TurnNumberV = turn;
    // A leftover offer has to go in either case: turn 5 must end with an empty list and the other
    // turns with four entries, not five.
    g.Remnant.ConferenceIDL = {9};
    eng::Random rng(turn);
    MakeConferenceSc(g, rng, endTurn);
    const std::size_t want = std::fmod(turn, 5) == 0 ? 0 : 4;
    EXPECT_EQ(g.Remnant.ConferenceIDL.size(), want) << "turn " << turn;
    EXPECT_EQ(g.Remnant.ConferenceResourceIDL.size(), want);
    EXPECT_EQ(g.Remnant.ConferenceResourceNumberVL.size(), want);
    EXPECT_EQ(g.Remnant.ConferenceQuestIDL.size(), want);
    for (std::size_t i = 0; i < g.Remnant.ConferenceIDL.size(); ++i) {
      EXPECT_TRUE(g.Remnant.ConferenceIDL[i] == 0 || g.Remnant.ConferenceIDL[i] == 1);
      EXPECT_NE(std::find(g.Economy.BasicResourceIDL.begin(), g.Economy.BasicResourceIDL.end(), g.Remnant.ConferenceResourceIDL[i]),
                g.Economy.BasicResourceIDL.end())
          << "kind 0: a basic resource";
      EXPECT_EQ(g.Remnant.ConferenceResourceNumberVL[i], 3) << "kind 0: the land count";
      EXPECT_GE(g.Remnant.ConferenceQuestIDL[i], 2);
      EXPECT_LE(g.Remnant.ConferenceQuestIDL[i], 10);
    }
  }
}

// Two generators with one seed run side by side, and the test repeats the draws by hand: record,
// aid resource, quest, four times over. A changed order would give other offers for the same seed.
TEST_F(Conference, TheOffersTakeTheirDrawsInOrder) {
  g.TurnNumberV = 3;
  eng::Random rng(42), expect(42);
  MakeConferenceSc(g, rng, endTurn);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.Remnant.ConferenceIDL[k], expect.integer(0, 1)) << "record";
    EXPECT_EQ(g.Remnant.ConferenceResourceIDL[k], *expect.pick(g.Economy.BasicResourceIDL)) << "aid";
    EXPECT_EQ(g.Remnant.ConferenceQuestIDL[k], expect.integer(2, 10)) << "quest";
  }
  // If the next numbers agree, both generators have moved equally far, so no extra draw went
  // unnoticed.
  EXPECT_EQ(rng.next(), expect.next()) << "no draw more";
}

// The random stream must stay where it was too, or an empty conference would change the draws made
// after it.
TEST_F(Conference, NoRecordNoOffersAndNoDraws) {
  g.TurnNumberV = 3;
  g.ConferenceNumberV = 0;
  eng::Random rng(42), untouched(42);
  MakeConferenceSc(g, rng, endTurn);
  EXPECT_TRUE(g.Remnant.ConferenceIDL.empty());
  EXPECT_TRUE(g.Remnant.ConferenceQuestIDL.empty());
  EXPECT_EQ(rng.next(), untouched.next());
}

// On turns 1 and 6 the running score of 12 replaces the saved 3 and starts again from 0. On the
// other turns both stay as they are.
TEST_F(Conference, TheScorePeriodClosesAtTurnsLeavingOne) {
  struct Row {
    double turn, saved, score;
  } rows[] = {{1, 12, 0}, {6, 12, 0}, {2, 3, 12}, {5, 3, 12}, {10, 3, 12}};
  for (const Row& r : rows) {
    g.TurnNumberV = r.turn;
    // Set again for each row, because closing a period changes both.
    g.Remnant.ConferenceScoreV = 12;
    g.Remnant.ConferenceScoreSaveV = 3;
    ConferencePeriodSc(g);
    EXPECT_EQ(g.Remnant.ConferenceScoreSaveV, r.saved) << "turn " << r.turn;
    EXPECT_EQ(g.Remnant.ConferenceScoreV, r.score) << "turn " << r.turn;
  }
}

TEST_F(Conference, TheChoiceGridHoldsTenDifferentResources) {
  // The loop below picks cells 0 to 11, and all of them must exist for the refusals to come from
  // the limit of ten.
  ASSERT_GT(g.ResourceIndexNumberV, 12);
  ConferenceChooseSc(g, 3);
  ConferenceChooseSc(g, 3);
  EXPECT_EQ(g.Remnant.ConferenceResourceL.size(), 1u) << "a repeated choice";
  // Cell 3 is already chosen and is passed over, so the list becomes 3, 0, 1, 2, 4 and on to 9.
  // Cells 10 and 11 then find it full.
  for (int k = 0; k < 12; ++k) ConferenceChooseSc(g, k);
  ASSERT_EQ(g.Remnant.ConferenceResourceL.size(), 10u) << "an eleventh choice";
  EXPECT_EQ(g.Remnant.ConferenceResourceL[0], FIndVariableSc("Index", g.ResourceItemL, g.ResourceRawG, 3).text());
  EXPECT_EQ(g.Remnant.ConferenceResourceL[1], FIndVariableSc("Index", g.ResourceItemL, g.ResourceRawG, 0).text());
  // Removal goes by place in the choice list and not by resource, so this takes out cell 3, the
  // first choice.
  ConferenceUnchooseSc(g, 0);
  // The list has a free place again, so the refusal can come from the cell number alone.
  ConferenceChooseSc(g, g.ResourceIndexNumberV);
  EXPECT_EQ(g.Remnant.ConferenceResourceL.size(), 9u) << "a cell past the records changes nothing";
  ConferenceUnchooseSc(g, 9);
  EXPECT_EQ(g.Remnant.ConferenceResourceL.size(), 9u);
  g.Remnant.ConferenceScoreV = 8;
  EXPECT_EQ(ConferenceScoreTextSc(g, false), "Score: 8 / 80");
  EXPECT_EQ(ConferenceScoreTextSc(g, true), "Score\n8 / 80");
}

// The tap is ignored while the storage board is open. Otherwise it selects the conference, closes
// the army page and resets the explanation to "-1".
TEST_F(Conference, TheTabTurnsTheBoard) {
  g.QuestSubKey = "MainQuest";
  g.Quests.ArmyKey = g.Quests.CitizenKey = 1;
  g.StorageBoardKey = 1;
  ConferenceTabTapSc(g);
  EXPECT_EQ(g.QuestSubKey, "MainQuest") << "the storage board is open";
  g.StorageBoardKey = 0;
  ConferenceTabTapSc(g);
  EXPECT_EQ(g.QuestSubKey, "Conference");
  EXPECT_EQ(g.Quests.ConferenceKey, 1);
  EXPECT_EQ(g.Quests.ArmyKey, 0);
  EXPECT_EQ(g.Quests.QuestExplanationV, "-1");
}

// A row is first read from the lists and then handed to the tap. Accepting takes that position out
// of all the offer lists, so rows read earlier for later positions no longer match.
TEST_F(Conference, AnAcceptedOfferLeavesTheListsAndItsTagFindsItsLands) {
  g.TurnNumberV = 2;
  eng::Random rng(5);
  MakeConferenceSc(g, rng, endTurn);
  ConferenceRow row;
  ASSERT_TRUE(ConferenceRowSc(g, 1, row));
  // The tag is the index name of the conference record the offer drew, and lands carry the same
  // text in their information lists.
  const std::string tag = FIndVariableSc("Index", g.ConferenceItemL, g.ConferenceInfG,
                                         static_cast<int>(g.Remnant.ConferenceIDL[1])).text();
  EXPECT_EQ(row.ConferenceInformationV, tag);
  EXPECT_EQ(row.CostResourceID, g.Remnant.ConferenceResourceIDL[1]);
  // An aid offer has no reward and no production, which -1 marks in both fields.
  EXPECT_EQ(row.RewardResourceID, -1);
  EXPECT_EQ(row.ProductionAllNumberV, -1);
  EXPECT_EQ(row.QuestKindV, FIndVariableSc("QuestKind", g.QuestItemL, g.QuestInfG,
                                           static_cast<int>(row.QuestID)).number());
  EXPECT_FALSE(ConferenceRowSc(g, 4, row)) << "no fifth offer";
  // Read again, so that the taps below do not rest on whatever the refused call left in the row.
  ASSERT_TRUE(ConferenceRowSc(g, 1, row));

  // A copy, because accepting shortens the original and the order of the rest is compared with it.
  const NumberList quests = g.Remnant.ConferenceQuestIDL;
  ConferenceRowTapSc(g, row, false);
  EXPECT_EQ(g.Remnant.ConferenceInformationV, tag) << "any tap sets the tag";
  EXPECT_EQ(g.Remnant.ConferenceQuestIDL.size(), 4u);
  EXPECT_EQ(g.Quests.ConferenceQuestKey, 0);
  ConferenceRowTapSc(g, row, true);
  EXPECT_EQ(g.Quests.ConferenceQuestKey, 1);
  ASSERT_EQ(g.Remnant.ConferenceQuestIDL.size(), 3u);
  EXPECT_EQ(g.Remnant.ConferenceIDL.size(), 3u);
  EXPECT_EQ(g.Remnant.ConferenceQuestIDL, (NumberList{quests[0], quests[2], quests[3]}));

  // Finds the first land with the tag and the first without it, so both answers of the target
  // check are tried on real records.
  int tagged = -1, untagged = -1;
  for (int r = 0; r < g.CountryNumberV; ++r) {
    const NameList& tags = g.OrvaneGameInforG[r].InformationL;
    const bool has = std::find(tags.begin(), tags.end(), tag) != tags.end();
    if (has && tagged < 0) tagged = r;
    if (!has && untagged < 0) untagged = r;
  }
  ASSERT_GE(tagged, 0) << "some land carries the tag";
  EXPECT_TRUE(ConferenceTargetSc(g, tagged));
  EXPECT_FALSE(ConferenceTargetSc(g, untagged));
  ConferenceVisitedSc(g);
  EXPECT_FALSE(ConferenceTargetSc(g, tagged)) << "the visit clears the tag";

  // The scores are running totals. A successful delivery of kind 0 or 1 adds 4; other kinds add
  // nothing, and neither does a failed one.
  struct Delivery {
    double kind;
    bool ok;
    double score;
  } deliveries[] = {{0, true, 4}, {1, true, 8}, {3, true, 8}, {4, true, 8}, {6, true, 8}, {0, false, 8}};
  g.Remnant.ConferenceScoreV = 0;
  for (const Delivery& d : deliveries) {
    ConferenceDeliveredSc(g, d.kind, d.ok);
    EXPECT_EQ(g.Remnant.ConferenceScoreV, d.score) << "kind " << d.kind;
  }
}

// Each row of the first table misses one condition and has the others, so every condition is shown
// to matter by itself.
TEST_F(Conference, TheTradeBiasNeedsASavedScoreAndAChoice) {
  // A value no routine here would draw, so an id written without a bias would show.
  const double untouched = 123;
  struct Row {
    const char* name;
    double saved;
    bool chosen;
    const char* mode;
  } none[] = {
      {"a saved score of 0", 0, true, "TradeGive"},
      {"nothing chosen", 80, false, "TradeGiven"},
      {"another mode", 80, true, "-1"},
  };
  for (const Row& r : none) {
    g.Remnant.ConferenceScoreSaveV = r.saved;
    g.Remnant.ConferenceResourceL.clear();
    if (r.chosen) ConferenceChooseSc(g, 5);
    eng::Random rng(1);
    // The bias is a matter of chance, so one refusal would prove little; two hundred in a row do.
    for (int i = 0; i < 200; ++i) {
      double id = untouched;
      EXPECT_FALSE(ConferenceBiasSc(g, rng, r.mode, id)) << r.name;
      EXPECT_EQ(id, untouched) << r.name;
    }
  }
  g.Remnant.ConferenceScoreSaveV = 80;
  g.Remnant.ConferenceResourceL.clear();
  ConferenceChooseSc(g, 5);
  eng::Random rng(1);
  int biased = 0;
  // At a chance of 0.4 the share over 2000 tries spreads by about 0.011, so a tolerance of 0.05 is
  // wide and the fixed seed makes the result repeatable.
  for (int i = 0; i < 2000; ++i) {
    double id = untouched;
    if (ConferenceBiasSc(g, rng, "TradeGive", id)) {
      ++biased;
      EXPECT_EQ(id, 5);
    }
  }
  EXPECT_NEAR(biased / 2000.0, 0.4, 0.05) << "chance 0.5 x 80 / 100";

  // The check answers with the place in the choice list, 0 for the single choice, and not with the
  // resource id 5. A resource not chosen, or a mode other than trade, gives -1.
  const ConferenceCheck c = ConferenceCheckSc(g, "TradeGiven", 5);
  EXPECT_EQ(c.ConferenceIndexID, 0);
  EXPECT_EQ(c.ConferenceResourceIndexV, g.Remnant.ConferenceResourceL[0]);
  EXPECT_EQ(ConferenceCheckSc(g, "TradeGiven", 6).ConferenceIndexID, -1);
  EXPECT_EQ(ConferenceCheckSc(g, "-1", 5).ConferenceIndexID, -1);
}

// End Turn makes the quests, then the offers, in the button's own tap: the
// same draws as the two routines run by hand on a game of the same seed.
TEST(ConferenceInPlay, EndTurnMakesTheOffersRightAfterTheQuests) {
  mapt::GameSession tapped, byHand;
  ASSERT_TRUE(tapped.start("France"));
  ASSERT_TRUE(byHand.start("France"));
  EndTurnO* button = tapped.engine().get<EndTurnO>(tapped.engine().first<EndTurnO>());
  ASSERT_NE(button, nullptr);
  // Both games must run the same frames, or their generators would already stand at different
  // places before the offers are drawn.
  ASSERT_TRUE(tapped.run("frames 3\n"));
  ASSERT_TRUE(byHand.run("frames 3\n"));
  // Calling the handler directly lets no frame pass afterwards, so nothing else can draw before
  // the comparison.
  button->onTap();
  ASSERT_EQ(tapped.g().Turn.MyTurnKey, 0) << "the tap was taken";
  // The quests are made first, since their result is the argument of the second call. It carries
  // the last quest's kind and land count into the offers.
  MakeConferenceSc(*byHand.game, MakeQuestsSc(*byHand.game));
  EXPECT_EQ(tapped.g().Remnant.ConferenceIDL.size(), 4u);
  EXPECT_EQ(tapped.g().Remnant.ConferenceIDL, byHand.g().Remnant.ConferenceIDL);
  EXPECT_EQ(tapped.g().Remnant.ConferenceResourceIDL, byHand.g().Remnant.ConferenceResourceIDL);
  EXPECT_EQ(tapped.g().Remnant.ConferenceResourceNumberVL, byHand.g().Remnant.ConferenceResourceNumberVL);
  EXPECT_EQ(tapped.g().Remnant.ConferenceQuestIDL, byHand.g().Remnant.ConferenceQuestIDL);
  EXPECT_EQ(tapped.engine().random().next(), byHand.engine().random().next()) << "no other draw";
  EXPECT_TRUE(tapped.g().Economy.TradeResourceL.empty()) << "the registry is emptied after";
}

// The quest maker's last quest is a trade offer (kind 1): the aid is then
// priced from the land count n as ceil(n^3 / Value x (1 + r)), r within
// +-0.3, not as a kind-0 aid of n basic units; never the last offer's goods.
TEST(ConferenceInPlay, OffersArePricedByTheKindOfTheQuestMakersLastQuest) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  CountryRow& france = *g.country("France");
  // A conquest has two sides that must agree: the land names its capital, and the capital lists
  // the land.
  for (const char* land : {"Belgium", "Switzerland", "Spain", "Italy", "Germany"}) {
    ASSERT_NE(g.country(land), nullptr) << land;
    g.country(land)->CapitalCountryV = "France";
    france.OcupationCountriesL.push_back(land);
  }
  // The rows were edited directly, so the table is told about it before the game runs on.
  g.OrvaneGameInforG.noteChanged();
  // Worked for n = 6 and a resource of value 4: 216 / 4 = 54, so the amount lies between
  // ceil(37.8) = 38 and ceil(70.2) = 71, where a kind-0 aid would be exactly 6.
  const double n = static_cast<double>(france.OcupationCountriesL.size());
  ASSERT_TRUE(s.run("frames 3\ntap-instance EndTurnO\nframes 1\nexpect global.MyTurnKey == 0\n"));
  ASSERT_EQ(g.Remnant.ConferenceIDL.size(), 4u);
  // The slot the maker put in last: the last trade offer in the list.
  double lastGoods = -1;
  // Later matches overwrite earlier ones, so the loop ends with the goods of the last trade offer.
  for (std::size_t i = 0; i < g.Quests.QuestsIDL.size(); ++i)
    if (econ::QuestKindOf(g, g.Quests.QuestsIDL[i]) == 1) lastGoods = g.Quests.QuestChangeL2[i];
  int notN = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const double value = econ::ResourceValue(g, g.Remnant.ConferenceResourceIDL[k]);
    const double amount = g.Remnant.ConferenceResourceNumberVL[k];
    EXPECT_GE(amount, std::ceil(n * n * n / value * 0.7) - 1e-9) << k;
    EXPECT_LE(amount, std::ceil(n * n * n / value * 1.3) + 1e-9) << k;
    EXPECT_NE(g.Remnant.ConferenceResourceIDL[k], lastGoods) << k;
    // A priced amount can equal n by chance, so one offer that differs is enough.
    if (amount != n) ++notN;
  }
  EXPECT_GT(notN, 0) << "priced as kind-0 aid";
}

// The script prints the offer list as it goes, and the empty brackets must appear somewhere in
// that output.
TEST(ConferenceInPlay, SixEndTurnsOfAHeadlessGame) {
  mapt::ScratchDir save("conference-script");
  const mapt::RunResult r = mapt::RunScript(save.path(), "conference_end_turns.txt");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("global.ConferenceIDL = []"), std::string::npos) << "turn 5 makes none";
}

}  // namespace
