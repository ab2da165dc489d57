#pragma once
#include <string>

#include "data/game.h"

// The class step of a level-up: adds the class under ten classes, else opens the class picker.
void ClassTechStepSc(Game& game, int row, const std::string& classIndex, int techRecord);
