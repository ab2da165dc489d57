/*
 * Fills the shared Global: constants and start values first, then the settings, the running store,
 * the data tables with what is derived from them, and last the options. BuildSharedState drives
 * the sequence and can stop it, on a missing or damaged data file. The order matters because later
 * steps read what earlier ones left: the derived tables walk freshly read records, and
 * CheckRunningStore looks the saved country up in the loaded data. That check also decides between
 * the running store, its backup and a new game. GameStartSc stands apart and acts when a game
 * begins.
 */
#include "data/startup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/country_build.h"
#include "data/global.h"
#include "data/level.h"
#include "data/save_tables.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "engine/stored_number.h"
#include "data/trade_text.h"

namespace {

// Takes the colour as 0xRRGGBB; the casts to eight bits drop whatever lies above each channel.
// 0xF49AC2 gives red 0xF4 after the shift by 16, green 0x9A from the low byte of 0xF49A, and blue
// 0xC2.
constexpr eng::Colour Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
  return eng::MakeColour(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb), alpha);
}

// The lists run in parallel, one entry for each of the eight eras, so another era means extending
// all of them. The names in PeriodL also serve as keys: BuildTechTables compares them with the
// Period text of the technology records, so spelling and order must agree with the data.
void SetEraTables(Global& g) {
  g.PeriodL = {"Ancient", "Middle", "Renaissance", "Industrial Revolution",
               "Steam Power and Railroad", "Electricity", "Mass Production",
               "Information and Communications"};
  g.Tech.PeriodOcupationNL = {20, 40, 60, 80, 100, 120, 140, 160};
  g.Economy.AIMonyPlusL = {0, 12, 100, 700, 700, 8000, 300000, 900000};
  g.AITradePlusL = {0, 6000, 7000000, 7000000, 7000000, 15000000, 15000000, 15000000};
  g.Economy.AIWillPlusL = {0, 10000, 10000, 30000, 30000, 30000, 30000, 30000};
  g.Map.AIPlunderL = {1, 20, 100, 1000, 1000, 30000, 30000, 30000};
}

void SetOptionTables(Global& g) {
  g.Meta.AchievementIndexGetL.clear();
  g.AttackRateButtonL.clear();
  g.RevoltingRateButtonL.clear();
  g.TimeButtonL.clear();
  g.ResourceGetButtonL.clear();
  g.AttackRateVL = {0.05, 0.1, 0.2, 0.3, 0.5};
  g.RevoltingRateVL = {0.1, 0.3, 0.5, 0.8, 1};
  g.TimeVL = {5, 15, 20, 30, 60};
  g.ResourceGetRateVL = {1, 3, 5, 7, 10};
  SetStartValues(g, OptionValues());
  // Copied rather than set on its own, so that both values begin equal. The copy has to follow
  // SetStartValues, which may just have changed RevoltingTimeV.
  g.AttackTimeV = g.RevoltingTimeV;
  g.AI.EAttackRateV = 0.9;
  g.AI.RevoltMaxV = 6;
  g.QuestSubKey = "MainQuest";
  g.Economy.IndustrySubKey = "-1";
}

const eng::Cell& Field(const Global&, const NameList& list, const DataGrid& grid, const char* name,
                       int r) {
  return FIndVariableSc(name, list, grid, r);
}

// LandmarkL and LandmarkNoteL are filled side by side, so one position refers to one building in
// both. Clearing them first keeps a second load from adding every landmark again. The building
// records must already be read, which LoadDataTables sees to.
void BuildLandmarks(Global& g) {
  g.LandmarkL.clear();
  g.LandmarkNoteL.clear();
  for (int r = 0; r < g.BuildingNumberV; ++r) {
    if (Field(g, g.BuildingItemL, g.BuildingInfG, "Landmark", r) == 1.0) {
      g.LandmarkL.push_back(Field(g, g.BuildingItemL, g.BuildingInfG, "Index", r).text());
      g.LandmarkNoteL.push_back(kLandmarkNoteStart);
    }
  }
}

