// Attacks on the player and revolts of the player's lands as countdowns,
// and the quest visit's countdown: the rolls of the two phases, their
// resolution, the hold at full length until the player's first release,
// and the frames of a countdown kept in seconds when the rate changes.
#include <algorithm>
#include <cmath>

#include "ai/ai_system.h"
#include "ai/compass.h"
#include "ai/ai_war.h"
#include "data/open_boards.h"
#include "economy/economy.h"
#include "engine/random.h"
#include "map/map.h"
#include "ai/tutorial_rules.h"

namespace {

// Both phases move on only when this holds, so a quest visit, a countdown or a running map
// animation keeps the phase where it is.
bool NothingPending(const Global& g) {
  return g.Turn.WaitingKey == 0 && g.Turn.RevoltingKey == 0 && g.Turn.QuestWaitingKey == 0 && g.Map.MapAnimationKey == 0;
}

void PlayAlarm(Game& game) {
  if (game.global().SoundOnKey == 1) game.engine().audio().play("sound1");
}

void StopMapAnimation(Global& g) {
  g.Map.MapAnimationKey = g.Map.MapAnimationFrameV = g.Map.MapAnimationKey_Sub1 = g.Map.MapAnimationKey_Sub2 = 0;
}

// While MapAnimationKey is 1 neither phase rolls again, so the burst plays out before the next
// threat can start.
void StartBurst(Global& g) {
  g.Map.MapAnimationKey = 1;
  g.Map.MapAnimationFrameV = 0;
  g.Map.MapAnimationKey_Sub1 = 0;
  g.Map.MapAnimationKey_Sub2 = 1;
}

// The phase key is set before the emptied list is remembered, because RememberAttacked stores the
// list under the phase then in force.
void EnterPhase(Game& game, AISystemO& ai, double phase) {
  game.global().Turn.MyBattleTurnKey = phase;
  ai.MyAttackedL.clear();
  RememberAttacked(game, ai);
}

// Callers record the name before they test the chance. A failed roll thus uses up the candidate
// too, and leaving and re-entering the map room gives no second roll.
void Rolled(Game& game, AISystemO& ai, const std::string& name) {
  ai.MyAttackedL.push_back(name);
  RememberAttacked(game, ai);
}

// A roll of CHANCE (-1: none may start) succeeds, or the last countdown was
// cut short by leaving the map room.
bool RollStarts(Global& g, eng::Random& rng, double chance) {
  // A negative chance outranks AttackContinueKey, and it returns before a random number is drawn.
  if (chance < 0) return false;
  return rng.unit() <= chance || g.AI.AttackContinueKey == 1;
}

}  // namespace

// Open notices are destroyed first so that one is left, and the kind is written before the board
// is created so that it is in place when the board comes up.
void OpenNoticeSc(Game& game, double kind) {
  eng::Engine& e = game.engine();
  for (eng::Handle h : e.all("NoticeBoardO")) e.destroy(h);
  game.global().Map.NoticeBoardKey = kind;
  e.create("NoticeBoardO", 0, 0, kMapGUILayer);
}

// The rules give seconds, and the timers count frames: 10 seconds at 60 frames a second make 600.
// The quest visit below takes its base from AttackTimeV, as the attack does.
double AttackCountdownFrames(const Global& g) { return ai::TutorialCountdownSeconds(g, g.AttackTimeV) * g.FPS; }
double RevoltCountdownFrames(const Global& g) { return ai::TutorialCountdownSeconds(g, g.RevoltingTimeV) * g.FPS; }
double QuestCountdownFrames(const Global& g) { return ai::TutorialQuestSeconds(g, g.AttackTimeV) * g.FPS; }

double RevoltChanceByVisits(const Global& g, double visits) {
  const double v = std::clamp(visits, 0.0, 3.0);
  // More visits pick an earlier entry: 0, 1, 2 and 3 visits give positions 4, 2, 1 and 0, for
  // example floor(4 * 2 / 3) = 2 for one visit.
  return econ::At(g.RevoltingRateVL, static_cast<int>(std::floor(4 * (3 - v) / 3)), 1);
}

