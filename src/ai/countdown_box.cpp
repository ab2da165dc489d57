// What the player sees of a countdown: the box over the upper left naming
// the event with the seconds left, the blinking red frame, and the compass.
#include <cmath>

#include "ai/ai_system.h"
#include "ai/compass.h"
#include "data/screen.h"
#include "data/open_boards.h"
#include "engine/draw.h"
#include "map/map.h"
#include "map/services.h"

namespace {

// Shared by the compass's step and draw, so both agree on when a countdown is over.
bool CountdownRuns(const Global& g) { return g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1 || g.Turn.QuestWaitingKey == 1; }

// The land the running countdown asks the player to tap.
const std::string* CountdownLand(const Global& g) {
  // Pointers into the state are returned, not copies. A quest comes first, matching onDrawGui,
  // which draws the quest box and returns before looking at the other two.
  if (g.Turn.QuestWaitingKey == 1) return &g.Turn.QuestCountryV;
  if (g.Turn.WaitingKey == 1) return &g.Turn.DefenceCountryV;
  if (g.Turn.RevoltingKey == 1) return &g.Turn.RevoltingCountryV;
  return nullptr;
}

}  // namespace

// Falls back to the upper place when no countdown runs, the land has no row or its marker is gone.
// The marker's room position is first turned into virtual screen coordinates, because the box is
// laid out in those.
double CountdownBoxTop(Game& game) {
  const Global& g = game.global();
  const std::string* land = CountdownLand(g);
  const int row = land ? g.countryRow(*land) : -1;
  if (row < 0) return kCountdownBoxTop;
  const eng::Engine& e = game.engine();
  const eng::Instance* marker = e.get(g.OrvaneGameInforG[row].CountryPointOID);
  if (!marker) return kCountdownBoxTop;
  const VirtualPoint p = GetCameraMoveSc(e.view(), marker->x, marker->y);
  // The upper box and compass, grown by the marker's reach.
  const bool underBox = p.x < kCountdownBoxW + kMarkerReach && p.y > kCountdownBoxTop - kMarkerReach &&
                        p.y < kCountdownBoxTop + kCountdownBoxH + kMarkerReach;
  const double compassY = kCountdownBoxTop + kCompassBelowBox;
  // The compass centre is at y = 245, so this zone covers y from 201 to 289 for x below 73. The
  // box zone stops at y = 251, hence the second test.
  const bool underCompass = std::abs(p.x - kCompassX) < kCompassHalf + kMarkerReach &&
                            std::abs(p.y - compassY) < kCompassHalf + kMarkerReach;
  return underBox || underCompass ? kCountdownBoxLowTop : kCountdownBoxTop;
}

namespace {

// The black copy goes down first, half a unit off, so the red text lies on top. The colour is left
// red, which is why callers set black again for the next line.
void Shadowed(eng::Draw& d, double x, double y, const std::string& s) {
  d.setColour(eng::kBlack);
  d.text(x + 0.5, y + 0.5, s);
  d.setColour(eng::kRed);
  d.text(x, y, s);
}

}  // namespace

// Overdue timers show 0 and a frame rate of 0 does not divide. Rounding is to the nearest second:
// 100 frames at 60 per second show 2.
std::string CountdownSecondsText(double framesLeft, double fps) {
  const double s = fps > 0 ? std::round(std::max(0.0, framesLeft) / fps) : 0;
  return eng::NumberText(s) + "s";
}

void AttentionSc(eng::Draw& d, double& colorTime) {
  colorTime += 1;
  // Of every eight steps, four are clear and four show the frame: steps 1 to 3 are clear, 4 to 7
  // red, and 8 is clear again.
  const bool on = std::fmod(colorTime, 8) >= 4;
  d.setColour(eng::kRed);
  d.setAlpha(on ? 130.0 / 255 : 0);
  d.rect(0, 0, 340, 10, false);
  d.rect(0, 11, 10, 594, false);
  d.rect(330, 11, 340, 594, false);
  d.rect(0, 595, 340, 605, false);
  d.setAlpha(1);
}

