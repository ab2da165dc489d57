#include "data/global.h"

#include "engine/registry.h"

namespace {

// How each kind of member reads from a script.
eng::ScriptValue Show(double v) { return eng::ToScript(v); }
eng::ScriptValue Show(int v) { return eng::ToScript(v); }
eng::ScriptValue Show(const std::string& v) { return eng::ToScript(v); }
eng::ScriptValue Show(eng::Handle h) { return eng::ToScript(static_cast<double>(h.id)); }
template <class T>
eng::ScriptValue Show(const std::vector<T>& list) {
  std::vector<eng::ScriptValue> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(Show(e));
  return eng::ScriptValue(std::move(out));
}
eng::ScriptValue Show(const ColourList& list) {
  std::vector<eng::ScriptValue> out;
  for (eng::Colour c : list) out.push_back(eng::ToScript(static_cast<double>(c)));
  return eng::ScriptValue(std::move(out));
}
// A map prints as its values in key order.
template <class V>
eng::ScriptValue Show(const std::map<std::string, V>& m) {
  std::vector<eng::ScriptValue> out;
  for (const auto& [k, v] : m) out.push_back(Show(v));
  return eng::ScriptValue(std::move(out));
}
// A grid prints as its filled records, each a list of cells.
eng::ScriptValue Show(const DataGrid& g) {
  std::vector<eng::ScriptValue> out;
  for (int r = 0; r < g.capacity; ++r) {
    std::vector<eng::ScriptValue> rec;
    for (int f = 0; f < g.fields; ++f) rec.push_back(eng::ToScript(g.at(r, f)));
    out.push_back(eng::ScriptValue(std::move(rec)));
  }
  return eng::ScriptValue(std::move(out));
}

}  // namespace

void MapBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return Show(name); })
  B(MyCountryIndexV); B(ScreenWillV); B(PopularityV); B(MyOcupationKey); B(AIPlunderL);
  B(ColorChooseBL); B(ColorButtonIndexV); B(NameKeyboardKey); B(SelectionKey); B(BalanceKey);
  B(GameStartMoveKey); B(StartMapMoveKey); B(AnimationPX); B(AnimationPY); B(AttackFrameMapV);
  B(MapDragingKey); B(PinchKey); B(MagnifyKey); B(CountryID); B(InMenuEndTurnKey);
#undef B
}

void BattleBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return Show(name); })
  B(MainKingMaxHpV); B(BattleMenuL); B(ClassButtonL); B(InMenuBattleKey); B(SelectionClassFrontKey);
  B(ClassButtonNumberV); B(TroopsClassIndexLC); B(OurArmyPositionXL); B(OurArmyPositionYL);
  B(BattleGUITopV); B(BattleGUIBottomV); B(MakeSaveV); B(CloseFormationKey); B(PositionSaveStartKey);
  B(DrawArmyDistanceV); B(SwordsmanDistanceFromTV); B(CavalryDistanceFromTV); B(SpearmenDistanceFromTV);
  B(SpearmenPushDistanceFromTV); B(ArchersDistanceFromTV); B(WizardsDistanceFromTV);
  B(FortOcupationTime); B(TileMaxX); B(TileMaxY); B(TileMaxX_F2); B(TileMaxY_F2);
#undef B
}

void EconomyBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return Show(name); })
  B(AIMonyPlusL); B(AIWillPlusL); B(MinPopulationV); B(StorageNumberV); B(StorageSubBoardV);
  B(StorageArrawMakeKey); B(InfHappyL); B(ElementAccountL); B(GetInfMonyV); B(IB_ResourceL);
  B(IB_ResourceRateL); B(IB_ResourceIndexL); B(IndustryIndexV); B(ChooseClassIndexV);
  B(TroopsClassIndexV); B(UnitCountryV); B(UnitOrderV); B(OurUnitV); B(TroopClassButtonNumberV);
  B(TroopClassButtonNumberTV); B(TroopRemoveIndexV);
#undef B
}

