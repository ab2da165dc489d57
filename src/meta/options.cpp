// The options board: four rows of five buttons (attack level, revolt level,
// countdown length, resource factor). A choice acts at once; the close
// button saves the four values into the running game.
#include "meta/options.h"

#include <algorithm>

#include "data/game.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "meta/meta_kinds.h"

namespace meta {

// Each row binds a label to members of Global through member pointers, so one set of functions
// serves all four. A row's place in the table sets its height on the board, 60 lower for each
// step. The sort texts must differ, as FindOptionRow takes the first match.
const OptionRow kOptionRowsTable[kOptionRows] = {
    {"Attack Level", "AttackRate", &Global::AttackRateVL, &Global::AttackRateV, &Global::AttackRateButtonL},
    {"Revolting Level", "RevoltingRate", &Global::RevoltingRateVL, &Global::RevoltingRateV,
     &Global::RevoltingRateButtonL},
    {"Time", "Time", &Global::TimeVL, &Global::RevoltingTimeV, &Global::TimeButtonL},
    {"Resource", "ResourceGet", &Global::ResourceGetRateVL, &Global::ResourceGetRateV, &Global::ResourceGetButtonL},
};

const OptionRow* FindOptionRow(std::string_view sort) {
  for (const OptionRow& r : kOptionRowsTable)
    if (sort == r.sort) return &r;
  return nullptr;
}

// Exact comparison of doubles works for a chosen setting because ChooseOption copies it unchanged
// from this same list. If a list holds equal values, the first column wins.
int SelectedOptionColumn(const Global& g, const OptionRow& row) {
  const NumberList& values = g.*row.values;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == g.*row.setting) return static_cast<int>(i);
  return -1;
}

void ChooseOption(Global& g, const OptionRow& row, int column) {
  const NumberList& values = g.*row.values;
  // The board makes five buttons whatever the list's length; a column beyond the list leaves the
  // setting as it was.
  if (column < 0 || static_cast<std::size_t>(column) >= values.size()) return;
  g.*row.setting = values[static_cast<std::size_t>(column)];
  if (row.setting == &Global::RevoltingTimeV) g.AttackTimeV = g.RevoltingTimeV;
}

// The two level rows show the column's place, not its value: column 0 reads "Lv.1" whatever rate
// it sets. The other rows show the value itself, and a column past the list gets just the bare
// unit.
std::string OptionButtonLabel(const Global& g, const OptionRow& row, int column) {
  const NumberList& values = g.*row.values;
  const std::string_view sort = row.sort;
  if (sort == "AttackRate" || sort == "RevoltingRate") return "Lv." + std::to_string(column + 1);
  const std::string v =
      static_cast<std::size_t>(column) < values.size() ? eng::NumberText(values[static_cast<std::size_t>(column)]) : "";
  return sort == "Time" ? v + "s" : "x" + v;
}

void SaveOptionsSc(Global& g, eng::IniStore& ini) {
  // Emptied before the store is checked, so the next board starts with fresh handle lists even
  // when nothing can be written.
  for (const OptionRow& r : kOptionRowsTable) (g.*r.buttons).clear();
  if (!ini.isOpen()) return;
  ini.writeReal("OrvaneValue", "AttackRateV", g.AttackRateV);
  ini.writeReal("OrvaneValue", "RevoltingRateV", g.RevoltingRateV);
  ini.writeReal("OrvaneValue", "RevoltingTimeV", g.RevoltingTimeV);
  ini.writeReal("OrvaneValue", "ResourceGetRateV", g.ResourceGetRateV);
  CommitRunningStore(g, ini);
}

}  // namespace meta

namespace {

class OptionO : public MapButton {
 public:
  void onCreate() override {
    sprite = "OptionOS";
    setUp(137, 425);
    Global& g = global();
    // No row has the sort "-1", so a button created before a board sets these finds no row and
    // ignores taps.
    g.Meta.ButtonSortV = "-1";
    g.Meta.ButtonNumberV = -1;
  }
  void onEnter() override { global().Meta.InMenuOptionKey = 1; }
  void onLeave() override { global().Meta.InMenuOptionKey = 0; }
  void onTap() override {
    Global& g = global();
    // MenuKey, set to 1 below, blocks a second board until it is put back to 0, as the close
    // button does.
    if (g.Map.GameWinTextKey != 0 || g.MenuKey != 0 || g.DialogueKey != 0 || Overlaid(g)) return;
    g.MenuKey = 1;
    engine().create("OptionBoardO", 0, 0, kSelectionBoardLayer);
  }
  void onDrawGui(eng::Draw& d) override { drawFace(d, sprite, ""); }
};

class OptionBoardO : public ScreenObject {
 public:
  void onCreate() override {
    sprite = "MenuBoardS";
    boxHalfW = 165;
    boxHalfH = 150;
    pinTo(170, 279);
    Global& g = global();
    engine().create("OptionXButtonO", 0, 0, kSelectionBoardB1Layer);
    for (int j = 0; j < meta::kOptionRows; ++j)
      for (int i = 0; i < meta::kOptionColumns; ++i) {
        // The new button reads its row and column from these two globals in onCreate, so both must
        // be set before each create call.
        g.Meta.ButtonSortV = meta::kOptionRowsTable[j].sort;
        g.Meta.ButtonNumberV = i;
        engine().create("OptionButtonO", 0, 0, kSelectionBoardB1Layer);
      }
  }
  // The board swallows taps so the map under it is not touched.
  void onTap() override {}
  void onDrawGui(eng::Draw& d) override {
    const Global& g = global();
    if (Overlaid(g)) return;
    d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    d.setColour(eng::kBlack);
    // The frames touch: row 1 runs from y 198 to 258, where row 2 begins, with its label at 201.
    for (int i = 0; i < meta::kOptionRows; ++i) {
      const meta::OptionRow& row = meta::kOptionRowsTable[i];
      d.setFont("font12");
      d.text(30, 141 + 60.0 * i, row.label);
      d.rect(20, 138 + 60.0 * i, 320, 198 + 60.0 * i, true);
    }
  }
};

class OptionButtonO : public ScreenObject {
 public:
  double ButtonNumberV = 0, SelectKey = 0;

