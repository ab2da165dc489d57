#pragma once
// The advertising controller's rules, apart from the object that carries
// them, so that tests can drive them with the scripted service.
#include "engine/ads.h"

class Game;

namespace meta {

inline constexpr double kAdRetryFirstSeconds = 30;   // first retry after a failed load
inline constexpr double kAdRetryMostSeconds = 600;   // the delay doubles up to this

// Once a run, after the settings are read: the banner at the bottom left,
// the interstitial set up and loaded, a rewarded video loaded.
void AdSetUp(Game& game);
// One event of the service. Crystals are written only when a reward
// changes them; a failed load is retried later, the delay growing.
void AdEvent(Game& game, const eng::AsyncEvent& e);
// Every frame: a retry whose time has come is made.
void AdStep(Game& game);
// After a won battle: the interstitial with more than 25 lands and a draw of
// at least 0.9; it is loaded again after each show. True when shown.
bool AdAfterWonBattle(Game& game, double lands);

}  // namespace meta
