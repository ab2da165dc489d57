#pragma once
// The game's shared state: one object owned by Game and handed to every
// handler. Members carry the design's global names. Conventions:
//  - numbers are double (flags and steps too: steps have fractional parts;
//    the map tutorial's step is a TutorialStep, held as hundredths);
//  - a name or key that may be none is a std::string holding "-1" (kNone);
//  - instances are eng::Handle, lists of instances std::vector<eng::Handle>;
//  - data-file cells stay eng::Cell only inside the record grids.
// Start values are the ones start-up gives; StartO's creation sets them again
// in its fixed order (data/startup.cpp).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/battle_block.h"
#include "data/country_table.h"
#include "data/data_grid.h"
#include "data/economy_block.h"
#include "data/map_block.h"
#include "engine/colour.h"
#include "engine/instance.h"
#include "engine/value.h"
#include "tech/tech_block.h"
#include "adventure/adventure_block.h"
#include "ai/ai_block.h"
#include "quests/quest_block.h"
#include "meta/meta_block.h"
#include "meta/tutorial_step.h"

namespace eng { class Registry; }

using HandleList = std::vector<eng::Handle>;
using ColourList = std::vector<eng::Colour>;

struct Global {
  // ---- Game speed ----
  double FPS = 30;
  double BattleFps = 30;

  // ---- Data tables: field-name list, record grid and record count per file ----
  double CountryItemCN = 55;
  NameList OrvaneItemL;        DataGrid OrvaneG;            int CountryNumberV = 0;
  NameList TechItemL;          DataGrid TechRawDataG;       int TechNumberV = 0;
  NameList ClassItemL;         DataGrid ClassRawDataG;      int ClassNumberV = 0;
  NameList ResourceItemL;      DataGrid ResourceRawG;       int ResourceIndexNumberV = 0;
  NameList BuildingItemL;      DataGrid BuildingInfG;       int BuildingNumberV = 0;
  NameList IndustryItemL;      DataGrid IndustryRawG;       int IndustryIndexNumberV = 0;
  NameList QuestItemL;         DataGrid QuestInfG;          int QuestNumberV = 0;
  NameList AchievementItemL;   DataGrid AchievementInfG;    int AchievementNumberV = 0;
  NameList ConferenceItemL;    DataGrid ConferenceInfG;     int ConferenceNumberV = 0;
  NameList ItemsItemL;         DataGrid ItemsRawDataG;      int ItemsNumberV = 0;
  NameList MonstersItemL;      DataGrid MonstersRawDataG;   int MonstersNumberV = 0;
  NameList BattleDialogueItemL; DataGrid BattleDialogueG;   int BattleDialogueNumberV = 0;

  // ---- The country table ----
  CountryTable OrvaneGameInforG;
  // Row of the country named NAME (the monsters' row included), or -1.
  int countryRow(std::string_view name) const { return OrvaneGameInforG.find(name, CountryNumberV); }
  CountryRow* country(std::string_view name) {
    int r = countryRow(name);
    return r < 0 ? nullptr : &OrvaneGameInforG[r];
  }

  // ---- Era tables (indexed by an era's position in PeriodL) ----
  NameList PeriodL;
  NumberList PeriodOcupationNL, AITradePlusL;
  // Per era: technologies, golden technologies, class technologies.
  NumberList PeriodNL, PeriodImportanceNL, AITechBattleIndexPeriodNL;
  NameList AITechBattleIndexL;
  // Per "Tech.txt" record: "IncreaseResource", "IndustryIndex1", "IndustryIndex2".
  NameList TechIncreaseResourceL, TechIndustryIndexL1, TechIndustryIndexL2;
  NameList TechIncreaseResourceL_Period;  // entries of the reached eras
  NameList ResourcePeriodL;               // resources of the reached eras

  // ---- Citizen tables ----
  NumberList HappyUpValueL;
  double PropertyHappyMaxV = 35;

