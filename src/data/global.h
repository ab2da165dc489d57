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
// its script name. Only values several folders write or read stay here; the
// rest lives in the block of the folder that owns it (g.Map, g.Battle,
// g.Turn, ...), under the same flat script name and save key.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/battle_block.h"
#include "data/country_table.h"
#include "data/data_grid.h"
#include "data/economy_block.h"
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
#include "data/turn_block.h"
#include "data/tutorial_step.h"

namespace eng { class Registry; }


#define ORVANE_GLOBAL_FIELDS(X) \
  /* Each member below is written or read by several folders; the section */ \
  /* heads say who and why. A value one folder owns lives in its block. */ \
  /* ---- Game speed: every room's timers count at this rate ---- */ \
  X(NAMED, double, FPS, 30) \
  /* ---- Data tables: field-name list, record grid and record count per file; */ \
  /* filled by data/ at start-up, read by every folder ---- */ \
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
  /* ---- The country table: written by the economy, the map, the AI, the */ \
  /* battle's end and the quests, read by all ---- */ \
  X(UNNAMED, CountryTable, OrvaneGameInforG) \
  /* ---- Era tables (indexed by an era's position in PeriodL), derived from */ \
  /* the data at start-up; read by the economy, tech, the AI and the enemy ---- */ \
  X(NAMED, NameList, PeriodL) \
  X(NAMED, NumberList, AITradePlusL) \
  X(NAMED, NumberList, AITechBattleIndexPeriodNL) \
  /* Per "Tech.txt" record: "IncreaseResource", "IndustryIndex1", "IndustryIndex2". */ \
  X(NAMED, NameList, TechIncreaseResourceL) \
  /* entries of the reached eras */ \
  X(NAMED, NameList, TechIncreaseResourceL_Period) \
  /* ---- Citizen tables: start-up derives them, the economy and tech read them ---- */ \
  X(NAMED, NumberList, HappyUpValueL) \
  X(NAMED, double, PropertyHappyMaxV, 35) \
  /* ---- Resource kinds and tables derived from the data: read by the */ \
  /* economy, tech, the map, the quests and the AI ---- */ \
  X(NAMED, NameList, ResourceKindL1) \
  X(NAMED, NameList, ResourceKindL2) \
  /* six lists: luxuries per citizen level */ \
  X(NAMED, std::vector<NameList>, ResourceHappyIndexL) \
  /* per industry record, its "Index" */ \
  X(NAMED, NameList, IndustryIndexL) \
  /* landmark building keys */ \
  X(NAMED, NameList, LandmarkL) \
  /* construction count per landmark */ \
  X(NAMED, NumberList, LandmarkNoteL) \
  /* ---- Options: the options board (meta) reaches its rows as members of */ \
  /* Global (meta/options.h); the AI and the economy read the settings ---- */ \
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
  /* ---- Colour tables: the map, tech and the conference draw with them ---- */ \
  X(NAMED, ColourList, ColorList) \
  X(NAMED, double, MyColorV, -1) \
  /* ---- Player and turn: set by the map's new game, the battle's end and the */ \
  /* quests, read by every folder ---- */ \
  X(NAMED, std::string, MyCountryV, "-1") \
  X(NAMED, std::string, MyNameV) \
  X(NAMED, double, WillV, 500) \
  X(NAMED, double, DiamondV, 15) \
  X(NAMED, double, TurnNumberV, 1) \
  X(NAMED, std::string, HighPeriodV, "Ancient") \
  X(NAMED, double, GameStartKey, 0) \
  X(NAMED, double, OrvaneStartKey, 0) \
  X(NAMED, double, GameOverKey, 0) \
  /* ---- Battle request and result: the map and the quests ask for a battle, */ \
  /* the battle room and the AI read and answer it ---- */ \
  X(NAMED, std::string, SelectionCountryV, "-1") \
  X(NAMED, double, MyCountryAttackKey, 0) \
  X(NAMED, double, VictoryKey, 0) \
  /* ---- Settings: the switches (meta/switches.cpp) reach them as members of */ \
  /* Global; the map and the AI read them ---- */ \
  X(NAMED, double, SoundOnKey, 1) \
  X(NAMED, double, MusicOnKey, 1) \
  X(NAMED, double, SpeedUpKey, 1) \
  /* ---- The tutorials' steps: meta writes them, every room bends to them ---- */ \
  /* the map tutorial's step */ \
  X(NAMED, TutorialStep, NavigationKey) \
  X(NAMED, double, NavigationKey_Battle, 0) \
  /* ---- Boards, rooms and menus that several folders open, close and test */ \
  /* before they take a tap ---- */ \
  X(NAMED, double, ExplanationBoardKey, 0) \
  X(NAMED, double, QuestBoardKey, 0) \
  X(NAMED, double, DialogueKey, 0) \
  X(NAMED, std::string, DialogueKindV, "-1") \
  X(NAMED, double, StorageBoardKey, 0) \
  X(NAMED, std::string, QuestSubKey, "MainQuest") \
  X(NAMED, double, MenuKey, 0) \
  X(NAMED, std::string, MainButtonV, "-1") \
  X(NAMED, std::string, MangeUnitCountryV, "-1") \
  X(NAMED, double, ManageUnitV, -1) \
  X(NAMED, double, OrderChangeKey, 0) \
  X(NAMED, double, FlashKey, 0) \
  X(NAMED, double, InMenuManagementKey, 0) \
  /* ---- The blocks: each folder's own state ---- */ \
  /* ---- Map room ---- */ \
  X(BLOCK, MapBlock, Map) \
  /* ---- Battle room: the field, both sides' lists, the armies in the making */ \
  /* and the enemy command's test switches ---- */ \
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
  /* ---- The turn's hand-over and countdowns (data/turn_block.h) ---- */ \
  X(BLOCK, TurnBlock, Turn)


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
