#include "dialogues/diagnostics/Debug_IntercepteurAssert.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Assertion.h"

#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "fenetres/navigation/ZvControleCollectionAffichage.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/ServicesApplication.h"
#include "dialogues/diagnostics/BoitesScriptees.h"
#include "support/BoucleQtTest.h"
#include "support/FicheEssai.h"
#include "support/Leve.h"
#include "support/SourisEssai.h"
#include "support/TraceurEssai.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTimer>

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

// A tab whose current display may be clicked again: a second activation in a row.
class TOngletReactivable final : public TGraphicTab {
  NORVIK_CLASSE(TOngletReactivable, TGraphicTab);
  using TGraphicTab::TGraphicTab;
  bool EstReactivable() override { return true; }
};

// The tab bar's developer check in the console's skinned boxes: the bar on a form, its current display A
// reactivable, the assertions of the main thread in dialog mode.
class AssertionBarreOnglets : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FOptions = OptionsLibrairies();
    OptionsLibrairies().assertions = {cAssertDialogue, cAssertStd};
    InstallerIntercepteurAssert();
    const IRef<IPileGestionMessageSimple> Pile(
        ::Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(::Creer<TGestionMessageSimpleSkin>(true))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
    // The boxes wait in the application's nested wait.
    FBoucle = std::make_unique<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
    FFiche->Show();
    FCollection = new TCollectionAffichage(nullptr);
    ::Creer<TObjetAffichage>(FCollection, u"A"_s)->SetLibelle(u"Accueil"_s);
    ::Creer<TObjetAffichage>(FCollection, u"B"_s)->SetLibelle(u"Bilan"_s);
    FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
    FBarre = Creer<TZvControleCollectionAffichage>();
    FBarre->SetBounds(0, 0, 300, 30);
    FBarre->SetClasseOnglet([](TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet) -> TGraphicTab* {
      return new TOngletReactivable(ABarre, AObjet);
    });
  }
  void TearDown() override {
    FFiche = nullptr;
    FCollection->Free();
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
    DesinstallerIntercepteurAssert();
    OptionsLibrairies() = FOptions;
  }

  // Clicks the current tab again; each box shown meanwhile is noted by its buttons' captions and answered
  // by the next action of AActions: a button's caption, or "Échap".
  QStringList CliquerCourant(QStringList AActions) {
    QStringList Vues;
    QTimer Reponses;
    QObject::connect(&Reponses, &QTimer::timeout, [&] {
      auto* const Boite = dynamic_cast<TZvCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
      if (!Boite || !Boite->isVisible()) return;
      QStringList Boutons;
      TZvButton* AClic = nullptr;
      const String Action = AActions.isEmpty() ? String() : AActions.takeFirst();
      for (std::size_t I = 0; I < NombreZvBDBoutons; ++I)
        if (TZvButton* const Bouton = Boite->GetBouton(TZvBDBouton(I))) {
          Boutons << Bouton->GetCaption();
          if (Bouton->GetCaption() == Action) AClic = Bouton;
        }
      Vues << Boutons.join(u", "_s);
      if (AClic) {
        AClic->Click();
      } else {
        EXPECT_EQ(Action, u"Échap"_s) << Boutons.join(u", "_s).toStdString();
        QKeyEvent Echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(Boite, &Echap);
      }
    });
    Reponses.start(1);
    CliquerEn(FBarre->GetOngletDeObjet(FCollection->GetItemFromID(u"A"_s)), QPoint(5, 5));
    EXPECT_TRUE(AActions.isEmpty());
    return Vues;
  }

  TypeOptionsLibrairies FOptions;
  std::unique_ptr<TBoucleApplication> FBoucle;
  TCollectionAffichage* FCollection = nullptr;
  TZvControleCollectionAffichage* FBarre = nullptr;
};

// With the option on, a display activated twice in a row stops on the dialog, its buttons named as the stop
// dialog names them; "Tjs ignorer" asks first, and once confirmed the bar's assertion is silent.
TEST_F(AssertionBarreOnglets, DialogueDArretDansLesBoitesDuProgramme) {
  const QString Arret = u"Arrêter (INT3), Tjs ignorer, Continuer"_s;
  const QString Confirmation = u"&Oui, &Non"_s;
  const struct {
    const char* Nom;
    bool Option;
    QStringList Actions;
    QStringList Vues;
    // The boxes of a second click answered "Continuer".
    Integer BoitesEnsuite;
  } Cas[] = {
      {"option éteinte", false, {}, {}, 0},
      {"continuer", true, {u"Continuer"_s}, {Arret}, 1},
      {"échap", true, {u"Échap"_s}, {Arret}, 1},
      {"ignorer puis non", true, {u"Tjs ignorer"_s, u"&Non"_s, u"Continuer"_s}, {Arret, Confirmation, Arret}, 1},
      {"ignorer confirmé", true, {u"Tjs ignorer"_s, u"&Oui"_s}, {Arret, Confirmation}, 0},
      {"arrêter sans débogueur",
       true,
       {u"Arrêter (INT3)"_s, u"Échap"_s, u"Continuer"_s},
       {Arret, u"&Fermer"_s, Arret},
       1},
  };
  for (const auto& LCas : Cas) {
    InstallerIntercepteurAssert();
    OptionsLibrairies().GuiNorvik.CheckCtrlOngletsEtAffichagesActivate = LCas.Option;
    FBarre->AffecterCollection(FCollection);
    EXPECT_EQ(CliquerCourant(LCas.Actions), LCas.Vues) << LCas.Nom;
    EXPECT_EQ(CliquerCourant(QStringList(LCas.BoitesEnsuite, u"Continuer"_s)).size(), LCas.BoitesEnsuite) << LCas.Nom;
  }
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
