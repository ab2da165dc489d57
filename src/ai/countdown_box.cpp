// What the player sees of a countdown: the box over the upper left naming
// the event with the seconds left, the blinking red frame, and the compass.
#include <cmath>

#include "ai/ai_system.h"
#include "ai/compass.h"
#include "data/open_boards.h"
#include "engine/draw.h"
#include "map/map.h"
#include "map/services.h"

namespace {

bool CountdownRuns(const Global& g) { return g.WaitingKey == 1 || g.RevoltingKey == 1 || g.QuestWaitingKey == 1; }

void Shadowed(eng::Draw& d, double x, double y, const std::string& s) {
  d.setColour(eng::kBlack);
  d.text(x + 0.5, y + 0.5, s);
  d.setColour(eng::kRed);
  d.text(x, y, s);
}

}  // namespace

std::string CountdownSecondsText(double framesLeft, double fps) {
  const double s = fps > 0 ? std::round(std::max(0.0, framesLeft) / fps) : 0;
  return eng::NumberText(s) + "s";
}

void AttentionSc(eng::Draw& d, double& colorTime) {
  colorTime += 1;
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
  auto box = [&](int timer, auto&& texts) {
    d.setColour(eng::kWhite);
    d.setAlpha(138.0 / 255);
    d.rect(0, 129, 170, 227, false);
    d.setAlpha(1);
    AttentionSc(d, ColorTimeV);
    d.setFont("font12");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
    texts(CountdownSecondsText(static_cast<double>(timerLeft(timer)), g.FPS));
    game().hooks().NavigationSc(game(), d);
  };
  if (g.QuestWaitingKey == 1) {
    box(3, [&](const std::string& secs) {
      d.setColour(eng::kBlack);
      d.text(18, 153, "Visit");
      Shadowed(d, 18, 178, g.QuestCountryV + ".");
      d.setColour(eng::kBlack);
      d.text(18, 203, secs);
    });
    return;
  }
  // The rule that stops a hidden countdown's clock decides what is hidden.
  if (ThreatBoxHidden(g)) return;
  if (g.WaitingKey == 1) {
    box(0, [&](const std::string& secs) {
      d.setColour(eng::kBlack);
      d.text(18, 128, g.AttackCountryV);
      d.text(18, 153, "attacks");
      Shadowed(d, 18, 178, g.DefenceCountryV);
      d.setColour(eng::kBlack);
      d.text(18, 203, secs);
    });
  }
  if (g.RevoltingKey == 1) {
    box(1, [&](const std::string& secs) {
      Shadowed(d, 18, 128, g.RevoltingCountryV);
      d.setColour(eng::kBlack);
      d.text(18, 153, "rebels.");
      d.text(18, 178, secs);
    });
  }
}

void MakeCompassSc(Game& game, std::string_view country) {
  game.global().AI.FindingCountryV = std::string(country);
  game.engine().create("CompassO", 0, 0, kMapGUILayer);
}

void CompassO::onCreate() {
  imageAlpha = 0.8;
  XScaleV = YScaleV = 1;
  boxHalfW = boxHalfH = 20;
  FindingCountryV = global().AI.FindingCountryV;
  pinTo(29, 245);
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
  place();
  const Global& g = global();
  if (CountdownRuns(g)) imageAlpha = g.DialogueKey == 0 && !MenuOrBoardOpen(g) ? 1 : 0;
}

void CompassO::onTap() {
  Global& g = global();
  if (g.GameStartKey != 1 || MenuOrBoardOpen(g) || g.GameWinKey != 0) return;
  game().hooks().UseDiamondSc(global(), engine().ini(), -1);
  g.NavigationFindingCountryV = FindingCountryV;
  game().hooks().TutorialCompassUsed(game());
  engine().destroy(handle());
}

void CompassO::onDrawGui(eng::Draw& d) {
  if (!visible || imageAlpha <= 0) return;
  d.spriteExt("CompassS", 0, CameraMoveX, CameraMoveY, XScaleV, YScaleV, 0, eng::kWhite, imageAlpha);
}
