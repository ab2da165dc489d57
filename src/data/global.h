#pragma once
// The game's shared state: one object owned by Game and handed to every
// handler. Members carry the design's global names. Conventions:
//  - numbers are double (flags and steps too: steps have fractional parts;
//    the map tutorial's step is a TutorialStep, held as hundredths);
//  - a name or key that may be none is a std::string holding "-1" (kNone);
//  - instances are eng::Handle, lists of instances std::vector<eng::Handle>;
//  - data-file cells stay eng::Cell only inside the record grids.
// Start values are the ones start-up gives; StartO's creation sets them again
// in its fixed order (data/startup.cpp). Every member is listed once in
// ORVANE_GLOBAL_FIELDS (data/fields.h says how), which declares it and gives
// its script name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/army_block.h"
#include "data/battle_block.h"
#include "data/country_table.h"
#include "data/data_grid.h"
#include "data/economy_block.h"
#include "data/enemy_block.h"
#include "data/fields.h"
#include "data/map_block.h"
#include "data/remnant_block.h"
#include "engine/colour.h"
#include "engine/instance.h"
#include "engine/value.h"
#include "data/tech_block.h"
#include "data/adventure_block.h"
#include "data/ai_block.h"
#include "data/quest_block.h"
#include "data/meta_block.h"
#include "data/tutorial_step.h"

namespace eng { class Registry; }

using HandleList = std::vector<eng::Handle>;
using ColourList = std::vector<eng::Colour>;
using EquipSlots = std::map<std::string, std::string>;  // slot name -> Item Index text
using CellNumbers = std::map<std::string, double>;

