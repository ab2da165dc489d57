// The class picker: at ten classes a class from a technology asks the player
// which held class to give up for it.
#include "economy/class_picker.h"

#include "data/stores.h"
#include "economy/boards.h"
#include "economy/class_picker_board.h"
#include "economy/tables.h"

void ClassTechStepSc(Game& game, int row, const std::string& classIndex, int /*techRecord*/) {
  // Only the player's country can be asked. A computer country at ten classes gets nothing, an
  // unknown or already held class is dropped for both, and below ten the class joins with 0
  // troops.
  Global& g = game.global();
  if (!g.OrvaneGameInforG.valid(row)) return;
  CountryRow& r = g.OrvaneGameInforG[row];
  const bool player = r.CountryNameV == g.MyCountryV;
  // The class last offered is kept only while the same class comes again.
  const std::string offered = g.Economy.OverlapClassIndexV;
  // offered must be copied before this reset, since the test at ten classes still compares with
  // the old value. If A was offered, A again opens no board, while B opens one and makes a later A
  // count as new.
  if (player && classIndex != offered) g.Economy.OverlapClassIndexV = "-1";
  if (!econ::EconomyTables(g).klass(classIndex) || econ::InList(r.TroopsClassIndexL, classIndex)) return;
  if (r.TroopsClassIndexL.size() < 10) {
    econ::AddClassSc(g, game.engine().ini(), row, classIndex, 0);
    return;
  }
  if (!player || classIndex == offered) return;
  // Both indexes are set before the create, because the board's onCreate reads ChooseClassIndexV
  // to find its record.
  g.Economy.ChooseClassIndexV = classIndex;
  g.Economy.OverlapClassIndexV = classIndex;
  game.engine().create("TroopsSelectionBoardO", 170, 302.5, "BoardLayer");
}

// ---- The board ----

void TroopsSelectionBoardO::onCreate() {
  Global& g = global();
  // Clears a mark left by an earlier picker, so that CONFIRM can't remove a class the player has
  // not tapped this time.
  g.Economy.TroopRemoveIndexV = "-1";
  boxHalfW = 150;
  boxHalfH = 150;
  pinTo(170, 302.5);
  imageAlpha = 0.9;
  ChooseClassID = econ::EconomyTables(g).classRecord(g.Economy.ChooseClassIndexV);
  const CountryRow* me = g.country(g.MyCountryV);
  const int held = me ? static_cast<int>(me->TroopsClassIndexL.size()) : 0;
  for (int s = 0; s < 10 && s < held; ++s) {
    // The slot number reaches the new button through this global, which the button's onCreate
    // copies, so it must be set before each create.
    g.Economy.TroopClassButtonNumberTV = s;
    const eng::Handle h = engine().create("ManageSubButtonO4_Foot", 0, 0, "BoardLayeF1");
    if (auto* b = engine().get<ManageSubButtonO4_Foot>(h)) {
      b->makePicker(handle());
      // Five columns and two rows centred on the board: slot 7 lands at 74 + 48 * 2 = 170 and
      // 278.5 + 48 = 326.5.
      b->pinTo(74 + 48 * (s % 5), 278.5 + 48 * (s / 5));
    }
  }
  const eng::Handle c = engine().create("TroopsConfirmO", 0, 0, "BoardLayeF1");
  if (auto* b = engine().get<TroopsConfirmO>(c)) {
    b->owner = handle();
    b->pinTo(170, 402.5);
  }
}

void TroopsSelectionBoardO::onDrawBegin(eng::Draw& d) { ScreenObject::onDrawBegin(d); }

void TroopsSelectionBoardO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  const double a = econ::Overlaid(g) ? 0 : imageAlpha;
  d.spriteExt("TroopsSelectionBoardS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, a);
  d.spriteExt("ClassButtonS", ChooseClassID, CameraMoveX, CameraMoveY - 100, 1, 1, 0, eng::kWhite, a);
  if (econ::Overlaid(g)) return;
  d.setFont("font12");
  d.setColour(eng::kBlack);
  CentredText(d, CameraMoveX, CameraMoveY - 140, "Choose one to remove.");
}

// ---- The confirm button ----

void TroopsConfirmO::onCreate() {
  boxHalfW = 40;
  boxHalfH = 16;
}

void TroopsConfirmO::onTap() {
  Global& g = global();
  // Unseen under the storage or help board, the confirm takes no taps.
  if (econ::Overlaid(g)) return;
  const int row = g.countryRow(g.MyCountryV);
  if (g.Economy.TroopRemoveIndexV != kNone && row >= 0) {
    CountryRow& r = g.OrvaneGameInforG[row];
    // The mark is a class index, so its position is looked up at the tap. If the class is no
    // longer held, nothing changes and the board still closes.
    const int p = econ::StockPos(r.TroopsClassIndexL, g.Economy.TroopRemoveIndexV);
    if (p >= 0) {
      r.TroopsClassIndexL.erase(r.TroopsClassIndexL.begin() + p);
      // The two lists are parallel, so the same position leaves both. The check covers a troop
      // list shorter than the class list.
      if (p < static_cast<int>(r.TroopsL.size())) r.TroopsL.erase(r.TroopsL.begin() + p);
      eng::IniStore& ini = engine().ini();
      econ::AddClassSc(g, ini, row, g.Economy.ChooseClassIndexV, 0);
      // Saving comes after both the removal and the addition, so the stored row holds the finished
      // swap.
      SaveSubSc(g, ini, row);
      CommitRunningStore(g, ini);
    }
  }
  engine().destroy(owner);
}

void TroopsConfirmO::onDrawBegin(eng::Draw& d) {
  // Destroying the board does not remove this button directly; it notices here that its owner is
  // gone and removes itself.
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void TroopsConfirmO::onDrawGui(eng::Draw& d) {
  d.spriteExt("CONFIRMButtonS", 0, CameraMoveX, CameraMoveY, 0.8, 1, 0, eng::kWhite, imageAlpha);
  if (imageAlpha <= 0) return;
  d.setFont("font12");
  d.setColour(eng::kBlack);
  CentredText(d, CameraMoveX, CameraMoveY, "CONFIRM");
}
