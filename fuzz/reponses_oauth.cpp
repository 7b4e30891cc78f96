// Any bytes as the reply of an OAuth2 token or device endpoint: the reading answers or raises one of its
// messages, never a fault; a reply read gives a lifetime that fits the clock, and the refresh service's
// reading agrees with the grants' on what a token reply holds.
#include "courrier/oauth/LectureReponsesOAuth.h"
#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"

#include "plateforme/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const TBytes Octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
  bool LuParLesOctrois = false;
  try {
    const TypeJetonsOAuth Jetons = LireReponseJetons(u"200"_s, u"OK"_s, u"application/json"_s, Octets, false);
    if (Jetons.DureeSecondes < 0) std::abort();
    LuParLesOctrois = true;
  } catch (const Exception&) {
  }
  TypeConfigOAuthSmtp Config;
  Config.CompleterValeursParDefaut();
  if (LireReponseJetonsOAuth(Octets, u"200"_s, u"application/json"_s, Config) != LuParLesOctrois) std::abort();
  try {
    const TypeReponsePeripherique Reponse = LireReponsePeripherique(u"200"_s, u"OK"_s, u"application/json"_s, Octets);
    if (Reponse.IntervalleMs <= 0 || Reponse.DureeSecondes < 0) std::abort();
  } catch (const Exception&) {
  }
  return 0;
}
