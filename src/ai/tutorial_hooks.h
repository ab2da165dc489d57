#pragma once
// The tutorial's hooks in the computer half: how the lesson steps
// (global.NavigationKey) bend the attack and revolt rolls, lengthen the
// countdowns and add notes to the countdown box.
class Game;
struct Global;
namespace eng { class Draw; }

namespace meta {

// The chance an attack roll has: 1 at the defence lesson, none (-1: no roll
// may start) at the two quiet lessons, else NORMAL.
double TutorialAttackChance(const Global& g, double normal);
// The same for a revolt roll.
double TutorialRevoltChance(const Global& g, double normal);
// Seconds of an attack or revolt countdown: ten minutes at the lessons
// that wait for the player, else SECONDS.
double TutorialCountdownSeconds(const Global& g, double seconds);
// Seconds of a quest visit.
double TutorialQuestSeconds(const Global& g, double seconds);
// NavigationSc: the lesson's notes inside the countdown box.
void NavigationSc(Game& game, eng::Draw& d);

}  // namespace meta
