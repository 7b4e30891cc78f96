// Any bytes as an OpenID Connect discovery document and as a key set: neither reading raises; a document
// that is not a JSON object is an error, every key kept has a known use and a loaded certificate, and the
// search by id finds a certificate for every signing key kept.
#include "securite/delegation/InterpreteurOidc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const String Texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  const TypeResultatInterpretationWellKnown Decouverte = TInterpreteurOidc::InterpreterWellKnownJson(Texte);
  if (Decouverte.ServeurContacte == TypeStatutContactServeur::scs_Erreur &&
      (!Decouverte.Issuer.isEmpty() || !Decouverte.Claims.isEmpty()))
    std::abort();
  QStringList Ignores;
  const QList<TypeJwk> Cles = TInterpreteurOidc::InterpreterJwks(Texte, &Ignores);
  for (const TypeJwk& Cle : Cles)
    if (!Cle.Certificat || (Cle.Utilisation != TypeUseJwk::UJ_SIGNATURE && Cle.Utilisation != TypeUseJwk::UJ_ENCRYPT))
      std::abort();
  for (const TypeJwk& Cle : Cles) {
    const IRef<ICertificat> Certificat = TInterpreteurOidc::RechercherCertificatSignatureDansJwks(Texte, Cle.Kid);
    if (!Certificat && Cle.Utilisation == TypeUseJwk::UJ_SIGNATURE) std::abort();
  }
  return 0;
}
