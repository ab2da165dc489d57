/*
 * Asks the engine for room0 on every step it runs.
 */
#include "adventure/adventure_room_least.h"

void AdventureRoomLeastO::onStep() { engine().gotoRoom("room0"); }
