#pragma once
// The CPU time of the calling thread, to show that a wait sleeps instead of spinning.

#include <ctime>

inline double TempsCpuThreadMs() {
  timespec Temps{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Temps);
  return double(Temps.tv_sec) * 1000.0 + double(Temps.tv_nsec) / 1e6;
}
