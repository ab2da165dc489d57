// Every shared value and every country field can be read by its name from a
// headless script.
#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/global.h"
#include "data_fixture.h"
#include "engine/registry.h"
#include "script_names_list.h"

namespace {

// The shared values that the data, start-up and store rules name.
const char* const kSharedNames[] = {
    "AICitizenBlockL", "AICountryi", "AIMonyPlusL", "AIPlunderL", "AITechBattleIndexL",
    "AITechBattleIndexPeriodNL", "AITechBlockL", "AITradePlusL", "AITroopPointL", "AIWillPlusL",
    "AchievementBoardKey", "AchievementIndexGetL", "AchievementInfG", "AchievementItemL",
    "AchievementNumberV", "ArmyAllOL", "ArmyBossOL", "ArmyOL", "AttackContinueKey",
    "AttackRateButtonL", "AttackRateV", "AttackRateVL", "AttackTimeV", "BasicResourceIDL",
    "BattleDialogueG", "BattleDialogueItemL", "BattleDialogueNumberV", "BattleMenuL",
    "BuildColorIndexIDV", "BuildingColorL", "BuildingInfG", "BuildingItemL", "BuildingLandmarkV",
    "BuildingNumberV", "CMX", "CMY", "CameraBorderX", "CameraBorderY", "CameraHeightV",
    "CameraWidthV", "CharismaV", "ChestIndexL", "ChestItemIDL", "ClassButtonL", "ClassItemL",
    "ClassNumberV", "ClassRawDataG", "ColorChooseBL", "ColorList", "ConferenceIDL",
    "ConferenceInfG", "ConferenceItemL", "ConferenceNumberV", "ConferenceQuestIDL",
    "ConferenceResourceIDL", "ConferenceResourceL", "ConferenceResourceNumberVL",
    "ConferenceScoreSaveV", "ConferenceScoreV", "CountryItemCN", "CountryNumberV", "DialogueKey",
    "DialogueKindV", "DiamondStartV", "DiamondV", "EAttackRateV", "ElementAccountL", "EnduranceV",
    "EnemyAllOL", "EnemyArmyPositionXL_Move", "EnemyArmyPositionYL_Move", "EnemyBossOL",
    "EnemyOL", "EquipIndexV", "ExplanationBoardKey", "FPS", "FlashKey", "GameOverKey",
    "GameStartKey", "GameStartMoveKey", "GameStartRandomV", "GameWinTextHoldKey",
    "GameWinTextKey", "HappyUpValueL", "HighPeriodV", "HighScoreCountryL", "HighScoreNameL",
    "HighScoreScoreL", "IB_ResourceIndexL", "IB_ResourceL", "IB_ResourceRateL",
    "IndustryBuildingXL", "IndustryBuildingYL", "IndustryIndexL", "IndustryIndexNumberV",
    "IndustryItemL", "IndustryRawG", "IndustrySubKey", "InfHappyL", "IntellectV",
    "ItemMousePXSpanAFrameL", "ItemMousePYSpanAFrameL", "ItemsItemL", "ItemsNumberV",
    "ItemsRawDataG", "LandmarkL", "LandmarkNoteL", "LosingTerritoryV", "LuckV", "MainItemsBagL",
    "MainItemsTemporaryBagL", "MainKingExperienceV", "MainKingHpV", "MainKingLvV", "MenuKey",
    "MinPopulationV", "MonsterArmyDefeatV", "MonstersItemL", "MonstersNumberV",
    "MonstersRawDataG", "MousePYSpanAFrameL", "MusicL", "MusicOnKey", "MusicOrderV",
    "MyBattleTurnKey", "MyColorV", "MyCountryIndexV", "MyCountryV", "MyLandmarkL", "MyNameV",
    "NameKeyboardKey", "NavigationKey", "NavigationKey1", "NavigationKey_Battle",
    "NeighbouringBoundL", "NewGameBoardKey", "NumberL", "OpenEraKey", "OrvaneG", "OrvaneItemL",
    "OrvaneStartKey", "OurArmyPositionXL", "OurArmyPositionXL_Move", "OurArmyPositionYL",
    "OurArmyPositionYL_Move", "OverlapClassIndexV", "PColorL", "PerceptionV",
    "PeriodImportanceNL", "PeriodL", "PeriodNL", "PeriodOcupationNL", "PopularityV",
    "PropertyHappyMaxV", "QuestBoardKey", "QuestBuildingIndexL", "QuestChangeEndFrameV",
    "QuestChangeKeyTunr1", "QuestChangeL1", "QuestChangeL2", "QuestChangeNumberL1",
    "QuestChangeNumberL2", "QuestCountrySaveV", "QuestInfG", "QuestItemL", "QuestNumberV",
    "QuestPageNumberV", "QuestSelectionL", "QuestSoldOutL", "QuestSubKey", "QuestTradeAllNumberL",
    "QuestTradeCountryLL", "QuestsCountryL", "QuestsIDL", "ResourceGetButtonL",
    "ResourceGetRateV", "ResourceGetRateVL", "ResourceHappyIndexL", "ResourceIndexNumberV",
    "ResourceItemL", "ResourceKind1IndexL", "ResourceKindL1", "ResourceKindL2",
    "ResourceKindPlusL", "ResourcePeriodL", "ResourceRawG", "RevoltMaxV", "RevoltNumberTurnV",
    "RevoltingRateButtonL", "RevoltingRateV", "RevoltingRateVL", "RevoltingTimeV", "STATBoardKey",
    "SoundOnKey", "SpeedUpKey", "SpeedV", "StartMapMoveKey", "StorageArrawMakeKey",
    "StorageNumberV", "StorageSubBoardV", "StrengthV", "TechColorL", "TechIncreaseResourceL",
    "TechIncreaseResourceL_Period", "TechIndustryIndexL1", "TechIndustryIndexL2", "TechItemL",
    "TechItemsOL", "TechNumberV", "TechRawDataG", "Tile1SWidthIntegerV", "TileMap2M",
    "TimeButtonL", "TimeVL", "TradeCountriesLL", "TradeResourceL", "TradeUndoKey", "TurnNumberV",
    "TutorialBoardKey", "ViewSpeedXV", "ViewSpeedYV", "WillV", "textN",
};

// A full start-up in a fresh save directory runs first, so the values printed below are those a
// new game begins with. For the list of names only their presence is checked, whatever each one
// holds.
TEST(ScriptNames, EverySharedValueIsReadable) {
  Started s(FreshDir("save"));
  eng::Registry reg;
  // The registry reads from this Global, so the Global has to live as long as the registry is in
  // use; declared first, it is destroyed last.
  s.g->registerNames(reg);
  // A failed EXPECT lets the loop go on, so one run lists each name that does not resolve.
  for (const char* name : kSharedNames) EXPECT_TRUE(reg.get(name).has_value()) << name;
  EXPECT_EQ(reg.get("CountryNumberV")->print(), "4");
  // A dotted name reads one slot of the keyed EquipIndexV, while the plain name EquipIndexV in the
  // list above has to resolve as well. With nothing equipped at the start, the slot prints -1.
  EXPECT_EQ(reg.get("EquipIndexV.RightHand")->print(), "-1");
  // An unknown name gives an empty optional. Without this check the loop above would pass even if
  // the registry answered to any text at all.
  EXPECT_FALSE(reg.get("NoSuchValue").has_value());
}

TEST(ScriptNames, EveryCountryFieldIsReadableByName) {
  Started s(FreshDir("save"));
  eng::Registry reg;
  s.g->registerNames(reg);
  // Going by field number up to kCountryFields brings a newly added country field under test with
  // no list to extend here.
  for (int f = 0; f < kCountryFields; ++f) {
    const std::string name(CountryFieldName(f));
    // Table lookups take the table, the row and the field as text, so a script can ask for a row
    // as "Korea" or as "0" in the same way.
    EXPECT_TRUE(reg.table("country", "Korea", name).has_value()) << f << " " << name;
    EXPECT_TRUE(reg.table("country", "0", name).has_value()) << "monsters' row " << name;
  }
  // Presence alone would not show two fields swapped, so known contents are compared too: the same
  // row has to give the full name for one field and the short code for another.
  EXPECT_EQ(reg.table("country", "Korea", "CapitalCountryV")->print(), "Korea");
  EXPECT_EQ(reg.table("country", "Korea", "CountryIndexV")->print(), "KOR");
  // A field that holds a list takes an index in brackets. For Korea, index 4 still gives an entry
  // and index 5 gives none, so reading past the end yields an empty result.
  EXPECT_EQ(reg.table("country", "Korea", "TechIndexL[4]")->print(), "Warriors");
  EXPECT_FALSE(reg.table("country", "Korea", "TechIndexL[5]").has_value());
  // One part of the lookup is wrong at a time: first an unknown row with a real field, then a real
  // row with an unknown field. Each has to come back empty on its own.
  EXPECT_FALSE(reg.table("country", "Atlantis", "CapitalCountryV").has_value());
  EXPECT_FALSE(reg.table("country", "Korea", "NoSuchField").has_value());
}

// A script name reads the very member it names, for some values of every
// block, moved ones among them: each case sets the member and reads it back
// by name.
TEST(ScriptNames, EachNameReadsItsOwnMember) {
  // No start-up runs here: each case brings its own value, and a member that no case sets keeps
  // what construction gave it.
  auto g = std::make_unique<Global>();
  eng::Registry reg;
  g->registerNames(reg);
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas that capture nothing, so a case can reach the
    // state only through the Global passed to it.
    void (*set)(Global&);
    // The text print() gives: whole numbers without a decimal point, strings without quotes, and
    // lists in brackets with a comma and a space between entries. A handle prints as its number,
    // so a list holding Handle{7} shows as [7].
    const char* shows;
  };
  // Many cases use a number of their own, such as 41 to 47, so a name tied to the wrong member
  // shows a different value. WizardsDistanceFromTV is left unset and has to print its built-in 96.
  // The DoorColorL entry 4278190335 is above 2147483647, the largest signed 32-bit number, and so
  // checks that such values print neither negative nor rounded.
  const Case kCases[] = {
      {"FPS", [](Global& s) { s.FPS = 41; }, "41"},
      {"MyCountryV", [](Global& s) { s.MyCountryV = "Korea"; }, "Korea"},
      {"EquipIndexV.Chest", [](Global& s) { s.Adventure.EquipIndexV["Chest"] = "Mail"; }, "Mail"},
      {"ScreenWillV", [](Global& s) { s.Map.ScreenWillV = 42; }, "42"},
      {"MyCountryIndexV", [](Global& s) { s.Map.MyCountryIndexV = "KOR"; }, "KOR"},
      {"ColorChooseBL", [](Global& s) { s.Map.ColorChooseBL = {eng::Handle{7}}; }, "[7]"},
      {"TileMaxX", [](Global& s) { s.Battle.TileMaxX = 43; }, "43"},
      {"WizardsDistanceFromTV", [](Global&) {}, "96"},
      {"StorageSubBoardV", [](Global& s) { s.Economy.StorageSubBoardV = "Industry"; }, "Industry"},
      {"AIMonyPlusL", [](Global& s) { s.Economy.AIMonyPlusL = {1, 2}; }, "[1, 2]"},
      {"TechCMX", [](Global& s) { s.Tech.TechCMX = 44; }, "44"},
      {"AIRolledTurnV", [](Global& s) { s.AI.AIRolledTurnV = 45; }, "45"},
      {"BoardQuestID", [](Global& s) { s.Quests.BoardQuestID = 46; }, "46"},
      {"DoorColorL", [](Global& s) { s.Adventure.DoorColorL = {4278190335u}; }, "[4278190335]"},
      {"ShopKey", [](Global& s) { s.Meta.ShopKey = 1; }, "1"},
      {"MusicOrderV", [](Global& s) { s.Meta.MusicOrderV = 3; }, "3"},
      {"ConferenceScoreV", [](Global& s) { s.Remnant.ConferenceScoreV = 47; }, "47"},
      {"BossV", [](Global& s) { s.Battle.BossV = 1; }, "1"},
      {"EnemyOL", [](Global& s) { s.Battle.EnemyOL = {eng::Handle{9}}; }, "[9]"},
      {"WaitingKey", [](Global& s) { s.Turn.WaitingKey = 2; }, "2"},
      {"AttackCountryV", [](Global& s) { s.Turn.AttackCountryV = "Korea"; }, "Korea"},
      {"MainKingLvV", [](Global& s) { s.Adventure.MainKingLvV = 5; }, "5"},
      {"EquipIndexV.RightHand", [](Global& s) { s.Adventure.EquipIndexV["RightHand"] = "Sword"; }, "Sword"},
      {"PeriodImportanceNL", [](Global& s) { s.Tech.PeriodImportanceNL = {2, 3}; }, "[2, 3]"},
  };
  // The names were registered before any member was set, so a case passes only if the lookup reads
  // the member at the time of the call; a copy taken at registration would fail. The cases share
  // one Global, and values set earlier stay in place.
  for (const Case& c : kCases) {
    c.set(*g);
    auto v = reg.get(c.name);
    // This has to be an ASSERT, because the next line dereferences the optional. A missing name
    // therefore ends the test, and the cases after it do not run.
    ASSERT_TRUE(v.has_value()) << c.name;
    EXPECT_EQ(v->print(), c.shows) << c.name;
  }
}

