/*
 * Moves the guide's step number forward on player actions and draws the hint that belongs to the
 * current step. The hooks test NavigationKey in Global, change it, and for some steps write it to
 * the settings store through MoveSaved or SaveNavigation. Steps changed without a save live in
 * memory only, so the store keeps the last saved step until a later save. The drawing routines
 * choose by the same number and animate with a counter owned by the caller. One of them,
 * MapTutorialHints, can also move the step on.
 */
#include "meta/tutorial.h"

#include <cmath>

#include "data/game.h"
#include "data/screen.h"
#include "data/stores.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "ai/tutorial_rules.h"

namespace meta {

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

// Falls back to 30 when the rate is zero or negative, because the animations divide by it.
double Fps(const Global& g) { return g.FPS > 0 ? g.FPS : 30; }

// The step moves to TO and is saved.
void MoveSaved(Game& game, double to) {
  // Must come before the save, which takes the step from Global and not from an argument.
  game.global().NavigationKey = to;
  SaveNavigation(game, false);
}

// A white box at ALPHA with black text, as the countdown notes show it.
void NoteBox(eng::Draw& d, double x1, double y1, double x2, double y2, double alpha, const char* font, double tx,
             double ty, std::string_view text) {
  d.setColour(eng::kWhite);
  d.setAlpha(alpha);
  d.rect(x1, y1, x2, y2, false);
  // Only the box is see-through; without this the text would be drawn at the box's alpha.
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.setFont(font);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.text(tx, ty, text);
}

}  // namespace

void SaveNavigation(Game& game, bool battleToo) {
  const Global& g = game.global();
  WithSettingsStore(g, game.engine().ini(), false, [&](eng::IniStore& s) {
    s.writeReal("Velmorrow", "NavigationKey", g.NavigationKey);
    // When not asked for, the stored battle step is left as it was.
    if (battleToo) s.writeReal("Velmorrow", "NavigationKey_Battle", g.NavigationKey_Battle);
  });
}

void NavigationSaveSc(Game& game, double from, double to) {
  if (game.global().NavigationKey != TutorialStep(from)) return;
  MoveSaved(game, to);
}

void NavigationSaveSc2(Game& game) {
  const double k = game.global().NavigationKey;
  // Both compass steps lead to 14, so a player who answers the threat without using the compass is
  // not held at 12.
  if (k == 12 || k == 13) MoveSaved(game, 14);
}

void Navi1819Sc(Game& game) { NavigationSaveSc(game, 18, 19); }

// ---- Drawing ----

void NavigationDrawSc(const Global& g, eng::Draw& d, double& t, double x, double y, double scale) {
  // At 60 frames a second each draw adds 1/6, which makes 10 a second. T serves directly as the
  // sprite's frame.
  t += 10 / Fps(g);
  d.spriteExt("NavigationS", t, x, y, scale, scale, 0, eng::kWhite, 1);
}

void CirclingPointer(const Global& g, eng::Draw& d, double& t, double bx, double by) {
  // T grows by 10 a second, so the angle grows by 300 degrees a second and a turn takes 360 / 300
  // = 1.2 seconds. The pointer stays within 0 to 10 of BX and BY.
  NavigationDrawSc(g, d, t, bx + 5 + 5 * std::cos(30 * t * kDeg), by + 5 + 5 * std::sin(30 * t * kDeg), 1);
}

void DrawNavigationLineSc(eng::Draw& d, double fromX, double fromY, double toX, double toY, std::string_view text) {
  d.setAlpha(1);
  d.setColour(eng::kWhite);
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Bottom);
  // Bottom alignment makes longer text grow upwards from FROMY, away from the line's start. The
  // alignment is set back to top afterwards for later drawing.
  d.textExt(20, fromY, text, 15, 300);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.setColour(eng::kRed);
  d.line(fromX, fromY, toX, toY, 2);
  d.circle(toX, toY, 20, true);
}

