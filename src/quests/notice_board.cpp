// The notice board: how an attack, a revolt or a quest visit went.
#include "quests/notice_board.h"

#include <initializer_list>
#include <string_view>

#include "map/map.h"
#include "economy/quest_amount.h"

void NoticeBoardO::onCreate() {
  Global& g = global();
  NoticeBoardKey = g.Map.NoticeBoardKey;
  // One draw of RandomV fixes the wording for the notice's whole life, so the text doesn't flicker
  // between variants from frame to frame.
  TextChooseKey = g.Map.RandomV > 0.5 ? 0 : 1;
  setTimer(0, 150);
  pinTo(175, 127);
  AttackCountryV = g.Turn.AttackCountryV;
  DefenceCountryV = g.Turn.DefenceCountryV;
  RevoltingCountryV = g.Turn.RevoltingCountryV;
  // An attack counts as lost only when WaitingOffWinKey is not 1 and NoteWinKey is not 0; either
  // one alone gives a win.
  if (NoticeBoardKey == 0) WinKey = (g.Turn.WaitingOffWinKey == 1 || g.Turn.NoteWinKey == 0) ? 1 : 0;
  else if (NoticeBoardKey == 1) WinKey = g.Turn.RevoltingOffKey == 1 ? 1 : 0;
  else {
    WinKey = g.Quests.QuestWinKey == 1 ? 1 : 0;
    QuestKindV = econ::QuestKindOf(g, g.Quests.QuestID);
  }
  // Counted at creation, so a lost attack or revolt adds one per notice. A quest notice (2) never
  // adds, whatever its WinKey.
  if (NoticeBoardKey <= 1 && WinKey == 0) g.Quests.LosingTerritoryV += 1;
}

void NoticeBoardO::onTimer(int index) {
  if (index == 0) engine().destroy(handle());
}

void NoticeBoardO::onTap() { engine().destroy(handle()); }

// Tests the very rectangle that onDrawGui fills, in view coordinates, since the pinned point 175,
// 127 is the shield's place and not the board's middle.
bool NoticeBoardO::hitTest(double px, double py) const {
  const VirtualPoint p = GetCameraMoveSc(engine().view(), px, py);
  return p.x >= 171 && p.x <= 340 && p.y >= 129 && p.y <= 227;
}

std::string NoticeBoardO::text(double turn) const {
  std::string s;
  writeText(turn, s);
  return s;
}

void NoticeBoardO::writeText(double turn, std::string& out) const {
  out.clear();
  const auto put = [&out](std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts) out += p;
  };
  // The short variants need a turn past 5 and TextChooseKey 1: at turn 5 the long text shows even
  // with the key at 1, at turn 6 the key decides.
  const bool longer = !(turn > 5 && TextChooseKey == 1);
  if (NoticeBoardKey == 0) {
    if (WinKey == 0) return put({AttackCountryV, "\noccupied\n", DefenceCountryV, "."});
    if (!longer) return put({DefenceCountryV, "\nis under my protection!!"});
    return put({"You protected\n", DefenceCountryV, "\nfrom\n", AttackCountryV, "."});
  }
  if (NoticeBoardKey == 1) {
    if (WinKey == 0) return put({RevoltingCountryV, "\ngained\nindependence."});
    if (!longer) return put({"The people of\n", RevoltingCountryV, "!\nI am a generous king."});
    return put({"The revolt\nwas ceased\nin  ", RevoltingCountryV, "."});
  }
  // Only a won quest of kind 1 gets the deal text; other quest results fall through to the
  // welcome.
  if (QuestKindV == 1 && WinKey == 1) return put({"They are happy\nwith the deal."});
  put({"The people\nwelcome you.\nLong live the king!"});
}

void NoticeBoardO::onDrawGui(eng::Draw& d) {
  d.setColour(eng::kWhite);
  d.setAlpha(138.0 / 255);
  d.rect(171, 129, 340, 227, false);
  d.setAlpha(1);
  d.spriteExt("ShieldS3", 0, 175, 127, 1, 1, 0, WinKey == 1 ? eng::kLime : eng::kRed, 1);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  // Wrapped within the board, which ends at the screen's right edge.
  writeText(global().TurnNumberV, shown_);
  // The wrap width comes to 340 - 207 - 4 = 129 units.
  d.textExt(kNoticeTextX, 127, shown_, -1, kNoticeTextWidth);
}

void RegisterNoticeKinds(Game& game) { game.engine().registerKind<NoticeBoardO>("NoticeBoardO"); }