// Technology lists and the era counts, in one walk over the records.
void BuildTechTables(Global& g) {
  // The walk relies on the records being grouped by era in the order of PeriodL, because a record
  // that does not match the current era moves on by exactly one. The counters n, gold and cls
  // belong to the era at position e.
  g.TechIncreaseResourceL.clear();
  g.AI.TechIndustryIndexL1.clear();
  g.AI.TechIndustryIndexL2.clear();
  g.AI.PeriodNL.clear();
  g.Tech.PeriodImportanceNL.clear();
  g.AITechBattleIndexPeriodNL.clear();
  NameList classTechs;
  std::size_t e = 0;
  double n = 0, gold = 0, cls = 0;
  for (int r = 0; r < g.TechNumberV; ++r) {
    auto f = [&](const char* name) -> const eng::Cell& {
      return Field(g, g.TechItemL, g.TechRawDataG, name, r);
    };
    g.TechIncreaseResourceL.push_back(f("IncreaseResource").text());
    g.AI.TechIndustryIndexL1.push_back(f("IndustryIndex1").text());
    g.AI.TechIndustryIndexL2.push_back(f("IndustryIndex2").text());
    const bool isClass = !(f("ClassIncreaseIndex") == -1.0);
    const bool golden = f("Importance") == 1.0;
    if (isClass) classTechs.push_back(f("Index").text());
    // With the records Ancient, Ancient, Middle and only the second of Importance 1, n reaches 2
    // and gold 1. The Middle record pushes both and restarts them at n 1 and gold 0, since it
    // already counts toward its own era. The size test guards the index once e has passed the last
    // era.
    if (e < g.PeriodL.size() && f("Period").text() == g.PeriodL[e]) {
      n += 1;
      if (golden) gold += 1;
      if (isClass) cls += 1;
    } else {
      // The record opens the next era.
      ++e;
      g.Tech.PeriodImportanceNL.push_back(gold);
      gold = golden ? 1 : 0;
      g.AITechBattleIndexPeriodNL.push_back(cls);
      cls = isClass ? 1 : 0;
      g.AI.PeriodNL.push_back(n);
      n = 1;
    }
  }
  // The last era has no following record to close it, so its counts are pushed here; otherwise
  // each of the three lists would be one entry short. With no records at all, each holds a single
  // 0.
  g.Tech.PeriodImportanceNL.push_back(gold);
  g.AI.PeriodNL.push_back(n);
  g.AITechBattleIndexPeriodNL.push_back(cls);
  // Reversed, so the class technology found last in the records comes first.
  g.AI.AITechBattleIndexL.assign(classTechs.rbegin(), classTechs.rend());
}

// No row is skipped, so a position in IndustryIndexL is also the record number in the industry
// data.
void BuildIndustryTable(Global& g) {
  g.IndustryIndexL.clear();
  for (int r = 0; r < g.IndustryIndexNumberV; ++r)
    g.IndustryIndexL.push_back(Field(g, g.IndustryItemL, g.IndustryRawG, "Index", r).text());
}

void SetKindLists(Global& g) {
  g.ResourceKindL1 = {"Food", "Natural", "Animal", "Metal", "Jewelry", "Precious metal"};
  g.ResourceKindL2 = {"Crop", "Pasture", "Livestock", "Quarrying"};
  g.Economy.ResourceKindPlusL.clear();
}

void BuildResourceTables(Global& g) {
  g.Economy.ResourceKind1IndexL.clear();
  // Six empty lists up front, so that a level without any luxury still has a list to index.
  g.ResourceHappyIndexL.assign(6, {});
  g.Economy.BasicResourceIDL.clear();
  for (int r = 0; r < g.ResourceIndexNumberV; ++r) {
    g.Economy.ResourceKind1IndexL.push_back(Field(g, g.ResourceItemL, g.ResourceRawG, "Kind1", r).text());
    // The range is tested before the cast to int, and the comparison with the cast value rejects
    // fractions: 3 files the resource in list 3, while -1, 2.5 and 6 file it nowhere. Its Kind1 is
    // stored either way, so ResourceKind1IndexL keeps one entry per record.
    const double level = Field(g, g.ResourceItemL, g.ResourceRawG, "ProductKey", r).number();
    // Only the six citizen levels have luxury lists.
    if (level >= 0 && level <= 5 && level == static_cast<int>(level))
      g.ResourceHappyIndexL[static_cast<std::size_t>(level)].push_back(
          Field(g, g.ResourceItemL, g.ResourceRawG, "Index", r).text());
  }
  // The result is pushed whatever the lookup gives, so positions 0, 1 and 2 stand for Meat, Hide
  // and Wood in that order.
  for (const char* basic : {"Meat", "Hide", "Wood"})
    g.Economy.BasicResourceIDL.push_back(
        IDFindSc(basic, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV));
}

}  // namespace