#define ORVANE_GLOBAL_FIELDS(X) \
  /* ---- Game speed ---- */ \
  X(NAMED, double, FPS, 30) \
  X(NAMED, double, BattleFps, 30) \
  /* ---- Data tables: field-name list, record grid and record count per file ---- */ \
  X(NAMED, double, CountryItemCN, 55) \
  X(NAMED, NameList, OrvaneItemL) \
  X(NAMED, DataGrid, OrvaneG) \
  X(NAMED, int, CountryNumberV, 0) \
  X(NAMED, NameList, TechItemL) \
  X(NAMED, DataGrid, TechRawDataG) \
  X(NAMED, int, TechNumberV, 0) \
  X(NAMED, NameList, ClassItemL) \
  X(NAMED, DataGrid, ClassRawDataG) \
  X(NAMED, int, ClassNumberV, 0) \
  X(NAMED, NameList, ResourceItemL) \
  X(NAMED, DataGrid, ResourceRawG) \
  X(NAMED, int, ResourceIndexNumberV, 0) \
  X(NAMED, NameList, BuildingItemL) \
  X(NAMED, DataGrid, BuildingInfG) \
  X(NAMED, int, BuildingNumberV, 0) \
  X(NAMED, NameList, IndustryItemL) \
  X(NAMED, DataGrid, IndustryRawG) \
  X(NAMED, int, IndustryIndexNumberV, 0) \
  X(NAMED, NameList, QuestItemL) \
  X(NAMED, DataGrid, QuestInfG) \
  X(NAMED, int, QuestNumberV, 0) \
  X(NAMED, NameList, AchievementItemL) \
  X(NAMED, DataGrid, AchievementInfG) \
  X(NAMED, int, AchievementNumberV, 0) \
  X(NAMED, NameList, ConferenceItemL) \
  X(NAMED, DataGrid, ConferenceInfG) \
  X(NAMED, int, ConferenceNumberV, 0) \
  X(NAMED, NameList, ItemsItemL) \
  X(NAMED, DataGrid, ItemsRawDataG) \
  X(NAMED, int, ItemsNumberV, 0) \
  X(NAMED, NameList, MonstersItemL) \
  X(NAMED, DataGrid, MonstersRawDataG) \
  X(NAMED, int, MonstersNumberV, 0) \
  X(NAMED, NameList, BattleDialogueItemL) \
  X(NAMED, DataGrid, BattleDialogueG) \
  X(NAMED, int, BattleDialogueNumberV, 0) \
  /* ---- The country table ---- */ \
  X(UNNAMED, CountryTable, OrvaneGameInforG) \
  /* ---- Era tables (indexed by an era's position in PeriodL) ---- */ \
  X(NAMED, NameList, PeriodL) \
  X(NAMED, NumberList, AITradePlusL) \
  /* Per era: technologies, golden technologies, class technologies. */ \
  X(NAMED, NumberList, PeriodNL) \
  X(NAMED, NumberList, AITechBattleIndexPeriodNL) \
  /* Per "Tech.txt" record: "IncreaseResource", "IndustryIndex1", "IndustryIndex2". */ \
  X(NAMED, NameList, TechIncreaseResourceL) \
  /* entries of the reached eras */ \
  X(NAMED, NameList, TechIncreaseResourceL_Period) \
  /* ---- Citizen tables ---- */ \
  X(NAMED, NumberList, HappyUpValueL) \
  X(NAMED, double, PropertyHappyMaxV, 35) \
  /* ---- Resource kinds and tables derived from the data ---- */ \
  X(NAMED, NameList, ResourceKindL1) \
  X(NAMED, NameList, ResourceKindL2) \
  X(NAMED, NameList, ResourceKindPlusL) \
  /* per resource record, its "Kind1" */ \
  X(NAMED, NameList, ResourceKind1IndexL) \
  /* six lists: luxuries per citizen level */ \
  X(NAMED, std::vector<NameList>, ResourceHappyIndexL) \
  /* per industry record, its "Index" */ \
  X(NAMED, NameList, IndustryIndexL) \
  /* landmark building keys */ \
  X(NAMED, NameList, LandmarkL) \
  /* construction count per landmark */ \
  X(NAMED, NumberList, LandmarkNoteL) \
  /* ---- Options ---- */ \
  X(NAMED, NumberList, AttackRateVL) \
  X(NAMED, NumberList, RevoltingRateVL) \
  X(NAMED, NumberList, TimeVL) \
  X(NAMED, NumberList, ResourceGetRateVL) \
  X(NAMED, double, AttackRateV, 0.2) \
  X(NAMED, double, RevoltingRateV, 0.3) \
  X(NAMED, double, RevoltingTimeV, 15) \
  X(NAMED, double, AttackTimeV, 15) \
  X(NAMED, double, ResourceGetRateV, 1) \
  X(NAMED, HandleList, AttackRateButtonL) \
  X(NAMED, HandleList, RevoltingRateButtonL) \
  X(NAMED, HandleList, TimeButtonL) \
  X(NAMED, HandleList, ResourceGetButtonL) \
  /* ---- Colour tables ---- */ \
  X(NAMED, ColourList, ColorList) \
  X(NAMED, ColourList, PColorL) \
  X(NAMED, ColourList, BuildingColorL) \
  X(NAMED, double, BuildColorIndexIDV, 0) \
  X(NAMED, double, MyColorV, -1) \
  /* ---- King ---- */ \
  X(NAMED, double, MainKingExperienceV, 0) \
  X(NAMED, double, MainKingLvV, 1) \
  X(NAMED, double, MainKingHpV, 0) \
  X(NAMED, double, MainKingAttackV, 0) \
  X(NAMED, double, MainKingDefenceV, 0) \
  X(NAMED, double, StrengthV, 6) \
  X(NAMED, double, IntellectV, 8) \
  X(NAMED, double, PerceptionV, 7) \
  X(NAMED, double, EnduranceV, 5) \
  X(NAMED, double, SpeedV, 10) \
  X(NAMED, double, CharismaV, 9) \
  X(NAMED, double, LuckV, 10) \
  /* Keys "RightHand" and "Chest": an Item Index text, "-1" for an empty slot. */ \
  X(NAMED, EquipSlots, EquipIndexV, {{"RightHand", "-1"}, {"Chest", "-1"}}) \
  /* ---- Player and turn ---- */ \
  X(NAMED, std::string, MyCountryV, "-1") \
  X(NAMED, std::string, MyNameV) \
  X(NAMED, double, WillV, 500) \
  X(NAMED, double, DiamondV, 15) \
  X(NAMED, double, DiamondStartV, 15) \
  X(NAMED, double, TurnNumberV, 1) \
  X(NAMED, std::string, HighPeriodV, "Ancient") \
  X(NAMED, double, GameStartKey, 0) \
  X(NAMED, double, OrvaneStartKey, 0) \
  X(NAMED, double, GameStartRandomV, 0) \
  X(NAMED, double, MyTurnKey, 0) \
  X(NAMED, double, MyBattleTurnKey, 0) \
  X(NAMED, double, TurnStartKey, 0) \
  X(NAMED, double, AICountryi, 0) \
  /* The story event of the dormant card game (1 from start-up) and the quiz */ \
  /* stage flag: named by the dormant code, which keeps its own copies, so */ \
  /* play never changes them. */ \
  X(NAMED, double, EventNumberV, 1) \
  X(NAMED, double, MapKey, 0) \
  X(NAMED, double, GameOverKey, 0) \
  X(NAMED, double, GameWinKey, 0) \
  X(NAMED, double, GameWinTextKey, 0) \
  X(NAMED, double, GameWinTextHoldKey, 0) \
  /* ---- Battle request and result ---- */ \
  X(NAMED, std::string, SelectionCountryV, "-1") \
  X(NAMED, double, MyCountryAttackKey, 0) \
  X(NAMED, double, VictoryKey, 0) \
  /* ---- Settings, high scores and counters ---- */ \
  X(NAMED, double, SoundOnKey, 1) \
  X(NAMED, double, MusicOnKey, 1) \
  X(NAMED, double, SpeedUpKey, 1) \
  X(NAMED, double, BuildingLandmarkV, 0) \
  X(NAMED, double, MonsterArmyDefeatV, 0) \
  /* the map tutorial's step */ \
  X(NAMED, TutorialStep, NavigationKey) \
  X(NAMED, double, NavigationKey_Battle, 0) \
  /* ---- Boards, rooms and menus ---- */ \
  X(NAMED, double, TutorialBoardKey, 0) \
  X(NAMED, double, ExplanationBoardKey, 0) \
  X(NAMED, double, QuestBoardKey, 0) \
  X(NAMED, double, AchievementBoardKey, 0) \
  X(NAMED, double, STATBoardKey, 0) \
  X(NAMED, double, DialogueKey, 0) \
  X(NAMED, std::string, DialogueKindV, "-1") \
  X(NAMED, std::string, OverlapClassIndexV, "-1") \
  X(NAMED, double, OpenEraKey, 0) \
  X(NAMED, double, StorageBoardKey, 0) \
  X(NAMED, double, TradeUndoKey, 0) \
  X(NAMED, double, QuestChangeEndFrameV, 0) \
  X(NAMED, double, QuestChangeKeyTunr1, 0) \
  X(NAMED, std::string, QuestSubKey, "MainQuest") \
  X(NAMED, std::string, IndustrySubKey, "-1") \
  X(NAMED, double, Tile1SWidthIntegerV, 7) \
  X(NAMED, double, MenuKey, 0) \
  X(NAMED, std::string, MainButtonV, "-1") \
  X(NAMED, std::string, MainButtonSubV, "-1") \
  X(NAMED, std::string, MangeUnitCountryV, "-1") \
  X(NAMED, double, ManageUnitV, -1) \
  X(NAMED, double, OrderChangeKey, 0) \
  X(NAMED, double, FlashKey, 0) \
  X(NAMED, double, TechMoveStopKey, 0) \
  X(NAMED, double, TechnologyRoomMoveKey, 0) \
  X(NAMED, double, ButtonCloseKey, 0) \
  /* ---- Saved map camera ---- */ \
  X(NAMED, double, CameraWidthV, 0) \
  X(NAMED, double, CameraHeightV, 0) \
  X(NAMED, double, ViewSpeedXV, 0) \
  X(NAMED, double, ViewSpeedYV, 0) \
  X(NAMED, double, CameraBorderX, 0) \
  X(NAMED, double, CameraBorderY, 0) \
  X(NAMED, double, CMX, 0) \
  X(NAMED, double, CMY, 0) \
  /* ---- Lists and maps that start empty ---- */ \
  X(NAMED, NumberList, AITroopPointL) \
  X(NAMED, NumberList, AICitizenBlockL) \
  X(NAMED, NumberList, AITechBlockL) \
  X(NAMED, NumberList, IndustryBuildingXL) \
  X(NAMED, NumberList, IndustryBuildingYL) \
  X(NAMED, NumberList, NumberL) \
  X(NAMED, std::vector<NameList>, TradeCountriesLL) \
  X(NAMED, NameList, TradeResourceL) \
  X(NAMED, NumberList, MousePYSpanAFrameL) \
  X(NAMED, NumberList, ChestItemIDL) \
  X(NAMED, NumberList, QuestSelectionL) \
  X(NAMED, NumberList, QuestsIDL) \
  X(NAMED, NameList, QuestsCountryL) \
  X(NAMED, NumberList, QuestSoldOutL) \
  X(NAMED, std::vector<NameList>, QuestTradeCountryLL) \
  X(NAMED, NumberList, QuestTradeAllNumberL) \
  X(NAMED, NameList, QuestBuildingIndexL) \
  /* resource records, -1 none */ \
  X(NAMED, NumberList, QuestChangeL1) \
  X(NAMED, NumberList, QuestChangeL2) \
  X(NAMED, NumberList, QuestChangeNumberL1) \
  X(NAMED, NumberList, QuestChangeNumberL2) \
  X(NAMED, NameList, AchievementIndexGetL) \
  X(NAMED, NameList, MyLandmarkL) \
  /* Battle feature cells by cell key. */ \
  X(NAMED, CellNumbers, TileMap2M) \
  /* ---- Merchant ---- */ \
  X(NAMED, NameList, TradeTextL_surplus) \
  X(NAMED, NameList, TradeTextL) \
  X(NAMED, NameList, TradeTextL_deficit) \
  X(NAMED, std::string, MerchantTextV, "-1") \
  X(NAMED, double, MerchantProfitKey, 0) \
  X(NAMED, double, MerchantDrawKey, 0) \
  /* ---- Battle lists (BattleVariablesSc) ---- */ \
  X(NAMED, HandleList, ArmyOL) \
  X(NAMED, HandleList, ArmyAllOL) \
  X(NAMED, HandleList, ArmyBossOL) \
  X(NAMED, HandleList, EnemyOL) \
  X(NAMED, HandleList, EnemyAllOL) \
  X(NAMED, HandleList, EnemyBossOL) \
  X(NAMED, NumberList, OurArmyPositionXL_Move) \
  X(NAMED, NumberList, OurArmyPositionYL_Move) \
  X(NAMED, NumberList, EnemyArmyPositionXL_Move) \
  X(NAMED, NumberList, EnemyArmyPositionYL_Move) \
  /* ---- Map turn, countdowns, quests and notices (read by several subsystems) ---- */ \
  X(NAMED, std::string, AttackCountryV, "-1") \
  X(NAMED, std::string, DefenceCountryV, "-1") \
  X(NAMED, std::string, RevoltingCountryV, "-1") \
  X(NAMED, std::string, NavigationFindingCountryV, "-1") \
  X(NAMED, std::string, GreatCountryV, "-1") \
  X(NAMED, double, MaxGOcupationCountriesLC, 1) \
  X(NAMED, double, WaitingKey, 0) \
  X(NAMED, double, RevoltingKey, 0) \
  X(NAMED, double, QuestWaitingKey, 0) \
  X(NAMED, double, HoldingKey, 0) \
  X(NAMED, double, QuestHoldingKey, 0) \
  X(NAMED, double, WaitingOffWinKey, 0) \
  X(NAMED, double, RevoltingOffKey, 0) \
  X(NAMED, double, QuestWaitingOffKey, 0) \
  X(NAMED, double, QuestWinKey, 0) \
  X(NAMED, std::string, QuestCountryV, "-1") \
  X(NAMED, double, QuestID, -1) \
  X(NAMED, double, QuestCountNumberV, 0) \
  X(NAMED, double, QuestStartKey, 0) \
  X(NAMED, double, QuestRoomStartKey, 0) \
  X(NAMED, std::string, QuestExplanationV, "-1") \
  X(NAMED, double, MakeQuestsKey, 0) \
  X(NAMED, double, CitizenKey, 0) \
  X(NAMED, double, ConferenceKey, 0) \
  X(NAMED, double, ConferenceQuestKey, 0) \
  /* tag of the accepted conference offer */ \
  X(NAMED, double, IndustryBuildingMakeKey, 0) \
  X(NAMED, double, ArmyKey, 0) \
  X(NAMED, std::string, QuestBuildingIndexV, "-1") \
  X(NAMED, double, AttackSelectionBoardKey, 0) \
  X(NAMED, double, NoticeBoardKey, 0) \
  X(NAMED, double, MapAnimationKey, 0) \
  X(NAMED, double, MapAnimationFrameV, 0) \
  X(NAMED, double, MapAnimationKey_Sub1, 0) \
  X(NAMED, double, MapAnimationKey_Sub2, 0) \
  X(NAMED, std::string, BasicCountryV, "-1") \
  X(NAMED, double, InMenuManagementKey, 0) \
  X(NAMED, double, InMenuOptionKey, 0) \
  X(NAMED, double, InMenuShopKey, 0) \
  X(NAMED, double, RandomV, 0) \
  X(NAMED, double, AdventurRoomOutKey, 0) \
  X(NAMED, double, DiscardKey, 0) \
  X(NAMED, double, PressKey, 0) \
  X(NAMED, double, AILeverV, 0) \
  X(NAMED, double, AIForestMoveKey, 0) \
  X(NAMED, double, AIOperationKey, 0) \
  /* ---- Battle state (reset by the battle controller) ---- */ \
  X(NAMED, double, BattleStartStepV, 0) \
  X(NAMED, double, BattleStartKey, 0) \
  X(NAMED, double, VictoryBoardKey, 0) \
  X(NAMED, double, BattleControlTopV, 0) \
  X(NAMED, double, BattleControlBottomV, 0) \
  X(NAMED, double, BattleTimeV, 0) \
  X(NAMED, double, BattleWidthIntegerV, 0) \
  X(NAMED, double, EWillV, 0) \
  X(NAMED, std::string, ClassIndexTV1, "-1") \
  X(NAMED, std::string, ClassIndexTV2, "-1") \
  X(NAMED, double, AttackFrameV, 0) \
  X(NAMED, double, AttackOnKey, 0) \
  X(NAMED, double, AttackDrawKey, 0) \
  X(NAMED, double, AttackRepeatV, 0) \
  X(NAMED, double, AttackPushKey, 0) \
  X(NAMED, double, OurHoldKey, 0) \
  X(NAMED, double, EnemyHoldKey, 0) \
  X(NAMED, double, FomationReadyKey, 0) \
  X(NAMED, double, FreeMoveKey, 0) \
  X(NAMED, double, EFreeMoveKey, 0) \
  X(NAMED, double, FormationMinV, 0) \
  X(NAMED, double, TacticsV, 0) \
  X(NAMED, double, Boss0PressKey, 0) \
  X(NAMED, double, PressKey1, 0) \
  X(NAMED, double, PressKey2, 0) \
  X(NAMED, eng::Handle, PressID) \
  X(NAMED, eng::Handle, SpecialSkillTargetid_Our) \
  X(NAMED, double, SpecialSkillTargetKey_Our, 0) \
  X(NAMED, double, SpecialSkillScreenKey, 0) \
  X(NAMED, double, SpecialSkillScreenEndKey, 0) \
  X(NAMED, eng::Handle, SpecialSkillScreenArmyOID) \
  X(NAMED, double, SpecialSkillWizardPositionSaveKey, 0) \
  X(NAMED, double, SpecialSkillWizardMagicSaveTimeV, 0) \
  X(NAMED, double, SkillCancelTimeV, 0) \
  X(NAMED, double, CastleAttackedKey, 0) \
  X(NAMED, double, BattleDalogueKey, 0) \
  X(NAMED, double, BattleDalogueKey_Stand, 0) \
  X(NAMED, double, BattleDialogueID, -1) \
  X(NAMED, double, AllHpRateV, 0) \
  X(NAMED, double, MeanSpeedRateV, 0) \
  X(NAMED, double, EMeanSpeedRateV, 0) \
  X(NAMED, double, Framet, 0) \
  /* ---- Map and turn cycle ---- */ \
  X(NAMED, double, NoteWinKey, 0) \
  X(NAMED, double, WaitingOffLoseKey, 0) \
  /* 1 once this turn's economy pass has run: a hand-back re-armed after the */ \
  /* map room was left then does not run the economy a second time. */ \
  X(NAMED, double, TurnEconomyDoneKey, 0) \
  /* ---- Map room ---- */ \
  X(BLOCK, MapBlock, Map) \
  /* ---- Battle room ---- */ \
  X(BLOCK, BattleBlock, Battle) \
  /* ---- Economy: storage, industry, citizens and troops boards ---- */ \
  X(BLOCK, EconomyBlock, Economy) \
  /* ---- Technology tree room ---- */ \
  X(BLOCK, TechBlock, Tech) \
  /* ---- Country AI ---- */ \
  X(BLOCK, AIBlock, AI) \
  /* ---- Quests, trade and dialogue ---- */ \
  X(BLOCK, QuestBlock, Quests) \
  /* ---- Adventure room ---- */ \
  X(BLOCK, AdventureBlock, Adventure) \
  /* ---- Options, shop, advertising and end screens ---- */ \
  X(BLOCK, MetaBlock, Meta) \
  /* ---- The trade conference ---- */ \
  X(BLOCK, RemnantBlock, Remnant) \
  /* ---- An army in the making ---- */ \
  X(BLOCK, ArmyBlock, Army) \
  /* ---- Enemy command: test switches ---- */ \
  X(BLOCK, EnemyBlock, Enemy)

struct Global {
  ORVANE_GLOBAL_FIELDS(ORVANE_DECLARE_FIELD)

  // Row of the country named NAME (the monsters' row included), or -1.
  int countryRow(std::string_view name) const { return OrvaneGameInforG.find(name, CountryNumberV); }
  CountryRow* country(std::string_view name) {
    int r = countryRow(name);
    return r < 0 ? nullptr : &OrvaneGameInforG[r];
  }

  // Registers every member by name for headless scripts, and the table
  // "country" (row by name, field by its name, "TroopsL[0]" for an entry).
  void registerNames(eng::Registry& reg) const;
};
