#pragma once
// Holds the program's own worker threads still while a developer decides at a stop dialog. A thread is never
// stopped from outside, where it could hold the allocator's or the toolkit's lock and block the dialog: each
// worker waits at its safe points (PointDeSuspension, called by its waits and progress reports) as long as a
// suspension is on. Any thread.

#include "plateforme/Types.h"

class TSuspensionThreads final {
public:
  // Suspends every thread but the caller and the application's main thread, which shows the dialog; a
  // suspension made while another is on is empty, so that the boxes shown inside it do not suspend again.
  TSuspensionThreads();
  ~TSuspensionThreads();
  TSuspensionThreads(const TSuspensionThreads&) = delete;
  TSuspensionThreads& operator=(const TSuspensionThreads&) = delete;

  // Suspensions in force, the empty ones included.
  static Integer Imbrication();
  // Threads waiting at a safe point now.
  static Integer ThreadsArretes();

private:
  bool FActive;
};

// Returns at once unless a suspension is on and the caller is not one of the threads it spares.
void PointDeSuspension();
