// Any bytes as a WS-Federation provider's federation metadata: the reading succeeds or raises an
// Exception; what it gives is whole: certificates loaded, claims in order, the status of a document read.
#include "securite/delegation/InterpreteurMetadataWsFed.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  TInterpreteurMetadataWsFed::TResultatInterpretation Resultat;
  try {
    Resultat = TInterpreteurMetadataWsFed::InterpreterOctets(
        TBytes(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille)));
  } catch (const Exception&) {
    return 0;
  }
  if (Resultat.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte) std::abort();
  for (const IRef<ICertificat>& Certificat : Resultat.CertificatsSignature)
    if (!Certificat) std::abort();
  const QList<TypeClaim>& Claims = Resultat.ParamAuthWsFed.Claims;
  for (qsizetype I = 1; I < Claims.size(); ++I)
    if (Claims[I - 1].Description.compare(Claims[I].Description) > 0) std::abort();
  return 0;
}
