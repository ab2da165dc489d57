#pragma once
// An upper file that includes downward, as it may.
#include "low/low.h"