void NavigationSc(const Global& g, eng::Draw& d) {
  const double k = g.NavigationKey;
  // Step 3.6 is left out on purpose of the sequence: no note shows between opening the quest board
  // and its explanation, after which 3.7 brings the other text.
  if (k == 3.5 || k == 3.7 || k == 4) {
    // Lights up the countdown box.
    d.setColour(eng::MakeColour(255, 0, 255));
    d.setAlpha(65.0 / 255);
    d.circle(70, 169, 80, false);
    NoteBox(d, 64, 217, 307, 267, 189.0 / 255, "font12", 72, 222,
            k == 3.7 ? "Check the country to visit.\nFind it on the map and click it."
                     : "Check the country under attack.\nFind it on the map and click it.");
  } else if (k == 12) {
    // Over the compass button.
    d.spriteExt("NavigationS", 0, 41, 249, 1, 1, 0, eng::kWhite, 1);
    NoteBox(d, 19, 262, 262, 337, 189.0 / 255, "font10", 27, 272,
            "If you have trouble finding\nthe country. You can use a compass\nby consuming one crystal.");
  }
}

void MapTutorialHints(Global& g, eng::Draw& d, double& t, double viewW) {
  const double fps = Fps(g);
  auto pointer = [&](double px, double py) { d.spriteExt("NavigationS", 0, px, py, 1, 1, 0, eng::kWhite, 1); };
  const double k = g.NavigationKey;
  if (k == 1) {
    // Drag the map: a hand sliding left.
    t += 200 / fps;
    // The hand runs from x 300 to 180 and starts over once T passes 120, which takes 0.6 seconds
    // at 200 a second.
    if (300 - t < 180) t = 0;
    pointer(300 - t, 302.5);
  } else if (k == 14) {
    // Zoom out: two hands closing in along the rising diagonal.
    t += 100 / fps;
    // One pass lasts a second. The hands start at (265, 207.5) and (40, 432.5) and end near the
    // middle, at (165, 307.5) and (140, 332.5).
    if (t > 100) t = 0;
    pointer(265 - t, 207.5 + t);
    pointer(40 + t, 432.5 - t);
    // Checked at every draw of this step, so the guide moves on whichever way the view was
    // widened.
    TutorialZoomedOut(g, viewW);
  } else if (k == 16 || k == 17) {
    // Zoom in: two hands moving apart from the centre.
    t += 100 / fps;
    // The hands travel 130 each way, from x 170 out to 300 and 40, in 1.3 seconds.
    if (t > 130) t = 0;
    pointer(170 + t, 302.5 - t);
    pointer(170 - t, 302.5 + t);
  } else if (k == 18) {
    DrawNavigationLineSc(d, 154, 208, 322, 20,
                         "Press the question mark button when it is activated to find more detail of menus.");
  }
}

void DrawSkipQuestion(eng::Draw& d) {
  // Above the country board, so that it covers neither the board's colour
  // buttons nor the map's buttons below it.
  d.setAlpha(1);
  d.setColour(eng::kWhite);
  d.rect(15, 100, 325, 160, false);
  d.setColour(eng::kRed);
  // The red outline follows the white fill, which would otherwise cover it.
  d.rect(15, 100, 325, 160, true);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.textExt(20, 105,
            "Korea is a tutorial country. You can start a new game always on the title screen. Do you want to "
            "skip the tutorial?",
            -1, 300);
}

void DrawCitizenLesson(eng::Draw& d) {
  d.setAlpha(1);
  d.setColour(eng::kRed);
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.textExt(20, 350,
            "To make citizens happy, you should provide certain items. Happier citizens will study harder and work "
            "harder. If they are happy, some of them will upgrade to the next level. Make them upgrade to higher "
            "levels from the lowest level.",
            15, 300);
}

// ---- Hooks ----

bool TutorialCountryConfirmed(Game& game, std::string_view country) {
  Global& g = game.global();
  if (country == "Korea") {
    // A guide already begun is not restarted; false tells the caller that nothing was saved.
    if (g.NavigationKey > 0) return false;
    MoveSaved(game, 0.3);
    return true;
  }
  // Both steps are set before the single save below, which writes the two together.
  g.NavigationKey = 20;
  g.NavigationKey_Battle = 29;
  SaveNavigation(game, true);
  return true;
}

