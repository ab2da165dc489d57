// Every shared value and every country field can be read by its name from a
// headless script.
#include "data/country_table.h"
#include "data/global.h"
#include "data_fixture.h"
#include "engine/registry.h"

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

TEST(ScriptNames, EverySharedValueIsReadable) {
  Started s(FreshDir("save"));
  eng::Registry reg;
  s.g->registerNames(reg);
  for (const char* name : kSharedNames) EXPECT_TRUE(reg.get(name).has_value()) << name;
  EXPECT_EQ(reg.get("CountryNumberV")->print(), "4");
  EXPECT_EQ(reg.get("EquipIndexV.RightHand")->print(), "-1");
  EXPECT_FALSE(reg.get("NoSuchValue").has_value());
}

TEST(ScriptNames, EveryCountryFieldIsReadableByName) {
  Started s(FreshDir("save"));
  eng::Registry reg;
  s.g->registerNames(reg);
  for (int f = 0; f < kCountryFields; ++f) {
    const std::string name(CountryFieldName(f));
    EXPECT_TRUE(reg.table("country", "Korea", name).has_value()) << f << " " << name;
    EXPECT_TRUE(reg.table("country", "0", name).has_value()) << "monsters' row " << name;
  }
  EXPECT_EQ(reg.table("country", "Korea", "CapitalCountryV")->print(), "Korea");
  EXPECT_EQ(reg.table("country", "Korea", "CountryIndexV")->print(), "KOR");
  EXPECT_EQ(reg.table("country", "Korea", "TechIndexL[4]")->print(), "Warriors");
  EXPECT_FALSE(reg.table("country", "Korea", "TechIndexL[5]").has_value());
  EXPECT_FALSE(reg.table("country", "Atlantis", "CapitalCountryV").has_value());
  EXPECT_FALSE(reg.table("country", "Korea", "NoSuchField").has_value());
}

}  // namespace
