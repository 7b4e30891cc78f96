/*
 * Tests the lock shared by the administration consoles through a small subclass whose entries are
 * plain flags. The fixture supplies what the lock relies on: a main form, the manager of deferred
 * work and a parameter file in a temporary folder. A test gets its lock from Verrou, which also
 * subscribes the fixture, so the notifications collect in one list. Time and idle passes are
 * played by hand: the timer's handler is called directly and ServirDifferes runs the deferred
 * work, which fixes the moment at which an automatic lock may happen.
 */
#include "gui/authentification/VerrouillageAdmin.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/fenetres/ZvForm.h"
#include "controles/menus/ZvPopupMenu.h"

#include "application/ServicesApplication.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/threads/I_Attente.h"
#include "vcl/formes/Application.h"
#include "vcl/systeme/Timer.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/SourisEssai.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// Entries as lock flags; Active −1: none.
class TVerrouillageEssai final : public TCustomVerrouillageAdmin {
  NORVIK_CLASSE(TVerrouillageEssai, TCustomVerrouillageAdmin);

  explicit TVerrouillageEssai(const IRef<IPersistanceParametresApplicatif>& APersistance)
      : TCustomVerrouillageAdmin(APersistance, nullptr) {}

  // The test on Active comes first so that -1 is never used as an index; without an active entry
  // the answer is unlocked.
  bool EstVerrouille() override { return Active >= 0 && Entrees[Active]; }

  QList<bool> Entrees;
  Integer Active = -1;
  // Makes the next change throw before a flag is touched, so the entries keep their state.
  bool Lever = false;

protected:
  void VerrouillerEntites(bool AVerrouiller, bool AToutes) override {
    if (Lever) throw Exception(u"échec du verrouillage"_s);
    // AToutes ignores Active; otherwise the active entry alone changes, and with Active at -1
    // nothing does.
    if (AToutes)
      std::fill(Entrees.begin(), Entrees.end(), AVerrouiller);
    else if (Active >= 0)
      Entrees[Active] = AVerrouiller;
  }
  bool EstToutVerrouille() override {
    // True for an empty list, as all_of is: no entry counts as everything locked, and the watch
    // stays off.
    return std::ranges::all_of(Entrees, [](bool AVerrouillee) { return AVerrouillee; });
  }
};

class VerrouillageAdmin : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    // Registered under its interface for the code that looks it up there; TearDown must remove it
    // again, because the dictionary outlives the fixture.
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionTraitementDiffere::IID},
        IRef<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>([] { return false; })));
    FPrincipale = new TZvCustomForm(nullptr);
    FPrincipale->SetBounds(50, 50, 300, 200);
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
  }
  void TearDown() override {
    // The lock goes first, while the main form and the deferred work manager it was used with
    // still exist.
    FVerrou = nullptr;
    // Cleared before the form is freed, or the application would keep a pointer to a destroyed
    // form.
    Application().SetMainForm(nullptr);
    FPrincipale->Free();
    // Stopped before its removal: the lookup used to reach it needs it still registered.
    TSingletonDictionnaireExtensions::Get<IGestionTraitementDiffere>()->Arreter();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionTraitementDiffere::IID);
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    TEssaiBoucleApplication::TearDown();
  }

  // The same path throughout a test, so a lock created later reads what an earlier one saved. The
  // folder is new for each test, hence no file at the start.
  String CheminParametres() const { return FDossier.filePath(u"console.xcfg"_s); }
  IRef<IPersistanceParametresApplicatif> Persistance() {
    return IRef<IPersistanceParametresApplicatif>(
        Creer<TPersistanceParametresApplicatif>(CheminParametres(), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
  }
  // Replaces the fixture's lock: a reference returned by an earlier call, or a menu taken from it,
  // must not be used afterwards. The flags are set after construction, so the lock starts with no
  // entry and no active one.
  TVerrouillageEssai& Verrou(QList<bool> AEntrees, Integer AActive) {
    FVerrou = IRef<TVerrouillageEssai>(Creer<TVerrouillageEssai>(Persistance()));
    FVerrou->Entrees = std::move(AEntrees);
    FVerrou->Active = AActive;
    FVerrou->GetInvocateurAbonnes().Abonner(
        TEvenementNotificationChangementVerrouillageIU::De<&VerrouillageAdmin::Noter>(this));
    return *FVerrou;
  }
  // The cast is to a reference, so a controller of another type throws std::bad_cast instead of
  // giving a null timer.
  TTimer& Minuterie() { return dynamic_cast<TControleurActiviteUtilisateur&>(FVerrou->Controleur()).Minuterie(); }
  void Noter(bool AVerrou) { FNotifications.append(AVerrou); }
  // Plays one idle pass on demand, so that deferred work runs at the point chosen by the test.
  static bool ServirDifferes() { return TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle); }

  QTemporaryDir FDossier;
  TZvCustomForm* FPrincipale = nullptr;
  IRef<TVerrouillageEssai> FVerrou;
  QList<bool> FNotifications;
};