// The list is stored with its phase and turn; onCreate takes it back only when both still match,
// so names rolled in another phase or turn do not block new rolls.
void RememberAttacked(Game& game, const AISystemO& ai) {
  Global& g = game.global();
  g.AI.AIRolledL = ai.MyAttackedL;
  g.AI.AIRolledPhaseV = g.Turn.MyBattleTurnKey;
  g.AI.AIRolledTurnV = g.TurnNumberV;
}

// Works as a small state machine called once a frame: with no attack waiting it rolls at most one
// neighbouring capital, and with one waiting it looks for the player's defence or the end of the
// countdown.
void AIAttackStep(Game& game, AISystemO& ai) {
  Global& g = game.global();
  if (g.Turn.WaitingKey == 0 && g.Map.MapAnimationKey == 0) {
    // Attacks and revolts share this count, which handBack zeroes. With a maximum of 2, one attack
    // and one revolt use up the turn.
    if (g.AI.RevoltNumberTurnV >= g.AI.RevoltMaxV) {
      if (NothingPending(g)) EnterPhase(game, ai, kBattleTurnRevolts);
      return;
    }
    const int me = g.countryRow(g.MyCountryV);
    ai.MyBattleNeighbouringL.clear();
    ai.MyBattleNeighbouringCapitalL.clear();
    if (me >= 0) {
      const CountryRow& my = g.OrvaneGameInforG[me];
      for (const std::string& n : my.NeighbouringL) {
        if (n == kNone || Contains(my.OcupationCountriesL, n)) continue;
        ai.MyBattleNeighbouringL.push_back(n);
        const int r = g.countryRow(n);
        if (r < 0) continue;
        const std::string& cap = g.OrvaneGameInforG[r].CapitalCountryV;
        // Several neighbouring lands may belong to one capital; it is listed once, so it gets one
        // roll however long the shared border is.
        if (cap != g.MyCountryV && !Contains(ai.MyBattleNeighbouringCapitalL, cap))
          ai.MyBattleNeighbouringCapitalL.push_back(cap);
      }
    }
    // RemoveAttackedSc.
    std::erase_if(ai.MyBattleNeighbouringCapitalL, [&](const std::string& c) { return Contains(ai.MyAttackedL, c); });
    // An empty list means that no capital is left to roll, which ends the phase. If something is
    // still pending, the phase key stays and the test is repeated on a later step.
    if (ai.MyBattleNeighbouringCapitalL.empty()) {
      if (NothingPending(g)) EnterPhase(game, ai, kBattleTurnRevolts);
      return;
    }
    eng::Random& rng = game.engine().random();
    const std::string X = *rng.pick(ai.MyBattleNeighbouringCapitalL);
    Rolled(game, ai, X);
    if (!RollStarts(g, rng, ai::TutorialAttackChance(g, g.AttackRateV))) return;
    // The lands of the player next to the attacker; with neighbour lists
    // that are not symmetric there may be none, and then nothing starts.
    ai.AttackCandidateL.clear();
    const int xr = g.countryRow(X);
    const NameList* realm = PlayerRealm(g);
    if (xr >= 0 && realm)
      for (const std::string& n : g.OrvaneGameInforG[xr].NeighbouringL)
        if (Contains(*realm, n)) ai.AttackCandidateL.push_back(n);
    if (ai.AttackCandidateL.empty()) return;
    PlayAlarm(game);
    // Holding makes holdCountdowns set the timer back to full length until the player's first
    // release on the map.
    g.Turn.HoldingKey = 1;
    g.Turn.WaitingKey = 1;
    g.AI.RevoltNumberTurnV += 1;
    // Stays 1 until the attack is settled. If the room is left before that, the next roll with a
    // chance of 0 or more succeeds.
    g.AI.AttackContinueKey = 1;
    g.Turn.AttackCountryV = X;
    g.Turn.DefenceCountryV = *rng.pick(ai.AttackCandidateL);
    ai.AttackLengthV = AttackCountdownFrames(g);
    ai.setTimer(0, ai.AttackLengthV);
    MakeCompassSc(game, g.Turn.DefenceCountryV);
    return;
  }
  // A defence counts only while the countdown has not run out; with both keys set, this branch is
  // skipped and the battle below is fought.
  if (g.Turn.WaitingOffLoseKey == 0 && g.Turn.WaitingOffWinKey == 1) {
    g.Turn.AttackCountryV = g.Turn.DefenceCountryV = kNone;
    g.Turn.WaitingOffWinKey = 0;
    g.AI.AttackContinueKey = 0;
    g.Turn.WaitingKey = 0;
    g.Turn.NavigationFindingCountryV = kNone;
    StartBurst(g);
    // Left running, the timer would raise WaitingOffLoseKey later and start a battle after the
    // names were cleared.
    ai.stopTimer(0);
  }
  // The battle needs the attacker's and defender's names, so they are cleared last, and its result
  // is in NoteWinKey before the notice opens.
  if (g.Turn.WaitingOffLoseKey == 1) {
    const ai::AttackResult res = ai::AttackCountrySc(game, g.Turn.AttackCountryV, g.Turn.DefenceCountryV);
    GetHappyVSc(g);
    g.Turn.NoteWinKey = res.VictoryKey;
    // A tap counted after the countdown ran out must not read as a defence.
    g.Turn.WaitingOffWinKey = 0;
    OpenNoticeSc(game, 0);
    g.Turn.WaitingOffLoseKey = g.Turn.WaitingKey = g.AI.AttackContinueKey = 0;
    g.Turn.NavigationFindingCountryV = g.Turn.AttackCountryV = g.Turn.DefenceCountryV = kNone;
  }
}