  void onCreate() override {
    sprite = "OptionButtonOS";
    imageSpeed = 0;
    boxHalfW = 24;
    boxHalfH = 9;
    Global& g = global();
    row_ = meta::FindOptionRow(g.Meta.ButtonSortV);
    ButtonNumberV = g.Meta.ButtonNumberV;
    const int column = static_cast<int>(ButtonNumberV);
    // The button's top left corner stands at (50 + 55 column, 179 + 60 row).
    left_ = 50 + 55.0 * column;
    // Subtracting the table's start from row_ gives the row index. Column 2 of row 1 has its
    // corner at (160, 239) and its centre at (184, 248).
    top_ = 179 + 60.0 * (row_ ? row_ - meta::kOptionRowsTable : 0);
    pinTo(left_ + boxHalfW, top_ + boxHalfH);
    if (!row_) return;
    (g.*row_->buttons).push_back(handle());
    SelectKey = meta::SelectedOptionColumn(g, *row_) == column ? 1 : 0;
  }
  void onStep() override {
    imageIndex = SelectKey == 1 ? 1 : 0;
    // The buttons leave by themselves once the board is gone, so closing needs only to destroy the
    // board.
    if (engine().count("OptionBoardO") == 0) engine().destroy(handle());
  }
  void onTap() override {
    Global& g = global();
    if (!row_ || Overlaid(g)) return;
    // One choice per row: the shared handle list clears the row's buttons, this one included,
    // before this one is marked. A handle that no longer resolves is skipped.
    for (eng::Handle h : g.*row_->buttons)
      if (auto* b = engine().get<OptionButtonO>(h)) b->SelectKey = 0;
    SelectKey = 1;
    meta::ChooseOption(g, *row_, static_cast<int>(ButtonNumberV));
  }
  void onDrawGui(eng::Draw& d) override {
    if (Overlaid(global())) return;
    d.spriteExt(sprite, SelectKey == 1 ? 1 : 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
    if (!row_) return;
    d.setColour(eng::kBlack);
    d.setFont("font8");
    d.text(left_ + 14, top_ + 2, meta::OptionButtonLabel(global(), *row_, static_cast<int>(ButtonNumberV)));
  }
  std::optional<double> scriptField(std::string_view name) const override {
    if (name == "SelectKey") return SelectKey;
    if (name == "ButtonNumberV") return ButtonNumberV;
    return ScreenObject::scriptField(name);
  }

 private:
  // Points into the static row table, which outlives the buttons; null when the sort names no row.
  const meta::OptionRow* row_ = nullptr;
  double left_ = 0, top_ = 0;
};

class OptionXButtonO : public ScreenObject {
 public:
  void onCreate() override {
    sprite = "CloseButtonS";
    boxHalfW = boxHalfH = 20;
    pinTo(305, 406);
  }
  void onStep() override {
    if (engine().count("OptionBoardO") == 0) engine().destroy(handle());
  }
  void onTap() override {
    Global& g = global();
    if (Overlaid(g)) return;
    g.MenuKey = 0;
    meta::SaveOptionsSc(g, engine().ini());
    for (eng::Handle h : engine().all("OptionBoardO")) engine().destroy(h);
  }
  void onDrawGui(eng::Draw& d) override {
    if (Overlaid(global())) return;
    d.spriteExt(sprite, 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  }
};

}  // namespace

// These names must match the strings passed to create, count and all, which find kinds by text.
void RegisterOptionKinds(eng::Engine& e) {
  e.registerKind<OptionO>("OptionO");
  e.registerKind<OptionBoardO>("OptionBoardO");
  e.registerKind<OptionButtonO>("OptionButtonO");
  e.registerKind<OptionXButtonO>("OptionXButtonO");
}
