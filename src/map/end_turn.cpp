// End Turn: the one place where the player gives the turn away.
#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "map/map_objects.h"
#include "economy/quest_amount.h"
#include "map/services.h"

// Draws the end-of-turn button and turns an accepted tap into the hand-over from the player to the
// computer countries. A tap must pass a set of flags in the shared global state; it then clears
// MyTurnKey and has the map services make the quests and the conference. Drawing reads that same
// flag: the label shows while it is 1, otherwise a wheel and a running count of countries.
// onDrawGui relies on the imageAlpha set by onDrawBegin and draws nothing at zero.
void EndTurnO::onCreate() {
  // Taps are refused until timer 0 fires and sets this to 1.
  ButtonOkKey = 0;
  setTimer(0, 2);
  setUp(kEndTurnX, kEndTurnY);
  t = 0;
}

void EndTurnO::onTimer(int index) {
  if (index == 0) ButtonOkKey = 1;
}

void EndTurnO::onStep() {
  // Out of the player's turn the button keeps the visibility it had.
  if (global().Turn.MyTurnKey == 1) MapButton::onStep();
}

void EndTurnO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  const Global& g = global();
  if (Overlaid(g)) imageAlpha = 0;
  else imageAlpha = g.Turn.MyTurnKey == 1 ? 1 : 0.5;
}

void EndTurnO::onEnter() { global().Map.InMenuEndTurnKey = 1; }
void EndTurnO::onLeave() { global().Map.InMenuEndTurnKey = 0; }

void EndTurnO::onTap() {
  Global& g = global();
  if (ButtonOkKey == 1 && g.GameStartKey == 1 && g.Turn.MyTurnKey == 1 && g.MenuKey == 0 && g.DialogueKey == 0 &&
      g.StorageBoardKey == 0 && g.ExplanationBoardKey == 0) {
    g.QuestSubKey = "MainQuest";
    g.Quests.ArmyKey = g.Quests.IndustryBuildingMakeKey = g.Quests.CitizenKey = g.Quests.ConferenceKey = 0;
    g.Quests.MakeQuestsKey = 1;
    g.Quests.QuestChangeEndFrameV = 0;
    g.Quests.QuestChangeKeyTunr1 = 0;
    g.Quests.TradeUndoKey = 0;
    // A further tap now fails the guard above until MyTurnKey is 1 again, so one turn is not ended
    // twice.
    g.Turn.MyTurnKey = 0;
    // The offers are priced from what the quest maker has just left.
    const econ::QuestAmount maker = game().hooks().map().MakeQuestsSc(game());
    game().hooks().map().MakeConferenceSc(game(), maker);
    g.Economy.TradeResourceL.clear();
    g.Economy.TradeCountriesLL.clear();
    game().hooks().map().TutorialTurnEnded(g);
  }
  // Runs on every tap, including one the guard refused.
  game().hooks().pointer().Navi1819Sc(game());
}

void EndTurnO::onDrawGui(eng::Draw& d) {
  if (!visible || imageAlpha <= 0) return;
  Global& g = global();
  const bool own = &d == &engine().draw();
  // Interned names serve the engine's own Draw only. Drawing on another one drops them, and the
  // next own frame finds face empty and interns them again.
  if (!own) names_ = {};
  else if (names_.face.empty()) names_ = {d.name("EndTurnS"), d.name("WaitingWheelS"), d.name("font10"), d.name("font2")};
  auto sprite = [&](const eng::DrawName& name, std::string_view text, double x, double y, double angle, eng::Colour c,
                    double alpha) {
    if (own) d.spriteExt(name, 0, x, y, 1, 1, angle, c, alpha);
    else d.spriteExt(text, 0, x, y, 1, 1, angle, c, alpha);
  };
  auto font = [&](const eng::DrawName& name, std::string_view text) {
    if (own) d.setFont(name);
    else d.setFont(text);
  };
  d.setAlpha(imageAlpha);
  sprite(names_.face, "EndTurnS", CameraMoveX, CameraMoveY, 0, eng::kWhite, imageAlpha);
  d.setColour(eng::kBlack);
  font(names_.label, "font10");
  if (g.Turn.MyTurnKey == 1) {
    CentredText(d, CameraMoveX, CameraMoveY + 22, "End Turn");
    d.setAlpha(1);
    if (g.NavigationKey == 3) game().hooks().pointer().CirclingPointer(g, d, t, kEndTurnX, kEndTurnY);
    return;
  }
  d.setAlpha(1);
  const bool counting = g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1 || g.Turn.QuestWaitingKey == 1;
  if (counting) {
    // Flashes in cycles of 32: t = 40 leaves 8 and is white, t = 52 leaves 20 and is pink.
    const eng::Colour c = std::fmod(t, 32) >= 16 ? eng::MakeColour(255, 204, 204) : eng::kWhite;
    sprite(names_.wheel, "WaitingWheelS", kEndTurnX, kEndTurnWheelY, 0, c, 1);
  } else {
    RotationV = -2 * t;
    sprite(names_.wheel, "WaitingWheelS", kEndTurnX, kEndTurnWheelY, RotationV, eng::kWhite, 1);
  }
  const double N = g.CountryNumberV;
  // With 193 countries, index 4 shows 5, while index 193 is held at 193.
  const double i = std::min(g.Turn.AICountryi + 1, N);
  d.setColour(eng::kBlack);
  // Set before the comparison below, because d.font() is part of what the kept counter depends on.
  font(names_.counter, "font2");
  // "193 / 193" is wider than the button's face: narrowed to fit it.
  if (i != counterI_ || N != counterN_ || d.font() != counterFont_ || d.measuredBy() != counterMeasuredBy_) {
    counter_ = eng::NumberText(i) + " / " + eng::NumberText(N);
    // One line: its width is the line's own (textWidth would split it into
    // lines first, a list made every frame).
    counterWidth_ = d.lineWidth(d.font(), counter_);
    counterI_ = i;
    counterN_ = N;
    counterFont_ = d.font();
    counterMeasuredBy_ = d.measuredBy();
  }
  // A counter 62.5 wide is scaled by 50 / 62.5 = 0.8; one that fits keeps 1 and is not stretched.
  const double k = counterWidth_ > kEndTurnFaceW ? kEndTurnFaceW / counterWidth_ : 1;
  d.setHAlign(eng::HAlign::Center);
  d.setVAlign(eng::VAlign::Middle);
  d.textTransformed(kEndTurnX, kEndTurnCounterY, counter_, k, 1, 0);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  t += 1;
}
