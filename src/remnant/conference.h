#pragma once
// The trade conference: every End Turn makes up to four aid offers whose
// target is any land carrying a conference's information tag; on every
// fifth turn the player would choose up to ten conference resources, and
// each aid delivered raises a score whose last closed period makes trade
// quests favour the chosen resources. No screen creates the conference tab,
// so in play only the offers are made and the score period turns over; the
// tab, its grid, rows and bias stand ready as routines over the shared state.
#include <string>
#include <string_view>

#include "data/global.h"
#include "engine/random.h"
#include "economy/quest_amount.h"

class Game;

namespace remnant {

inline constexpr int kConferenceOffers = 4;
inline constexpr std::size_t kConferenceChoices = 10;
inline constexpr double kConferenceAidScore = 4;

// MakeConferenceSc: the offers of the coming turn. ENDTURN is the End Turn
// button's context as the quest maker left it: the kind of the last quest
// made, the player's land count n, the reward of the last slot made and the
// player's stock names price the aid (quest pricing in mode "Conference").
void MakeConferenceSc(Global& g, eng::Random& rng, const econ::QuestAmount& endTurn);
// The score period: at the End Turn of a turn leaving 1 when divided by 5
// the score becomes the saved score and starts again from 0.
void ConferencePeriodSc(Global& g);
// What End Turn runs after quest making, in its own context: the period,
// then the offers. MAKER is what the quest maker returned.
void MakeConferenceSc(Game& game, const econ::QuestAmount& maker);

// The tab's tap: the board turns to "Conference" and the rows are to be made.
void ConferenceTabTapSc(Global& g);
// Choice cell K of the grid: appends resource record K's Index while fewer
// than 10 are chosen and it is not chosen yet. Chosen cell J: removes it.
void ConferenceChooseSc(Global& g, int k);
void ConferenceUnchooseSc(Global& g, int j);
// "Score: " line of the offer turns and the grid's "Score\n" line.
std::string ConferenceScoreTextSc(const Global& g, bool grid);

// One offer row as its creation fills it.
struct ConferenceRow {
  int ButtonNumberV = 0;
  double ConferenceID = -1;
  std::string ConferenceInformationV = "-1";  // the target tag
  double QuestID = -1, QuestKindV = -1;
  double CostResourceID = -1, CostResourceV = 0;  // the aid
  double RewardResourceID = -1, RewardResourceV = 0;
  double ProductionAllNumberV = -1;
};
inline constexpr std::string_view kConferenceExplanation = "Visit a country among them and provide aid.";
// The row of offer I; a record of another kind than aid makes no row.
bool ConferenceRowSc(const Global& g, int i, ConferenceRow& row);
// The tap on a row. ACCEPTED says that the quest row's release rule took the
// quest (will paid, run started): the offer then leaves the four lists. Every
// tap sets the run's tag to the row's.
void ConferenceRowTapSc(Global& g, const ConferenceRow& row, bool accepted);
// Completion: whether the land of row LAND is a target of the running
// conference quest (its tags hold the run's tag); a visit clears the tag.
bool ConferenceTargetSc(const Global& g, int land);
void ConferenceVisitedSc(Global& g);
// A delivery (kinds other than 3, 4 and 6) that succeeded raises the score.
void ConferenceDeliveredSc(Global& g, double questKind, bool succeeded);

// The bias of a trade quest side priced in mode "TradeGive" or "TradeGiven":
// with chance 0.5 x saved score / 100 a random chosen resource replaces the
// side's pick. Returns whether it did; RESOURCEID is a Resource.txt record.
bool ConferenceBiasSc(Global& g, eng::Random& rng, std::string_view mode, double& resourceID);
// ConferenceCheckSc: the Index of the quest maker's resource and its place in
// the chosen list, -1 when not chosen (or no such mode, or nothing chosen).
struct ConferenceCheck {
  std::string ConferenceResourceIndexV = "-1";
  int ConferenceIndexID = -1;
};
ConferenceCheck ConferenceCheckSc(const Global& g, std::string_view mode, double QuestResourceID);

}  // namespace remnant
