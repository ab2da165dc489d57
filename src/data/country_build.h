#pragma once
// Building the country table's rows from "Orvane.txt".
struct Global;

// Builds row X of the country table from record X of "Orvane.txt" (the row
// just after the last country, from the empty record, is the monsters' row).
void SetCountryInforSc(Global& g, int x);