// Empties the army lists of both sides together with the position lists, so that no position
// outlives the army it belongs to. ListVersion is raised rather than reset, which lets a holder of
// an older number notice the change.
void BattleVariablesSc(Global& g) {
  for (HandleList* l : {&g.Battle.ClassButtonL, &g.Battle.ArmyOL, &g.Battle.ArmyAllOL, &g.Battle.ArmyBossOL, &g.Battle.EnemyOL,
                        &g.Battle.EnemyAllOL, &g.Battle.EnemyBossOL})
    l->clear();
  ++g.Battle.ListVersion;  // the armies' filing (army/army_grid.h) is out of date
  for (NumberList* l : {&g.Battle.OurArmyPositionXL, &g.Battle.OurArmyPositionYL, &g.Battle.OurArmyPositionXL_Move,
                        &g.Battle.OurArmyPositionYL_Move, &g.Battle.EnemyArmyPositionXL_Move,
                        &g.Battle.EnemyArmyPositionYL_Move})
    l->clear();
}

// Clears and overwrites rather than counting on a fresh Global. The order inside matters: the
// start values come before the king's level is worked out from his experience, and the trade texts
// are set before the quest block is replaced, so they have to be carried over there.
void SetConstantTables(Global& g) {
  // Computer and citizen tables, building colours, eras, technology colours.
  g.HappyUpValueL = {10, 15, 25, 35, 45, 55};
  g.PropertyHappyMaxV = 35;
  g.Economy.MinPopulationV = 100;
  g.Map.BuildingColorL = {Hex(0xFFFFFF), Hex(0xFFFF7F), Hex(0x000000), Hex(0xF49AC2), Hex(0xFF0000),
                      Hex(0xD8D8D8), Hex(0x197B30), Hex(0x00FF00), Hex(0x0000FF), Hex(0xFF00FF)};
  g.Map.BuildColorIndexIDV = 0;
  SetEraTables(g);
  // The second argument is the alpha: 168 of 255 is about two thirds opaque, and the 204 of the
  // last colour is 80 percent.
  g.Tech.TechColorL = {Hex(0x000000, 168), Hex(0x00FF00, 168), Hex(0xD8D8D8, 168), Hex(0x7FFF7F, 168),
                  Hex(0xFF0000, 168), Hex(0xFFFF00, 168), Hex(0xFF7F7F, 168), Hex(0xFFFF7F, 168),
                  Hex(0x0000FF, 168), Hex(0x00EEEE, 168), Hex(0x7F7FFF, 168), Hex(0xAFFFFF, 168),
                  Hex(0xFF00FF, 168), Hex(0xEBF8FF, 168), Hex(0xFF7FFF, 168), Hex(0xFFFFFF, 204)};
  quests::TradeTextSc(g);

  // Every saved value and list at its start: the player, the turn, the
  // counters, the king's experience, equipment and bag.
  SetStartValues(g, GameValues());
  SetStartLists(g);

  // The king.
  g.Adventure.MainKingLvV = lv_expSC("lv", g.Adventure.MainKingExperienceV);
  g.Adventure.StrengthV = 6;
  g.Adventure.IntellectV = 8;
  g.Adventure.PerceptionV = 7;
  g.Adventure.EnduranceV = 5;
  g.Adventure.SpeedV = 10;
  g.Adventure.CharismaV = 9;
  g.Adventure.LuckV = 10;
  // The final stats follow from the level and the seven attributes, so this call comes after all
  // of them. The king then starts with his health at its maximum.
  const KingStats king = MainKingFinalStatSc(g, g.Adventure.MainKingLvV, g.Adventure.StrengthV, g.Adventure.IntellectV,
                                             g.Adventure.PerceptionV, g.Adventure.EnduranceV, g.Adventure.SpeedV, g.Adventure.CharismaV,
                                             g.Adventure.LuckV);
  g.Adventure.MainKingHpV = king.FinalMaxHpV;

  // Turn, settings and counters.
  g.OrvaneStartKey = 0;
  g.Turn.MyBattleTurnKey = 0;
  g.Turn.AICountryi = 0;
  g.AI.RevoltNumberTurnV = 0;
  g.Map.PopularityV = 0;
  g.AI.AttackContinueKey = 0;
  // These are only the values before the settings are read: BuildSharedState calls
  // ReadStartSettings after this function and tests MusicOnKey after that.
  g.SoundOnKey = g.MusicOnKey = g.SpeedUpKey = 1;
  g.Meta.DiamondStartV = 15;
  g.DiamondV = 15;
  g.Meta.HighScoreScoreL.clear();
  g.Meta.HighScoreNameL.clear();
  g.Meta.HighScoreCountryL.clear();

  // Flags and values of the boards and rooms.
  g.Meta.TutorialBoardKey = g.ExplanationBoardKey = g.QuestBoardKey = g.Meta.AchievementBoardKey = 0;
  g.Adventure.STATBoardKey = g.Map.NameKeyboardKey = g.DialogueKey = g.Quests.textN = 0;
  g.DialogueKindV = "-1";
  g.Remnant.EventNumberV = 1;
  g.Economy.OverlapClassIndexV = "-1";
  g.Tech.OpenEraKey = 0;
  g.Economy.StorageNumberV = 0;
  g.Economy.StorageSubBoardV = "Resource";
  g.Economy.StorageArrawMakeKey = 1;
  g.Quests.TradeUndoKey = 0;
  g.Quests.QuestPageNumberV = g.Quests.QuestChangeEndFrameV = g.Quests.QuestChangeKeyTunr1 = 0;
  g.Quests.QuestCountNumberV = 0;  // no quest making yet: the map room bounds the registry at 8
  {
    // The quests' run state starts afresh; the values the quest block holds
    // beside it (the merchant's lines set above, the quest under way, the
    // board's tabs, the trade offer's lists) keep what they hold.
    QuestBlock fresh;
    // A member without a move here falls back to the default of QuestBlock, so a new member that
    // must survive this step needs its own line. The moves leave the old block hollow, which does
    // no harm because it is replaced as a whole right after.
    fresh.TradeUndoKey = std::move(g.Quests.TradeUndoKey);
    fresh.QuestChangeEndFrameV = std::move(g.Quests.QuestChangeEndFrameV);
    fresh.QuestChangeKeyTunr1 = std::move(g.Quests.QuestChangeKeyTunr1);
    fresh.QuestSelectionL = std::move(g.Quests.QuestSelectionL);
    fresh.QuestsIDL = std::move(g.Quests.QuestsIDL);
    fresh.QuestsCountryL = std::move(g.Quests.QuestsCountryL);
    fresh.QuestSoldOutL = std::move(g.Quests.QuestSoldOutL);
    fresh.QuestTradeCountryLL = std::move(g.Quests.QuestTradeCountryLL);
    fresh.QuestTradeAllNumberL = std::move(g.Quests.QuestTradeAllNumberL);
    fresh.QuestBuildingIndexL = std::move(g.Quests.QuestBuildingIndexL);
    fresh.QuestChangeL1 = std::move(g.Quests.QuestChangeL1);
    fresh.QuestChangeL2 = std::move(g.Quests.QuestChangeL2);
    fresh.QuestChangeNumberL1 = std::move(g.Quests.QuestChangeNumberL1);
    fresh.QuestChangeNumberL2 = std::move(g.Quests.QuestChangeNumberL2);
    fresh.TradeTextL_surplus = std::move(g.Quests.TradeTextL_surplus);
    fresh.TradeTextL = std::move(g.Quests.TradeTextL);
    fresh.TradeTextL_deficit = std::move(g.Quests.TradeTextL_deficit);
    fresh.QuestWinKey = std::move(g.Quests.QuestWinKey);
    fresh.QuestID = std::move(g.Quests.QuestID);
    fresh.QuestCountNumberV = std::move(g.Quests.QuestCountNumberV);
    fresh.QuestExplanationV = std::move(g.Quests.QuestExplanationV);
    fresh.CitizenKey = std::move(g.Quests.CitizenKey);
    fresh.ConferenceKey = std::move(g.Quests.ConferenceKey);
    fresh.ConferenceQuestKey = std::move(g.Quests.ConferenceQuestKey);
    fresh.IndustryBuildingMakeKey = std::move(g.Quests.IndustryBuildingMakeKey);
    fresh.ArmyKey = std::move(g.Quests.ArmyKey);
    fresh.MakeQuestsKey = std::move(g.Quests.MakeQuestsKey);
    g.Quests = std::move(fresh);
  }
  // Set after the swap because it is not among the moved members: set earlier, it would be lost to
  // the default of the new block.
  g.Quests.QuestCountrySaveV = "-1";
  g.QuestSubKey = "MainQuest";
  g.Economy.IndustrySubKey = "-1";
  g.Map.Tile1SWidthIntegerV = 7;
  g.Map.GameStartMoveKey = 1;
  g.Map.StartMapMoveKey = 0;

  // Lists and maps that start empty.
  for (NumberList* l : {&g.Battle.AITroopPointL, &g.Tech.AICitizenBlockL, &g.Tech.AITechBlockL, &g.Economy.IndustryBuildingXL,
                        &g.Economy.IndustryBuildingYL, &g.Economy.InfHappyL, &g.Economy.ElementAccountL, &g.Economy.IB_ResourceL,
                        &g.Economy.IB_ResourceRateL, &g.Economy.NumberL, &g.Adventure.ItemMousePXSpanAFrameL,
                        &g.Adventure.ItemMousePYSpanAFrameL, &g.Adventure.ChestItemIDL, &g.Remnant.MousePYSpanAFrameL,
                        &g.Quests.QuestSelectionL, &g.Remnant.ConferenceIDL, &g.Remnant.ConferenceResourceIDL,
                        &g.Remnant.ConferenceResourceNumberVL, &g.Remnant.ConferenceQuestIDL, &g.Quests.QuestsIDL,
                        &g.Quests.QuestSoldOutL, &g.Quests.QuestTradeAllNumberL, &g.Quests.QuestChangeNumberL1,
                        &g.Quests.QuestChangeNumberL2, &g.Quests.QuestChangeL1, &g.Quests.QuestChangeL2})
    l->clear();
  // The names need a loop of their own, as one braced list of pointers can hold only one type.
  // Between them, the clears here also empty the quest, trade and change lists that were moved
  // into the new quest block, while the three TradeText lists are left alone and keep their lines.
  for (NameList* l : {&g.Economy.IB_ResourceIndexL, &g.Economy.TradeResourceL,
                      &g.Quests.NeighbouringBoundL, &g.Adventure.ChestIndexL, &g.Adventure.MainItemsTemporaryBagL,
                      &g.Quests.QuestsCountryL, &g.Quests.QuestBuildingIndexL, &g.TechIncreaseResourceL_Period})
    l->clear();
  g.Economy.TradeCountriesLL.clear();
  g.Quests.QuestTradeCountryLL.clear();
  g.Battle.BattleMenuL.clear();
  g.Tech.TechItemsOL.clear();
  g.Map.ColorChooseBL.clear();
  g.Battle.TileMap2M.clear();

  BattleVariablesSc(g);
  g.Map.NewGameBoardKey = 0;
  g.MyCountryV = "-1";
}

