// The application's wait with the window hooks, as the workers it wakes hold it.

#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "noyau/threads/AttenteBloquante.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Workers take and drop references to the wait all at once, as the treatments of the HTTP client thread do
// with the main thread's: no reference is lost or counted twice, and the wait stays alive while held.
TEST(AttenteFenetres, TenueParPlusieursThreadsALaFois) {
  const IRef<IAttente> Attente = CreerAttenteFenetres(IRef<IAttente>(new TAttenteBloquante));
  constexpr Integer Tours = 200000;
  std::vector<std::thread> Threads;
  for (Integer Numero = 0; Numero < 4; ++Numero)
    Threads.emplace_back([&Attente] {
      for (Integer Tour = 0; Tour < Tours; ++Tour) {
        const IRef<IReveilThread> Reveil(Attente);
        Reveil->Reveiller(nullptr);
      }
    });
  for (std::thread& Thread : Threads)
    Thread.join();
  // The one reference of this test remains: one more, then one less.
  EXPECT_EQ(Attente->_AddRef(), 2);
  EXPECT_EQ(Attente->_Release(), 1);
}
