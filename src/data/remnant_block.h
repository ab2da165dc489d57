#pragma once
// The values of the dormant and side systems (the trade conference, the card
// game's event, the quiz), which their rules write; held by the shared state
// as one block and read by scripts under their flat names
// ("global.ConferenceScoreV").
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"

namespace eng { class Registry; }

#define ORVANE_REMNANT_FIELDS(X) \
  X(NAMED, double, ConferenceScoreV, 0) \
  X(NAMED, double, ConferenceScoreSaveV, 0) \
  X(NAMED, NameList, ConferenceResourceL) \
  X(NAMED, NumberList, ConferenceIDL) \
  X(NAMED, NumberList, ConferenceResourceIDL) \
  X(NAMED, NumberList, ConferenceResourceNumberVL) \
  X(NAMED, NumberList, ConferenceQuestIDL) \
  X(NAMED, std::string, ConferenceInformationV, "-1") \
  /* The story event of the dormant card game (1 from start-up) and the quiz */ \
  /* stage flag: named by the dormant code, which keeps its own copies, so */ \
  /* play never changes them. */ \
  X(NAMED, double, EventNumberV, 1) \
  X(NAMED, double, MapKey, 0) \
  /* the quiz's drag */ \
  X(NAMED, NumberList, MousePYSpanAFrameL)

struct RemnantBlock {
  ORVANE_REMNANT_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
