// The class step in its least form, until the class picker is built: a
// class joins with 0 troops while fewer than ten are fielded; at ten the
// level-up gives no class.
#include "economy/class_picker.h"

#include "economy/economy.h"

void ClassTechStepSc(Game& game, int row, const std::string& classIndex, int /*techRecord*/) {
  Global& g = game.global();
  if (!g.OrvaneGameInforG.valid(row)) return;
  const CountryRow& r = g.OrvaneGameInforG[row];
  if (econ::InList(r.TroopsClassIndexL, classIndex) || r.TroopsClassIndexL.size() >= 10) return;
  econ::AddClassSc(g, game.engine().ini(), row, classIndex, 0);
}
