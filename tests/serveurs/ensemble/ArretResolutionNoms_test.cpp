// The resolution of the servers' names, stopped while many names wait their turn: it waits for the names being
// resolved only, so that a console with many names out of reach closes at once.

#include "serveurs/ensemble/ResolutionNomsServeurs.h"

#include "support/CommunicationEssai.h"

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
