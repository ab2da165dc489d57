#pragma once
// The values of the options and shop menus, crystals, titles, the
// tutorial's board, advertising and the end screens, held by the shared
// state as one block and read by scripts under their flat names
// ("global.ShopKey").
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"
#include "engine/instance.h"

namespace eng { class Registry; }

#define ORVANE_META_FIELDS(X) \
  /* The options board: row kind ("AttackRate", "RevoltingRate", "Time", */ \
  /* "ResourceGet") and column handed to each new option button. */ \
  X(NAMED, std::string, ButtonSortV, "-1") \
  X(NAMED, double, ButtonNumberV, -1) \
  /* 1 while the shop menu is open */ \
  X(NAMED, double, ShopKey, 0) \
  /* The end screens. */ \
  X(NAMED, double, EndScoreKey, 0) \
  X(NAMED, double, HighScorePassKey, 0) \
  X(NAMED, double, HighScoreKey, 0) \
  X(NAMED, double, GameRestartKey, 0) \
  /* The advertising controller: set up once a run, after the settings are */ \
  /* read; the video's watched flag; the retry delays (frames) of the two */ \
  /* loads that can fail, growing after each failure. */ \
  X(NAMED, double, AdSetUpKey, 0) \
  X(NAMED, double, RewardedViewedKey, 0) \
  /* The help board: its text and its scroll offset (0 or below, 0 the top). */ \
  X(NAMED, std::string, ExplanationTextV, "-1") \
  X(NAMED, double, ExplanationTextPositionV, 0) \
  /* Titles won and not yet announced (record numbers, in record order). */ \
  X(NAMED, std::vector<double>, AchievementQueueL) \
  /* 1 from a title's announcement until its dialogue closes */ \
  X(NAMED, double, TitleShowingKey, 0) \
  X(NAMED, double, RewardedRetryV, 0) \
  X(NAMED, double, RewardedRetryDueV, -1) \
  /* The high scores, the second tutorial step, the music and the battle tutorial's army. */ \
  X(NAMED, NumberList, HighScoreScoreL) \
  X(NAMED, NameList, HighScoreNameL) \
  X(NAMED, NameList, HighScoreCountryL) \
  X(NAMED, double, NavigationKey1, 0) \
  X(NAMED, NameList, MusicL) \
  X(NAMED, double, MusicOrderV, 0) \
  X(NAMED, eng::Handle, NavigationArmyOid) \
  /* Crystals at a new game, the tutorial and title boards, the titles won, */ \
  /* the option and shop menus. */ \
  X(NAMED, double, DiamondStartV, 15) \
  X(NAMED, double, TutorialBoardKey, 0) \
  X(NAMED, double, AchievementBoardKey, 0) \
  X(NAMED, NameList, AchievementIndexGetL) \
  X(NAMED, double, InMenuOptionKey, 0) \
  X(NAMED, double, InMenuShopKey, 0)

struct MetaBlock {
  ORVANE_META_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
