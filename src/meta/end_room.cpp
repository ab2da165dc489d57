// The end room: the victory text, the score, then the table of the five best
// scores; a tap on the table (after its minimum time) restarts the game.
#include <array>
#include <iterator>
#include <string>

#include "data/flash.h"
#include "data/game.h"
#include "data/stores.h"
#include "engine/draw.h"
#include "engine/ini_store.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "meta/high_scores.h"
#include "meta/meta_kinds.h"

namespace {

// Counted in frames by the timers that a tap starts, so a second quick tap cannot skip a screen
// before it has been read.
constexpr double kScreenMinFrames = 140;  // each of the score and table screens

// Written for this game: a ruler who studies the deeds of the great and
// spends the years of peace readying the realm for harder days.
constexpr const char* kVictoryQuotation =
    "A wise ruler reads the lives of those who governed before him, sees how "
    "they rose and why they fell, and keeps the best of them before his eyes "
    "as an archer keeps the mark.\n\n"
    "Nor does he rest when the land is quiet. The calm years are for "
    "building walls, filling granaries and training men, so that when fortune "
    "turns she finds him ready and cannot overthrow him.\n\n"
    "- from an old book of counsel for princes";

// Pairs a label with a pointer to a ScoreParts member, so one loop can read each part through
// parts_.*part and no label can drift from its value.
struct ScoreLine {
  const char* label;
  double meta::ScoreParts::*part;
};
// The order here is the order on screen: the lines are drawn 65 apart from y 125, so the fifth
// starts at 385, above the total at 480. A sixth would start at 450 and crowd it.
constexpr ScoreLine kScoreLines[] = {
    {"OCCUPATION COUNTRIES", &meta::ScoreParts::occupation},
    {"LANDMARKS CONSTRUCTION", &meta::ScoreParts::landmarks},
    {"DEFEATING GANGS OF BANDITS", &meta::ScoreParts::bandits},
    {"TURN NUMBER", &meta::ScoreParts::turns},
    {"TECHS OPEN", &meta::ScoreParts::techs},
};

// Runs three screens in turn: victory text, score, table. Which one shows is held in keys in
// global, not in the object; taps move the keys on, timers allow the next move, and onDrawGui only
// reads them.
class EndSystemO : public GameObject {
 public:
  // NewScoreIndexID is an index into the stored score lists, and stays below 0 when the score did
  // not enter the table.
  double TotalScoreV = 0, NewScoreKey = 0, NewScoreIndexID = -1;

  void onCreate() override {
    Global& g = global();
    // These keys live in global, so a 1 left from an earlier ending would open the wrong screen or
    // let a tap through too early. GameWinTextKey is not set here; the first screen waits for it.
    g.Meta.HighScoreKey = g.Meta.HighScorePassKey = g.Meta.GameRestartKey = g.Meta.EndScoreKey = 0;
    g.FlashKey = 1;
    double lands = 0, techs = 0;
    // With no row for the player's country, lands and techs stay 0 and the score is still
    // computed.
    if (const CountryRow* row = g.country(g.MyCountryV)) {
      lands = static_cast<double>(row->OcupationCountriesL.size());
      techs = static_cast<double>(row->TechIndexL.size());
    }
    parts_ = meta::ComputeScore(lands, g.Map.BuildingLandmarkV, g.Battle.MonsterArmyDefeatV, g.TurnNumberV, techs);
    TotalScoreV = parts_.total();
    // Inserting comes before the score texts are made and the table is stored, so both include the
    // new score.
    const int at = meta::InsertHighScoreSc(g, TotalScoreV, g.MyNameV, g.MyCountryV);
    NewScoreKey = at >= 0 ? 1 : 0;
    NewScoreIndexID = at;
    // The screens' texts are made once: the frames draw without allocating.
    peace_ = g.MyCountryV + "'s Peace";
    for (std::size_t i = 0; i < std::size(kScoreLines); ++i)
      scoreLines_[i] = std::string(kScoreLines[i].label) + "\n" + eng::NumberText(parts_.*kScoreLines[i].part);
    total_ = "TOTAL SCORE\n" + eng::NumberText(TotalScoreV);
    // Bounded by the list and by the array, so a short list leaves the remaining texts empty and a
    // long one cannot write past the end.
    for (std::size_t e = 0; e < g.Meta.HighScoreScoreL.size() && e < scores_.size(); ++e)
      scores_[e] = eng::NumberText(g.Meta.HighScoreScoreL[e]);
    eng::IniStore& ini = engine().ini();
    StoreHighScores(g, ini);
    // The won game is over: like NEW GAME it is deleted (settings kept), so
    // START cannot continue it and win, and score, a second time.
    DeleteRunningStore(ini);
    g.OrvaneStartKey = 0;
  }

  void onStep() override { FlashSc(global(), flash_); }

  void onTimer(int index) override {
    if (index == 0) global().Meta.HighScorePassKey = 1;
    if (index == 1) global().Meta.GameRestartKey = 1;
  }

