// Read by ThreadSanitizer in its builds: what it reports of Qt's own synchronisation, which it cannot see. Qt is
// not instrumented and its mutexes and semaphores wait on futexes directly, so the order they give between two
// threads is lost; only the memory calls Qt makes (allocations, copies) reach the sanitizer.

#include <QCoreApplication>
#include <QThreadPool>

#include <latch>

extern "C" void __tsan_ignore_thread_begin();

// A functor queued by QMetaObject::invokeMethod is freed by whichever thread drops the last reference to it, and
// Qt counts those references with atomics inside its own code: freed by the posting thread after the receiving
// thread ran it, it looks unordered. The project queues through invokeMethod only (never a direct call), so
// nothing of ours runs inside it but the functor's bookkeeping. GLib, under Qt's event loop and the desktop's
// proxy settings, hands its memory to the worker threads it starts (dconf) under its own futex locks: what it
// allocates and frees is its own. Qt's own queue of posted events grows and shifts under its lock, in code
// that has no symbol to name (the copy shows as an unnamed address of QtCore): two threads posting to one
// thread, or a post against the drain, were reported. The sanitizer is told to ignore the memory calls that
// QtCore itself makes; what the project reads and writes stays watched.
extern "C" const char* __tsan_default_suppressions() {
  return "race:QMetaObject::invokeMethodImpl\n"
         "race:libglib-2.0.so.0\n"
         "called_from_lib:libQt6Core.so.6\n";
}

namespace {

// Qt converts and scales large images on the threads of its global pool, and the painting thread waits for the
// pieces on one of its semaphores: each copy, allocation and free on those threads was reported against the
// painting that had waited for it. Only Qt's code runs there (the project never uses that pool), so once a
// graphical application exists the pool's threads are all started, kept for the whole run and told to ignore
// their own accesses. A program without one keeps its threads for itself: a QProcess started by a process with
// several threads stops the sanitizer at the next thread (its clone shares the parent's memory).
void IgnorerThreadsPoolQt() {
  static bool Ignores = false;
  if (Ignores || !QCoreApplication::instance()->inherits("QGuiApplication")) return;
  Ignores = true;
  QThreadPool* const Pool = QThreadPool::globalInstance();
  Pool->setExpiryTimeout(-1);
  const int Nombre = Pool->maxThreadCount();
  static std::latch Tous(Nombre + 1);
  // Each task holds its thread until every other one has started, so that each lands on a thread of its own.
  for (int Numero = 0; Numero < Nombre; ++Numero)
    Pool->start([] {
      __tsan_ignore_thread_begin();
      Tous.arrive_and_wait();
    });
  Tous.arrive_and_wait();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(IgnorerThreadsPoolQt)