// Every entry the lists name has a script name of its own: none is lost to
// a name another block uses too. Beside them the registry holds only the
// hand-made names (the equipment slots and the dialogue queue's length).
TEST(ScriptNames, EveryListedValueHasANameOfItsOwn) {
  // Each list macro applies ORVANE_COUNT_NAMED to its entries, and the resulting terms follow the
  // leading 0 to form one constant sum. A new block's list has to be added here too, or its
  // registered names make the registry larger than the sum.
  constexpr int kListed = 0 ORVANE_GLOBAL_FIELDS(ORVANE_COUNT_NAMED) ORVANE_MAP_FIELDS(ORVANE_COUNT_NAMED)
      ORVANE_BATTLE_FIELDS(ORVANE_COUNT_NAMED) ORVANE_ECONOMY_FIELDS(ORVANE_COUNT_NAMED)
      ORVANE_TECH_FIELDS(ORVANE_COUNT_NAMED) ORVANE_AI_FIELDS(ORVANE_COUNT_NAMED)
      ORVANE_QUEST_FIELDS(ORVANE_COUNT_NAMED) ORVANE_ADVENTURE_FIELDS(ORVANE_COUNT_NAMED)
      ORVANE_META_FIELDS(ORVANE_COUNT_NAMED) ORVANE_REMNANT_FIELDS(ORVANE_COUNT_NAMED)
      ORVANE_TURN_FIELDS(ORVANE_COUNT_NAMED);
  auto g = std::make_unique<Global>();
  eng::Registry reg;
  g->registerNames(reg);
  // The 3 stands for two equipment slots, RightHand and Chest, and the one queue length. Another
  // hand-made name means raising it. If two blocks shared a name, the registry would hold one
  // entry for both and its size would fall short of the sum.
  EXPECT_EQ(reg.size(), static_cast<std::size_t>(kListed) + 3);
}

