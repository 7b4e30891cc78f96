/*
 * Reads the program's folder and the command line once and keeps the answers about remote
 * launching in a single object. The static methods build it on first use and then only read it.
 * LigneDeCommandeOriginale rescans the parameters to rebuild a command line without CopieLocale,
 * ExeOriginal and Contexte.
 */
#include "noyau/systeme/LancementADistance.h"

#include "noyau/fichiers/ZvPath.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/systeme/ZvPartition.h"
#include "plateforme/Possession.h"

namespace {

TPossede<TLancementADistance> GLancement;

}  // namespace

TLancementADistance::TLancementADistance()
    : FEstLanceSurDisqueDistant(TZvPartition::EstDisqueDistant(GetRepertoireProgramme(true)) ||
                                TLigneDeCommande::ParametrePresent(u"DebugSimulerDistant"_s)),
      FEstInitialementLanceSurDisqueDistant(TLigneDeCommande::ParametrePresent(u"CopieLocale"_s)) {
  TLigneDeCommande::ValeurParam(u"ExeOriginal"_s, FExeOriginalDistant);
}

TLancementADistance* TSingletonLancementADistance::GetLancementADistance() {
  if (!GLancement) {
    GLancement = TPossede<TLancementADistance>(new TLancementADistance());
    RecenserFinalisation<TSingletonLancementADistance>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return GLancement.Get();
}

bool TSingletonLancementADistance::EstLanceSurDisqueDistant() {
  return GetLancementADistance()->EstLanceSurDisqueDistant();
}

bool TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant() {
  return GetLancementADistance()->EstInitialementLanceSurDisqueDistant();
}

String TSingletonLancementADistance::ExeOriginalDistant() { return GetLancementADistance()->ExeOriginalDistant(); }

String TSingletonLancementADistance::LigneDeCommandeOriginale() {
  String Resultat = ExeOriginalDistant() + u' ';
  const Integer Nombre = TLigneDeCommande::ParamCount();
  for (Integer I = 1; I <= Nombre; ++I) {
    // CopieLocale stands alone, so one parameter is dropped.
    if (TLigneDeCommande::IemeParametreEst(I, u"CopieLocale"_s)) continue;
    if (TLigneDeCommande::IemeParametreEst(I, u"ExeOriginal"_s) ||
        TLigneDeCommande::IemeParametreEst(I, u"Contexte"_s)) {
      // These two take the next parameter as their value, and it goes too. With CopieLocale,
      // ExeOriginal, X, Fichier, the loop skips 1, then 2 and 3, and only Fichier follows the
      // executable; the result ends with a space.
      ++I;
      continue;
    }
    Resultat += TLigneDeCommande::ParamStr(I) + u' ';
  }
  return Resultat;
}

void TSingletonLancementADistance::Finaliser() { GLancement = nullptr; }