// Each builder runs after the reader whose records it walks; moved ahead of it, it would work on
// old or empty tables. Damage is only recorded in the reports here, and the caller has to look at
// them before using the tables.
std::vector<DataFileReport> LoadDataTables(Global& g, const std::filesystem::path& dir) {
  std::vector<DataFileReport> files;
  files.push_back(OrvaneClassStringFileSc(g, dir));
  files.push_back(OrvaneItemsStringFileSc(g, dir));
  files.push_back(OrvaneMonstersStringFileSc(g, dir));
  files.push_back(OrvaneQuestStringFileSc(g, dir));
  files.push_back(OrvaneConferenceStringFileSc(g, dir));
  files.push_back(OrvaneBuildingStringFileSc(g, dir));
  BuildLandmarks(g);
  files.push_back(TechStringFileSc(g, dir));
  BuildTechTables(g);
  files.push_back(OrvaneIndustryStringFileSc(g, dir));
  BuildIndustryTable(g);
  files.push_back(OrvaneAchievementStringFileSc(g, dir));
  files.push_back(OrvaneBattleDialogueFileSc(g, dir));
  // A new table drops the rows of an earlier load before the countries are read.
  g.OrvaneGameInforG = CountryTable{};
  files.push_back(OrvaneStringFileSc(g, dir));
  SetKindLists(g);
  files.push_back(OrvaneResourceStringFileSc(g, dir));
  BuildResourceTables(g);
  return files;
}