// The whole flat list of script names, as scripts have always read them:
// moving a value from one block to another must not add, drop or rename one.
TEST(ScriptNames, TheFlatNameListStaysAsItWas) {
  auto g = std::make_unique<Global>();
  eng::Registry reg;
  g->registerNames(reg);
  std::vector<std::string> expected;
  // The expected list is one block of text with a name on each line. Blank lines are skipped, so a
  // line break at either end of the text adds no empty name.
  std::istringstream in(kAllScriptNames);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) expected.push_back(line);
  // set_difference needs both ranges sorted in the same order. The expected names are sorted here,
  // so the text may list them in any order; names() is used as it comes and therefore has to
  // return them sorted.
  std::sort(expected.begin(), expected.end());
  const std::vector<std::string> names = reg.names();
  std::vector<std::string> missing, extra;
  // With A, B, C expected and A, C, D registered, missing receives B and extra receives D. A
  // renamed value thus shows up once in each list, though the two totals are equal. Repeats count
  // as well: a name written twice in the text but registered once is reported as missing.
  std::set_difference(expected.begin(), expected.end(), names.begin(), names.end(),
                      std::back_inserter(missing));
  std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  // ADD_FAILURE does not stop the test, so one run names each difference in both directions.
  for (const auto& n : missing) ADD_FAILURE() << "no longer registered: " << n;
  for (const auto& n : extra) ADD_FAILURE() << "newly registered: " << n;
  EXPECT_EQ(names.size(), expected.size());
}

}  // namespace