void Global::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return Show(name); })
  B(FPS); B(BattleFps); B(CountryItemCN); B(OrvaneItemL); B(OrvaneG); B(CountryNumberV);
  B(TechItemL); B(TechRawDataG); B(TechNumberV); B(ClassItemL); B(ClassRawDataG);
  B(ClassNumberV); B(ResourceItemL); B(ResourceRawG); B(ResourceIndexNumberV); B(BuildingItemL);
  B(BuildingInfG); B(BuildingNumberV); B(IndustryItemL); B(IndustryRawG);
  B(IndustryIndexNumberV); B(QuestItemL); B(QuestInfG); B(QuestNumberV); B(AchievementItemL);
  B(AchievementInfG); B(AchievementNumberV); B(ConferenceItemL); B(ConferenceInfG);
  B(ConferenceNumberV); B(ItemsItemL); B(ItemsRawDataG); B(ItemsNumberV); B(MonstersItemL);
  B(MonstersRawDataG); B(MonstersNumberV); B(BattleDialogueItemL); B(BattleDialogueG);
  B(BattleDialogueNumberV); B(PeriodL); B(PeriodOcupationNL);
  B(AITradePlusL); B(PeriodNL); B(PeriodImportanceNL);
  B(AITechBattleIndexPeriodNL); B(AITechBattleIndexL); B(TechIncreaseResourceL);
  B(TechIndustryIndexL1); B(TechIndustryIndexL2); B(TechIncreaseResourceL_Period);
  B(ResourcePeriodL); B(HappyUpValueL); B(PropertyHappyMaxV);
  B(ResourceKindL1); B(ResourceKindL2); B(ResourceKindPlusL); B(ResourceKind1IndexL);
  B(ResourceHappyIndexL); B(BasicResourceIDL); B(IndustryIndexL); B(LandmarkL); B(LandmarkNoteL);
  B(AttackRateVL); B(RevoltingRateVL); B(TimeVL); B(ResourceGetRateVL); B(AttackRateV);
  B(RevoltingRateV); B(RevoltingTimeV); B(AttackTimeV); B(ResourceGetRateV); B(EAttackRateV);
  B(RevoltMaxV); B(AttackRateButtonL); B(RevoltingRateButtonL); B(TimeButtonL);
  B(ResourceGetButtonL); B(ColorList); B(PColorL); B(TechColorL); B(BuildingColorL);
  B(BuildColorIndexIDV); B(MyColorV); B(MainKingExperienceV); B(MainKingLvV);
  B(MainKingHpV); B(MainKingAttackV); B(MainKingDefenceV); B(StrengthV);
  B(IntellectV); B(PerceptionV); B(EnduranceV); B(SpeedV); B(MainItemsBagL);
  B(MainItemsTemporaryBagL); B(MyCountryV); B(MyNameV); B(WillV);
  B(DiamondV); B(DiamondStartV); B(TurnNumberV); B(HighPeriodV); B(GameStartKey);
  B(OrvaneStartKey); B(GameStartRandomV); B(MyTurnKey); B(MyBattleTurnKey); B(TurnStartKey);
  B(EventNumberV); B(MapKey);
  B(AICountryi); B(RevoltNumberTurnV); B(AttackContinueKey); B(GameOverKey);
  B(GameWinKey); B(GameWinTextKey); B(GameWinTextHoldKey); B(SelectionCountryV);
  B(MyCountryAttackKey); B(VictoryKey); B(SoundOnKey); B(MusicOnKey); B(SpeedUpKey);
  B(HighScoreScoreL); B(HighScoreNameL); B(HighScoreCountryL);
  B(BuildingLandmarkV); B(LosingTerritoryV); B(MonsterArmyDefeatV); B(ConferenceScoreV);
  B(ConferenceScoreSaveV); B(NavigationKey); B(NavigationKey1); B(NavigationKey_Battle);
  B(MusicL); B(MusicOrderV); B(TutorialBoardKey); B(ExplanationBoardKey); B(QuestBoardKey);
  B(AchievementBoardKey); B(STATBoardKey); B(NewGameBoardKey);
 
  B(DialogueKey); B(textN); B(DialogueKindV); B(OverlapClassIndexV);
  B(OpenEraKey); B(StorageBoardKey);
  B(TradeUndoKey); B(QuestPageNumberV); B(QuestChangeEndFrameV);
  B(QuestChangeKeyTunr1); B(QuestCountrySaveV); B(QuestSubKey); B(IndustrySubKey);
  B(Tile1SWidthIntegerV); B(MenuKey); B(MainButtonV);
  B(MainButtonSubV); B(MangeUnitCountryV); B(ManageUnitV); B(OrderChangeKey); B(FlashKey);
  B(TechMoveStopKey); B(TechnologyRoomMoveKey); B(ButtonCloseKey); B(CameraWidthV);
  B(CameraHeightV); B(ViewSpeedXV); B(ViewSpeedYV); B(CameraBorderX); B(CameraBorderY); B(CMX);
  B(CMY); B(AITroopPointL); B(AICitizenBlockL); B(AITechBlockL); B(IndustryBuildingXL);
  B(IndustryBuildingYL); B(ConferenceResourceL);
  B(NumberL);
  B(TradeCountriesLL); B(TradeResourceL); B(NeighbouringBoundL);
  B(ItemMousePXSpanAFrameL); B(ItemMousePYSpanAFrameL); B(MousePYSpanAFrameL); B(ChestItemIDL);
  B(ChestIndexL); B(QuestSelectionL); B(TechItemsOL); B(ConferenceIDL); B(ConferenceResourceIDL);
  B(ConferenceResourceNumberVL); B(ConferenceQuestIDL); B(QuestsIDL); B(QuestsCountryL);
  B(QuestSoldOutL); B(QuestTradeCountryLL); B(QuestTradeAllNumberL); B(QuestBuildingIndexL);
  B(QuestChangeL1); B(QuestChangeL2); B(QuestChangeNumberL1); B(QuestChangeNumberL2);
  B(AchievementIndexGetL); B(MyLandmarkL); B(TradeTextL_surplus); B(TradeTextL);
  B(TradeTextL_deficit); B(MerchantTextV); B(MerchantProfitKey); B(MerchantDrawKey);
  B(ArmyOL); B(ArmyAllOL); B(ArmyBossOL); B(EnemyOL); B(EnemyAllOL);
  B(EnemyBossOL); B(OurArmyPositionXL_Move);
  B(OurArmyPositionYL_Move); B(EnemyArmyPositionXL_Move); B(EnemyArmyPositionYL_Move);
  B(AttackCountryV); B(DefenceCountryV); B(RevoltingCountryV); B(NavigationFindingCountryV);
  B(GreatCountryV); B(MaxGOcupationCountriesLC); B(WaitingKey); B(RevoltingKey);
  B(QuestWaitingKey); B(HoldingKey); B(QuestHoldingKey); B(WaitingOffWinKey); B(RevoltingOffKey);
  B(QuestWaitingOffKey); B(QuestWinKey); B(QuestCountryV); B(QuestID); B(QuestCountNumberV);
  B(QuestStartKey); B(QuestRoomStartKey); B(QuestExplanationV); B(ProductionV1); B(ProductionV2);
  B(ProductionNumberV1); B(ProductionNumberV2); B(MakeQuestsKey); B(CitizenKey);
  B(ConferenceKey); B(ConferenceQuestKey); B(IndustryBuildingMakeKey); B(ArmyKey);
  B(ConferenceInformationV);
  B(QuestBuildingIndexV); B(AttackSelectionBoardKey);
  B(NoticeBoardKey); B(MapAnimationKey); B(MapAnimationFrameV); B(MapAnimationKey_Sub1);
  B(MapAnimationKey_Sub2);
  B(AchievementID); B(BasicCountryV);
  B(InMenuManagementKey);
  B(InMenuOptionKey); B(RandomV); B(AdventurRoomOutKey); B(DiscardKey); B(PressKey); B(AILeverV);
  B(AIForestMoveKey); B(AIOperationKey); B(BattleStartStepV); B(BattleStartKey);
  B(VictoryBoardKey); B(BattleControlTopV); B(BattleControlBottomV);
  B(BattleTimeV); B(BattleWidthIntegerV); B(EWillV); B(OurV); B(ArmyKindV);
  B(BossV); B(ClassIndexTV1); B(ClassIndexTV2);
 
  B(AttackFrameV); B(AttackOnKey); B(AttackDrawKey); B(AttackRepeatV); B(AttackPushKey);
  B(OurHoldKey); B(EnemyHoldKey); B(FomationReadyKey); B(FreeMoveKey);
  B(EFreeMoveKey); B(FormationMinV); B(TacticsV); B(Boss0PressKey);
  B(PressKey1); B(PressKey2); B(PressID); B(SpecialSkillTargetid_Our);
  B(SpecialSkillTargetKey_Our); B(SpecialSkillScreenKey); B(SpecialSkillScreenEndKey);
  B(SpecialSkillScreenArmyOID); B(SpecialSkillWizardPositionSaveKey);
  B(SpecialSkillWizardMagicSaveTimeV); B(SkillCancelTimeV); B(NavigationArmyOid);
  B(CastleAttackedKey); B(BattleDalogueKey); B(BattleDalogueKey_Stand); B(BattleDialogueID);
  B(AllHpRateV); B(MeanSpeedRateV); B(EMeanSpeedRateV);
 
 
 
  B(Framet); B(CharismaV); B(LuckV); B(InMenuShopKey);
  B(EquipIndexV); B(TileMap2M);
  B(NoteWinKey); B(WaitingOffLoseKey); B(TurnEconomyDoneKey);
  B(FindingCountryV);
