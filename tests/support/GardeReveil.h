#pragma once
// For a wait without a limit of its own, which only a wake-up from another thread may end: a thread that
// wakes it itself after a minute, so that a lost wake-up fails the test instead of hanging it. Lever dismisses
// the guard and says whether it had to wake the wait.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TGardeReveil final {
public:
  // AReveil is called on the guard's thread.
  explicit TGardeReveil(std::function<void()> AReveil, std::chrono::seconds ADelai = std::chrono::seconds(60))
      : FThread([this, Reveil = std::move(AReveil), ADelai] {
          {
            std::unique_lock Verrou(FVerrou);
            if (FCondition.wait_for(Verrou, ADelai, [this] { return FLevee; })) return;
            FSecouru = true;
          }
          Reveil();
        }) {}
  ~TGardeReveil() { Lever(); }
  TGardeReveil(const TGardeReveil&) = delete;
  TGardeReveil& operator=(const TGardeReveil&) = delete;

  // True when the guard had to wake the wait.
  bool Lever() {
    {
      const std::lock_guard Verrou(FVerrou);
      FLevee = true;
    }
    FCondition.notify_all();
    if (FThread.joinable()) FThread.join();
    return FSecouru;
  }

private:
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FLevee = false;
  bool FSecouru = false;
  // Last: started once the rest is built.
  std::thread FThread;
};
