#pragma once
// The map tutorial: its step (global.NavigationKey), the routines that move
// and save it, the pointer and callout every hint draws with, and one named
// hook for each player action that moves the guide on. The objects the player
// touches call the hook where the action happens and draw their hint with the
// drawing routines here; the rules of the steps live in this module alone.
//
// The steps: 0 not begun, 0.3 .. 18 the lessons, 19 finished, 20 skipped.
// A hook whose starting step does not match changes nothing and writes
// nothing. The computer half's rules (the attack and revolt rolls, the
// countdown lengths) are in ai/tutorial_rules.h. The parts of the game below
// this one reach these routines through the game's hook table (data/hooks.h).
#include <string_view>

class Game;
struct Global;
namespace eng { class Draw; }

namespace meta {

// ---- Saving ----
// The map step (and the battle step when asked) written into the settings
// file in one access: the running game's file is closed, the settings
// written and closed, the running game's file opened again.
void SaveNavigation(Game& game, bool battleToo);
// NavigationSaveSc: the map step FROM becomes TO and is saved.
void NavigationSaveSc(Game& game, double from, double to);
// NavigationSaveSc2: step 12 or 13 becomes 14 and is saved.
void NavigationSaveSc2(Game& game);
// Navi1819Sc: step 18 becomes 19 and is saved.
void Navi1819Sc(Game& game);

// ---- Drawing ----
// NavigationDrawSc: the animated pointer; T (the drawing object's counter)
// moves on ten frames a second at any frame rate.
void NavigationDrawSc(const Global& g, eng::Draw& d, double& t, double x, double y, double scale);
// The pointer circling a point 5 right and 5 below the button at (BX, BY),
// once every 1.2 seconds.
void CirclingPointer(const Global& g, eng::Draw& d, double& t, double bx, double by);
// DrawNavigationLineSc: the callout, on the interface layer: TEXT in white
// ending on FROMY at x 20, and a red line from (FROMX, FROMY) to a red ring
// around (TOX, TOY).
void DrawNavigationLineSc(eng::Draw& d, double fromX, double fromY, double toX, double toY, std::string_view text);
// The hints the map controller draws on the interface layer (steps 1, 14,
// 16, 17, 18); T is its counter. At 14 a view zoomed out as far as
// the wheel goes (VIEWW kWheelZoomOutWidth or more) moves the guide to 15.
void MapTutorialHints(Global& g, eng::Draw& d, double& t, double viewW);
// The skip question on the country board of a country other than Korea, at
// step 0, above the board.
void DrawSkipQuestion(eng::Draw& d);

// The citizen lesson's text on the storage board's citizen view (step 10).
void DrawCitizenLesson(eng::Draw& d);
// NavigationSc: the lesson's notes inside the countdown box.
void NavigationSc(const Global& g, eng::Draw& d);

// ---- Hooks: the player's actions ----
// YES on the country board of a new game: Korea at step 0 or below starts
// the guide at 0.3, any other country skips both guides (20 and battle 29).
// True when the steps were saved (so the running game's file is committed).
bool TutorialCountryConfirmed(Game& game, std::string_view country);
// The name field tapped (0.3 -> 0.5) and its timer 140 frames later
// (0.5 -> 0.8).
void TutorialNameFieldTapped(Global& g);
void TutorialNameFieldTimer(Global& g);
// CONFIRM on the name board: any step up to 1 becomes 1, saved. True when
// saved.
bool TutorialNameConfirmed(Game& game);
// The map's frame step: the view's left edge dragged beyond x 6112.3 (1 -> 2).
void TutorialMapViewMoved(Game& game, double viewLeft);
// An end-of-battle board removed: any step up to 2 becomes 3, saved.
void TutorialBattleBoardRemoved(Game& game);
// End Turn pressed and accepted (3 -> 3.5).
void TutorialTurnEnded(Global& g);
// The Quest button opened the board (3.5 -> 3.6).
void TutorialQuestBoardOpened(Global& g);
// The quest board shows a quest's explanation (3.6 -> 3.7).
void TutorialQuestExplained(Global& g);
// The quest's country reached during its visit: 3.5 up to 4 becomes 4, saved.
void TutorialQuestReached(Game& game);
// A defence beaten or a revolt quelled by a tap: 4 -> 5, 12 or 13 -> 14.
void TutorialThreatAnswered(Game& game);
// A quest completed on the map itself: 12 or 13 -> 14.
void TutorialQuestCompleted(Game& game);
// Step 5, with the player's country Korea, moves to 6 (saved): on the map's
// next frame, and from the Quest button and the management board's title and
// STAT buttons when the player's stock at position 1 is at least 1
// (STOCKNEEDED).
void TutorialAfterDefence(Game& game, bool stockNeeded);
// The Management button opened the board (6 -> 7, saved).
void TutorialManagementOpened(Game& game);
// The compass tapped during a countdown (12 -> 13, saved).
void TutorialCompassUsed(Game& game);
// The view's width after a zoom: 14 -> 15 from kWheelZoomOutWidth on.
void TutorialZoomedOut(Global& g, double viewW);
// Any release on the map (15 -> 16).
void TutorialMapReleased(Global& g);
// A pinch-out step: 16 -> 17, then 17 -> 18 (saved) once the view's width is
// 680 or less.
void TutorialPinchedOut(Game& game, double viewW);
// The keyboard's zoom-in key: 17 -> 18, unsaved.
void TutorialZoomInKey(Global& g);
// Will the room-change routine gives at the management lesson (7): 100.
double TutorialRoomMoveWill(const Global& g);

}  // namespace meta