#undef B
  Map.registerNames(reg);
  Battle.registerNames(reg);
  Economy.registerNames(reg);
  Tech.registerNames(reg);
  Adventure.registerNames(reg);
  AI.registerNames(reg);
  Quests.registerNames(reg);
  Meta.registerNames(reg);
  // Named parts of the equipment map.
  reg.add("EquipIndexV.RightHand", [this] { return Show(EquipIndexV.at("RightHand")); });
  reg.add("EquipIndexV.Chest", [this] { return Show(EquipIndexV.at("Chest")); });

  // "country NAME FIELD": the row by country name, the field by its name.
  reg.addTable("country", [this](std::string_view row, std::string_view field)
                              -> std::optional<eng::ScriptValue> {
    int r = countryRow(row);
    if (r < 0) return std::nullopt;
    // "TroopsL[0]": one entry of a list field.
    long index = -1;
    if (auto open = field.find('['); open != std::string_view::npos && field.back() == ']') {
      std::string_view digits = field.substr(open + 1, field.size() - open - 2);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
      index = std::stol(std::string(digits));
      field = field.substr(0, open);
    }
    int f = CountryFieldNumber(field);
    if (f < 0) return std::nullopt;
    auto value = OrvaneGameInforG[r].scriptField(f);
    if (!value || index < 0) return value;
    auto* list = std::get_if<std::vector<eng::ScriptValue>>(&value->v);
    if (!list || index >= static_cast<long>(list->size())) return std::nullopt;
    return (*list)[static_cast<std::size_t>(index)];
  });
}
