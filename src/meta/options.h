#pragma once
// The options board's four rows: the value each button sets and the setting
// it shows as selected.
#include <string>
#include <string_view>

#include "data/global.h"

namespace eng { class IniStore; }

namespace meta {

struct OptionRow {
  const char* label;  // drawn over the row
  const char* sort;   // the row kind handed to its buttons
  NumberList Global::*values;
  double Global::*setting;  // the setting shown; "Time" sets AttackTimeV too
  HandleList Global::*buttons;
};
inline constexpr int kOptionRows = 4, kOptionColumns = 5;
extern const OptionRow kOptionRowsTable[kOptionRows];

// The row of kind SORT, or null.
const OptionRow* FindOptionRow(std::string_view sort);
// The column whose value equals the row's current setting, -1 when none
// does (an edited save): the row then shows nothing selected.
int SelectedOptionColumn(const Global& g, const OptionRow& row);
// A choice acts at once: the row's setting takes the column's value.
void ChooseOption(Global& g, const OptionRow& row, int column);
// A button's label: "Lv.3", "15s", "x10".
std::string OptionButtonLabel(const Global& g, const OptionRow& row, int column);
// The close buttons of the options board and the shop: the four button
// lists emptied and the four settings written to "OrvaneValue", committed.
void SaveOptionsSc(Global& g, eng::IniStore& ini);

}  // namespace meta
