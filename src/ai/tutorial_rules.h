#pragma once
// The tutorial's rules in the computer half: how the lesson steps
// (global.NavigationKey) bend the attack and revolt rolls and lengthen the
// countdowns. The lesson's notes in the countdown box are the tutorial's
// own (the NavigationSc hook).
struct Global;

namespace ai {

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

}  // namespace ai
