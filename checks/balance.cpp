// The balance report: one seeded game played headless as France, a CSV line
// per capital and turn on standard output (food: the stock's food, which the
// next turn's growth weighs) and the balance targets on
// standard error. Policies of the player between its End Turns:
//   answer    countdowns answered, nothing else (the plain End Turn player)
//   idle      countdowns let run out, never answered
//   research  as answer, and every technology whose checks pass is studied
//             one level a turn, in table order
//   attack    as answer, and a neighbouring land is attacked every turn
//             (the battle runs on its own; a battle that has not ended in
//             time is given up by the retreat button)
//   conquer   a capable player: as research, but keeping a will reserve
//             for war, and attacking the neighbour it outnumbers by a margin
//             with a commander and a drawn line, retreating from a battle it
//             is losing; one line per battle on standard error
// After the game, the era rule is tried on the player: given 20 lands and
// its era's golden technologies, it must open the next era within three
// turns. Exit status 0 when every target that fits the game's length held.
#include "balance.h"

#include "check_session.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_buildings.h"
#include "army/army.h"
#include "battle/battle.h"
#include "data/game.h"
#include "data/global.h"
#include "data/invariants.h"
#include "economy/economy.h"
#include "economy/quest_amount.h"
#include "economy/tables.h"
#include "engine/script.h"
#include "map/build_card.h"
#include "map/map_script.h"
#include "tech/tech_costs.h"
#include "tech/tech_engine.h"
#include "tech/tech_tables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayer = "France";

enum class Policy { Answer, Idle, Research, Attack, Conquer };

using checks::Session;

// A land's name as tap-country takes it.
std::string Quoted(const std::string& n) { return n.find(' ') == std::string::npos ? n : "\"" + n + "\""; }

// Presses End Turn and plays the computer half. A held attack or revolt
// countdown is answered by tapping its land: once the realm's markers cover
// the map the runner's own answer finds no empty spot to release the hold.
bool EndTurn(Session& s) {
  std::string why;
  Global& g = s.g();
  const auto answer = [&] {
    if (g.Turn.HoldingKey != 1) return;
    const std::string land = g.Turn.WaitingKey == 1    ? g.Turn.DefenceCountryV
                             : g.Turn.RevoltingKey == 1 ? g.Turn.RevoltingCountryV
                                                   : std::string(kNone);
    if (land != kNone && g.country(land)) s.run("tap-country " + Quoted(land) + "\n");
  };
  if (checks::EndTurn(s, why, answer)) return true;
  std::fprintf(stderr, "orvane_check: in room %s: %s\n", s.engine().roomName().c_str(), why.c_str());
  return false;
}

// One capital at one turn.
struct Sample {
  std::string name;
  bool player = false;
  double citizens = 0, pool = 0, troops = 0, money = 0, food = 0;
  int techs = 0, lands = 0;
  std::string era;
  bool monarchy = false;
};

bool IsCapital(const CountryRow& r) { return r.CapitalCountryV == r.CountryNameV && !r.OcupationCountriesL.empty(); }

Sample Take(Global& g, const CountryRow& r, bool player) {
  Sample s;
  econ::EconomyContext c;
  econ::FoodResourceSc(g, c, r.ResourceIndexL, r.ResourceL);
  s.food = c.FoodResourceV;
  s.name = r.CountryNameV;
  s.player = player;
  s.citizens = std::accumulate(r.PopulationL.begin(), r.PopulationL.end(), 0.0);
  s.pool = r.PeopleV;
  s.troops = std::accumulate(r.TroopsL.begin(), r.TroopsL.end(), 0.0);
  s.money = r.MonyV;
  s.techs = static_cast<int>(r.TechIndexL.size());
  s.era = r.PeriodV;
  s.lands = static_cast<int>(r.OcupationCountriesL.size());
  s.monarchy = std::find(r.TechIndexL.begin(), r.TechIndexL.end(), "Monarchy") != r.TechIndexL.end();
  return s;
}

// The player first, then every computer capital in table order.
std::vector<Sample> TakeTurn(Global& g) {
  std::vector<Sample> all;
  const int me = g.countryRow(g.MyCountryV);
  if (me >= 0) all.push_back(Take(g, g.OrvaneGameInforG[me], true));
  for (int r = 0; r < g.CountryNumberV; ++r)
    if (r != me && IsCapital(g.OrvaneGameInforG[r])) all.push_back(Take(g, g.OrvaneGameInforG[r], false));
  return all;
}

void WriteCsv(std::FILE* f, int turn, const std::vector<Sample>& all) {
  for (const Sample& s : all)
    std::fprintf(f, "%d,%s,%s,%.0f,%.0f,%.0f,%.0f,%d,%s,%d,%.0f\n", turn, s.name.c_str(),
                 s.player ? "player" : "computer", s.citizens, s.pool, s.troops, s.money, s.techs, s.era.c_str(), s.lands,
                 s.food);
}