void TutorialNameFieldTapped(Global& g) {
  // Not saved, like the timer's move to 0.8; the next save comes when the name is confirmed.
  if (g.NavigationKey == 0.3) g.NavigationKey = 0.5;
}

void TutorialNameFieldTimer(Global& g) {
  if (g.NavigationKey == 0.5) g.NavigationKey = 0.8;
}

bool TutorialNameConfirmed(Game& game) {
  // Accepts every step up to 1, so confirming works whether or not the field was tapped or its
  // timer has run out.
  if (game.global().NavigationKey > 1) return false;
  MoveSaved(game, 1);
  return true;
}

void TutorialMapViewMoved(Game& game, double viewLeft) {
  // Calling this each frame is fine: after the first success the step is 2, so later calls neither
  // change nor write it.
  if (viewLeft > 6112.3) NavigationSaveSc(game, 1, 2);
}

void TutorialBattleBoardRemoved(Game& game) {
  // Also catches a player who reached the battle's end without doing the map drag of step 1.
  if (game.global().NavigationKey <= 2) MoveSaved(game, 3);
}

void TutorialTurnEnded(Global& g) {
  // This and the next two moves, up to 3.7, stay in memory; the quest's country being reached
  // saves 4.
  if (g.NavigationKey == 3) g.NavigationKey = 3.5;
}

void TutorialQuestBoardOpened(Global& g) {
  if (g.NavigationKey == 3.5) g.NavigationKey = 3.6;
}

void TutorialQuestExplained(Global& g) {
  if (g.NavigationKey == 3.6) g.NavigationKey = 3.7;
}

void TutorialQuestReached(Game& game) {
  const double k = game.global().NavigationKey;
  // A range, because the player may find the country without opening the quest board, going from
  // 3.5 straight to 4.
  if (k >= 3.5 && k < 4) MoveSaved(game, 4);
}

void TutorialThreatAnswered(Game& game) {
  // At most one of the two calls acts: a step moved from 4 to 5 is neither 12 nor 13 when the
  // second looks at it.
  NavigationSaveSc(game, 4, 5);
  NavigationSaveSc2(game);
}

void TutorialQuestCompleted(Game& game) { NavigationSaveSc2(game); }

void TutorialAfterDefence(Game& game, bool stockNeeded) {
  const Global& g = game.global();
  if (g.NavigationKey != 5 || g.MyCountryV != "Korea") return;
  if (stockNeeded) {
    const int me = g.countryRow(g.MyCountryV);
    // The row is tested before it is used as an index. A missing stock entry reads as 0 and so
    // counts as not enough.
    if (me < 0 || econ::At(g.OrvaneGameInforG[me].ResourceL, 1, 0.0) < 1) return;
  }
  MoveSaved(game, 6);
}

void TutorialManagementOpened(Game& game) { NavigationSaveSc(game, 6, 7); }

void TutorialCompassUsed(Game& game) { NavigationSaveSc(game, 12, 13); }

void TutorialZoomedOut(Global& g, double viewW) {
  // The small tolerance lets a width that rounding left just under the limit still count as fully
  // zoomed out.
  if (g.NavigationKey == 14 && viewW >= kWheelZoomOutWidth - 1e-6) g.NavigationKey = 15;
}

void TutorialMapReleased(Global& g) {
  if (g.NavigationKey == 15) g.NavigationKey = 16;
}

void TutorialPinchedOut(Game& game, double viewW) {
  Global& g = game.global();
  // Done before the width test so that one pinch can take both moves: at step 16 with a width of
  // 680 the guide passes 17 and is saved at 18.
  if (g.NavigationKey == 16) g.NavigationKey = 17;
  if (viewW <= 680) NavigationSaveSc(game, 17, 18);
}

void TutorialZoomInKey(Global& g) {
  // From 17 only: from any other step this would store 19 next and lose a
  // finished tutorial.
  if (g.NavigationKey == 17) g.NavigationKey = 18;
}

double TutorialRoomMoveWill(const Global& g) { return g.NavigationKey == 7 ? 100 : 0; }

}  // namespace meta
