#pragma once
// The enemy command's battle harness: a new game of France brought into the
// battle room against Germany with a fixed seed and AI level, the player's
// side placed by the same taps and drags a player uses, run at full speed to
// the end board. Each battle is a game of its own.
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../map/running_game.h"
#include "army/army.h"
#include "battle/battle.h"
#include "engine/sdl_backend.h"

namespace enemyt {

enum class Player { Hold, Advance };

struct HarnessOptions {
  unsigned seed = 1;
  int level = 1;            // lands the player holds (the AI level when attacking)
  double troops = 300, enemyTroops = 300;
  int tactic = -1;          // forced enemy tactic; -1 draws it
  Player player = Player::Hold;
  bool enemySkills = true;
  int enemyGenerals = 0;    // generals of its own unit class handed to each enemy commander
  int maxFrames = 9000;
  std::function<void()> eachFrame = nullptr;   // run after every frame of the fight
  bool pictures = false;    // an offscreen renderer, for screenshots
  double enemyCastleLv = -1;  // the enemy capital's castle level; -1 leaves it
};

struct HarnessReport {
  int tactic = 0;
  std::vector<std::pair<double, double>> slots;   // the enemy line's creation points
  double boss0 = 0, boss2 = 0, boss3 = 0, enemyHold = 0;
  double victory = -1;                           // 1 the player won, 0 lost, -1 no end in time
  int frames = 0;
  double ourTroops = 0, enemyTroops = 0;
  std::string line() const {
    char b[200];
    std::snprintf(b, sizeof b, "tactic %d holds %g/%g/%g line %g: victory %g after %d frames, troops %g : %g", tactic,
                  boss0, boss2, boss3, enemyHold, victory, frames, ourTroops, enemyTroops);
    return b;
  }
};

class Battle {
 public:
  // Opens the battle room as O says and reports the enemy side as built.
  ::testing::AssertionResult open(const HarnessOptions& o, HarnessReport& r) {
    s = std::make_unique<mapt::GameSession>();
    std::string err;
    s->open(o.seed, [&](Game& game) {
      if (!o.pictures) return;
      if (auto backend = eng::MakeOffscreenBackend(game.engine().assets(), 1, err)) game.engine().setBackend(std::move(backend));
    });
    if (o.pictures && !err.empty()) return ::testing::AssertionFailure() << "no offscreen renderer: " << err;
    if (auto ok = s->run(mapt::StartScript("France")); !ok) return ok;
    Global& gl = g();
    CountryRow& fr = *gl.country("France");
    fr.TroopsClassIndexL = {"Warriors"};
    fr.TroopsL = {o.troops};
    fr.PeopleV = 500;
    fr.OcupationCountriesL.resize(1);
    for (int i = 1; i < o.level; ++i) fr.OcupationCountriesL.push_back("Land" + std::to_string(i));
    gl.OrvaneGameInforG.noteChanged();
    CountryRow& de = *gl.country("Germany");
    de.TroopsClassIndexL = {"Warriors"};
    de.TroopsL = {o.enemyTroops};
    de.PeopleV = 500;
    if (o.enemyCastleLv >= 0) de.CastleLvV = o.enemyCastleLv;
    gl.SelectionCountryV = "Germany";
    gl.MyCountryAttackKey = 1;
    gl.Battle.EnemyTacticTestV = o.tactic;
    gl.Battle.EnemySkillsTestKey = o.enemySkills;
    s->engine().gotoRoom("BattleR");
    s->frames(2);
    if (!sys()) return ::testing::AssertionFailure() << "no battle room";
    r.tactic = static_cast<int>(gl.Battle.TacticsV);
    for (eng::Handle h : gl.Battle.EnemyOL)
      if (const ArmyO* a = s->engine().get<ArmyO>(h)) r.slots.emplace_back(a->x, a->y);
    r.boss0 = *sys()->ai.field("AIBoss0Key");
    r.boss2 = *sys()->ai.field("AIBoss2Key");
    r.boss3 = *sys()->ai.field("AIBoss3Key");
    r.enemyHold = gl.Battle.EnemyHoldKey;
    giveGenerals(o.enemyGenerals);
    return ::testing::AssertionSuccess();
  }
  // Lands far from the battle lend their generals: each enemy commander gets
  // N of its own front unit class, so its skill passes the use test.
  void giveGenerals(int n) {
    static const char* const kLands[] = {"Spain", "Italy", "Poland", "Portugal", "Greece", "Egypt", "India", "China", "Japan"};
    std::size_t next = 0;
    for (eng::Handle h : g().Battle.EnemyBossOL) {
      ArmyO* a = s->engine().get<ArmyO>(h);
      for (int k = 0; a && k < n && next < std::size(kLands); ++k) {
        CountryRow* land = g().country(kLands[next++]);
        if (!land) continue;
        land->UnitV = 3;
        land->LvV = 1;
        land->ClassIndexV = a->ClassUnitClassV1;
        a->ArmyUnitL.push_back(land->CountryNameV);
        a->ArmyUnitSkillL.push_back(0);
      }
    }
  }
  // Places the player's side, starts and runs the battle to its end.
  ::testing::AssertionResult fight(const HarnessOptions& o, HarnessReport& r) {
    std::string text = "tap-room 60 272\nframes 1\ndrag-room-path 20 150 212 150 332\nframes 1\ntap-instance BattleStartButtonO\n";
    text += o.player == Player::Hold ? "tap-instance HoldButtonO\n" : "";
    if (auto ok = s->run(text); !ok) return ok;
    int n = 0;
    while (g().Battle.VictoryBoardKey == 0 && n < o.maxFrames && sys()) {
      r.ourTroops = sys()->AllHpV;
      r.enemyTroops = sys()->AllEHpV;
      s->frame();
      ++n;
      if (o.eachFrame) o.eachFrame();
    }
    r.frames = n;
    r.victory = g().Battle.VictoryBoardKey == 1 ? g().VictoryKey : -1;
    return ::testing::AssertionSuccess();
  }
  Global& g() { return s->g(); }
  SystemO_Battle* sys() {
    eng::Engine& e = s->engine();
    return e.get<SystemO_Battle>(e.first<SystemO_Battle>());
  }
  std::unique_ptr<mapt::GameSession> s;
};

}  // namespace enemyt
