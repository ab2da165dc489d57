#include "ai/ai_system.h"

#include <algorithm>
#include <numeric>

#include "data/ai_tech_count.h"
#include "map/map.h"
#include "map/services.h"
#include "tech/tech_tables.h"

void AISystemO::onCreate() {
  Global& g = global();
  AffairKey = 1;
  NextTurnKey = 0;
  ColorTimeV = 0;
  g.AI.ButtonCloseKey = 0;
  g.Turn.QuestHoldingKey = 0;
  g.Turn.HoldingKey = 0;
  g.AI.MaxGOcupationCountriesLC = 1;
  g.AI.GreatCountryV = "-1";
  g.Turn.NoteWinKey = 0;
  g.Turn.WaitingKey = 0;
  g.Turn.WaitingOffWinKey = 0;
  g.Turn.WaitingOffLoseKey = 0;
  g.Turn.RevoltingKey = 0;
  g.Turn.RevoltingCountryV = "-1";
  g.Turn.RevoltingOffKey = 0;
  g.Turn.QuestWaitingKey = 0;
  g.Turn.QuestCountryV = "-1";
  g.Turn.NavigationFindingCountryV = "-1";
  g.Turn.QuestStartKey = 0;
  g.Turn.DefenceCountryV = "-1";
  g.Turn.AttackCountryV = "-1";
  // Capitals and lands already rolled in this phase of this turn stay rolled.
  if (g.Turn.MyTurnKey == 0 && g.AI.AIRolledPhaseV == g.Turn.MyBattleTurnKey && g.AI.AIRolledTurnV == g.TurnNumberV)
    MyAttackedL = g.AI.AIRolledL;
  FpsV = g.FPS;
  // An attack or revolt that counted down when the map room was left in
  // this computer half goes on where it stood.
  takeKeptCountdowns();
  // The map room was left between the economy request and the hand-back:
  // the timer of that visit is gone, so the hand-back is armed again. The
  // map controller knows the request's economy pass already ran.
  if (g.Turn.MyTurnKey == 0 && g.Turn.MyBattleTurnKey == kBattleTurnEnd && g.Turn.TurnStartKey == 1) setTimer(2, 2);
  // The technology records the computers' research reads, made from the
  // data tables now (once a game, when they are not made yet) rather than
  // in the first frame of the computer half that needs them.
  tech::GetTechTables(g);
}

std::optional<double> AISystemO::scriptField(std::string_view name) const {
  if (name == "attackFramesLeft") return static_cast<double>(timerLeft(0));
  if (name == "revoltFramesLeft") return static_cast<double>(timerLeft(1));
  return GameObject::scriptField(name);
}

void AISystemO::onRemove(eng::RemoveCause cause) {
  if (cause == eng::RemoveCause::RoomEnd) keepCountdowns();
}

void AISystemO::onStep() {
  Global& g = global();
  keepSecondsAtNewRate();
  if (g.Turn.MyTurnKey == 0 && g.Turn.QuestWaitingKey == 0) {
    if (g.Turn.AICountryi < g.CountryNumberV) countriesStep();
    if (g.Turn.AICountryi >= g.CountryNumberV) phaseStep();
  }
  if (g.Turn.MyTurnKey == 0) holdCountdowns();
  questVisitStart();
}

void AISystemO::fillCapitalContext(int row) {
  Global& g = global();
  CountryRow& c = g.OrvaneGameInforG[row];
  c.ClickNumberV = 0;
  CapitalCountryID1 = row;
  CountryID = row;
  OcupationCountriesL1 = c.OcupationCountriesL;
  OcupationCountriesLC1 = static_cast<double>(c.OcupationCountriesL.size());
  CountryTroopPeopleV = std::min(c.PeopleV, std::accumulate(c.TroopsL.begin(), c.TroopsL.end(), 0.0));
  AITechMyInformationSc(g, *this);
  AICountryPeriodV = c.PeriodV;
  AITechPNumberV = ai::AITechPNumberSc(g, AICountryPeriodV);
}

void AITechMyInformationSc(const Global& g, AISystemO& ai) {
  ai.MyCountryID = g.countryRow(g.MyCountryV);
  if (ai.MyCountryID < 0) {
    ai.MyOcupationCountriesL.clear();
    ai.MyTechIndexL.clear();
    ai.MyOcupationCountriesLC = ai.MyPeopleV = ai.MyTroopPeopleV = 0;
    return;
  }
  const CountryRow& me = g.OrvaneGameInforG[ai.MyCountryID];
  ai.MyOcupationCountriesL = me.OcupationCountriesL;
  ai.MyOcupationCountriesLC = static_cast<double>(me.OcupationCountriesL.size());
  ai.MyTechIndexL = me.TechIndexL;
  ai.MyPeopleV = me.PeopleV;
  ai.MyTroopPeopleV = std::min(me.PeopleV, std::accumulate(me.TroopsL.begin(), me.TroopsL.end(), 0.0));
}