// Follows the pattern of the attack step, but the candidates are the player's own lands except the
// capital, each rolled once in the phase.
void AIRevoltStep(Game& game, AISystemO& ai) {
  Global& g = game.global();
  if (g.Turn.RevoltingKey == 0 && g.Map.MapAnimationKey == 0) {
    if (g.AI.RevoltNumberTurnV >= g.AI.RevoltMaxV) {
      // The phase key is set without EnterPhase, so the rolled list stays filled; phaseStep
      // empties it when the next attack phase begins.
      if (NothingPending(g)) g.Turn.MyBattleTurnKey = kBattleTurnEnd;
      return;
    }
    ai.MyBattleNeighbouringCapitalL.clear();
    // Without a realm the list stays empty and the phase ends just below.
    if (const NameList* realm = PlayerRealm(g))
      for (const std::string& land : *realm)
        if (land != g.MyCountryV && !Contains(ai.MyAttackedL, land)) ai.MyBattleNeighbouringCapitalL.push_back(land);
    if (ai.MyBattleNeighbouringCapitalL.empty()) {
      if (NothingPending(g)) g.Turn.MyBattleTurnKey = kBattleTurnEnd;
      return;
    }
    eng::Random& rng = game.engine().random();
    const std::string R = *rng.pick(ai.MyBattleNeighbouringCapitalL);
    Rolled(game, ai, R);
    const int rr = g.countryRow(R);
    const double visits = rr >= 0 ? std::clamp(g.OrvaneGameInforG[rr].ClickNumberV, 0.0, 3.0) : 0;
    const double normal = RevoltChanceByVisits(g, visits);
    if (!RollStarts(g, rng, ai::TutorialRevoltChance(g, normal))) return;
    PlayAlarm(game);
    g.Turn.RevoltingKey = 1;
    g.AI.RevoltNumberTurnV += 1;
    g.AI.AttackContinueKey = 1;
    g.Turn.HoldingKey = 1;
    ai.RevoltLengthV = RevoltCountdownFrames(g);
    ai.setTimer(1, ai.RevoltLengthV);
    g.Turn.RevoltingCountryV = R;
    MakeCompassSc(game, R);
    return;
  }
  // Reached when the revolt is called off before its countdown ends. Clearing AttackContinueKey
  // makes the next roll depend on chance again.
  if (g.Turn.RevoltingKey == 1 && g.Turn.RevoltingOffKey == 1) {
    // RevotingEndSc: the land keeps its name in global.RevoltingCountryV.
    g.Turn.RevoltingKey = g.Turn.RevoltingOffKey = g.AI.AttackContinueKey = 0;
    g.Turn.NavigationFindingCountryV = kNone;
    g.Map.MapAnimationKey = 1;
    g.Map.MapAnimationFrameV = 0;
    g.Map.MapAnimationKey_Sub2 = 1;
    g.Map.MapAnimationKey_Sub1 = 0;
  }
}