  // ---- Resource kinds and tables derived from the data ----
  NameList ResourceKindL1, ResourceKindL2, ResourceKindPlusL;
  NameList ResourceKind1IndexL;                 // per resource record, its "Kind1"
  std::vector<NameList> ResourceHappyIndexL;    // six lists: luxuries per citizen level
  NumberList BasicResourceIDL;                  // records of "Meat", "Hide", "Wood"
  NameList IndustryIndexL;                      // per industry record, its "Index"
  NameList LandmarkL;                           // landmark building keys
  NumberList LandmarkNoteL;                     // construction count per landmark

  // ---- Options ----
  NumberList AttackRateVL, RevoltingRateVL, TimeVL, ResourceGetRateVL;
  double AttackRateV = 0.2, RevoltingRateV = 0.3, RevoltingTimeV = 15, AttackTimeV = 15;
  double ResourceGetRateV = 1;
  double EAttackRateV = 0.9;
  double RevoltMaxV = 6;
  HandleList AttackRateButtonL, RevoltingRateButtonL, TimeButtonL, ResourceGetButtonL;

  // ---- Colour tables ----
  ColourList ColorList, PColorL, TechColorL, BuildingColorL;
  double BuildColorIndexIDV = 0;
  double MyColorV = -1;

  // ---- King ----
  double MainKingExperienceV = 0, MainKingLvV = 1, MainKingHpV = 0;
  double MainKingAttackV = 0, MainKingDefenceV = 0;
  double StrengthV = 6, IntellectV = 8, PerceptionV = 7, EnduranceV = 5, SpeedV = 10,
         CharismaV = 9, LuckV = 10;
  // Keys "RightHand" and "Chest": an Item Index text, "-1" for an empty slot.
  std::map<std::string, std::string> EquipIndexV{{"RightHand", "-1"}, {"Chest", "-1"}};
  NameList MainItemsBagL = NameList(40, "-1");  // 40 slots, "-1" empty
  NameList MainItemsTemporaryBagL;

  // ---- Player and turn ----
  std::string MyCountryV = "-1";
  std::string MyNameV;
  double WillV = 500;
  double DiamondV = 15, DiamondStartV = 15;
  double TurnNumberV = 1;
  std::string HighPeriodV = "Ancient";
  double GameStartKey = 0, OrvaneStartKey = 0, GameStartRandomV = 0;
  double MyTurnKey = 0, MyBattleTurnKey = 0, TurnStartKey = 0, AICountryi = 0;
  // The story event of the dormant card game (1 from start-up) and the quiz
  // stage flag: named by the dormant code, which keeps its own copies, so
  // play never changes them.
  double EventNumberV = 1, MapKey = 0;
  double RevoltNumberTurnV = 0, AttackContinueKey = 0;
  double GameOverKey = 0, GameWinKey = 0, GameWinTextKey = 0, GameWinTextHoldKey = 0;

  // ---- Battle request and result ----
  std::string SelectionCountryV = "-1";
  double MyCountryAttackKey = 0, VictoryKey = 0;

  // ---- Settings, high scores and counters ----
  double SoundOnKey = 1, MusicOnKey = 1, SpeedUpKey = 1;
  NumberList HighScoreScoreL;
  NameList HighScoreNameL, HighScoreCountryL;
  double BuildingLandmarkV = 0, LosingTerritoryV = 0, MonsterArmyDefeatV = 0;
  double ConferenceScoreV = 0, ConferenceScoreSaveV = 0;
  TutorialStep NavigationKey;  // the map tutorial's step
  double NavigationKey1 = 0, NavigationKey_Battle = 0;

  // ---- Music ----
  NameList MusicL;
  double MusicOrderV = 0;

