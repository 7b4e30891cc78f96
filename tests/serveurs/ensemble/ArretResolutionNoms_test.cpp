// The resolution of the servers' names, stopped while many names wait their turn: it waits for the names being
// resolved only, all threads together, so that a console with many names out of reach closes at once.

#include "serveurs/ensemble/ResolutionNomsServeurs.h"

#include "support/CommunicationEssai.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class ArretResolutionNomsEssai : public TEssaiCommunication {};

}  // namespace

// Names that do not resolve, queued two hundred a thread; the stop, watched from another thread, ends
// before a deadline that only a wait for every queued name reaches.
TEST_F(ArretResolutionNomsEssai, LArretNAttendPasLesNomsEnFile) {
  auto Resolution = std::make_unique<TResolutionNomsServeurs>(Attente);
  for (Integer I = 0; I < 200 * NombreThreadsResolutionNoms; ++I)
    Resolution->Resoudre(u"en-file-%1.invalid"_s.arg(I), 8193, [](const TAdresseSocket&, const String&) {});
  std::mutex Verrou;
  std::condition_variable Condition;
  bool Arrete = false;
  bool DelaiDepasse = false;
  std::thread Surveillance([&] {
    std::unique_lock LVerrou(Verrou);
    DelaiDepasse = !Condition.wait_for(LVerrou, std::chrono::seconds(60), [&] { return Arrete; });
  });
  Resolution.reset();
  {
    const std::lock_guard LVerrou(Verrou);
    Arrete = true;
  }
  Condition.notify_one();
  Surveillance.join();
  EXPECT_FALSE(DelaiDepasse);
}

// A name server that never answers: every name takes the resolver's whole timeout, whatever the stop. Once the
// stop has begun, no thread takes another queued name, not even while the others' names end; told one after
// the other, the last threads would take several each.
TEST_F(ArretResolutionNomsEssai, LArretDitATousLesThreadsDeSArreterAvantDeLesAttendre) {
  std::atomic<Integer> Debutes{0};
  std::atomic<bool> Arret{false};
  std::atomic<Integer> DebutesApresArret{0};
  const auto Silencieux = [&](const String&, Word) -> TAdresseSocket {
    ++Debutes;
    if (Arret) ++DebutesApresArret;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    throw Exception(u"délai dépassé"_s);
  };
  auto Resolution = std::make_unique<TResolutionNomsServeurs>(Attente, Silencieux);
  for (Integer I = 0; I < 20 * NombreThreadsResolutionNoms; ++I)
    Resolution->Resoudre(u"silencieux-%1.example"_s.arg(I), 8193, [](const TAdresseSocket&, const String&) {});
  ASSERT_TRUE(Servir([&] { return Debutes >= NombreThreadsResolutionNoms; }));
  Arret = true;
  Resolution.reset();
  // A thread may have taken its next name just before the stop reached it, on a busy machine: one each at most.
  EXPECT_LE(DebutesApresArret, NombreThreadsResolutionNoms);
}
