#pragma once
// The data of a troop-class button of the player (ServiceButtonCrSc), in the
// least form the management board needs until the battle's class buttons
// come with it.
#include <string>

#include "economy/economy.h"

struct ServiceButtonValues {
  int MyCountryID = -1;          // the player's row
  std::string ClassIndexV = "-1";
  econ::ClassValues cls;         // what ClassTransferSc leaves for the class and the player
  double ClassDrawX = 0, ClassDrawY = 0;
  double UnitNumberV = 0;        // the player's troops of the class
  int ClassID = -1;              // the class's record number
};

// Slot I of the player's class list; an empty class for a slot the list lacks.
ServiceButtonValues ServiceButtonCrSc(Global& g, int i);