  // The else-if chain lets one tap make one move at most. A tap while GameWinTextHoldKey is set,
  // or before the running timer ends, does nothing.
  void onReleaseAnywhere() override {
    Global& g = global();
    if (g.Map.GameWinTextKey == 1 && g.Map.GameWinTextHoldKey == 0 && g.Meta.EndScoreKey == 0) {
      g.Map.GameWinTextKey = 0;
      g.Meta.EndScoreKey = 1;
      setTimer(0, kScreenMinFrames);
    } else if (g.Meta.EndScoreKey == 1 && g.Meta.HighScorePassKey == 1) {
      // Clearing the pass key closes this branch, since EndScoreKey stays 1; later taps then fall
      // through to the restart test.
      g.Meta.HighScorePassKey = 0;
      g.Meta.HighScoreKey = 1;
      setTimer(1, kScreenMinFrames);
    } else if (g.Meta.HighScoreKey == 1 && g.Meta.GameRestartKey == 1) {
      engine().restart();
    }
  }

  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    if (g.Map.GameWinTextKey == 1) {
      d.setColour(eng::MakeColour(226, 201, 162));
      d.rect(0, 0, eng::kScreenW, eng::kScreenH, false);
      d.spriteExt("CrownS", 0, 170, 80, 1, 1, 0, eng::kWhite, 1);
      d.setColour(eng::kBlack);
      d.setFont("font20");
      d.setHAlign(eng::HAlign::Center);
      d.textExt(170, 110, peace_, -1, 310);
      d.setHAlign(eng::HAlign::Left);
      d.setFont("font12");
      d.textExt(10, 150, kVictoryQuotation, -1, 310);
    } else if (g.Meta.EndScoreKey == 1 && g.Meta.HighScoreKey == 0) {
      d.setColour(eng::kWhite);
      d.setHAlign(eng::HAlign::Center);
      d.setFont("font20");
      d.text(170, 50, "SCORE");
      d.setFont("font12");
      double y = 125;
      for (const std::string& line : scoreLines_) {
        d.text(170, y, line);
        y += 65;
      }
      d.setFont("Font16");
      d.text(170, 480, total_);
      d.setHAlign(eng::HAlign::Left);
    } else if (g.Meta.HighScoreKey == 1) {
      drawTable(d, g);
    }
    // Drawn last so that the flash lies over whichever screen is showing.
    DrawFlash(d, flash_);
  }

  std::optional<double> scriptField(std::string_view name) const override {
    if (name == "TotalScoreV") return TotalScoreV;
    if (name == "NewScoreKey") return NewScoreKey;
    if (name == "NewScoreIndexID") return NewScoreIndexID;
    return GameObject::scriptField(name);
  }

 private:
  // Rows run from the end of the lists: with five entries, rank 1 is entry 4 at y 105 and rank 5
  // is entry 0 at y 465.
  void drawTable(eng::Draw& d, const Global& g) {
    d.setColour(eng::kWhite);
    d.setFont("font20");
    CentredText(d, 170, 50, "HIGH SCORE");
    d.setFont("font12");
    const int n = static_cast<int>(g.Meta.HighScoreScoreL.size());
    for (int r = 1; r <= meta::kHighScoreEntries; ++r) {
      const int e = meta::kHighScoreEntries - r;
      // A name of "-1" marks an empty place. It is skipped like an index past the lists, leaving a
      // gap, so the other ranks keep their positions.
      if (e >= n || e >= static_cast<int>(g.Meta.HighScoreNameL.size()) || g.Meta.HighScoreNameL[e] == "-1") continue;
      const double top = 15 + 90.0 * r;
      d.text(30, top, kRanks[r - 1]);
      d.text(60, top, g.Meta.HighScoreNameL[e]);
      if (e < static_cast<int>(g.Meta.HighScoreCountryL.size())) d.text(60, top + 22, g.Meta.HighScoreCountryL[e]);
      d.text(60, top + 44, scores_[static_cast<std::size_t>(e)]);
    }
    if (NewScoreKey == 1 && NewScoreIndexID >= 0) {
      // Turns the index back into a rank by the same rule as the rows: entry 4 gives k = 1 and a
      // frame from y 100 to 171, around the text that starts at 105.
      const double k = meta::kHighScoreEntries - NewScoreIndexID;
      d.setColour(eng::MakeColour(255, 50, 50));
      d.rect(20, 10 + 90 * k, 320, 81 + 90 * k, true);
    }
  }

  // Indexed by rank minus one, so it needs at least kHighScoreEntries texts.
  static constexpr const char* kRanks[] = {"1", "2", "3", "4", "5"};
  meta::ScoreParts parts_;
  FlashState flash_;
  std::string peace_, total_;
  std::array<std::string, std::size(kScoreLines)> scoreLines_;
  std::array<std::string, meta::kHighScoreEntries> scores_;
};

}  // namespace

void RegisterEndKinds(eng::Engine& e) { e.registerKind<EndSystemO>("EndSystemO"); }