// The monsters' row sits just past the countries: with 3 countries, rows 0 to 2 are theirs and row
// 3 is the monsters'. The names are indexed last, when all the rows have been filled.
void BuildCountryTable(Global& g) {
  for (int x = 0; x < g.CountryNumberV; ++x) SetCountryInforSc(g, x);
  SetCountryInforSc(g, g.CountryNumberV);  // the monsters' row
  g.OrvaneGameInforG.indexNames();
}

// Check fatal before using anything else. With missing files neither the shared state nor the
// store has been touched; with a damaged file the constants are set, the store is open and a track
// may already have been started.
StartupResult BuildSharedState(Global& g, eng::IniStore& ini, eng::Random& random,
                               const std::filesystem::path& dataDir, const StartupHooks& hooks) {
  StartupResult result;
  // A data file that is missing would leave its tables empty and every later
  // rule running on nothing: stop before anything else is built.
  std::vector<std::string> missing = MissingDataFiles(dataDir);
  if (!missing.empty()) {
    result.fatal = true;
    result.message = "missing data file(s) in " + dataDir.string() + ":";
    for (const auto& m : missing) result.message += " " + m;
    return result;
  }

  // 1. (Step 2, seeding, is the engine's: from the clock in play, from the
  // command line headless.)
  SetConstantTables(g);
  // 3. Settings.
  ReadStartSettings(g, ini);
  // 4. The running store, open for the rest of the run.
  // Whether it records a game is known once the data says which countries
  // exist (below).
  ini.open(kRunningStore);
  // 5. Music.
  if (g.MusicOnKey == 1 && !g.Meta.MusicL.empty()) {
    // The list is known not to be empty here, so the upper bound is at least 0; four tracks give
    // an index from 0 to 3. The choice is stored even when no playTrack hook is set.
    g.Meta.MusicOrderV = static_cast<double>(random.integer(0, static_cast<std::int64_t>(g.Meta.MusicL.size()) - 1));
    if (hooks.playTrack) hooks.playTrack(g.Meta.MusicL[static_cast<std::size_t>(g.Meta.MusicOrderV)]);
  }
  // 6.
  g.Map.StartMapMoveKey = 0;
  g.GameStartKey = 0;
  g.Map.PColorL = {Hex(0x98FDF5), Hex(0xFFFED5), Hex(0x90FF94), Hex(0xDAE9FE), Hex(0xFDC6FF),
               Hex(0x8BDFE1), Hex(0xFEEDDB), Hex(0xD2B336), Hex(0xFF9992)};
  // GameStartSc later searches this list for the player's colour by exact value, so the alpha of
  // 255 that Hex adds is part of the match.
  g.ColorList = {Hex(0xFF0000), Hex(0xFFFF00), Hex(0x00FF00), Hex(0x00FFFF),
                 Hex(0x0000FF), Hex(0xFF0AFA), Hex(0x000000), Hex(0xFFFFFF)};
  g.Map.ColorChooseBL.clear();
  g.CountryItemCN = 55;
  // 7.-8. Data tables and the country table.
  result.files = LoadDataTables(g, dataDir);
  // The first damaged file ends start-up, but only after all of them were read: result.files then
  // holds every report, while the warnings cover just the files before the damaged one.
  for (const DataFileReport& f : result.files) {
    // A damaged file would run every rule on shifted or empty records.
    if (!f.damage.empty()) {
      result.fatal = true;
      result.message = "damaged data file " + (dataDir / f.file).string() + ", line " +
                       std::to_string(f.damageLine) + ": " + f.damage;
      return result;
    }
    if (std::string p = f.problem(); !p.empty()) result.warnings.push_back(p);
  }
  BuildCountryTable(g);
  // (4.) The saved game, if there is one.
  g.OrvaneStartKey = CheckRunningStore(g, ini) ? 1 : 0;
  // The flag is set whether or not a hook exists, so a caller without a button can still tell that
  // a saved game was found.
  if (g.OrvaneStartKey == 1) {
    result.newGameButton = true;
    if (hooks.createNewGameButton) hooks.createNewGameButton();
  }
  // 9. Options.
  SetOptionTables(g);
  return result;
}

