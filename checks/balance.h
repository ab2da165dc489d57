#pragma once
// `orvane_check balance --seed N --turns T [--policy answer|idle|research|attack]`:
// ARGV as given to orvane_check. Exit status 0 when every balance target that
// fits the game's length held, 1 when one failed, 2 for bad arguments.
int BalanceCheck(int argc, char** argv);
