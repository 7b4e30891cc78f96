// Any bytes read by the binary formatter as a remote call's payload: results, exceptions and typed values
// must fail with an Exception, never crash, leak, hang or allocate beyond what the bytes justify.
#include "objets/serialisation/BinaryFormatter.h"

#include "objets/DeclarationsMetaInfos.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "objets/invocation/MethodesParametrees.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <boost/describe/enum.hpp>

#include <cstddef>
#include <cstdint>

namespace {

enum class Saison : Byte { printemps, ete, automne, hiver };
BOOST_DESCRIBE_ENUM(Saison, printemps, ete, automne, hiver)

void LireValeurs(IFormatter& AFormateur, Byte AOptions) {
  AFormateur.LireBoolean();
  AFormateur.LireString();
  AFormateur.LireGUID();
  AFormateur.LireTableauInteger();
  QList<QList<QString>> LTableaux;
  LireParametre(AFormateur, LTableaux, AOptions);
  TypeSet<Saison> LEnsemble;
  LireParametre(AFormateur, LEnsemble, AOptions);
  Saison LSaison;
  LireParametre(AFormateur, LSaison, AOptions);
  TBytesStream LCible;
  dynamic_cast<IBinaryFormatter&>(AFormateur).LireFlux(LCible);
  AFormateur.LireClasse();
}

}  // namespace

// The classes read by name, declared as a program does at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DeclarerMetaInfosObjets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  if (ATaille == 0) return 0;
  const TBytes LOctets(reinterpret_cast<const char*>(AData) + 1, static_cast<qsizetype>(ATaille - 1));
  const Byte LMode = AData[0];
  try {
    if (LMode % 3 == 0) {
      OctetsEnException(LOctets, nullptr);
    } else {
      TBytesStream LFlux(LOctets);
      const TPossede LFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
      if (LMode % 3 == 1) {
        IRef<IInterface> LObjet = LFormateur->LireObjet(&TFSTout::Classe);
        LibererObjetLu(LObjet);
      } else
        LireValeurs(*LFormateur, static_cast<Byte>(LMode >> 2));
    }
  } catch (const Exception&) {
  }
  return 0;
}
