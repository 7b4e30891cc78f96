// Any bytes as a SAML identity provider's metadata: the reading succeeds or raises an Exception; what it
// gives is whole: certificates loaded, claims in order, the status of a document read.
#include "securite/delegation/InterpreteurMetadataSaml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  TInterpreteurMetadataSaml::TResultatInterpretation Resultat;
  try {
    Resultat = TInterpreteurMetadataSaml::InterpreterOctets(
        TBytes(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille)));
  } catch (const Exception&) {
    return 0;
  }
  if (Resultat.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte) std::abort();
  for (const IRef<ICertificat>& Certificat : Resultat.CertificatsSignature)
    if (!Certificat) std::abort();
  for (qsizetype I = 1; I < Resultat.Claims.size(); ++I)
    if (Resultat.Claims[I - 1].Description.compare(Resultat.Claims[I].Description) > 0) std::abort();
  return 0;
}
