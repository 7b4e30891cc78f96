#pragma once
// Holds still, while a developer decides at a stop dialog, the threads that reach a safe point. A thread is
// never stopped from outside, where it could hold the allocator's or the toolkit's lock and block the dialog:
// it stops itself at PointDeSuspension as long as a suspension is on. The one caller is the program's wait,
// TAttenteBloquante::Attendre, at each turn of its loop: a thread that never waits there (the communication
// threads' Asio loops, the HTTP transfer workers, the endless gauge's animation) goes on. Any thread.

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