  // ---- Boards, rooms and menus ----
  double TutorialBoardKey = 0, ExplanationBoardKey = 0, QuestBoardKey = 0;
  double AchievementBoardKey = 0, STATBoardKey = 0, NewGameBoardKey = 0;
  double DialogueKey = 0, textN = 0;
  std::string DialogueKindV = "-1";
  std::string OverlapClassIndexV = "-1";
  double OpenEraKey = 0;
  double StorageBoardKey = 0;
  double TradeUndoKey = 0;
  double QuestPageNumberV = 0, QuestChangeEndFrameV = 0, QuestChangeKeyTunr1 = 0;
  std::string QuestCountrySaveV = "-1";
  std::string QuestSubKey = "MainQuest";
  std::string IndustrySubKey = "-1";
  double Tile1SWidthIntegerV = 7;
  double MenuKey = 0;
  std::string MainButtonV = "-1", MainButtonSubV = "-1";
  std::string MangeUnitCountryV = "-1";
  double ManageUnitV = -1, OrderChangeKey = 0;
  double FlashKey = 0;
  double TechMoveStopKey = 0, TechnologyRoomMoveKey = 0;
  double ButtonCloseKey = 0;

  // ---- Saved map camera ----
  double CameraWidthV = 0, CameraHeightV = 0, ViewSpeedXV = 0, ViewSpeedYV = 0;
  double CameraBorderX = 0, CameraBorderY = 0, CMX = 0, CMY = 0;

  // ---- Lists and maps that start empty ----
  NumberList AITroopPointL, AICitizenBlockL, AITechBlockL;
  NumberList IndustryBuildingXL, IndustryBuildingYL;
  NameList ConferenceResourceL;
  NumberList NumberL;
  std::vector<NameList> TradeCountriesLL;
  NameList TradeResourceL;
  NameList NeighbouringBoundL;
  NumberList ItemMousePXSpanAFrameL, ItemMousePYSpanAFrameL, MousePYSpanAFrameL;
  NumberList ChestItemIDL;
  NameList ChestIndexL;
  NumberList QuestSelectionL;
  HandleList TechItemsOL;
  NumberList ConferenceIDL, ConferenceResourceIDL, ConferenceResourceNumberVL, ConferenceQuestIDL;
  NumberList QuestsIDL;
  NameList QuestsCountryL;
  NumberList QuestSoldOutL;
  std::vector<NameList> QuestTradeCountryLL;
  NumberList QuestTradeAllNumberL;
  NameList QuestBuildingIndexL;
  NumberList QuestChangeL1, QuestChangeL2;  // resource records, -1 none
  NumberList QuestChangeNumberL1, QuestChangeNumberL2;
  NameList AchievementIndexGetL;
  NameList MyLandmarkL;
  // Battle feature cells by cell key.
  std::map<std::string, double> TileMap2M;

  // ---- Merchant ----
  NameList TradeTextL_surplus, TradeTextL, TradeTextL_deficit;
  std::string MerchantTextV = "-1";
  double MerchantProfitKey = 0, MerchantDrawKey = 0;

  // ---- Battle lists (BattleVariablesSc) ----
  HandleList ArmyOL, ArmyAllOL, ArmyBossOL, EnemyOL, EnemyAllOL, EnemyBossOL;
  NumberList OurArmyPositionXL_Move, OurArmyPositionYL_Move;
  NumberList EnemyArmyPositionXL_Move, EnemyArmyPositionYL_Move;

  // ---- Map turn, countdowns, quests and notices (read by several subsystems) ----
  std::string AttackCountryV = "-1", DefenceCountryV = "-1", RevoltingCountryV = "-1";
  std::string NavigationFindingCountryV = "-1", GreatCountryV = "-1";
  double MaxGOcupationCountriesLC = 1;
  double WaitingKey = 0, RevoltingKey = 0, QuestWaitingKey = 0, HoldingKey = 0, QuestHoldingKey = 0;
  double WaitingOffWinKey = 0, RevoltingOffKey = 0, QuestWaitingOffKey = 0, QuestWinKey = 0;
  std::string QuestCountryV = "-1";
  double QuestID = -1, QuestCountNumberV = 0, QuestStartKey = 0, QuestRoomStartKey = 0;
  std::string QuestExplanationV = "-1";
  double ProductionV1 = -1, ProductionV2 = -1;  // resource records, -1 none
  double ProductionNumberV1 = -1, ProductionNumberV2 = -1;
  double MakeQuestsKey = 0, CitizenKey = 0, ConferenceKey = 0, ConferenceQuestKey = 0;
  std::string ConferenceInformationV = "-1";  // tag of the accepted conference offer
  double IndustryBuildingMakeKey = 0, ArmyKey = 0;
  std::string QuestBuildingIndexV = "-1";
  double AttackSelectionBoardKey = 0, NoticeBoardKey = 0;
  double MapAnimationKey = 0, MapAnimationFrameV = 0, MapAnimationKey_Sub1 = 0, MapAnimationKey_Sub2 = 0;
  double AchievementID = -1;
  std::string BasicCountryV = "-1";
  double InMenuManagementKey = 0, InMenuOptionKey = 0, InMenuShopKey = 0;
  double RandomV = 0;
  double AdventurRoomOutKey = 0, DiscardKey = 0, PressKey = 0;
  double AILeverV = 0, AIForestMoveKey = 0, AIOperationKey = 0;

