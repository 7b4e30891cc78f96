#pragma once
// The platform's thread class. A thread is created suspended and runs Execute once Start is called; an
// exception that leaves Execute is kept as the thread's fatal exception. Stop a thread (Terminate, WaitFor)
// before destroying the derived object: the destructor joins as a last resort only.

#include "plateforme/Exceptions.h"

#include <atomic>
#include <memory>
#include <thread>

class TThread {
public:
  TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  virtual ~TThread();

  // Starts the thread; once only.
  void Start();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  // Returns once the thread has ended; at once when it was never started.
  void WaitFor();

  // The exception that ended Execute, handed over to the caller; nullptr when there was none (or it was taken).
  std::unique_ptr<Exception> PrendreExceptionFatale();

  // Called by the thread on itself when it has something for the thread that controls it. By default calls
  // the process-wide main-thread wake-up handler, when one is set.
  virtual void ReveillerControleur();

  using TReveilThreadPrincipal = void (*)(TThread* AThread);
  static void SetReveilThreadPrincipal(TReveilThreadPrincipal AGestionnaire);

protected:
  virtual void Execute() = 0;
  // Runs on the thread once Execute has ended, its fatal exception already kept.
  virtual void DoTerminate() {}

private:
  void Executer();

  std::thread FThread;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::unique_ptr<Exception> FExceptionFatale;
};
