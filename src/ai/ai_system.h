#pragma once
// The computer countries' half of every turn: one unit of work per frame,
// then the phases of attacks, revolts and the end of the turn, the economy
// request and the hand-back to the player.
#include <optional>
#include <string>
#include <string_view>

#include "ai/ai_planner.h"
#include "ai/ai_war.h"
#include "economy/economy.h"
#include "data/game.h"

class AISystemO : public GameObject {
 public:
  double AffairKey = 1;
  double NextTurnKey = 0;
  double AttackHpV = 0;
  std::string CountryNameV = "-1", CapitalCountryV = "-1";
  NameList MyBattleNeighbouringL, MyBattleNeighbouringCapitalL, MyAttackedL, AttackCandidateL;
  double ColorTimeV = 0;
  // The capital under the cursor, filled before its step runs.
  int CapitalCountryID1 = -1;
  NameList OcupationCountriesL1;
  double OcupationCountriesLC1 = 0;
  double CountryTroopPeopleV = 0;
  int MyCountryID = -1;
  int CountryID = -1;
  std::string AICountryPeriodV = "-1";
  double AITechPNumberV = 0;  // technologies of the eras up to the capital's own
  // The player's figures (AITechMyInformationSc).
  NameList MyOcupationCountriesL, MyTechIndexL;
  double MyOcupationCountriesLC = 0, MyPeopleV = 0, MyTroopPeopleV = 0;
  // Classes the capital held at the end of its internal-affairs step.
  double TroopsClassIndexLC = 0;
  ai::WarContext war;
  ai::ResearchContext research;
  // The building pass works on the economy routines' context.
  econ::EconomyContext economy;
  // Full lengths of the attack, revolt and quest-visit countdowns in frames
  // at the rate FpsV; a change of rate rescales them and the frames left.
  double AttackLengthV = 0, RevoltLengthV = 0, QuestLengthV = 0;
  double FpsV = 0;
  // Frames left on the attack or revolt countdown while its box is hidden
  // and it stands still; -1 while it is shown.
  double AttackStillV = -1, RevoltStillV = -1;

  void onCreate() override;
  void onRemove(eng::RemoveCause cause) override;
  void onStep() override;
  void onTimer(int index) override;
  void onReleaseAnywhere() override;
  void onDraw(eng::Draw&) override {}
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double, double) const override { return false; }
  // attackFramesLeft and revoltFramesLeft: the frames left on the attack
  // (timer 0) and revolt (timer 1) countdowns, -1 when none runs.
  std::optional<double> scriptField(std::string_view name) const override;

 private:
  void countriesStep();
  void phaseStep();
  void handBack();
  void fillCapitalContext(int row);
  void holdCountdowns();
  void standStill(int timer, bool runs, double& still);
  void keepCountdowns();
  void takeKeptCountdowns();
  void questVisitStart();
  void keepSecondsAtNewRate();
};

// AITechMyInformationSc: the player's row, realm and its size, technologies,
// troop pool and strength (the smaller of the pool and the troops), which a
// capital's research and wars compare with; none when no game runs.
void AITechMyInformationSc(const Global& g, AISystemO& ai);

// The work of one computer capital and of the phases against the player.
void AIResearchStep(Game& game, AISystemO& ai);
void AIBuildingPass(Game& game, AISystemO& ai);
void AIWarStep(Game& game, AISystemO& ai);
void AIAttackStep(Game& game, AISystemO& ai);
void AIRevoltStep(Game& game, AISystemO& ai);
// The countdowns running out: attack (timer 0), revolt (timer 1) and quest
// visit (timer 3).
void AIAttackRanOut(Game& game, AISystemO& ai);
void AIRevoltRanOut(Game& game, AISystemO& ai);
void AIQuestVisitRanOut(Game& game, AISystemO& ai);
// The notice of KIND (0 attack, 1 revolt, 2 quest) opened on the map, in
// place of any notice open.
void OpenNoticeSc(Game& game, double kind);
// The attack and revolt boxes are hidden: by a dialogue, by a board over
// the map, or by the quest visit's box drawn in their place. A hidden
// countdown stands still, so none runs out where the player cannot see it.
bool ThreatBoxHidden(const Global& g);
// Countdown lengths in frames at the rate in force.
double AttackCountdownFrames(const Global& g);
double RevoltCountdownFrames(const Global& g);
double QuestCountdownFrames(const Global& g);
// The chance that a land visited VISITS times (0 to 3) revolts.
double RevoltChanceByVisits(const Global& g, double visits);
// The seconds a countdown box shows: FRAMES / FPS rounded, then "s".
std::string CountdownSecondsText(double framesLeft, double fps);
// MakeCompassSc: a compass pointing at COUNTRY comes up.
void MakeCompassSc(Game& game, std::string_view country);
// The rolled capitals and lands of the phase, kept across a new controller.
void RememberAttacked(Game& game, const AISystemO& ai);
