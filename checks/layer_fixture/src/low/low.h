#pragma once
// A lower file that reaches up: the check must report line 3.
#include "high/high.h"