double MedianComputerCitizens(const std::vector<Sample>& all) {
  std::vector<double> v;
  for (const Sample& s : all)
    if (!s.player) v.push_back(s.citizens);
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double TroopSum(const CountryRow& r) { return std::accumulate(r.TroopsL.begin(), r.TroopsL.end(), 0.0); }

// Whether the troop limit holds the player back: its pool stands full and its
// troops would fill it. A higher limit is worth having only then. Otherwise
// it costs the player twice: the pool refills from the capital's working
// citizens each turn, so a limit far above what they can fill takes them all
// and the capital starves down to its floor; and an attack costs will by the
// pool, so a pool far above the troops makes every attack dearer for nothing.
bool LimitHolds(const CountryRow& r) {
  const double troops = TroopSum(r);
  return r.PeopleV >= 0.95 * r.PeopleMaxV && troops >= 0.9 * r.PeopleV;
}

// Studies every technology whose checks pass, one level each: those named in
// FIRST in that order, then the rest in table order. With KEEP at 0 or more,
// a study is left out when its will price would take the player's will
// below KEEP, so is a new troop class once the player fields CLASSES (the
// tenth would open the class picker), and so is a further level of a troop
// limit technology while the limit does not hold the player back (see
// LimitHolds).
int ResearchPass(Session& s, double keep = -1, const std::vector<std::string>& first = {},
                 std::size_t classes = 100) {
  Global& g = s.g();
  const int me = g.countryRow(g.MyCountryV);
  if (me < 0) return 0;
  tech::TechEnv env = tech::MakeTechEnv(*s.game);
  tech::TechItemContext ctx;
  tech::TechCSc(env, ctx, me);
  ctx.AIKey = 0;
  const auto& recs = tech::GetTechTables(g).recs;
  const int n = static_cast<int>(recs.size());
  std::vector<int> order;
  for (const std::string& name : first)
    for (int t = 0; t < n; ++t)
      if (recs[static_cast<std::size_t>(t)].Index == name) order.push_back(t);
  for (int t = 0; t < n; ++t)
    if (std::find(order.begin(), order.end(), t) == order.end()) order.push_back(t);
  // Whether the troop limit holds the player back is judged as the turn
  // begins: a study that raises it leaves the pool short until the next
  // refill.
  const bool limitHolds = LimitHolds(g.OrvaneGameInforG[me]);
  int studied = 0;
  for (int t : order) {
    const double before = tech::TechLevelOf(g, me, recs[static_cast<std::size_t>(t)].Index);
    if (keep >= 0 && g.WillV - tech::DemandingWillSc(tech::CostMode::Price, before, before) < keep) continue;
    if (keep >= 0 && recs[static_cast<std::size_t>(t)].House > 0 && before >= 1 && !limitHolds)
      continue;
    const std::string& cls = recs[static_cast<std::size_t>(t)].ClassIncreaseIndex;
    const NameList& held = g.OrvaneGameInforG[me].TroopsClassIndexL;
    if (cls != "-1" && held.size() >= classes && std::find(held.begin(), held.end(), cls) == held.end()) continue;
    tech::TechStepSc(env, ctx, me, t);
    tech::TechItemSc(env, ctx, tech::TechMode::Release, me, t);
    if (tech::TechLevelOf(g, me, ctx.TechIndexV) > before) ++studied;
  }
  return studied;
}

// The neighbouring lands the player does not hold, nearest territory first.
std::vector<std::string> AttackTargets(Global& g) {
  std::vector<std::string> out;
  const CountryRow* me = g.country(g.MyCountryV);
  if (!me) return out;
  for (const std::string& land : me->OcupationCountriesL)
    if (const CountryRow* l = g.country(land))
      for (const std::string& n : l->NeighbouringL)
        if (const CountryRow* t = g.country(n);
            t && t->CapitalCountryV != g.MyCountryV && std::find(out.begin(), out.end(), n) == out.end())
          out.push_back(n);
  return out;
}

struct AttackTally {
  int tried = 0, won = 0, given = 0;
};

void Attack(Session& s, AttackTally& tally) {
  Global& g = s.g();
  // The first neighbour whose attack board offers ATTACK; a board that does
  // not (a land attacked lately, too little will) is closed again.
  bool open = false;
  for (const std::string& target : AttackTargets(g)) {
    if (!s.run("tap-country " + target + "\nframes 1\n")) continue;
    if (s.engine().count("AttackYesBoardO") > 0) {
      open = true;
      break;
    }
    if (s.engine().count("AttackNoBoardO") > 0) s.run("tap-instance AttackNoBoardO\nframes 1\n");
  }
  if (!open) return;
  if (!s.run("tap-instance AttackYesBoardO\nframes 1\n")) return;
  if (s.engine().roomName() != "BattleR" && !s.run("until room == BattleR 5\n")) {
    // The board refused the attack on the press: close it.
    if (s.engine().count("AttackNoBoardO") > 0) s.run("tap-instance AttackNoBoardO\nframes 1\n");
    return;
  }
  ++tally.tried;
  // One army of the first class on the field, then the battle.
  s.run("frames 2\ntap-room 60 272\nframes 1\ntap-instance BattleStartButtonO\n");
  for (int f = 0; f < 6000 && g.Battle.VictoryBoardKey != 1; ++f) s.runner->frames(1);
  if (g.Battle.VictoryBoardKey != 1) {
    ++tally.given;
    s.run("tap-instance RetreatBattleButtonO\nframes 1\ntap-instance RetreatYesBoardO\nframes 1\n");
  }
  if (g.VictoryKey == 1) ++tally.won;
  for (int i = 0; i < 4 && s.engine().roomName() != "room0"; ++i) s.run("tap 170 223\nframes 3\n");
  s.run("until room == room0 30\nframes 3\n");
}

// ---------------------------------------------------------------- conquer
// A capable player: it studies while keeping a will reserve for war, picks
// the neighbouring land it can take, deploys a commander and a drawn line
// (melee in front, ranged behind once it has both), and retreats from a
// battle it is losing. Its numbers are the player's own choices.
struct ConquerPlan {
  double margin = 1.5;        // own troops at least this many times the defender's
  double bareMargin = 0.8;    // ... against a castle of a few hit points
  double fortressMargin = 3;  // ... against a castle of a million or more
  // A castle of more hit points than this per troop fielded holds out longer
  // than the will lasts (battles above it were mostly given up).
  double castlePerTroop = 700;
  // Will kept back from study: a base, the attack's price (a point per
  // hundred of the pool) and the battle's drain, about a point a second per
  // thousand troops fielded, for forty seconds.
  double reserveBase = 150;
  double reservePerTroop = 0.04;
  int battleFrames = 6000;    // a battle still running then is given up
  int restTurns = 10;         // turns a land that held is left alone
  // Studied before the rest: archers, the troop limit, money and the walls.
  std::vector<std::string> first = {"Bow", "Chiefdom", "Monarchy", "Logging", "Currency", "Masonry", "Warriors"};
};

struct ConquerTally {
  int tried = 0, won = 0, lost = 0, retreated = 0;
  std::vector<std::pair<std::string, int>> failed;  // a land that held, and the turn
  int triedLate = 0, lostLate = 0;  // after turn 20
  int secondConquest = -1;          // the turn of the second battle won
  int quests = 0;                   // will-paying quests completed
  int firstQuest = -1;              // the turn of the first
  int shortFielded = 0;             // battles that fielded under 90 % of the troops picked
};

// The troops a side can field: its stock, capped by its pool.
double Fieldable(const CountryRow& r) { return std::min(TroopSum(r), std::max(0.0, r.PeopleV)); }

// The castle's hit points the player would meet at LAND: the land's defence
// buildings, its ruler's castle technologies and the player's land count.
double CastleEstimate(Global& g, const CountryRow& land, const CountryRow& owner, int playerLands) {
  if (playerLands <= 1) return 4;
  const auto has = [&](const char* b) {
    return std::find(land.BuildingIndexL.begin(), land.BuildingIndexL.end(), b) != land.BuildingIndexL.end();
  };
  double rate = 1;
  if (has("Walls")) rate *= 2;
  if (has("Fort")) rate *= 2;
  if (has("Castle")) rate *= 4;
  const int row = g.countryRow(owner.CountryNameV);
  const double m = tech::TechLevelOf(g, row, "Masonry"), k = tech::TechLevelOf(g, row, "Castles");
  const double lv = 1 + 2 * (m + 10 * k);
  const double curve = lv < 15   ? std::sqrt(lv)
                       : lv < 70 ? 3.873 * std::pow(lv / 15, 1.6)
                       : lv < 80 ? 45.55 * std::pow(lv / 70, 19)
                                 : 575.8 * std::pow(lv / 80, 0.4);
  return 2 * rate * (k > 0 ? 20000 : 10000) * curve;
}

// What the player puts on the field, by the deployment bar's buttons (the
// first five, which the bar shows without scrolling): the melee class with
// the most troops in front and the ranged one behind, each also the other's
// stand-in, and the two next largest classes for the second and third
// commanders. TROOPS is what they bring, capped by the pool.
struct Lineup {
  int melee = -1, ranged = -1;
  std::vector<int> commanders;
  double troops = 0;
};

Lineup PickLineup(Global& g, const CountryRow& me) {
  const econ::Tables& tables = econ::EconomyTables(g);
  Lineup l;
  double bestMelee = 0, bestRanged = 0;
  std::vector<int> held;
  for (std::size_t i = 0; i < me.TroopsClassIndexL.size() && i < me.TroopsL.size() && i < 5; ++i) {
    const int rec = econ::RecordOf(tables.classByIndex, me.TroopsClassIndexL[i]);
    if (rec < 0 || me.TroopsL[i] < 1) continue;
    held.push_back(static_cast<int>(i));
    const bool isRanged = tables.classes[static_cast<std::size_t>(rec)].Range > 0;
    double& best = isRanged ? bestRanged : bestMelee;
    if (me.TroopsL[i] > best) best = me.TroopsL[i], (isRanged ? l.ranged : l.melee) = static_cast<int>(i);
  }
  std::sort(held.begin(), held.end(), [&](int a, int b) {
    return me.TroopsL[static_cast<std::size_t>(a)] > me.TroopsL[static_cast<std::size_t>(b)];
  });
  double sum = 0;
  for (int i : held) {
    if (i != l.melee && i != l.ranged) {
      if (l.commanders.size() >= 2) continue;
      l.commanders.push_back(i);
    }
    sum += me.TroopsL[static_cast<std::size_t>(i)];
  }
  l.troops = std::min(sum, std::max(0.0, me.PeopleV));
  return l;
}

struct Choice {
  std::string land;
  double theirTroops = 0, castle = 0;
};

// The neighbouring land to attack this turn, if any: among the lands whose
// ruler the player outnumbers by the margin, the weakest castle, then the
// fewest troops.
bool ChooseTarget(Global& g, const ConquerPlan& plan, const ConquerTally& tally, Choice& out) {
  const CountryRow* me = g.country(g.MyCountryV);
  if (!me) return false;
  const double mine = PickLineup(g, *me).troops;
  if (mine < 1) return false;
  const int lands = static_cast<int>(me->OcupationCountriesL.size());
  bool found = false;
  for (const std::string& n : AttackTargets(g)) {
    const CountryRow* land = g.country(n);
    const CountryRow* owner = land ? g.country(land->CapitalCountryV) : nullptr;
    if (!owner) continue;
    // The attack board takes only the lands of the realm's own neighbour
    // list. A land the player took from a fallen capital keeps that realm's
    // old list, which names lands far from the player's.
    if (std::find(me->NeighbouringL.begin(), me->NeighbouringL.end(), n) == me->NeighbouringL.end()) continue;
    // A land that held lately is left alone for a while.
    const bool heldLately = std::any_of(tally.failed.begin(), tally.failed.end(), [&](const auto& f) {
      return f.first == n && g.TurnNumberV - f.second < plan.restTurns;
    });
    if (heldLately) continue;
    const double theirs = Fieldable(*owner);
    const double castle = CastleEstimate(g, *land, *owner, lands);
    const double margin = castle < 100 ? plan.bareMargin : castle < 1e6 ? plan.margin : plan.fortressMargin;
    if (mine < margin * theirs || castle > plan.castlePerTroop * mine) continue;
    if (!found || castle < out.castle || (castle == out.castle && theirs < out.theirTroops)) {
      out = {n, theirs, castle};
      found = true;
    }
  }
  return found;
}

// Answers the boards that keep End Turn from being pressed (a new title's
// dialogue).
void CloseDialogues(Session& s) {
  for (int i = 0; i < 12 && s.engine().count("DialogueO") > 0; ++i) s.run("tap-instance DialogueO\nframes 2\n");
}

double SideTroops(Session& s, const HandleList& side) {
  double n = 0;
  for (eng::Handle h : side)
    if (const ArmyO* a = s.engine().get<ArmyO>(h)) n += a->NewSaveToopsNumberV;
  return n;
}

// One attack on the chosen land, from the map through the battle and back.
void ConquerAttack(Session& s, const ConquerPlan& plan, const Choice& c, ConquerTally& tally) {
  Global& g = s.g();
  if (!s.run("tap-country " + Quoted(c.land) + "\nframes 1\n")) return;
  if (s.engine().count("AttackYesBoardO") == 0) {
    if (s.engine().count("AttackNoBoardO") > 0) s.run("tap-instance AttackNoBoardO\nframes 1\n");
    tally.failed.emplace_back(c.land, static_cast<int>(g.TurnNumberV));
    return;
  }
  const double willBefore = g.WillV;
  const CountryRow* me = g.country(g.MyCountryV);
  const Lineup lineup = me ? PickLineup(g, *me) : Lineup{};
  const double myTroops = lineup.troops;
  if (!s.run("tap-instance AttackYesBoardO\nframes 1\n")) return;
  if (s.engine().roomName() != "BattleR" && !s.run("until room == BattleR 5\n")) {
    // Refused on the press: the land is left alone for a while, as one that
    // held, so the next turn's choice falls on another.
    if (s.engine().count("AttackNoBoardO") > 0) s.run("tap-instance AttackNoBoardO\nframes 1\n");
    tally.failed.emplace_back(c.land, static_cast<int>(g.TurnNumberV));
    std::fprintf(stderr, "conquer: turn %.0f, %s: the attack board refused the attack\n", g.TurnNumberV, c.land.c_str());
    return;
  }
  const int turn = static_cast<int>(g.TurnNumberV);
  ++tally.tried;
  if (turn > 20) ++tally.triedLate;
  s.run("frames 2\n");
  const int melee = lineup.melee, ranged = lineup.ranged;
  const int front = melee >= 0 ? melee : ranged;
  const double top = g.Battle.BattleControlTopV, bottom = g.Battle.BattleControlBottomV, mid = (top + bottom) / 2;
  const double half = std::min(80.0, (bottom - top) / 2 - 14);
  std::ostringstream deploy;
  // The commander of the front class, then the line: the front class in
  // front and, once the player has them, ranged troops behind.
  if (front >= 0) deploy << "tap-instance ServiceButtonO " << front << "\nframes 1\n";
  deploy << "tap-room 60 " << mid << "\nframes 1\n";
  if (melee >= 0 && ranged >= 0) deploy << "tap-instance ServiceButtonO " << ranged << "\nframes 1\n";
  deploy << "drag-room-path 24 120 " << mid - half << " 120 " << mid + half << "\nframes 1\n";
  // The second and third commanders above and below the first.
  for (std::size_t k = 0; k < lineup.commanders.size(); ++k)
    deploy << "tap-instance ServiceButtonO " << lineup.commanders[k] << "\nframes 1\ntap-room 60 "
           << mid + (k == 0 ? -1 : 1) * std::min(60.0, half) << "\nframes 1\n";
  deploy << "tap-instance BattleStartButtonO\nframes 1\n";
  s.run(deploy.str());
  const double enemyWillAtStart = g.Battle.EWillV;
  double enemyStart = SideTroops(s, g.Battle.EnemyAllOL);
  const double mineStart = SideTroops(s, g.Battle.ArmyAllOL);
  if (mineStart < 0.9 * myTroops) ++tally.shortFielded;
  bool retreated = false;
  int f = 0;
  double castleSeen = 1;  // the castle's share at the last look for orders
  for (; f < plan.battleFrames && g.Battle.VictoryBoardKey != 1; ++f) {
    s.runner->frames(1);
    if (f % 30 != 29) continue;
    const double mine = SideTroops(s, g.Battle.ArmyAllOL), theirs = SideTroops(s, g.Battle.EnemyAllOL);
    enemyStart = std::max(enemyStart, theirs);
    double castleShare = 1;
    if (const auto* castle = s.engine().get<Castle_BattleRO>(s.engine().first<Castle_BattleRO>()))
      castleShare = castle->MaxHpV > 0 ? castle->NewSaveHpV / castle->MaxHpV : 0;
    // A castle that nobody wears down: the commanders are sent at it, each
    // tapped and then the castle.
    if (f >= 449 && f % 300 == 149) {
      if (castleShare > castleSeen - 0.02) {
        std::ostringstream order;
        for (eng::Handle h : g.Battle.ArmyBossOL)
          if (const ArmyO* a = s.engine().get<ArmyO>(h))
            order << "tap-room " << a->x << " " << a->y << "\nframes 1\ntap-room 300 272\nframes 1\n";
        if (g.Battle.VictoryBoardKey != 1) s.run(order.str());
      }
      castleSeen = castleShare;
    }
    // Lost: outnumbered two to one with the castle still standing, or the
    // will about to run out.
    const bool losing = (mine < 0.5 * theirs && castleShare > 0.2) || (g.WillV < 0.1 * willBefore && castleShare > 0.3);
    if (losing && s.engine().count("RetreatBattleButtonO") > 0) {
      s.run("tap-instance RetreatBattleButtonO\nframes 1\ntap-instance RetreatYesBoardO\nframes 1\n");
      retreated = g.Battle.VictoryBoardKey == 1;
      if (retreated) break;
    }
  }
  if (g.Battle.VictoryBoardKey != 1 && s.engine().count("RetreatBattleButtonO") > 0) {
    s.run("tap-instance RetreatBattleButtonO\nframes 1\ntap-instance RetreatYesBoardO\nframes 1\n");
    retreated = true;
  }
  for (int i = 0; i < 200 && g.Battle.VictoryBoardKey != 1; ++i) s.runner->frames(1);
  const bool won = g.VictoryKey == 1;
  const char* result = won ? "won" : retreated ? "retreated" : "lost";
  if (won) {
    if (++tally.won == 2) tally.secondConquest = turn;
  } else if (retreated) {
    ++tally.retreated;
  } else {
    ++tally.lost;
  }
  if (!won && turn > 20) ++tally.lostLate;
  if (!won) tally.failed.emplace_back(c.land, turn);
  std::fprintf(stderr,
               "conquer: turn %d, %s: troops %.0f (%.0f fielded) against %.0f (%.0f fielded), will %.0f against %.0f, "
               "castle ~%.0f HP, %.1f s, %s\n",
               turn, c.land.c_str(), myTroops, mineStart, c.theirTroops, enemyStart, willBefore, enemyWillAtStart,
               c.castle, f / 30.0, result);
  for (int i = 0; i < 4 && s.engine().roomName() != "room0"; ++i) s.run("tap 170 223\nframes 3\n");
  s.run("until room == room0 30\nframes 3\n");
  CloseDialogues(s);
}

// The quests that pay will for a visit and ask nothing else: the tribute
// (kind 0, its reward is basic goods) and the visits (kind 5), but the build
// quest, whose visit opens the build board. Each pays three times its will
// price, times the player's title multiplier, when its land is tapped.
bool PaysWill(Global& g, double id) {
  const int kind = econ::QuestKindOf(g, id);
  return (kind == 0 || kind == 5) && id != 13;
}

// Takes every quest on the board that pays will, one by one: opens the
// board, turns to the quest's page, accepts it at the row's right end and
// taps its land while the visit counts down. LIMIT bounds the visits.
int TakeQuests(Session& s, int limit = 12) {
  Global& g = s.g();
  int taken = 0;
  for (int tries = 0; tries < limit; ++tries) {
    const CountryRow* me = g.country(g.MyCountryV);
    if (!me || g.Turn.QuestWaitingKey == 1) break;
    const double n = static_cast<double>(me->OcupationCountriesL.size());
    const auto& ids = g.Quests.QuestsIDL;
    int slot = -1;
    for (std::size_t i = 0; i < ids.size() && slot < 0; ++i)
      if (PaysWill(g, ids[i]) && i < g.Quests.QuestsCountryL.size() && g.country(g.Quests.QuestsCountryL[i]))
        slot = static_cast<int>(i);
    if (slot < 0 || g.WillV < econ::QuestWillCost(g, ids[static_cast<std::size_t>(slot)], n)) break;
    const std::string target = g.Quests.QuestsCountryL[static_cast<std::size_t>(slot)];
    if (!s.run("tap-instance QuestO\nframes 2\n") || g.QuestBoardKey != 1) break;
    const int page = slot / 4, row = slot % 4;
    for (int i = 0; i < 30 && g.Quests.QuestPageNumberV < page; ++i) s.run("tap-instance QuestArrowRightButtonO\nframes 2\n");
    for (int i = 0; i < 30 && g.Quests.QuestPageNumberV > page; ++i) s.run("tap-instance QuestArrowLeftButtonO\nframes 2\n");
    const double willBefore = g.WillV;
    s.run("tap 320 " + std::to_string(169 + 62 * row + 12) + "\nframes 2\n");
    if (g.QuestBoardKey == 1) {  // not accepted: close the board
      s.run("tap-instance XButtonO_Quest\nframes 2\n");
      break;
    }
    s.run("tap-country " + Quoted(target) + "\nframes 3\n");
    CloseDialogues(s);
    if (g.WillV > willBefore) ++taken;
  }
  return taken;
}

// The conquering player's turn: an attack on the land it can take, when its
// will covers the reserve, then studies down to the reserve.
void ConquerTurn(Session& s, const ConquerPlan& plan, ConquerTally& tally, int& researched) {
  Global& g = s.g();
  // The map takes no taps for a moment after the turn comes back.
  s.run("until global.ButtonCloseKey == 0 60\n");
  CloseDialogues(s);
  if (const int n = TakeQuests(s); n > 0) {
    tally.quests += n;
    if (tally.firstQuest < 0) tally.firstQuest = static_cast<int>(g.TurnNumberV);
  }
  const CountryRow* me = g.country(g.MyCountryV);
  if (!me) return;
  const double troops = PickLineup(g, *me).troops;
  const double reserve = plan.reserveBase + std::ceil(std::max(0.0, me->PeopleV) / 100) + plan.reservePerTroop * troops;
  Choice c;
  if (g.WillV >= reserve && ChooseTarget(g, plan, tally, c)) ConquerAttack(s, plan, c, tally);
  researched += ResearchPass(s, reserve, plan.first, 9);
}

// Hands the player lands of other capitals until it holds TARGET, and every
// golden technology of its era at level 1.
void GiveLandsAndGoldens(Global& g, int target) {
  CountryRow* me = g.country(g.MyCountryV);
  if (!me) return;
  for (int r = 0; r < g.CountryNumberV && static_cast<int>(me->OcupationCountriesL.size()) < target; ++r) {
    CountryRow& land = g.OrvaneGameInforG[r];
    if (land.CapitalCountryV == g.MyCountryV || IsCapital(land)) continue;
    if (CountryRow* owner = g.country(land.CapitalCountryV)) {
      auto& l = owner->OcupationCountriesL;
      l.erase(std::remove(l.begin(), l.end(), land.CountryNameV), l.end());
    }
    land.CapitalCountryV = g.MyCountryV;
    me->OcupationCountriesL.push_back(land.CountryNameV);
    g.OrvaneGameInforG.noteChanged();
  }
  const auto& eras = g.PeriodL;
  const int era = static_cast<int>(std::find(eras.begin(), eras.end(), me->PeriodV) - eras.begin());
  for (const tech::TechRec& t : tech::GetTechTables(g).recs) {
    if (!t.golden || t.era != era) continue;
    if (std::find(me->TechIndexL.begin(), me->TechIndexL.end(), t.Index) != me->TechIndexL.end()) continue;
    me->TechIndexL.push_back(t.Index);
    me->TechLvL.push_back(1);
  }
}

// Turns the player took to open its next era once given the lands and the
// golden technologies (-1: not within LIMIT). Each turn it looks at its tree.
int EraTrial(Session& s, int limit) {
  Global& g = s.g();
  const CountryRow* me = g.country(g.MyCountryV);
  if (!me) return -1;
  const std::string from = me->PeriodV;
  GiveLandsAndGoldens(g, 20);
  for (int t = 1; t <= limit; ++t) {
    if (!EndTurn(s)) return -1;
    GiveLandsAndGoldens(g, 20);
    s.engine().gotoRoom("TechTreeRoom");
    s.run("until room == TechTreeRoom 30\nframes 3\n");
    s.engine().gotoRoom("room0");
    s.run("until room == room0 30\nframes 3\n");
    me = g.country(g.MyCountryV);
    if (me && me->PeriodV != from) return t;
  }
  return -1;
}

// A building can be built when a technology opens it and its costs can be
// paid: by the player through the build board's own cost test, and by a
// computer capital through its building step, each on a stock that holds
// plenty of every resource (the computer's row is put back afterwards).
bool Buildable(Global& g, const std::string& building) {
  bool opened = false;
  for (const tech::TechRec& t : tech::GetTechTables(g).recs)
    for (const auto& adds : t.buildingAdds)
      opened = opened || std::find(adds.begin(), adds.end(), building) != adds.end();
  const CountryRow* me = g.country(g.MyCountryV);
  if (!opened || !me) return false;
  const econ::Tables& tables = econ::EconomyTables(g);
  const auto enrich = [&](CountryRow& r) {
    r.ResourceIndexL.clear();
    r.ResourceL.clear();
    r.ResourceRateL.clear();
    for (const econ::ResourceRec& res : tables.resources) {
      r.ResourceIndexL.push_back(res.Index);
      r.ResourceL.push_back(1e9);
      r.ResourceRateL.push_back(1);
    }
    r.PopulationL.assign(6, 1e6);
    r.WillV = 1e9;
  };
  CountryRow rich = *me;
  enrich(rich);
  if (!BuildingCostsCovered(g, rich, building)) return false;
  for (int row = 0; row < g.CountryNumberV; ++row) {
    CountryRow& r = g.OrvaneGameInforG[row];
    if (r.CountryNameV == g.MyCountryV || !IsCapital(r)) continue;
    const CountryRow kept = r;
    enrich(r);
    r.BuildingIndexL.clear();
    econ::EconomyContext c;
    const ai::BuildCheck made = ai::AIBuildOnLandSc(g, c, row, row, building);
    r = kept;
    g.OrvaneGameInforG.noteChanged();
    return made == ai::BuildCheck::Made;
  }
  return false;
}

struct Target {
  std::string what;
  bool applies;
  bool held;
  std::string figure;
};

std::string Fmt(const char* f, double a) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

}  // namespace