namespace {

// Why the open running store holds no game this data can continue, or "".
std::string NoGameIn(const Global& g, const eng::IniStore& ini) {
  // The returned reason is a clause that CheckRunningStore puts in brackets in its messages. The
  // tests go from the plainest fault to the one that needs the country data, and the first that
  // fails gives the reason.
  if (!ini.keyExists("OrvaneStart", "OrvaneStart")) return "it has no \"OrvaneStart\"";
  if (ini.readReal("OrvaneStart", "OrvaneStart", 0) != 1)
    return "its \"OrvaneStart\" holds \"" + ini.readString("OrvaneStart", "OrvaneStart", "") + "\"";
  const std::string me = ini.readString("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV", "-1");
  if (me.empty() || IDFindSc(me, g.OrvaneItemL, g.OrvaneG, g.CountryNumberV) < 0)
    return "its player country is none of the data's";
  return "";
}

// Whether the store holds what only a chosen country writes, so that a
// store without a game it can load is damaged, not merely new.
bool HoldsAGame(const eng::IniStore& ini) {
  // OrvaneStart is compared as text, so a garbled value counts as a sign of a game just as 1 does,
  // and only "0" does not. A country, colour or name key is enough by itself, even beside a "0".
  return (ini.keyExists("OrvaneStart", "OrvaneStart") &&
          ini.readString("OrvaneStart", "OrvaneStart", "0") != "0") ||
         ini.keyExists("OrvaneMyCountryIndexV", "OrvaneMyCountryIndexV") ||
         ini.keyExists("OrvaneMyColorV", "OrvaneMyColorV") || ini.keyExists("OrvaneMyNameV", "OrvaneMyNameV");
}

}  // namespace

