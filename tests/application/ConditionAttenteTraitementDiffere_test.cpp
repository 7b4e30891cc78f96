#include "application/ConditionAttenteTraitementDiffere.h"

#include "ApplicationQtTest.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

namespace {

Int64 InstantAttenteDiffere = 0;
Int64 HorlogeAttenteDiffere() { return InstantAttenteDiffere; }

}  // namespace

// Each end of the wait, on the test's clock; once met, it stays met.
TEST(ConditionAttenteTraitementDiffere, FinsDeLAttente) {
  ApplicationQtTest();
  InstantAttenteDiffere = 1000;
  THorlogeApplication::Definir(&HorlogeAttenteDiffere);
  const TALaSortie Horloge([] { THorlogeApplication::Definir(nullptr); });
  struct LCas {
    const char* Nom;
    Int64 Ecoule;
    bool Arret;
    bool EnFile;
    bool Atteinte;
  };
  const LCas Cas[] = {
      {"rien encore", DelaiAttenteTraitementDiffere - 1, false, false, false},
      {"échéance", DelaiAttenteTraitementDiffere, false, false, true},
      {"arrêt de l'application", 0, true, false, true},
      {"un traitement en file", 0, false, true, true},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    InstantAttenteDiffere = 1000;
    const IRef<IGestionTraitementDiffere> Differe(Creer<TGestionTraitementDiffere>([] { return false; }));
    const IRef<IConditionFinDAttente> Condition(Creer<TConditionAttenteTraitementDiffere>(Differe));
    InstantAttenteDiffere += C.Ecoule;
    if (C.EnFile) Differe->AjouterCallback([] {}, false);
    EXPECT_EQ(Condition->EstAtteinte(C.Arret, false), C.Atteinte);
    Differe->Arreter();
    EXPECT_EQ(Condition->EstAtteinte(false, false), C.Atteinte) << "atteinte, elle le reste";
  }
}