// The active entry alone changes; the watch runs while an entry stays unlocked; the subscribers hear of the
// state asked for, even without an active entry and when the change raised.
TEST_F(VerrouillageAdmin, AppliquerVerrouillage) {
  struct LCas {
    const char* Nom;
    QList<bool> Entrees;
    Integer Active;
    bool Demande;
    QList<bool> Apres;
    bool Surveillance;
  };
  // The watch follows the state after the change. {false, true} with entry 0 locked becomes {true,
  // true}: nothing is open and it stops. {false, false} with entry 1 locked leaves entry 0 open,
  // so it runs.
  const LCas Cas[] = {
      {"déverrouiller l'active", {true, true}, 0, false, {false, true}, true},
      {"verrouiller la dernière ouverte", {false, true}, 0, true, {true, true}, false},
      {"une autre reste ouverte", {false, false}, 1, true, {false, true}, true},
      {"aucune entrée", {}, -1, false, {}, false},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    FNotifications.clear();
    TVerrouillageEssai& LVerrou = Verrou(C.Entrees, C.Active);
    LVerrou.AppliquerVerrouillage(C.Demande);
    EXPECT_EQ(LVerrou.Entrees, C.Apres);
    EXPECT_EQ(LVerrou.Controleur().EstActif(), C.Surveillance);
    EXPECT_EQ(FNotifications, QList<bool>({C.Demande}));
  }

  FNotifications.clear();
  TVerrouillageEssai& LVerrou = Verrou({true}, 0);
  // Asking for the current state does nothing here, whereas AppliquerVerrouillage in the cases
  // above notifies in every one of them.
  LVerrou.ChangerVerrouillage(true);
  EXPECT_TRUE(FNotifications.isEmpty()) << "déjà dans cet état";
  LVerrou.Lever = true;
  EXPECT_LEVE(LVerrou.ChangerVerrouillage(false), Exception, u"échec du verrouillage"_s);
  EXPECT_EQ(FNotifications, QList<bool>({false})) << "l'état demandé, l'entrée restée verrouillée";
  LVerrou.Lever = false;
  // The failed attempt left the entry locked, so this is still a change and goes through.
  LVerrou.ChangerVerrouillage(false);
  EXPECT_TRUE(LVerrou.Controleur().EstActif());
  LVerrou.VerrouillerTout();
  EXPECT_EQ(LVerrou.Entrees, QList<bool>({true}));
  EXPECT_FALSE(LVerrou.Controleur().EstActif());
  // In order: the attempt that threw, the one that succeeded, then VerrouillerTout.
  EXPECT_EQ(FNotifications, QList<bool>({false, false, true}));
}

TEST_F(VerrouillageAdmin, MenuDesDelais) {
  struct LCas {
    const char* Fichier;
    const char* Coche;
  };
  // The delay is stored in seconds: 300 checks "5 min". 400 matches no item, so none is checked,
  // and a file without a delay falls back to 180, "3 min".
  const LCas Cas[] = {
      {"<Delai>300</Delai>", "5 min"},
      {"<Delai>400</Delai>", ""},
      {"", "3 min"},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Fichier);
    QFile Fichier(CheminParametres());
    // WriteOnly truncates, so the file of the previous case is replaced and not extended.
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\">"
                             "<ControleurActiviteUtilisateur VERSION=\"1\">") +
                  C.Fichier + "</ControleurActiviteUtilisateur></ROOT>");
    // Closed before the lock is created, so that the content is on disk when the lock reads it.
    Fichier.close();
    TMenuItem* const Items = Verrou({false}, 0).MenuDelais().Items();
    QStringList Libelles, Cochees;
    for (Integer I = 0; I < Items->Count(); ++I) {
      Libelles << Items->Items(I)->GetCaption() + u'=' + QString::number(Items->Items(I)->GetTag());
      if (Items->Items(I)->GetChecked()) Cochees << Items->Items(I)->GetCaption();
    }
    EXPECT_EQ(Libelles, QStringList({u"3 min=180"_s, u"5 min=300"_s, u"10 min=600"_s, u"20 min=1200"_s,
                                     u"30 min=1800"_s, u"60 min=3600"_s}));
    EXPECT_EQ(Cochees.join(u','), String::fromUtf8(C.Coche));
  }
}

// The checked delay changes nothing; another is saved, applied at once and checked.
TEST_F(VerrouillageAdmin, ChoixDUnDelai) {
  TVerrouillageEssai& LVerrou = Verrou({false}, 0);
  // Starts the watch first, so the interval read below is that of a running timer and a new delay
  // has to reach it at once.
  LVerrou.ActiverSurveillance(true);
  TMenuItem* const Items = LVerrou.MenuDelais().Items();
  Items->Items(0)->Click();
  EXPECT_FALSE(QFile::exists(CheminParametres())) << "rien d'enregistré";
  // The timer counts in milliseconds: 180 s give 180000, and the 600 s chosen next give 600000.
  EXPECT_EQ(Minuterie().GetInterval(), 180000u);

  Items->Items(2)->Click();
  EXPECT_EQ(LVerrou.GetDelai(), 600);
  EXPECT_EQ(Minuterie().GetInterval(), 600000u);
  EXPECT_FALSE(Items->Items(0)->GetChecked());
  EXPECT_TRUE(Items->Items(2)->GetChecked());
  // This second lock shares nothing with the first but the file, so 600 can only have been saved
  // there. It also replaces the first, which is why LVerrou and Items are not used after it.
  EXPECT_EQ(Verrou({false}, 0).GetDelai(), 600) << "relu du fichier";
}

