#pragma once
// Every allocation of the benchmark binary is counted (the counting operator
// new lives in bench_economy.cpp), so that a benchmark can report the
// allocations of the work it times.
long long AllocationCount();