void AISystemO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (g.DialogueKey == 1) return;
  // The box keeps off the marker of the land to tap: lower down when that
  // marker lies under the box or the compass; its lines move with it.
  const double top = CountdownBoxTop(game()), dy = top - kCountdownBoxTop, tx = 18;
  // Draws what the boxes share and hands the seconds text to the callback, which adds its own
  // lines. Font and alignment must be set before that call. The lesson notes come last, over the
  // text.
  auto box = [&](int timer, auto&& texts) {
    d.setColour(eng::kWhite);
    d.setAlpha(138.0 / 255);
    d.rect(0, top, kCountdownBoxW, top + kCountdownBoxH, false);
    d.setAlpha(1);
    AttentionSc(d, ColorTimeV);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    texts(CountdownSecondsText(static_cast<double>(timerLeft(timer)), g.FPS));
    game().hooks().ai().NavigationSc(global(), d);
  };
  if (g.Turn.QuestWaitingKey == 1) {
    box(3, [&](const std::string& secs) {
      d.setColour(eng::kBlack);
      // The y values are those of the upper box; dy is 171 in the lower place, which puts this
      // line at 324.
      d.text(tx, dy + 153, "Visit");
      Shadowed(d, tx, dy + 178, g.Turn.QuestCountryV + ".");
      d.setColour(eng::kBlack);
      d.text(tx, dy + 203, secs);
    });
    return;
  }
  // The rule that stops a hidden countdown's clock decides what is hidden.
  if (ThreatBoxHidden(g)) return;
  if (g.Turn.WaitingKey == 1) {
    box(0, [&](const std::string& secs) {
      d.setColour(eng::kBlack);
      d.text(tx, dy + 128, g.Turn.AttackCountryV);
      d.text(tx, dy + 153, "attacks");
      Shadowed(d, tx, dy + 178, g.Turn.DefenceCountryV);
      d.setColour(eng::kBlack);
      d.text(tx, dy + 203, secs);
    });
  }
  if (g.Turn.RevoltingKey == 1) {
    box(1, [&](const std::string& secs) {
      Shadowed(d, tx, dy + 128, g.Turn.RevoltingCountryV);
      d.setColour(eng::kBlack);
      d.text(tx, dy + 153, "rebels.");
      d.text(tx, dy + 178, secs);
    });
  }
}

void MakeCompassSc(Game& game, std::string_view country) {
  // The create call carries no land, so the name waits here for CompassO::onCreate to pick up.
  game.global().AI.FindingCountryV = std::string(country);
  game.engine().create("CompassO", 0, 0, kMapGUILayer);
}

void CompassO::onCreate() {
  imageAlpha = 0.8;
  XScaleV = YScaleV = 1;
  boxHalfW = boxHalfH = 20;
  FindingCountryV = global().AI.FindingCountryV;
  // A first place only; onDrawBegin moves it under the box before each drawing.
  pinTo(kCompassX, kCountdownBoxTop + kCompassBelowBox);
}

void CompassO::onStep() {
  const Global& g = global();
  if (!CountdownRuns(g)) {
    engine().destroy(handle());
    return;
  }
  visible = g.DialogueKey == 0 && !MenuOrBoardOpen(g);
}

void CompassO::onDrawBegin(eng::Draw&) {
  // Beneath the box, wherever the box stands.
  pinTo(kCompassX, CountdownBoxTop(game()) + kCompassBelowBox);
  const Global& g = global();
  if (CountdownRuns(g)) imageAlpha = g.DialogueKey == 0 && !MenuOrBoardOpen(g) ? 1 : 0;
}

// A tap hands its land to the navigation and removes the compass, so each compass can be used
// once.
void CompassO::onTap() {
  Global& g = global();
  if (g.GameStartKey != 1 || MenuOrBoardOpen(g) || g.Map.GameWinKey != 0) return;
  game().hooks().ai().UseDiamondSc(game(), -1);
  g.Turn.NavigationFindingCountryV = FindingCountryV;
  game().hooks().ai().TutorialCompassUsed(game());
  engine().destroy(handle());
}

void CompassO::onDrawGui(eng::Draw& d) {
  if (!visible || imageAlpha <= 0) return;
  d.spriteExt("CompassS", 0, CameraMoveX, CameraMoveY, XScaleV, YScaleV, 0, eng::kWhite, imageAlpha);
}