TEST_F(VerrouillageAdmin, Bouton) {
  TVerrouillageEssai& LVerrou = Verrou({true}, 0);
  auto* const Bouton = new TZvFlatBoutonImage(FPrincipale);
  Bouton->SetParent(FPrincipale);
  Bouton->SetBounds(10, 10, 24, 24);
  LVerrou.InitialiserBouton(Bouton);
  // In the VCL a group index other than 0 makes a button stay down once clicked, and AllowAllUp
  // lets the only one of its group come up again.
  EXPECT_EQ(Bouton->GetGroupIndex(), 1);
  EXPECT_TRUE(Bouton->GetAllowAllUp());
  EXPECT_FALSE(Bouton->GetDrawButtonFace());
  EXPECT_TRUE(Bouton->GetShowHint());
  // The button is up while locked, so this hint offers to unlock; the one for the pressed state
  // offers to lock.
  EXPECT_EQ(Bouton->FHintRelache, u"Déverrouiller l'accès à l'application.\r\nClic droit pour paramétrer le délais "
                                  u"de verrouillage automatique."_s);
  EXPECT_EQ(Bouton->FHintEnfonce, u"Verrouiller l'accès à l'application.\r\nClic droit pour paramétrer le délais "
                                  u"de verrouillage automatique."_s);
  EXPECT_FALSE(Bouton->EstEnfonce());

  // A right click offers the delays only while the active entry is unlocked.
  Integer Menus = 0;
  // Closes the popup from inside the menu's own loop, which would otherwise hold up the test, and
  // counts it on the way. It runs before the first click too, so a menu wrongly shown there would
  // be counted.
  QTimer Fermeture;
  QObject::connect(&Fermeture, &QTimer::timeout, [&] {
    if (QWidget* const Menu = QApplication::activePopupWidget()) {
      ++Menus;
      Menu->close();
    }
  });
  Fermeture.start(10);
  EnvoyerSouris(Bouton, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(Menus, 0);
  LVerrou.ChangerVerrouillage(false);
  // Brings the button in line with the lock, which has just been changed in code and not by a
  // click on it.
  LVerrou.MettreAJourBouton(Bouton);
  EXPECT_TRUE(Bouton->EstEnfonce());
  EnvoyerSouris(Bouton, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(Menus, 1);
}

// The expiry plans the lock; a modal dialog above the main form is closed first and the lock waits for a
// later pass, as it waits for a remote call's answer.
TEST_F(VerrouillageAdmin, VerrouillageAutomatique) {
  TVerrouillageEssai& LVerrou = Verrou({false, false}, 0);
  LVerrou.ActiverSurveillance(true);
  const TPossede<TZvCustomForm> Modale(new TZvCustomForm(nullptr));
  Modale->SetBounds(60, 60, 100, 100);
  bool VerrouilleDansLaModale = true;
  // Queued before ShowModal, it runs in the dialog's loop. The expiry is triggered by calling the
  // handler, without waiting for the delay.
  QTimer::singleShot(0, [&] {
    Minuterie().OnTimer(&Minuterie());
    ServirDifferes();
    VerrouilleDansLaModale = LVerrou.Entrees[0];
  });
  // Nothing in the test closes the dialog: mrCancel comes from the planned lock, which stops there
  // for that pass and leaves the entries open.
  EXPECT_EQ(Modale->ShowModal(), mrCancel);
  EXPECT_FALSE(VerrouilleDansLaModale);
  EXPECT_FALSE(LVerrou.Controleur().EstActif());

  // A remote call waiting for its answer.
  bool VerrouillePendantLAttente = true;
  Integer Passes = 0;
  // Serves the deferred work at each evaluation while the wait is in progress. The first returns
  // false (1 of 2) and the second true, so the pending lock gets two chances to run and must
  // decline both.
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionFonction>([&] {
    ServirDifferes();
    VerrouillePendantLAttente = LVerrou.Entrees[0];
    return ++Passes >= 2;
  }));
  TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 0);
  EXPECT_FALSE(VerrouillePendantLAttente);
  EXPECT_TRUE(FNotifications.isEmpty());

  // The first pass outside both the dialog and the wait: the lock planned earlier now runs, and
  // reaches entry 1 although entry 0 is the active one.
  ServirDifferes();
  EXPECT_EQ(LVerrou.Entrees, QList<bool>({true, true}));
  EXPECT_EQ(FNotifications, QList<bool>({true}));
  EXPECT_FALSE(LVerrou.Controleur().EstActif());
  // One more pass shows that the planned lock was used up: a second run would add a notification.
  ServirDifferes();
  EXPECT_EQ(FNotifications.size(), 1) << "un seul verrouillage";
}

}  // namespace