int BalanceCheck(int argc, char** argv) {
  long long seed = 11, turns = 150;
  Policy policy = Policy::Answer;
  const char* policyName = "answer";
  for (int i = 2; i < argc; i += 2) {
    const std::string opt = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "orvane_check: %s needs a value\n", argv[i]);
      return 2;
    }
    const std::string v = argv[i + 1];
    char* end = nullptr;
    if (opt == "--seed" || opt == "--turns") {
      const long long n = std::strtoll(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != 0 || n < 0) {
        std::fprintf(stderr, "orvane_check: bad option %s %s\n", opt.c_str(), v.c_str());
        return 2;
      }
      (opt == "--seed" ? seed : turns) = n;
    } else if (opt == "--policy" && (v == "answer" || v == "idle" || v == "research" || v == "attack" || v == "conquer")) {
      policy = v == "answer"     ? Policy::Answer
               : v == "idle"     ? Policy::Idle
               : v == "research" ? Policy::Research
               : v == "attack"   ? Policy::Attack
                                 : Policy::Conquer;
      policyName = argv[i + 1];
    } else {
      std::fprintf(stderr, "orvane_check: bad option %s %s\n", opt.c_str(), v.c_str());
      return 2;
    }
  }

  std::string pattern = (fs::temp_directory_path() / "orvane-balance-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "orvane_check: no temporary folder\n");
    return 1;
  }
  const fs::path dir = pattern;
  std::vector<Target> targets;
  int status = 0;
  {
    Session s(static_cast<std::uint64_t>(seed), dir);
    if (!s.start(kPlayer)) {
      std::fprintf(stderr, "orvane_check: the game did not start: %s\n", s.out.str().c_str());
      fs::remove_all(dir);
      return 1;
    }
    Global& g = s.g();
    if (policy == Policy::Idle) s.run("countdowns release\n");
    std::printf("turn,country,side,citizens,pool,troops,money,technologies,era,lands,food\n");
    std::vector<std::vector<Sample>> history;  // history[t - 1]: turn number t
    AttackTally tally;
    const ConquerPlan plan;
    ConquerTally conquest;
    int played = 0, researched = 0;
    bool broke = false;
    double masonryTurn = -1;
    std::string firstBroken;  // the first invariant the turns broke, and when
    int brokenTurns = 0;
    for (int t = 0;; ++t) {
      if (std::string f = BrokenInvariant(g); !f.empty()) {
        if (firstBroken.empty()) firstBroken = "turn " + Fmt("%.0f", g.TurnNumberV) + ": " + f;
        ++brokenTurns;
      }
      history.push_back(TakeTurn(g));
      WriteCsv(stdout, static_cast<int>(g.TurnNumberV), history.back());
      if (masonryTurn < 0 && tech::TechLevelOf(g, g.countryRow(g.MyCountryV), "Masonry") > 0)
        masonryTurn = g.TurnNumberV;
      if (t == turns || g.GameOverKey == 1) break;
      if (policy == Policy::Research) researched += ResearchPass(s);
      if (policy == Policy::Attack) Attack(s, tally);
      if (policy == Policy::Conquer) ConquerTurn(s, plan, conquest, researched);
      if (!EndTurn(s)) {
        std::fprintf(stderr, "orvane_check: turn %d did not come round: %s\n", t + 1, s.out.str().c_str());
        broke = true;
        break;
      }
      played = t + 1;
    }
    std::fflush(stdout);

    const int last = static_cast<int>(history.size());  // turn number of the last sample
    const auto at = [&](int turn) -> const std::vector<Sample>& {
      return history[static_cast<std::size_t>(std::clamp(turn, 1, last) - 1)];
    };
    // Independent computer capitals short of a thousand citizens at the end,
    // as a share: conquest merges capitals.
    int starving = 0, computers = 0;
    for (const Sample& c : at(last)) {
      computers += !c.player;
      starving += !c.player && c.citizens < 1000;
    }
    targets.push_back({"computer capitals under 1,000 citizens at turn " + std::to_string(last) + " <= 2 %", true,
                       starving * 50 <= computers,
                       std::to_string(starving) + " of " + std::to_string(computers)});
    // The largest capital of the game, and the steepest one-turn growth of
    // a capital above 100,000 citizens.
    double peak = 0, jump = 0;
    int peakTurn = 0, jumpTurn = 0;
    std::string peakName, jumpName;
    for (int t = 1; t <= last; ++t)
      for (const Sample& c : at(t)) {
        if (c.citizens > peak) peak = c.citizens, peakTurn = t, peakName = c.name;
        if (t == 1) continue;
        for (const Sample& b : at(t - 1))
          if (b.name == c.name && b.citizens > 1e5 && c.citizens / b.citizens > jump)
            jump = c.citizens / b.citizens, jumpTurn = t, jumpName = c.name;
      }
    targets.push_back({"no capital above 5,000,000 citizens", true, peak <= 5e6,
                       Fmt("%.0f", peak) + " (" + peakName + ", turn " + std::to_string(peakTurn) + ")"});
    targets.push_back({"no capital above 100,000 citizens grows more than x3 in one turn", true, jump <= 3,
                       jump > 0 ? Fmt("x%.2f", jump) + " (" + jumpName + ", turn " + std::to_string(jumpTurn) + ")"
                                : "none above 100,000"});
    // The median capital keeps a third of what it had a third of the way in.
    const int third = (last - 1) / 3 + 1;
    const double mThird = MedianComputerCitizens(at(third)), mLast = MedianComputerCitizens(at(last));
    targets.push_back({"median capital at turn " + std::to_string(last) + " >= 1/3 of turn " + std::to_string(third),
                       last >= 10, mLast * 3 >= mThird,
                       Fmt("%.0f", mLast) + " / " + Fmt("%.0f", mThird) + Fmt(" = %.2f", mThird > 0 ? mLast / mThird : 0)});
    int monarchs = 0, capitals = 0;
    for (const Sample& c : at(101)) {
      capitals += !c.player;
      monarchs += !c.player && c.monarchy;
    }
    targets.push_back({"computer capitals holding Monarchy by turn 101 >= half", last >= 101, monarchs * 2 >= capitals,
                       std::to_string(monarchs) + " of " + std::to_string(capitals)});
    // The conquering player's realm and era by its own play.
    const auto landsBy = [&](int turn) { return at(turn).front().player ? at(turn).front().lands : 0; };
    int middle = -1;
    for (int t = 1; t <= last && middle < 0; ++t)
      if (at(t).front().player && at(t).front().era != g.PeriodL.front()) middle = t;
    const bool conquer = policy == Policy::Conquer;
    targets.push_back({"conquer player: a second conquest by turn 15", conquer && last >= 16,
                       conquest.secondConquest > 0 && conquest.secondConquest <= 15,
                       conquest.secondConquest > 0 ? "turn " + std::to_string(conquest.secondConquest) : "never"});
    targets.push_back({"conquer player: 20 lands by turn 150", conquer && last >= 151, landsBy(151) >= 20,
                       std::to_string(landsBy(151)) + " lands"});
    targets.push_back({"conquer player: the next era by turn 150", conquer && last >= 151, middle > 0 && middle <= 151,
                       middle > 0 ? "turn " + std::to_string(middle) : "never"});
    targets.push_back({"conquer player: 40 lands by turn 300", conquer && last >= 301, landsBy(301) >= 40,
                       std::to_string(landsBy(301)) + " lands"});
    targets.push_back({"conquer player: at most one attack in three lost after turn 20", conquer && conquest.triedLate > 0,
                       conquest.lostLate * 3 <= conquest.triedLate,
                       std::to_string(conquest.lostLate) + " of " + std::to_string(conquest.triedLate)});
    // A class button the deployment missed leaves its troops at home: the
    // battle fields less than the lineup counted on.
    targets.push_back({"conquer player: every battle fields 90 % of the troops it picked", conquer && conquest.tried > 0,
                       conquest.shortFielded == 0,
                       std::to_string(conquest.shortFielded) + " of " + std::to_string(conquest.tried) + " short"});
    // The quests that pay will are the conqueror's second will income; a
    // board that moved its rows would stop them without a word.
    targets.push_back({"conquer player: a will-paying quest completed by turn 10", conquer && last >= 11,
                       conquest.firstQuest > 0 && conquest.firstQuest <= 10,
                       conquest.firstQuest > 0 ? "turn " + std::to_string(conquest.firstQuest) + ", " +
                                                     std::to_string(conquest.quests) + " in all"
                                               : "none"});
    // A conqueror's capital feeds its pool: one starved down to its floor
    // refills the pool by a few hundred a turn and the realm stops growing.
    double leanest = -1;
    int leanestTurn = 0;
    for (int t = 21; t <= last; ++t)
      if (at(t).front().player && (leanest < 0 || at(t).front().citizens < leanest))
        leanest = at(t).front().citizens, leanestTurn = t;
    targets.push_back({"conquer player: capital above 1,000 citizens after turn 20", conquer && last > 20,
                       leanest > 1000, Fmt("fewest %.0f", leanest) + " (turn " + std::to_string(leanestTurn) + ")"});
    // Money and the capital of the studying player.
    int firstMoney = -1;
    for (int t = 1; t <= last && firstMoney < 0; ++t)
      if (at(t).front().player && at(t).front().money > 0) firstMoney = t;
    targets.push_back({"research player: money above 0 by turn 40", policy == Policy::Research && last >= 40,
                       firstMoney > 0 && firstMoney <= 40,
                       firstMoney > 0 ? "turn " + std::to_string(firstMoney) : "never"});
    double worst = 1;
    int worstTurn = 0;
    if (masonryTurn > 0)
      for (int t = static_cast<int>(masonryTurn); t + 5 <= last; ++t) {
        const double a = at(t).front().citizens, b = at(t + 5).front().citizens;
        if (a > 0 && b / a < worst) worst = b / a, worstTurn = t;
      }
    targets.push_back({"research player: capital keeps half its citizens over any 5 turns after Masonry",
                       policy == Policy::Research && masonryTurn > 0, worst >= 0.5,
                       masonryTurn > 0 ? "Masonry at turn " + Fmt("%.0f", masonryTurn) + Fmt(", worst ratio %.2f", worst) +
                                             " from turn " + std::to_string(worstTurn)
                                       : "Masonry not studied"});
    for (const char* b : {"Castle", "Bank"})
      targets.push_back({std::string(b) + " can be built", true, Buildable(g, b), ""});
    std::string held;  // the player's technologies and levels
    if (const CountryRow* r = g.country(g.MyCountryV))
      for (std::size_t i = 0; i < r->TechIndexL.size(); ++i)
        held += (i ? ", " : "") + r->TechIndexL[i] + (i < r->TechLvL.size() ? Fmt(" %.0f", r->TechLvL[i]) : "");
    // The era rule last: it hands the player lands and changes the game.
    // (A player that left the first era by its own play has shown the rule.)
    const CountryRow* endRow = g.country(g.MyCountryV);
    const char* eraRule = "player given 20 lands and the golden technologies opens the next era within 3 turns";
    if (!broke && g.GameOverKey != 1 && endRow && endRow->PeriodV == g.PeriodL.front()) {
      const int eraTurns = EraTrial(s, 3);
      targets.push_back(
          {eraRule, true, eraTurns > 0, eraTurns > 0 ? std::to_string(eraTurns) + " turn(s)" : "not within 3"});
    } else if (endRow && endRow->PeriodV != g.PeriodL.front()) {
      targets.push_back({eraRule, false, true, "left the first era at turn " + std::to_string(middle)});
    }

    std::fprintf(stderr, "balance: seed %lld, policy %s, %d turns played, last turn %d%s\n", seed, policyName, played,
                 last, g.GameOverKey == 1 ? " (game over)" : "");
    const Sample& me = at(last).front();
    std::fprintf(stderr,
                 "balance: player %s: citizens %.0f, pool %.0f, troops %.0f, money %.0f, %d technologies, %s, %d lands\n",
                 me.name.c_str(), me.citizens, me.pool, me.troops, me.money, me.techs, me.era.c_str(), me.lands);
    if (policy == Policy::Research || policy == Policy::Conquer)
      std::fprintf(stderr, "balance: %d levels studied: %s\n", researched, held.c_str());
    if (policy == Policy::Conquer)
      std::fprintf(stderr, "balance: %d attacks, %d won, %d lost, %d retreated; after turn 20 %d of %d not won; second conquest %s; %d quests paid will\n",
                   conquest.tried, conquest.won, conquest.lost, conquest.retreated, conquest.lostLate, conquest.triedLate,
                   conquest.secondConquest > 0 ? ("at turn " + std::to_string(conquest.secondConquest)).c_str() : "never",
                   conquest.quests);
    if (policy == Policy::Attack)
      std::fprintf(stderr, "balance: %d attacks, %d won, %d given up after the time limit\n", tally.tried, tally.won,
                   tally.given);
    // Reported, not a target: the economy's own checks own these.
    if (firstBroken.empty()) std::fprintf(stderr, "balance: the invariants held after every turn\n");
    else std::fprintf(stderr, "balance: an invariant broke after %d turns, first at %s\n", brokenTurns, firstBroken.c_str());
    for (const Target& t : targets) {
      std::fprintf(stderr, "balance: %-4s %s%s%s\n", !t.applies ? "n/a" : t.held ? "ok" : "FAIL", t.what.c_str(),
                   t.figure.empty() ? "" : ": ", t.figure.c_str());
      if (t.applies && !t.held) status = 1;
    }
    if (broke) status = 1;
  }
  fs::remove_all(dir);
  return status;
}
