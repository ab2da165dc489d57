#pragma once
// The one level curve of the game (king, generals, monsters) and the king's
// hit points, attack and defence.
#include <string_view>

struct Global;

// Mode "lv": the level of experience V; mode "exp": the experience of level V.
// Any other mode gives -1.
double lv_expSC(std::string_view mode, double v);

struct KingStats {
  double FinalMaxHpV = 0;
  double FinalPhysicalAttackV = 0;
  double FinalPhysicalDefenceV = 0;
};

// Figures for LEVEL and the seven stats, plus the attack and defence of the
// king's two equipped items (always the king's, whoever asks).
KingStats MainKingFinalStatSc(const Global& g, double level, double strength, double intellect,
                              double perception, double endurance, double speed, double charisma,
                              double luck);
