#pragma once
// The shared values of the options, shop, advertising and end screens, held
// by the shared state as one block and read by scripts under their flat
// names ("global.ShopKey").
#include <string>
#include <vector>

namespace eng { class Registry; }

namespace meta {

struct MetaBlock {
  // The options board: row kind ("AttackRate", "RevoltingRate", "Time",
  // "ResourceGet") and column handed to each new option button.
  std::string ButtonSortV = "-1";
  double ButtonNumberV = -1;
  double ShopKey = 0;  // 1 while the shop menu is open
  // The end screens.
  double EndScoreKey = 0, HighScorePassKey = 0, HighScoreKey = 0, GameRestartKey = 0;
  // The advertising controller: set up once a run, after the settings are
  // read; the video's watched flag; the retry delays (frames) of the two
  // loads that can fail, growing after each failure.
  double AdSetUpKey = 0, RewardedViewedKey = 0;
  // The help board: its text and its scroll offset (0 or below, 0 the top).
  std::string ExplanationTextV = "-1";
  double ExplanationTextPositionV = 0;
  // Titles won and not yet announced (record numbers, in record order).
  std::vector<double> AchievementQueueL;
  double TitleShowingKey = 0;  // 1 from a title's announcement until its dialogue closes
  double RewardedRetryV = 0, RewardedRetryDueV = -1;

  void registerNames(eng::Registry& reg) const;
};

}  // namespace meta
