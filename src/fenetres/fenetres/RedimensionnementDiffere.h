#pragma once
// The after-resize notification of forms and frames: each size change restarts a wait of 1 ms, and the
// handler runs once when the changes stop. Main thread only.

#include <QTimer>

#include <functional>

class TRedimensionnementDiffere final {
public:
  explicit TRedimensionnementDiffere(std::function<void()> AGestionnaire);

  // A size change.
  void Signaler() { FTimer.start(); }
  // Runs the handler at once when a change waits (the window becomes visible).
  void Precipiter();

private:
  QTimer FTimer;
  std::function<void()> FGestionnaire;
};
