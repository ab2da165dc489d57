/*
 * Makes the conference's aid offers and keeps their score and the chosen resources, all in
 * g.Remnant. An offer is one position across four parallel lists, which are filled, read and
 * erased together. Accepting an offer sets a tag that marks the target lands; a successful
 * delivery adds to the score, and the period change moves that into the saved score. The saved
 * score then sets how often a chosen resource replaces a trade quest's own pick.
 */
#include "remnant/conference.h"

#include <algorithm>
#include <cmath>

#include "data/data_files.h"
#include "data/game.h"

namespace remnant {

namespace {

// The turn number is a floating-point value, hence fmod. Turn 0 counts as a fifth turn too.
bool FifthTurn(const Global& g) { return std::fmod(g.TurnNumberV, 5) == 0; }

std::string ResourceIndexOf(const Global& g, int record) {
  return FIndVariableSc("Index", g.ResourceItemL, g.ResourceRawG, record).text();
}

template <class List>
void EraseAt(List& l, std::size_t i) {
  // A position past the end removes nothing, so the callers need no length check of their own.
  if (i < l.size()) l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void MakeConferenceSc(Global& g, eng::Random& rng, const econ::QuestAmount& endTurn) {
  // The lists are emptied before the early return, so no old offers last into a fifth turn.
  g.Remnant.ConferenceIDL.clear();
  g.Remnant.ConferenceResourceIDL.clear();
  g.Remnant.ConferenceResourceNumberVL.clear();
  g.Remnant.ConferenceQuestIDL.clear();
  // With no conference record there is nothing to offer.
  if (FifthTurn(g) || g.ConferenceNumberV <= 0) return;
  for (int k = 0; k < kConferenceOffers; ++k) {
    // The draws are independent, so one conference may appear in several of the four offers.
    g.Remnant.ConferenceIDL.push_back(static_cast<double>(rng.index(static_cast<std::size_t>(g.ConferenceNumberV))));
    // A fresh context for each offer keeps one offer's pricing out of the next. The stock names
    // are a borrowed pointer, so they must still be valid while this loop runs.
    econ::QuestAmount q;
    q.QuestKindV = endTurn.QuestKindV;
    q.OcupationCountriesLC = endTurn.OcupationCountriesLC;
    q.RewardID = endTurn.RewardID;
    q.HeldIndexL = endTurn.HeldIndexL;
    econ::QuestHowMuchSc(g, rng, q, "Conference");
    g.Remnant.ConferenceResourceIDL.push_back(q.QuestResourceID);
    g.Remnant.ConferenceResourceNumberVL.push_back(q.QuestResourceV);
    g.Remnant.ConferenceQuestIDL.push_back(static_cast<double>(rng.integer(2, 10)));
  }
}

void ConferencePeriodSc(Global& g) {
  if (std::fmod(g.TurnNumberV, 5) != 1) return;
  // Turns 1, 6 and 11 qualify. The old saved score is overwritten, so a period without deliveries
  // leaves 0 and switches the bias off.
  g.Remnant.ConferenceScoreSaveV = g.Remnant.ConferenceScoreV;
  g.Remnant.ConferenceScoreV = 0;
}

void MakeConferenceSc(Game& game, const econ::QuestAmount& maker) {
  Global& g = game.global();
  // The period has its own turn test and so turns over even when there is no conference to make
  // offers for.
  ConferencePeriodSc(g);
  MakeConferenceSc(g, game.engine().random(), maker);
}

void ConferenceTabTapSc(Global& g) {
  if (g.StorageBoardKey == 1 || g.ExplanationBoardKey == 1 || g.QuestSubKey == "Conference") return;
  g.QuestSubKey = "Conference";
  // Of these five board keys just the conference's may be 1, so the other four are cleared first.
  g.Quests.ArmyKey = g.Quests.IndustryBuildingMakeKey = g.Quests.MakeQuestsKey = g.Quests.CitizenKey = 0;
  g.Quests.ConferenceKey = 1;
  g.Quests.QuestExplanationV = "-1";
}

void ConferenceChooseSc(Global& g, int k) {
  if (k < 0 || k >= g.ResourceIndexNumberV || g.Remnant.ConferenceResourceL.size() >= kConferenceChoices) return;
  // Choices are kept as Index text, not as record numbers; the bias has to look the record up
  // again.
  const std::string index = ResourceIndexOf(g, k);
  if (std::find(g.Remnant.ConferenceResourceL.begin(), g.Remnant.ConferenceResourceL.end(), index) != g.Remnant.ConferenceResourceL.end())
    return;
  g.Remnant.ConferenceResourceL.push_back(index);
}

void ConferenceUnchooseSc(Global& g, int j) {
  if (j >= 0) EraseAt(g.Remnant.ConferenceResourceL, static_cast<std::size_t>(j));
}

std::string ConferenceScoreTextSc(const Global& g, bool grid) {
  // A score of 12 reads "Score: 12 / 80". The 80 is display text and does not cap the score.
  return (grid ? "Score\n" : "Score: ") + eng::NumberText(g.Remnant.ConferenceScoreV) + " / 80";
}

bool ConferenceRowSc(const Global& g, int i, ConferenceRow& row) {
  const auto at = static_cast<std::size_t>(i);
  if (i < 0 || at >= g.Remnant.ConferenceIDL.size() || at >= g.Remnant.ConferenceResourceIDL.size() ||
      at >= g.Remnant.ConferenceResourceNumberVL.size() || at >= g.Remnant.ConferenceQuestIDL.size())
    return false;
  // The row is reset and partly filled before the kind is tested, so its contents count only when
  // the result is true.
  row = ConferenceRow{};
  row.ButtonNumberV = i;
  row.ConferenceID = g.Remnant.ConferenceIDL[at];
  const int rec = static_cast<int>(row.ConferenceID);
  row.ConferenceInformationV = FIndVariableSc("Index", g.ConferenceItemL, g.ConferenceInfG, rec).text();
  if (!(FIndVariableSc("ConferenceKind", g.ConferenceItemL, g.ConferenceInfG, rec) == 0.0)) return false;
  row.QuestID = g.Remnant.ConferenceQuestIDL[at];
  row.QuestKindV = FIndVariableSc("QuestKind", g.QuestItemL, g.QuestInfG, static_cast<int>(row.QuestID)).number();
  row.CostResourceID = g.Remnant.ConferenceResourceIDL[at];
  row.CostResourceV = g.Remnant.ConferenceResourceNumberVL[at];
  return true;
}

void ConferenceRowTapSc(Global& g, const ConferenceRow& row, bool accepted) {
  if (accepted) {
    g.Quests.ConferenceQuestKey = 1;
    // The row's number is its position when it was made. Accepting offer 1 of 0 to 3 moves offers
    // 2 and 3 down to 1 and 2, so rows made earlier must be rebuilt before another is accepted.
    const auto at = static_cast<std::size_t>(row.ButtonNumberV);
    EraseAt(g.Remnant.ConferenceIDL, at);
    EraseAt(g.Remnant.ConferenceResourceIDL, at);
    EraseAt(g.Remnant.ConferenceResourceNumberVL, at);
    EraseAt(g.Remnant.ConferenceQuestIDL, at);
  }
  g.Remnant.ConferenceInformationV = row.ConferenceInformationV;
}

bool ConferenceTargetSc(const Global& g, int land) {
  // The value "-1" means no tag is set, so it is ruled out before the land's tags are searched.
  if (g.Quests.ConferenceQuestKey != 1 || g.Remnant.ConferenceInformationV == "-1" || !g.OrvaneGameInforG.valid(land)) return false;
  const NameList& tags = g.OrvaneGameInforG[land].InformationL;
  return std::find(tags.begin(), tags.end(), g.Remnant.ConferenceInformationV) != tags.end();
}

// The quest key is left as it is; clearing the tag is enough to stop further lands from matching.
void ConferenceVisitedSc(Global& g) { g.Remnant.ConferenceInformationV = "-1"; }

void ConferenceDeliveredSc(Global& g, double questKind, bool succeeded) {
  // The excluded kinds are those that a quest visit sends to another room instead of exchanging
  // goods.
  if (!succeeded || questKind == 3 || questKind == 4 || questKind == 6) return;
  g.Remnant.ConferenceScoreV += kConferenceAidScore;
}

bool ConferenceBiasSc(Global& g, eng::Random& rng, std::string_view mode, double& resourceID) {
  if ((mode != "TradeGive" && mode != "TradeGiven") || g.Remnant.ConferenceResourceL.empty() ||
      g.Remnant.ConferenceScoreSaveV <= 0)
    return false;
  // A saved score of 80 gives a chance of 0.4, and one of 8 gives 0.04. The empty list was ruled
  // out above, so the pick below has something to point to.
  if (!rng.chance(0.5 * g.Remnant.ConferenceScoreSaveV / 100)) return false;
  const std::string& index = *rng.pick(g.Remnant.ConferenceResourceL);
  const int rec = IDFindSc(index, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV);
  // A chosen name not found in the resource table leaves the caller's own pick unchanged.
  if (rec < 0) return false;
  resourceID = rec;
  return true;
}

ConferenceCheck ConferenceCheckSc(const Global& g, std::string_view mode, double QuestResourceID) {
  ConferenceCheck c;
  if ((mode != "TradeGive" && mode != "TradeGiven") || g.Remnant.ConferenceResourceL.empty()) return c;
  // The name is filled in even when the resource was not chosen; then just the position stays -1.
  c.ConferenceResourceIndexV = ResourceIndexOf(g, static_cast<int>(QuestResourceID));
  const auto at = std::find(g.Remnant.ConferenceResourceL.begin(), g.Remnant.ConferenceResourceL.end(), c.ConferenceResourceIndexV);
  if (at != g.Remnant.ConferenceResourceL.end()) c.ConferenceIndexID = static_cast<int>(at - g.Remnant.ConferenceResourceL.begin());
  return c;
}

}  // namespace remnant
