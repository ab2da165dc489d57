#pragma once
// What a troop-class button shows of class I of the player's country: the
// battle's deployment bar and the management board's class buttons both
// read it.
#include <string>

#include "data/global.h"
#include "economy/economy.h"

// What ServiceButtonCrSc leaves in its caller for class I of the player's list.
struct ServiceButtonValues {
  int MyCountryID = -1;
  NameList TroopsClassIndexL;
  std::string ClassIndexV = "-1";
  econ::ClassValues klass;          // everything ClassTransferSc leaves
  double ClassDrawX = 0, ClassDrawY = 0;
  NumberList TroopsL;
  double UnitNumberV = 0;           // the stock at the class's position
  int ClassID = -1;                 // record number in the class table
};

void ServiceButtonCrSc(Global& g, int i, ServiceButtonValues& out);