  // ---- Battle state (reset by the battle controller) ----
  double BattleStartStepV = 0, BattleStartKey = 0, VictoryBoardKey = 0;
  double BattleControlTopV = 0, BattleControlBottomV = 0;
  double BattleTimeV = 0, BattleWidthIntegerV = 0;
  double EWillV = 0;
  double OurV = 0, ArmyKindV = 0, BossV = 0;
  std::string ClassIndexTV1 = "-1", ClassIndexTV2 = "-1";
  double AttackFrameV = 0, AttackOnKey = 0, AttackDrawKey = 0, AttackRepeatV = 0, AttackPushKey = 0;
  double OurHoldKey = 0, EnemyHoldKey = 0, FomationReadyKey = 0;
  double FreeMoveKey = 0, EFreeMoveKey = 0, FormationMinV = 0;
  double TacticsV = 0;
  // Test switches of the enemy battle harness: a tactic to force (-1 draws
  // it) and whether enemy commanders decide on their skills.
  int EnemyTacticTestV = -1;
  bool EnemySkillsTestKey = true;
  double Boss0PressKey = 0, PressKey1 = 0, PressKey2 = 0;
  eng::Handle PressID;
  eng::Handle SpecialSkillTargetid_Our;
  double SpecialSkillTargetKey_Our = 0;
  double SpecialSkillScreenKey = 0, SpecialSkillScreenEndKey = 0;
  eng::Handle SpecialSkillScreenArmyOID;
  double SpecialSkillWizardPositionSaveKey = 0, SpecialSkillWizardMagicSaveTimeV = 0;
  double SkillCancelTimeV = 0;
  eng::Handle NavigationArmyOid;
  double CastleAttackedKey = 0;
  double BattleDalogueKey = 0, BattleDalogueKey_Stand = 0, BattleDialogueID = -1;
  double AllHpRateV = 0, MeanSpeedRateV = 0, EMeanSpeedRateV = 0;
  double Framet = 0;

  // ---- Map and turn cycle ----
  double NoteWinKey = 0, WaitingOffLoseKey = 0;
  // 1 once this turn's economy pass has run: a hand-back re-armed after the
  // map room was left then does not run the economy a second time.
  double TurnEconomyDoneKey = 0;
  std::string FindingCountryV = "-1";  // the land handed to the newest compass

  // ---- Map room ----
  MapBlock Map;
  // ---- Battle room ----
  BattleBlock Battle;
  // ---- Economy: storage, industry, citizens and troops boards ----
  EconomyBlock Economy;
  // ---- Technology tree room ----
  tech::TechBlock Tech;
  // ---- Country AI ----
  ai::AIBlock AI;
  // ---- Quests, trade and dialogue ----
  quests::QuestBlock Quests;

  // ---- Adventure room ----
  adv::AdventureBlock Adventure;
  // ---- Options, shop, advertising and end screens ----
  meta::MetaBlock Meta;

  // Registers every member by name for headless scripts, and the table
  // "country" (row by name, field by its name, "TroopsL[0]" for an entry).
  void registerNames(eng::Registry& reg) const;
};
