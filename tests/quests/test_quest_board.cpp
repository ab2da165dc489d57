// The quest board, its rows, the quest run, the notices and the dialogue box
// in a running game, driven by taps at the virtual-screen points a player
// would touch.
#include "quest_fixture.h"
#include "quests/dialogue.h"
#include "ai/ai_system.h"
#include "quests/notice_board.h"
#include "economy/quest_amount.h"
#include "quests/quest_board.h"

namespace questt {
namespace {

// Each test gets its own fresh game of France from QuestGame. The usual path is addSlot, enough
// will, openBoard, accept, and then a tap on the land, which pays out the visit; the tests read
// the shared Global between these stages. Slots must be added before the board is opened in that
// path.
class QuestBoard : public QuestGame {
 protected:
  void tap(double x, double y) { ASSERT_TRUE(s.run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n")); }
  void openBoard() {
    // MenuKey goes back to 0 first, so a test can open the board again whatever the previous menu
    // left there.
    g().MenuKey = 0;
    tap(137, 489);
    ASSERT_EQ(s.engine().count("QuestBoardO"), 1);
    s.frame();
  }
  // Each quest on the current page has one such button, so this counts the rows shown, not the
  // whole list: nine quests give 4 on the first page and 1 on the last.
  int rows() { return static_cast<int>(s.engine().count("QuestYesNoButtonO")); }
  double stock(const std::string& r) { return econ::ValueOf(me().ResourceIndexL, me().ResourceL, r); }
  // The cost depends on the number of lands held, so tests ask the economy code for it instead of
  // writing a figure.
  double willCost(double id) {
    return econ::QuestWillCost(g(), id, static_cast<double>(me().OcupationCountriesL.size()));
  }
  // Accepts the row K of the page and lets the visit's countdown start.
  void accept(int k) {
    // K counts from 0 within the page and rows are 62 apart, so row 1 is tapped at y 242. The x of
    // 320 lies in the accept end, and the y in the lower half of the row.
    tap(320, 180 + 62 * k);
    ASSERT_TRUE(s.until([&] { return g().Turn.QuestWaitingKey == 1; }, 10));
  }
};

TEST_F(QuestBoard, TheFirstTurnsBoardIsEmpty) {
  openBoard();
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(s.guiText("0 / 0"), 1);
  // 138 is the arrow to the previous page and 202 the one to the next; with an empty list neither
  // may move the page number off 0.
  tap(138, 436);
  tap(202, 436);
  EXPECT_EQ(g().Quests.QuestPageNumberV, 0);
}

TEST_F(QuestBoard, NineQuestsMakeThreePagesAndTheArrowsStopAtTheEnds) {
  // Four rows fit on a page, so nine quests split into 4, 4 and 1.
  for (int i = 0; i < 9; ++i) addSlot(5, g().MyCountryV, -1, 0, -1, 0);
  openBoard();
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(s.guiText("1 / 3"), 1);
  tap(138, 436);
  EXPECT_EQ(g().Quests.QuestPageNumberV, 0) << "no page before the first";
  tap(202, 436);
  tap(202, 436);
  s.frame();
  EXPECT_EQ(g().Quests.QuestPageNumberV, 2);
  EXPECT_EQ(rows(), 1);
  tap(202, 436);
  EXPECT_EQ(g().Quests.QuestPageNumberV, 2) << "no page after the last";
  // Accepting the only row of the last page: the board reopens on the new last page.
  g().WillV = 1e6;
  // Row 0 of page index 2 is the ninth slot. Eight quests remain, which fill two pages, so the
  // stored page number 2 would point past the end and must come back as 1.
  accept(0);
  EXPECT_EQ(quests::QuestListSize(g()), 8u);
  g().Turn.QuestWaitingKey = 0;
  openBoard();
  EXPECT_EQ(g().Quests.QuestPageNumberV, 1);
  EXPECT_EQ(s.guiText("2 / 2"), 1);
  EXPECT_EQ(rows(), 4);
}

TEST_F(QuestBoard, TheAcceptEndAndTheWillItAsks) {
  // The first pair is the touch and the second the row's origin. The accept end starts 133.8 to
  // the right of the origin, and a touch must lie below the origin's y: 170 counts, 169 does not.
  EXPECT_FALSE(quests::InAcceptArea(303.7, 170, 170, 169));
  EXPECT_TRUE(quests::InAcceptArea(303.8, 170, 170, 169));
  EXPECT_FALSE(quests::InAcceptArea(320, 169, 170, 169)) << "the upper half shows the explanation";
  addSlot(5, g().MyCountryV, -1, 0, -1, 0);
  const double cost = willCost(5);
  // One short of the cost must be refused, and exactly the cost accepted further down, which
  // leaves 0 will. So the comparison includes equality, and the whole price is taken on accepting.
  g().WillV = cost - 1;
  openBoard();
  tap(320, 180);
  EXPECT_EQ(s.engine().count("QuestBoardO"), 1) << "too little will";
  EXPECT_NE(g().Quests.QuestExplanationV, "-1");
  g().WillV = cost;
  accept(0);
  EXPECT_EQ(g().WillV, 0);
  EXPECT_EQ(g().QuestBoardKey, 0);
  EXPECT_EQ(g().Turn.QuestCountryV, g().MyCountryV);
  // A quest is spread over ten lists with one shared index. Accepting must erase its entry from
  // all of them, or the fields of later quests would be paired wrongly.
  EXPECT_TRUE(equalLengths());
  EXPECT_EQ(quests::QuestListSize(g()), 0u);
}

TEST_F(QuestBoard, ARestoreOnceATurnForOneCrystal) {
  // Two sold-out rows and an open one: the third shows that the restore spot does nothing on an
  // open row, and the second that one restore uses up the turn. A restored slot is marked 2, not
  // 0.
  addSlot(1, g().MyCountryV, rec("Wood"), 50, rec("Meat"), 5, 1, {}, 100);
  addSlot(1, g().MyCountryV, rec("Wood"), 50, rec("Meat"), 5, 1, {}, 100);
  addSlot(1, g().MyCountryV, rec("Wood"), 50, rec("Meat"), 5, 0, {}, 100);
  g().Quests.TradeUndoKey = 0;
  const double crystals = g().DiamondV;
  openBoard();
  tap(170 + quests::kRestoreIconDX, 169 + quests::kRestoreIconDY + 62 * 2);  // the restore spot of an open row
  EXPECT_EQ(g().DiamondV, crystals);
  EXPECT_EQ(g().Quests.QuestSoldOutL[2], 0);
  tap(170 + quests::kRestoreIconDX, 169 + quests::kRestoreIconDY);
  EXPECT_EQ(g().Quests.QuestSoldOutL[0], 2);
  EXPECT_EQ(g().Quests.TradeUndoKey, 1);
  EXPECT_EQ(g().DiamondV, crystals - 1);
  // Cleared so that the check after the next tap can only be met by an explanation that this tap
  // itself brought up.
  g().Quests.QuestExplanationV = "-1";
  tap(170 + quests::kRestoreIconDX, 169 + quests::kRestoreIconDY + 62);
  EXPECT_EQ(g().Quests.QuestSoldOutL[1], 1) << "one restore a turn";
  EXPECT_EQ(g().DiamondV, crystals - 1);
  EXPECT_NE(g().Quests.QuestExplanationV, "-1");
  // A sold-out row cannot be accepted, a restored one can.
  g().WillV = 1e6;
  tap(320, 180 + 62);
  EXPECT_EQ(s.engine().count("QuestBoardO"), 1);
  accept(0);
  EXPECT_EQ(g().Quests.ProductionNumberV1, 50);
}

TEST_F(QuestBoard, ATributeTappedInTimePaysItsGoodsWillAndAVisit) {
  addSlot(0, g().MyCountryV, -1, 0, rec("Meat"), 3);
  g().WillV = 1e6;
  openBoard();
  accept(0);
  // Taken after accepting, because that already spent the quest's will; the differences below are
  // then the effect of the visit alone.
  const double meat = stock("Meat"), will = g().WillV, visits = me().ClickNumberV;
  ASSERT_TRUE(s.run("tap-country " + g().MyCountryV + "\nframes 1\n"));
  EXPECT_EQ(stock("Meat"), meat + 3);
  EXPECT_EQ(g().Quests.QuestWinKey, 1);
  // A visit that is won returns three times the will it cost, and an unpaid one twice. The visit
  // count rises by one but stops at 3.
  EXPECT_EQ(g().WillV, will + 3 * willCost(0));
  EXPECT_EQ(me().ClickNumberV, std::min(3.0, visits + 1));
  EXPECT_EQ(g().Turn.QuestWaitingKey, 0);
  EXPECT_EQ(g().Quests.ProductionV2, -1);
  EXPECT_EQ(g().Quests.QuestCountrySaveV, g().MyCountryV);
  ASSERT_EQ(s.engine().count("NoticeBoardO"), 1);
  EXPECT_EQ(s.guiText("The people\nwelcome you.\nLong live the king!"), 1);
}

TEST_F(QuestBoard, AnUnpaidTradeOrAidGivesTwiceTheWillAndARedNotice) {
  for (double id : {1.0, 2.0}) {
    // Emptied so that the new slot is row 0 of the page on the second pass too.
    quests::ClearQuestList(g());
    // A price of 1e9 wood is beyond the stock, so the deal cannot be paid. The aid quest, id 2,
    // offers no goods in return.
    addSlot(id, g().MyCountryV, rec("Wood"), 1e9, id == 1 ? rec("Meat") : -1, id == 1 ? 5 : 0, 0, {}, 100);
    g().WillV = 1e6;
    openBoard();
    accept(0);
    const double meat = stock("Meat"), wood = stock("Wood"), will = g().WillV, visits = me().ClickNumberV;
    const std::string reply = g().Map.MerchantTextV;
    ASSERT_TRUE(s.run("tap-country " + g().MyCountryV + "\nframes 1\n"));
    EXPECT_EQ(g().Quests.QuestWinKey, 0);
    EXPECT_EQ(stock("Meat"), meat);
    EXPECT_EQ(stock("Wood"), wood);
    EXPECT_EQ(g().WillV, will + 2 * willCost(id)) << id;
    EXPECT_EQ(me().ClickNumberV, std::min(3.0, visits + 1));
    EXPECT_EQ(g().Map.MerchantTextV, reply) << "no reply for an unpaid deal";
    EXPECT_EQ(s.guiText("The people\nwelcome you.\nLong live the king!"), 1);
    auto* n = s.engine().get<NoticeBoardO>(s.engine().all("NoticeBoardO").front());
    EXPECT_EQ(n->WinKey, 0) << "a red shield";
  }
}

TEST_F(QuestBoard, APaidTradeBringsTheMerchantAndTheHappyNotice) {
  CountryRow& m = me();
  econ::AddResourceSc("Wood", 100, m.ResourceL, m.ResourceIndexL, m.ResourceRateL);
  // A price of 9.2 is rounded up to 10, both where it is shown and where the wood is taken. The
  // merchant's stock of 100 falls by the 5 meat sold, to 95.
  addSlot(1, g().MyCountryV, rec("Wood"), 9.2, rec("Meat"), 5, 0, {}, 100);
  g().WillV = 1e6;
  openBoard();
  EXPECT_EQ(s.guiText("-10"), 1) << "the price shows rounded up";
  accept(0);
  EXPECT_EQ(g().Quests.ProductionNumberV1, 10);
  const double wood = stock("Wood");
  ASSERT_TRUE(s.run("tap-country " + g().MyCountryV + "\nframes 1\n"));
  EXPECT_EQ(g().Quests.QuestWinKey, 1);
  EXPECT_EQ(stock("Wood"), wood - 10);
  EXPECT_EQ(g().Map.MerchantDrawKey, 1);
  EXPECT_EQ(g().Quests.ProductionAllNumberV, 95);
  EXPECT_EQ(s.guiText("They are happy\nwith the deal."), 1);
  EXPECT_EQ(s.guiText(g().Map.MerchantTextV), 2) << "outlined, then in black";
  ASSERT_TRUE(s.run("tap 60 300\nframes 1\n"));
  EXPECT_EQ(g().Map.MerchantDrawKey, 0) << "the next press hides the reply";
}

TEST_F(QuestBoard, AdventureAndMonsterQuestsLeaveTheMapWithTheVisitEnded) {
  struct Row { double id; const char* room; } rows[] = {{3, "AdventureRoom"}, {10, "AdventureRoom"}, {4, "BattleR"}};
  for (const Row& r : rows) {
    ASSERT_TRUE(s.until([&] { return s.engine().roomName() == "room0"; }, 10));
    s.frames(3);
    quests::ClearQuestList(g());
    addSlot(r.id, g().MyCountryV, -1, 0, -1, 0);
    g().WillV = 1e6;
    // Set to 1 beforehand so that the monster quest's reset to 0 can be seen.
    g().MyCountryAttackKey = 1;
    openBoard();
    accept(0);
    const double will = g().WillV, visits = me().ClickNumberV;
    ASSERT_TRUE(s.run("tap-country " + g().MyCountryV + "\n"));
    EXPECT_EQ(g().Turn.QuestWaitingKey, 0);
    EXPECT_EQ(g().Turn.QuestCountryV, "-1");
    EXPECT_EQ(g().WillV, will) << "no will on the map";
    EXPECT_EQ(me().ClickNumberV, std::min(3.0, visits + 1));
    EXPECT_EQ(s.engine().roomName(), r.room) << r.id;
    if (r.id == 4) {
      EXPECT_EQ(g().MyCountryAttackKey, 0);
      EXPECT_EQ(g().SelectionCountryV, g().MyCountryV);
      s.engine().gotoRoom("room0");
    }
    if (r.id != 4) {
      // The adventure opens with the quest's dialogue, tapped away here.
      EXPECT_EQ(s.engine().count("AdventureSystemO"), 1);
      s.frames(16);
      // A box takes no tap in its first 15 frames, hence the 16 between taps. The limit of five
      // makes a dialogue that will not close fail the check below instead of looping for ever.
      for (int i = 0; i < 5 && g().DialogueKey == 1; ++i) ASSERT_TRUE(s.run("tap 170 206\nframes 16\n"));
      EXPECT_EQ(g().DialogueKey, 0);
      s.engine().gotoRoom("room0");
    }
    s.frames(2);
  }
}

TEST_F(QuestBoard, ABuildQuestIsWonAtOnceAndOpensItsLandsBoardToBuild) {
  const std::string b = econ::EconomyTables(g()).buildings.front().Index;
  addSlot(13, g().MyCountryV, -1, 0, -1, 0);
  // addSlot always stores "-1" as the building, so the one to build is written into the slot
  // afterwards.
  g().Quests.QuestBuildingIndexL[0] = b;
  g().WillV = 1e6;
  openBoard();
  accept(0);
  EXPECT_EQ(g().Map.QuestBuildingIndexV, b);
  const double will = g().WillV;
  ASSERT_TRUE(s.run("tap-country " + g().MyCountryV + "\nframes 1\n"));
  EXPECT_EQ(g().Quests.QuestWinKey, 1);
  EXPECT_EQ(g().WillV, will + 3 * willCost(13));
  EXPECT_EQ(s.engine().count("NoticeBoardO"), 1);
  EXPECT_EQ(s.engine().count("AttackSelectionBoardO"), 1) << "the land's board, in BUILD mode";
  // The building outlives the visit: the visit's countdown is over, yet the index must remain
  // while the land's board is open in BUILD mode.
  EXPECT_EQ(g().Map.QuestBuildingIndexV, b);
  EXPECT_EQ(g().Turn.QuestWaitingKey, 0);
}

TEST_F(QuestBoard, NoticeWordingsByTurn) {
  struct Row { double kind, turn, choose; bool won; std::string want; } rows[] = {
      {0, 1, 1, true, "You protected\nFrance\nfrom\nSpain."},
      {0, 5, 1, true, "You protected\nFrance\nfrom\nSpain."},
      {0, 6, 1, true, "France\nis under my protection!!"},
      {0, 6, 0, true, "You protected\nFrance\nfrom\nSpain."},
      {0, 2, 1, false, "Spain\noccupied\nFrance."},
      {1, 3, 1, true, "The revolt\nwas ceased\nin  France."},
      {1, 9, 1, true, "The people of\nFrance!\nI am a generous king."},
      {1, 9, 1, false, "France\ngained\nindependence."},
  };
  g().Turn.AttackCountryV = "Spain";
  g().Turn.DefenceCountryV = g().Turn.RevoltingCountryV = "France";
  for (const Row& r : rows) {
    // Attack notices, kind 0, and revolt notices, kind 1, take their outcome from different keys.
    // All are set for each row, so nothing from the row before decides the wording.
    g().Turn.WaitingOffWinKey = r.won ? 1 : 0;
    g().Turn.NoteWinKey = 1;
    g().Turn.RevoltingOffKey = r.won ? 1 : 0;
    OpenNoticeSc(*s.game, r.kind);
    ASSERT_EQ(s.engine().count("NoticeBoardO"), 1) << "a newer notice replaces the old";
    auto* n = s.engine().get<NoticeBoardO>(s.engine().all("NoticeBoardO").front());
    // Set after the notice is opened, so that the row picks between the wordings. At turn 6 a 1
    // gives the protection line and a 0 the plain one; at turn 5 even a 1 gives the plain one.
    n->TextChooseKey = r.choose;
    EXPECT_EQ(n->text(r.turn), r.want) << r.kind << " turn " << r.turn;
  }
  for (double qid : {0.0, 1.0}) {
    g().Quests.QuestID = qid;
    g().Quests.QuestWinKey = 1;
    OpenNoticeSc(*s.game, 2);
    auto* n = s.engine().get<NoticeBoardO>(s.engine().all("NoticeBoardO").front());
    EXPECT_EQ(n->text(1), qid == 1 ? "They are happy\nwith the deal." : "The people\nwelcome you.\nLong live the king!");
  }
  s.frames(151);
  EXPECT_EQ(s.engine().count("NoticeBoardO"), 0) << "150 frames";
}

TEST_F(QuestBoard, DialogueBoxesQueueAndEachShowsItsOwnTitle) {
  quests::OpenDialogueSc(*s.game, {"Achievement", 0, 0});
  quests::OpenDialogueSc(*s.game, {"Achievement", 1, 0});
  s.frame();
  EXPECT_EQ(s.engine().count("DialogueO"), 1);
  EXPECT_EQ(g().DialogueKey, 1);
  // The first title opens at once and leaves the queue, so just the second is still waiting.
  EXPECT_EQ(g().Quests.DialogueQueue.size(), 1u);
  tap(170, 206);
  EXPECT_EQ(g().Quests.textN, 0) << "taps in the first 15 frames do nothing";
  auto tapThrough = [&] {
    s.frames(16);
    tap(170, 206);
  };
  tapThrough();
  EXPECT_EQ(g().Quests.textN, 1);
  // Kept from the first title, to show later that the second one brings its own text and does not
  // repeat this page.
  const std::string second = quests::DialoguePages(g())[1];
  tapThrough();
  EXPECT_EQ(s.engine().count("DialogueO"), 1) << "the queued title opens";
  EXPECT_EQ(g().Quests.AchievementID, 1);
  EXPECT_EQ(g().Quests.textN, 0);
  EXPECT_NE(quests::DialoguePages(g())[1], second);
  // Each achievement has two pages: one tap turns to the second, and another closes the box or
  // opens the next title in the queue. With the queue empty, these two taps end the dialogue.
  tapThrough();
  tapThrough();
  EXPECT_EQ(s.engine().count("DialogueO"), 0);
  EXPECT_EQ(g().DialogueKey, 0);
  // A quest text is one page, with the last visited land for {3}.
  g().Quests.QuestID = 3;
  g().Quests.QuestCountrySaveV = "Spain";
  quests::OpenDialogueSc(*s.game, {"Quest", -1, 0});
  tapThrough();
  EXPECT_EQ(g().DialogueKey, 0);
}

}  // namespace
}  // namespace questt
