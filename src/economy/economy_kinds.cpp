/*
 * Ties the screen object classes of the economy boards to the names under which the engine creates
 * them. Creating code passes such a name to create and then asks for the typed object by its
 * handle. Registration therefore has to come before the first create of a kind, and the strings
 * must match those at the create calls exactly.
 */
#include "data/game.h"
#include "economy/boards.h"
#include "economy/class_picker_board.h"

void RegisterEconomyKinds(Game& game) {
  eng::Engine& e = game.engine();
  // The management board.
  e.registerKind<ManagementO>("ManagementO");
  e.registerKind<ManagementBoardO>("ManagementBoardO");
  e.registerKind<ManageSubButtonO_UnitInfo1>("ManageSubButtonO_UnitInfo1");
  e.registerKind<ManageSubButtonO_Draft4>("ManageSubButtonO_Draft4");
  e.registerKind<XButtonO>("XButtonO");
  // Generals.
  e.registerKind<ManagementSubBO>("ManagementSubBO");
  e.registerKind<UnitO>("UnitO");
  // The Draft menu and the class picker.
  e.registerKind<ManageSubButtonO4_People>("ManageSubButtonO4_People");
  // One kind serves both places: CreateDraftMenu uses it as created, and the class picker calls
  // makePicker on it afterwards.
  e.registerKind<ManageSubButtonO4_Foot>("ManageSubButtonO4_Foot");
  e.registerKind<TroopsSelectionBoardO>("TroopsSelectionBoardO");
  e.registerKind<TroopsConfirmO>("TroopsConfirmO");
  // The storage board.
  e.registerKind<StorageButtonO>("StorageButtonO");
  e.registerKind<StorageBoardO>("StorageBoardO");
  e.registerKind<SubButtonO_Resource>("SubButtonO_Resource");
  e.registerKind<SubButtonO_Citizen>("SubButtonO_Citizen");
  e.registerKind<ResourceArrowLeftButtonO>("ResourceArrowLeftButtonO");
  e.registerKind<ResourceArrowRightButtonO>("ResourceArrowRightButtonO");
  // The quest board's Industry and Army tabs.
  e.registerKind<SubButtonO_Industry>("SubButtonO_Industry");
  e.registerKind<SubButtonO_Army>("SubButtonO_Army");
  e.registerKind<IndustryBuildingO>("IndustryBuildingO");
  e.registerKind<ArmyBuildingO>("ArmyBuildingO");
}
