// Any bytes as delegated-authentication settings or records received from a server: reading either gives
// an object or raises an Exception; an object read writes itself again.
#include "objets/serialisation/BinaryFormatter.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "securite/DeclarationsMetaInfos.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  static const bool Declare = (DeclarerMetaInfosSecurite(), true);
  (void)Declare;
  TBytesStream Flux(TBytes(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille)));
  IRef<IInterface> Objet;
  try {
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Objet = Formateur->LireObjet(&TFSTout::Classe);
  } catch (const Exception&) {
    return 0;
  }
  TBytesStream Ecriture;
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Ecriture, false));
  Formateur->EcrireObjet(Objet, &TFSTout::Classe);
  return 0;
}
