#include "dialogues/diagnostics/Debug_IntercepteurAssert.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Assertion.h"

#include "application/GestionTraitementDiffere.h"
#include "application/ServicesApplication.h"
#include "dialogues/diagnostics/BoitesScriptees.h"
#include "support/BoucleQtTest.h"
#include "support/Leve.h"
#include "support/TraceurEssai.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using enum TypeOptionAssert;

const QString NomsArret = u" | 5=Tjs ignorer, 6=Arrêter (INT3), 7=Continuer"_s;

class IntercepteurAssert : public testing::Test {
protected:
  void SetUp() override {
    FOptions = OptionsLibrairies().assertions;
    InstallerIntercepteurAssert();
  }
  void TearDown() override {
    DesinstallerIntercepteurAssert();
    OptionsLibrairies().assertions = FOptions;
  }
  static void Modes(TypeOptionAssert APrincipal, TypeOptionAssert AAutre) {
    OptionsLibrairies().assertions = {APrincipal, AAutre};
  }

private:
  TypeOptionsLibAssertions FOptions;
};

// The caption and the text of the dialog from the message and the place.
TEST_F(IntercepteurAssert, TitreEtTexteDuDialogue) {
  Modes(cAssertDialogue, cAssertStd);
  const struct {
    QString Message;
    QString Boite;
  } Cas[] = {
      {u""_s, u"Assertion non valide : Outils.cpp (ligne 42) | Outils.cpp (ligne 42)\r\n\r\n(Aucun message)"_s},
      {u"  "_s, u"Assertion non valide : Outils.cpp (ligne 42) | Outils.cpp (ligne 42)\r\n\r\n(Aucun message)"_s},
      {u"Echec de l'assertion"_s, u"Echec de l'assertion | Outils.cpp (ligne 42)\r\n\r\nEchec de l'assertion"_s},
      {u"Liste vide"_s, u"Assertion non valide : Liste vide | Outils.cpp (ligne 42)\r\n\r\nListe vide"_s},
  };
  for (const auto& LCas : Cas) {
    TBoitesScriptees Boites({mrNo});
    IntercepterAssertion(LCas.Message, "/src/noyau/Outils.cpp", 42);
    EXPECT_EQ(Boites.Journal, QStringList({LCas.Boite + NomsArret})) << LCas.Message.toStdString();
  }
}

// "Tjs ignorer" confirmed silences that assertion only; installing again forgets it.
TEST_F(IntercepteurAssert, ToujoursIgnorer) {
  Modes(cAssertDialogue, cAssertStd);
  TBoitesScriptees Boites({mrIgnore, mrYes, mrNo});
  IntercepterAssertion(u"m"_s, "/src/Outils.cpp", 42);
  ASSERT_EQ(Boites.Journal.size(), 2);
  EXPECT_EQ(
      Boites.Journal[1],
      u"Confirmation | Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n/src/Outils.cpp\r\nLigne "
      u": 42\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent) | "_s);
  IntercepterAssertion(u"m"_s, "/src/Outils.cpp", 42);
  EXPECT_EQ(Boites.Journal.size(), 2);
  IntercepterAssertion(u"m"_s, "/src/Outils.cpp", 43);
  EXPECT_EQ(Boites.Journal.size(), 3);
  InstallerIntercepteurAssert();
  Boites.Reponses = {mrNo};
  IntercepterAssertion(u"m"_s, "/src/Outils.cpp", 42);
  EXPECT_EQ(Boites.Journal.size(), 4);
}

// The standard mode raises through NORVIK_ASSERTION; the breakpoint mode without a debugger goes on.
TEST_F(IntercepteurAssert, StandardEtPointDArret) {
  Modes(cAssertStd, cAssertDialogue);
  TBoitesScriptees Boites({});
  EXPECT_LEVE_EXACTE(NORVIK_ASSERTION(false, u"m"_s), EAssertionFailed, CommencePar(u"m ("_s));
  Modes(cAssertAsmInt3, cAssertDialogue);
  NORVIK_ASSERTION(false, u"m"_s);
  EXPECT_TRUE(Boites.Journal.isEmpty());
}

// Under a debugger, the breakpoint mode and "Arrêter (INT3)" stop in it, and the dialog tells the debugger.
TEST_F(IntercepteurAssert, ArretSousDebogueur) {
  TBoitesScriptees Boites({mrYes});
  const TResultatTrace Trace = ExecuterSousTraceur([] {
    Modes(cAssertAsmInt3, cAssertStd);
    NORVIK_ASSERTION(false, u"m"_s);
    Modes(cAssertDialogue, cAssertStd);
    NORVIK_ASSERTION(false, u"m"_s);
    return 0;
  });
  EXPECT_EQ(Trace.CodeSortie, 0);
  EXPECT_EQ(Trace.ArretsSigtrap, 2);
}

// Each thread has its mode: the main thread raises while a worker's failure shows the dialog, which crosses
// to the main thread.
TEST_F(IntercepteurAssert, ModeParThread) {
  Modes(cAssertStd, cAssertDialogue);
  TBoitesScriptees Boites({mrNo});
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  const IRef<IGestionTraitementDiffere> Differe = Creer<TGestionTraitementDiffere>([] { return false; });
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionTraitementDiffere::IID}, Differe);
  const TALaSortie Retirer([&] {
    Differe->Arreter();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionTraitementDiffere::IID);
    TServicesApplication::SetBouclePrincipaleDisponible(false);
  });
  EXPECT_LEVE(NORVIK_ASSERTION(false, u"principal"_s), EAssertionFailed, CommencePar(u"principal ("_s));
  std::thread Travailleur([] { NORVIK_ASSERTION(false, u"travailleur"_s); });
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return Differe->ContientTraitements(); }));
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  Travailleur.join();
  ASSERT_EQ(Boites.Journal.size(), 1);
  EXPECT_TRUE(Boites.Journal[0].startsWith(u"Assertion non valide : travailleur | "_s));
}

// Installing twice keeps the first handler kept; removing puts it back only while the interceptor is in place.
TEST(IntercepteurAssertInstallation, GardeEtRestitution) {
  const auto Autre = [](const QString&, const char*, Integer) {};
  const TGestionnaireAssertion Avant = SetGestionnaireAssertion(Autre);
  InstallerIntercepteurAssert();
  InstallerIntercepteurAssert();
  EXPECT_EQ(GetGestionnaireAssertion(), &IntercepterAssertion);
  DesinstallerIntercepteurAssert();
  EXPECT_EQ(GetGestionnaireAssertion(), +Autre);
  InstallerIntercepteurAssert();
  SetGestionnaireAssertion(nullptr);
  DesinstallerIntercepteurAssert();
  EXPECT_EQ(GetGestionnaireAssertion(), &GestionnaireAssertionStandard);
  SetGestionnaireAssertion(Avant);
}

}  // namespace
