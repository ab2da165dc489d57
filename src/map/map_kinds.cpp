/*
 * Binds the object classes of the map room and the title room to the text names by which the
 * engine creates and finds them. The name is only a string, so it has to match the one passed to
 * create or all letter for letter; a mismatch still compiles and shows up only at run time.
 */
#include "data/game.h"
#include "map/map_objects.h"

void RegisterMapKinds(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<MapSystemO>("MapSystemO");
  e.registerKind<MapMoveO>("MapMoveO");
  e.registerKind<CountryPointO>("CountryPointO");
  e.registerKind<EndTurnO>("EndTurnO");
  e.registerKind<SelectionBoardO1>("SelectionBoardO1");
  e.registerKind<ColorChooseButtonO>("ColorChooseButtonO");
  e.registerKind<YesBoardOCountrySelection>("YesBoardOCountrySelection");
  e.registerKind<NoBoardO11>("NoBoardO11");
  e.registerKind<NameBoardO>("NameBoardO");
  e.registerKind<NameInputO>("NameInputO");
  e.registerKind<CONFIRMButtonO>("CONFIRMButtonO");
  e.registerKind<AttackSelectionBoardO>("AttackSelectionBoardO");
  e.registerKind<AttackYesBoardO>("AttackYesBoardO");
  e.registerKind<AttackNoBoardO>("AttackNoBoardO");
  e.registerKind<AttackSubBO>("AttackSubBO");
  e.registerKind<StartO>("StartO");
  e.registerKind<NewGameO>("NewGameO");
  e.registerKind<NewGameSelectionBoardO>("NewGameSelectionBoardO");
  e.registerKind<NewGameYesBoardO>("NewGameYesBoardO");
  e.registerKind<NewGameNoBoardO>("NewGameNoBoardO");
}
