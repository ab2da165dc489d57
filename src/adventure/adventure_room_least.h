#pragma once
// The adventure room in its least form: an adventure quest enters it, and
// until the adventure is built the room hands straight back to the map.
#include "data/game.h"

class AdventureRoomLeastO : public GameObject {
 public:
  void onStep() override;
};
