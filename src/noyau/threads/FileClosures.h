#pragma once
// The one way to hand work to another thread: any thread posts a closure, the thread that owns the queue
// runs the closures in post order when it drains it. A wake-up hook, given at construction, tells the owner
// that work waits (it posts to an Asio io_context, wakes a wait service or a thread's controller); it runs on
// the posting thread, once per run of posts between two drains.
//
// No lock is held while a closure, the wake-up hook or a closure's destructor runs: a closure may post to
// its own queue, drain it again (a nested wait) or free the queue's owner's neighbours.
//
// Closing refuses the posts that follow: Poster then returns false and the closure is destroyed unrun, so
// the poster knows that it must answer in the closure's place. Closures accepted before the close still run
// at the next drain. Those never drained are destroyed unrun with the queue.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class TFileClosures final {
public:
  using TClosure = std::function<void()>;

  // AReveil may be empty (an owner that drains on its own schedule); it must not throw.
  explicit TFileClosures(std::function<void()> AReveil = {});
  TFileClosures(const TFileClosures&) = delete;
  TFileClosures& operator=(const TFileClosures&) = delete;
  ~TFileClosures();

  // Any thread. False, AClosure dropped without running, once the queue is closed.
  bool Poster(TClosure AClosure);
  // Owner's thread: runs every closure posted before the call, in order; those posted meanwhile wait for
  // the next drain. A closure that raises leaves the drain; the closures after it stay first in line.
  // Nested drains (a closure that drains) go on with the same line. Returns the number run.
  std::size_t Traiter();
  // Any thread; see above.
  void Fermer();
  // Owner's thread: nothing waits, neither posted nor left by an interrupted drain.
  bool EstVide() const;

private:
  const std::function<void()> FReveil;
  mutable std::mutex FVerrou;
  std::deque<TClosure> FPostees;
  bool FFermee = false;
  // Owner's thread only: the closures taken by a drain and not run yet.
  std::deque<TClosure> FEnCours;
};