// Only raises the flag; AIAttackStep fights the battle when it next runs.
void AIAttackRanOut(Game& game, AISystemO&) {
  Global& g = game.global();
  g.Turn.WaitingOffLoseKey = 1;
  if (g.Turn.MyTurnKey == 0) StopMapAnimation(g);
}

// Unlike an attack, a revolt is settled here in the timer call, so AIRevoltStep afterwards finds
// no revolt under way and goes on rolling.
void AIRevoltRanOut(Game& game, AISystemO&) {
  Global& g = game.global();
  const std::string R = g.Turn.RevoltingCountryV;
  CountryOcupationSc(g, R, R);
  GetHappyVSc(g);
  OpenNoticeSc(game, 1);
  g.Turn.RevoltingKey = 0;
  g.Turn.RevoltingCountryV = kNone;
  g.Turn.NavigationFindingCountryV = kNone;
  g.AI.AttackContinueKey = 0;
  StopMapAnimation(g);
}

void AIQuestVisitRanOut(Game& game, AISystemO&) {
  Global& g = game.global();
  // Runs while QuestCountryV still names the country visited; the name is cleared only afterwards.
  game.hooks().ai().TradeFailSc(game);
  g.Turn.QuestWaitingKey = 0;
  g.Turn.QuestCountryV = kNone;
  g.Turn.NavigationFindingCountryV = kNone;
}

void AISystemO::questVisitStart() {
  Global& g = global();
  if (g.Turn.QuestStartKey != 1) return;
  // The request is consumed before the test for a visit under way, so a second one is dropped and
  // not queued.
  g.Turn.QuestStartKey = 0;
  if (g.Turn.QuestWaitingKey != 0) return;
  PlayAlarm(game());
  g.Turn.QuestHoldingKey = 1;
  g.Turn.QuestWaitingKey = 1;
  QuestLengthV = QuestCountdownFrames(g);
  setTimer(3, QuestLengthV);
  MakeCompassSc(game(), g.Turn.QuestCountryV);
}

bool ThreatBoxHidden(const Global& g) { return g.DialogueKey == 1 || g.Turn.QuestWaitingKey == 1 || MenuOrBoardOpen(g); }

// Restarting a held timer at full length on every step lets no time pass before the first release.
void AISystemO::holdCountdowns() {
  Global& g = global();
  if (g.Turn.WaitingKey == 1) {
    if (g.Turn.HoldingKey == 1 && timerRunning(0)) setTimer(0, AttackLengthV);
  } else if (g.Turn.RevoltingKey == 1) {
    if (g.Turn.HoldingKey == 1 && timerRunning(1)) setTimer(1, RevoltLengthV);
  } else if (g.Turn.QuestWaitingKey == 1) {
    if (g.Turn.QuestHoldingKey == 1 && timerRunning(3)) setTimer(3, QuestLengthV);
  }
  // Comes after the restarts above, so for a hidden box the frozen frame count has the last word.
  standStill(0, g.Turn.WaitingKey == 1, AttackStillV);
  standStill(1, g.Turn.RevoltingKey == 1, RevoltStillV);
}

// While the box of a running attack or revolt is hidden, its timer keeps
// the frames it had when the box went; it counts on once the box is back.
void AISystemO::standStill(int timer, bool runs, double& still) {
  // Going back to -1 makes the next hiding take a fresh reading. A box hidden with 200 frames left
  // is set to 200 on each step and counts on from there when shown.
  if (!runs || !timerRunning(timer) || !ThreatBoxHidden(global())) {
    still = -1;
    return;
  }
  if (still < 0) still = static_cast<double>(std::max<std::int64_t>(1, timerLeft(timer)));
  setTimer(timer, still);
}

