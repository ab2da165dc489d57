// The dormant event dialogue box, portraits, chest rewards and the chest
// button, by direct calls.
#include <gtest/gtest.h>

#include "remnant/event_dialogue.h"

namespace {

using namespace remnant;
// Page texts, their lengths and the number of pages asserted below all come from this fixture, so
// a change to it has to be matched in the typewriter and tap tests.
const std::filesystem::path kEvents = std::filesystem::path(ORVANE_TEST_DIR) / "fixtures" / "cards_events.txt";

struct RankRow {
  double u;
  const char* rank;
};

TEST(DialogueRewards, RankThresholdsFromAScriptedDraw) {
  // The rows sit close to the edges of the bands: 0.5696 is still D and 0.5695 already C. Smaller
  // draws give better ranks, down to 0 for SS.
  const RankRow rows[] = {{0.99, "D"},   {0.5696, "D"}, {0.5695, "C"}, {0.2826, "C"}, {0.28, "C+"},
                          {0.1, "B"},    {0.05, "B+"},  {0.03, "A"},   {0.02, "A+"},  {0.01, "S"},
                          {0.005, "S+"}, {0.001, "SS"}, {0, "SS"}};
  for (const RankRow& r : rows) {
    EXPECT_EQ(UnitRankOf(r.u), r.rank) << "u = " << r.u;
    DialogueStage s;
    CardGame c;
    c.UnitNameL = {"a", "b"};
    c.UnitRankL = {r.rank, "none"};
    // The draws are used in order: the first chooses between unit and magic card, the second gives
    // the rank, the third picks among the units of that rank. With one matching unit, any third
    // value leads to index 0.
    Draws draws(std::vector<double>{0.5, r.u, 0.7});
    const RewardCard card = RewardO1Create(s, c, draws);
    EXPECT_EQ(card.ChestKey, 0);
    EXPECT_EQ(card.rank, r.rank);
    EXPECT_EQ(card.unit, 0) << "the only unit of rank " << r.rank;
  }
}

TEST(DialogueRewards, FixedRewardsOfFourEventsOverrideTheDraw) {
  // The last row is the control: event 12 has no fixed reward, so the drawn unit 1 stands. The
  // fixed numbers are returned although UnitRankL holds just two units, so a caller cannot take
  // them as valid indexes into that list.
  const std::pair<double, int> rows[] = {{85, 51}, {35, 44}, {13, 37}, {27, 31}, {12, 1}};
  for (const auto& [event, unit] : rows) {
    DialogueStage s;
    CardGame c;
    c.UnitRankL = {"D", "SS"};
    c.EventNumberV = event;
    Draws draws(std::vector<double>{0.2, 0.0005, 0.1});  // draws an SS: unit 1
    EXPECT_EQ(RewardO1Create(s, c, draws).unit, unit) << "event " << event;
  }
}

TEST(DialogueRewards, MagicCardsAndAMissingRank) {
  DialogueStage s;
  s.MagicL = {4, 9};
  s.MagicSpriteL = {40, 90};
  s.GlobalMagicCardNL = {0, 0};
  CardGame c;
  // 0.97 selects a magic card, and 0.6 over two magics picks index 1, magic 9.
  Draws draws(std::vector<double>{0.97, 0.6});
  const RewardCard card = RewardO1Create(s, c, draws);
  EXPECT_EQ(card.ChestKey, 1);
  EXPECT_EQ(card.magic, 9);
  EXPECT_EQ(card.magicSprite, 90);
  // OurMagicL is indexed by magic number, so it grows to 10 entries to hold 9 at index 9.
  // GlobalMagicCardNL is indexed by the position in MagicL instead, which is why its entry 1 goes
  // up.
  EXPECT_EQ(s.OurMagicL.size(), 10u);
  EXPECT_EQ(s.OurMagicL[9], 9);
  EXPECT_EQ(s.GlobalMagicCardNL, (std::vector<double>{0, 1}));
  DialogueStage none;  // no magic at all: a unit card
  // 0.99 would mean a magic card, but with MagicL empty the reward falls back to a unit card. The
  // unit lists are empty as well, so the result is -1, which callers must check before indexing.
  Draws again(std::vector<double>{0.99, 0.5});
  const RewardCard unit = RewardO1Create(none, c, again);
  EXPECT_EQ(unit.ChestKey, 0);
  EXPECT_EQ(unit.unit, -1) << "no unit holds the rank drawn";
  EXPECT_TRUE(none.addedItems.empty());
}

TEST(DialogueBoxTest, TypewriterSpeakerAndPortrait) {
  DialogueStage s;
  CardGame c;
  c.UnitNameL = {"Brisa", "Arlen"};
  ASSERT_TRUE(EventNumberStringListSc(c, kEvents));
  DialogueBox b = DialogueO2Create(s, c, kEvents);
  EXPECT_EQ(s.DialogueKey, 1);
  ASSERT_EQ(b.list.size(), 2u);
  DrawnPage p;
  // 11 x 0.6 = 6.6, and only whole characters show, so the text has 6. The portrait is already
  // found although the closing bracket is not yet shown: the speaker is read from the whole page.
  for (int i = 0; i < 11; ++i) p = DialogueO2Draw(b, s, c);
  EXPECT_EQ(p.text, "[Arlen") << "0.6 characters a draw";
  EXPECT_EQ(p.portraitUnit, 1);
  EXPECT_EQ(b.NextKey, 0);
  for (int i = 0; i < 33; ++i) DialogueO2Draw(b, s, c);
  EXPECT_EQ(b.NextKey, 0) << "27 characters need 46 draws";
  // This is draw 45 and the one inside the next check is draw 46, the first after which NextKey is
  // required to be 1.
  DialogueO2Draw(b, s, c);
  EXPECT_EQ(DialogueO2Draw(b, s, c).text, "[Arlen] We ride\nat dawn#now");
  EXPECT_EQ(b.NextKey, 1);
  s.textN = 1;
  DialogueBox other = DialogueO2Create(s, c, kEvents);
  // One draw reaches 0.6 characters, which still shows nothing.
  const DrawnPage plain = DialogueO2Draw(other, s, c);
  EXPECT_EQ(plain.portraitUnit, -1) << "a page without a speaker shows no portrait";
  EXPECT_EQ(plain.text, "");
}

TEST(DialogueBoxTest, SpeakerParsing) {
  // The name runs from the first opening bracket to the first closing one. If the closing one
  // comes first, or is missing, there is no speaker.
  const std::pair<const char*, const char*> rows[] = {
      {"[Arlen] Ride", "Arlen"}, {"no tag", ""}, {"] first [Late]", ""}, {"[a][b]", "a"}, {"[open only", ""}};
  for (const auto& [page, speaker] : rows) EXPECT_EQ(SpeakerOf(page), speaker) << page;
}

TEST(DialogueBoxTest, TapsWaitFor15FramesAndTheWholePage) {
  DialogueStage s;
  CardGame c;
  ASSERT_TRUE(EventNumberStringListSc(c, kEvents));
  DialogueBox b = DialogueO2Create(s, c, kEvents);
  for (int i = 0; i < 14; ++i) DialogueO2Step(b);
  // With DialoguePassKey set, a single draw is enough for the page to count as shown: nothing
  // draws it again before the release below succeeds.
  s.DialoguePassKey = 1;
  DialogueO2Draw(b, s, c);
  EXPECT_FALSE(DialogueO2Release(b, s, c));
  EXPECT_TRUE(b.alive) << "within the first 15 frames";
  DialogueO2Step(b);
  // The return value tells whether a next page follows. Closing the box on the last page returns
  // false as well, so callers have to look at alive to tell that from a tap that came too early.
  EXPECT_TRUE(DialogueO2Release(b, s, c));
  EXPECT_EQ(s.textN, 1);
  // The last page: closes, and with EventKey1 0 the event stays.
  DialogueBox last = DialogueO2Create(s, c, kEvents);
  for (int i = 0; i < 15; ++i) DialogueO2Step(last);
  DialogueO2Draw(last, s, c);
  EXPECT_FALSE(DialogueO2Release(last, s, c));
  EXPECT_FALSE(last.alive);
  EXPECT_EQ(s.DialogueKey, 0);
  EXPECT_EQ(s.textN, 0);
  EXPECT_EQ(c.EventNumberV, 1);
  EXPECT_EQ(s.DialoguePassKey, 1);
  // With EventKey1 1 the battle closes and the next event comes.
  s.EventKey1 = 1;
  // Closing the previous box put textN back to 0, so the last page has to be chosen again.
  s.textN = 1;
  DialogueBox closing = DialogueO2Create(s, c, kEvents);
  for (int i = 0; i < 15; ++i) DialogueO2Step(closing);
  DialogueO2Draw(closing, s, c);
  DialogueO2Release(closing, s, c);
  EXPECT_EQ(c.EventNumberV, 2);
  EXPECT_EQ(s.battleEndRuns, 1);
  // The key is cleared once used, so that closing a later box does not end a battle and advance
  // the event again.
  EXPECT_EQ(s.EventKey1, 0);
}

TEST(DialoguePortrait, LayerOrderAndBadges) {
  PortraitParts p{1, 2, 3, 4, 5, 6, 7, "Archers"};
  const auto layers = PortraitLayers(p);
  // Seven layers come from the numbered parts and the eighth is the badge worked out from the
  // kind, here 3 for Archers. The count is asserted first because the lines below index up to 7.
  ASSERT_EQ(layers.size(), 8u);
  EXPECT_EQ(layers[0].first, "FaceSL");
  EXPECT_EQ(layers[6].first, "BeardSL");
  EXPECT_EQ(layers[7], (std::pair<std::string, double>{"ServiceSL", 3}));
  const std::pair<const char*, double> badges[] = {{"Horse", 1}, {"Foot", 2},   {"Archers", 3},
                                                   {"Prophet", 4}, {"Priest", 5}, {"Building", 0}};
  for (const auto& [kind, badge] : badges) EXPECT_EQ(ServiceBadge(kind), badge) << kind;
}

TEST(DialogueChest, TheButtonOpensOnlyWhenUnlockedAndNothingIsOpen) {
  // Each call starts from a fresh stage that may open its chest and changes one thing, so a false
  // result can be blamed on that one flag.
  auto open = [](const std::function<void(DialogueStage&)>& set) {
    DialogueStage s;
    s.ChestOpenKey = 1;
    set(s);
    return ChestButtonRelease(s);
  };
  EXPECT_TRUE(open([](DialogueStage&) {}));
  EXPECT_FALSE(open([](DialogueStage& s) { s.chestBoard = true; })) << "a chest board already stands";
  DialogueStage held;
  held.ChestList = {"D", "D", "C"};
  EXPECT_EQ(ChestButtonLabel(held), " X 3");
  EXPECT_FALSE(open([](DialogueStage& s) { s.ChestOpenKey = 0; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.AchievementMenuKey = 1; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.DestroyModeKey = 1; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.BuildModeKey = 1; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.VocaMenuKey = 1; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.GameMenuKey = 1; }));
  EXPECT_FALSE(open([](DialogueStage& s) { s.DialogueKey = 1; }));
}

TEST(DialogueNameLabel, StandsOutsideTheTitleRoomUntilEvent70) {
  CardGame c;
  Label l = NameOStep({}, 2, c);
  EXPECT_EQ(l.x, 222);
  EXPECT_EQ(l.y, 561);
  EXPECT_TRUE(l.visible);
  // In room 5 the label is not moved: it keeps the x of 0 it came in with.
  EXPECT_EQ(NameOStep({}, 5, c).x, 0);
  c.EventNumberV = 70;
  EXPECT_FALSE(NameOStep({}, 2, c).visible);
}

}  // namespace