// The outcomes are tried in order: the open store as it is, a new store without any trace of a
// game, the backup, and last a new game with the old files kept aside. The backup must pass the
// same NoGameIn test as the store itself.
bool CheckRunningStore(const Global& g, eng::IniStore& ini) {
  std::string why = NoGameIn(g, ini);
  if (why.empty()) {
    // Loaded from the backup in place of something that is no file (a
    // directory, a device): that is moved aside so that saves can go on.
    if (ini.openProblem() == eng::IniStore::kNoReadableFile) {
      for (const std::string& k : ini.setAside(kRunningStore, false))
        std::fprintf(stderr, "orvane: what stood as %s is kept as %s\n", std::string(kRunningStore).c_str(),
                     k.c_str());
    }
    return true;
  }
  // A store that is merely new (or was never written) starts a new game.
  if (ini.openProblem().empty() && !HoldsAGame(ini)) return false;
  // A failure to open explains more than the keys found missing because of it, so it replaces the
  // reason from NoGameIn.
  if (!ini.openProblem().empty()) why = "it " + ini.openProblem();
  // The refused contents are let go before the backup is opened in their place.
  ini.discard();
  if (ini.openBackup(kRunningStore)) {
    if (NoGameIn(g, ini).empty()) {
      std::fprintf(stderr, "orvane: %s holds no game that can be loaded (%s); loading its backup %s.bak\n",
                   std::string(kRunningStore).c_str(), why.c_str(), std::string(kRunningStore).c_str());
      return true;
    }
    ini.discard();
  }
  // Neither copy loads: both are kept aside, never written over by the new game.
  ini.discard();
  const std::vector<std::string> kept = ini.setAside(kRunningStore);
  std::string names;
  // Joins the names with commas, the separator going before every name but the first.
  for (const std::string& k : kept) names += (names.empty() ? "" : ", ") + k;
  // The temporary strings behind the c_str() calls last until the whole call has returned, so
  // their pointers hold while the message is printed.
  std::fprintf(stderr, "orvane: %s holds no game that can be loaded (%s) and has no backup that does; %s%s; a new game starts\n",
               std::string(kRunningStore).c_str(), why.c_str(),
               names.empty() ? "nothing could be kept aside" : ("kept as " + names).c_str(),
               ini.lastError().empty() ? "" : (" (" + ini.lastError() + ")").c_str());
  // Opened again under its usual name, so that the new game has a store to write to.
  ini.open(kRunningStore);
  return false;
}

// Only the first equal entry is removed, and the order of the others stays. Choosing 0xFF0000 from
// the eight start colours leaves seven; a colour that is not in the list changes nothing, and the
// game starts all the same.
void GameStartSc(Global& g) {
  // No colour chosen is -1; a damaged save may hold anything.
  if (const auto colour = eng::ToInteger<eng::Colour>(g.MyColorV)) {
    auto it = std::find(g.ColorList.begin(), g.ColorList.end(), *colour);
    // Erasing at end() is undefined, hence the test.
    if (it != g.ColorList.end()) g.ColorList.erase(it);
  }
  g.GameStartKey = 1;
}