void AISystemO::countriesStep() {
  Global& g = global();
  auto row = [&] { return static_cast<int>(g.Turn.AICountryi); };
  const bool onPlayer = g.OrvaneGameInforG[row()].CountryNameV == g.MyCountryV;
  if (!onPlayer) {
    // Seek the next independent computer capital.
    while (row() < g.CountryNumberV) {
      const CountryRow& c = g.OrvaneGameInforG[row()];
      if (IsCapital(c) && c.CountryNameV != g.MyCountryV) break;
      g.Turn.AICountryi += 1;
    }
    if (row() >= g.CountryNumberV) return;
    CountryNameV = g.OrvaneGameInforG[row()].CountryNameV;
    CapitalCountryV = g.OrvaneGameInforG[row()].CapitalCountryV;
    fillCapitalContext(row());
    if (AffairKey == 1) {
      AIResearchStep(game(), *this);
      AIBuildingPass(game(), *this);
      AttackHpV = static_cast<double>(g.OrvaneGameInforG[row()].UnitsOrderBattleL.size());
      TroopsClassIndexLC = static_cast<double>(g.OrvaneGameInforG[row()].TroopsClassIndexL.size());
    } else {
      AIWarStep(game(), *this);
    }
  }
  if (onPlayer) {
    g.Turn.AICountryi += 1;
    AffairKey = 1;
    NextTurnKey = 0;
  } else if (AffairKey == 1) {
    AffairKey = 0;
  } else if (AttackHpV <= 0 || NextTurnKey == 1) {
    g.Turn.AICountryi += 1;
    AffairKey = 1;
    NextTurnKey = 0;
  }
}

void AISystemO::phaseStep() {
  Global& g = global();
  if (g.Turn.WaitingKey == 0 && g.Turn.RevoltingKey == 0 && g.Turn.QuestWaitingKey == 0 && g.Map.MapAnimationKey == 0) {
    if (g.Turn.MyBattleTurnKey == kBattleTurnEnd) {
      if (g.Turn.TurnStartKey == 0) {
        g.Turn.TurnStartKey = 1;
        g.Turn.TurnEconomyDoneKey = 0;  // this request's economy pass is still to run
        setTimer(2, 2);
      }
    } else if (g.Turn.MyBattleTurnKey == kBattleTurnCountries) {
      g.Turn.MyBattleTurnKey = kBattleTurnAttacks;
      MyAttackedL.clear();
      if (g.GameOverKey == 1) g.Turn.MyBattleTurnKey = kBattleTurnEnd;
      RememberAttacked(game(), *this);
    }
  }
  if (g.Turn.MyBattleTurnKey == kBattleTurnAttacks) AIAttackStep(game(), *this);
  if (g.Turn.MyBattleTurnKey == kBattleTurnRevolts) AIRevoltStep(game(), *this);
}

void AISystemO::handBack() {
  Global& g = global();
  g.Turn.MyTurnKey = 1;
  g.AI.RevoltNumberTurnV = 0;
  if (g.SoundOnKey == 1) engine().audio().play("happy_bells_success");
  game().hooks().ai().CheckAchievementSc(game());
  g.TurnNumberV += 1;
  // The turn-end will is paid before the save, so that quitting at once
  // keeps it.
  if (g.GameOverKey != 1) mapsvc::WillPlus(game(), "TurnEnd", g.MyCountryV);
  mapsvc::TurnSave(game());
  g.Turn.AICountryi = 0;
  g.Turn.TurnStartKey = 0;
  g.Turn.MyBattleTurnKey = kBattleTurnCountries;
  g.AI.ButtonCloseKey = 1;
  setTimer(4, g.FPS / 2);
}

void AISystemO::onTimer(int index) {
  if (index == 0) AIAttackRanOut(game(), *this);
  if (index == 1) AIRevoltRanOut(game(), *this);
  if (index == 3) AIQuestVisitRanOut(game(), *this);
  if (index == 2) handBack();
  if (index == 4) global().AI.ButtonCloseKey = 0;
}