// Called when the room ends. The old record is wiped first, so an early return leaves nothing to
// restore. A quest visit alone is not kept.
void AISystemO::keepCountdowns() {
  Global& g = global();
  KeptCountdown& k = g.AI.KeptCountdownV;
  k = KeptCountdown{};
  if (g.Turn.MyTurnKey != 0) return;
  const int timer = g.Turn.WaitingKey == 1 ? 0 : g.Turn.RevoltingKey == 1 ? 1 : -1;
  if (timer < 0 || !timerRunning(timer)) return;
  const double still = timer == 0 ? AttackStillV : RevoltStillV;
  k.kept = true;
  k.turn = g.TurnNumberV;
  k.attack = g.Turn.WaitingKey;
  k.revolt = g.Turn.RevoltingKey;
  k.holding = g.Turn.HoldingKey;
  k.attacker = g.Turn.AttackCountryV;
  k.defender = g.Turn.DefenceCountryV;
  k.rebel = g.Turn.RevoltingCountryV;
  k.length = timer == 0 ? AttackLengthV : RevoltLengthV;
  // A held countdown keeps its full length, a hidden one its frozen frames, any other what the
  // timer shows. With length 600 and 250 frozen, holding gives 600 and otherwise 250.
  k.left = k.holding == 1 ? k.length : still >= 0 ? still : static_cast<double>(timerLeft(timer));
  k.fps = FpsV > 0 ? FpsV : g.FPS;
  for (eng::Handle h : engine().all("CompassO"))
    if (const auto* c = engine().get<CompassO>(h)) k.compasses.push_back(c->FindingCountryV);
  k.arrow = g.Turn.NavigationFindingCountryV;
}

// Must run after onCreate has reset the keys and FpsV, since those resets would wipe what is
// restored here.
void AISystemO::takeKeptCountdowns() {
  Global& g = global();
  KeptCountdown k = std::move(g.AI.KeptCountdownV);
  // Emptied at once, so a record is used a single time even when the test below rejects it for
  // another turn or the player's half.
  g.AI.KeptCountdownV = KeptCountdown{};
  if (!k.kept || g.Turn.MyTurnKey != 0 || k.turn != g.TurnNumberV) return;
  g.Turn.WaitingKey = k.attack;
  g.Turn.RevoltingKey = k.revolt;
  g.Turn.HoldingKey = k.holding;
  g.Turn.AttackCountryV = k.attacker;
  g.Turn.DefenceCountryV = k.defender;
  g.Turn.RevoltingCountryV = k.rebel;
  // The frames are those of the rate they were counted at; the first step
  // brings them to the rate in force.
  FpsV = k.fps;
  // keepCountdowns records only a running attack or revolt, so a record without an attack means
  // the revolt timer.
  const int timer = k.attack == 1 ? 0 : 1;
  (timer == 0 ? AttackLengthV : RevoltLengthV) = k.length;
  setTimer(timer, std::max(1.0, k.left));
  for (const std::string& land : k.compasses) MakeCompassSc(game(), land);
  g.Turn.NavigationFindingCountryV = k.arrow;
}

// Runs first in onStep, so that holdCountdowns already restarts timers with rescaled lengths. From
// 30 to 60 frames a second k is 2, and 150 frames left become 300, still 5 seconds.
void AISystemO::keepSecondsAtNewRate() {
  const double fps = global().FPS;
  if (FpsV > 0 && fps > 0 && fps != FpsV) {
    const double k = fps / FpsV;
    AttackLengthV *= k;
    RevoltLengthV *= k;
    QuestLengthV *= k;
    for (int t : {0, 1, 3})
      if (timerRunning(t)) setTimer(t, std::max<double>(1, std::round(static_cast<double>(timerLeft(t)) * k)));
    // The value -1 means that nothing is frozen and must not be scaled; a real count stays at 1 or
    // more.
    for (double* still : {&AttackStillV, &RevoltStillV})
      if (*still >= 0) *still = std::max<double>(1, std::round(*still * k));
  }
  FpsV = fps;
}

void AISystemO::onReleaseAnywhere() {
  Global& g = global();
  // A tap a button or board took (one that opens a board, say) is no
  // release on the map.
  if (MenuOrBoardOpen(g) || engine().releaseTaken()) return;
  // A waiting quest visit takes the release for itself; the hold on an attack or revolt then needs
  // a later one.
  if (g.Turn.QuestWaitingKey == 1) g.Turn.QuestHoldingKey = 0;
  else if (g.DialogueKey == 0 && g.Turn.QuestStartKey == 0 && (g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1)) g.Turn.HoldingKey = 0;
}
