/*
 * Tests the watch that reports a user as inactive once a delay has run out. Activer starts it, key
 * and mouse events move its deadline to the current time plus the delay, and the timer's expiry
 * calls SurInactivite and stops it. Time comes from a fake clock that tests move by hand, so
 * deadlines can be compared exactly and nothing waits. The delay can also be read from and saved
 * to a settings file in a temporary folder.
 */
#include "gui/authentification/ControleurActiviteUtilisateur.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/DateHeure.h"
#include "vcl/formes/Forms.h"
#include "vcl/systeme/Timer.h"

#include "support/DossierTemporaire.h"
#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Dates count in days, so the half is noon, and Plus turns seconds into a fraction of a day.
constexpr TDateTime Debut(46000.5);
// The application clock takes a plain function, so the time that Maintenant returns has to live
// outside the fixture.
TDateTime Horloge = Debut;
TDateTime Maintenant() { return Horloge; }
TDateTime Plus(Integer ASecondes) { return Debut + double(ASecondes) / SecsPerDay; }

class TControleurEssai final : public TControleurActiviteUtilisateur {
  NORVIK_CLASSE(TControleurEssai, TControleurActiviteUtilisateur);

  TControleurEssai(const IRef<IPersistanceParametresApplicatif>& APersistance, Integer ADelai)
      : TControleurActiviteUtilisateur(APersistance, ADelai) {}

  Integer Inactivites = 0;

protected:
  // Replaces the reaction to inactivity with a counter, which shows whether the expiry was told
  // once or more.
  void SurInactivite() override { ++Inactivites; }
};

// Counts itself alive, to see when the watch lets it go.
class TAbonneEssai final
    : public TImplemente<TObjetInterfacable, IAbonneChangementPolitiqueControleActiviteUtilisateur> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);

  // The flag belongs to the test and must outlive the subscriber, whose destructor still writes to
  // it.
  explicit TAbonneEssai(bool& AVivant) : TImplemente(true), FVivant(AVivant) { FVivant = true; }

protected:
  ~TAbonneEssai() override { FVivant = false; }

private:
  bool& FVivant;
};

class ControleurActiviteUtilisateur : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    ApplicationWidgets();
    Horloge = Debut;
    THorlogeApplication::DefinirNow(&Maintenant);
  }
  // The clock is shared by the program, so the fake one must not stay in place for other tests.
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  IRef<IPersistanceParametresApplicatif> Persistance() {
    // Each call builds a new object on the same file, so a value read through a second one has
    // really been through the file.
    return IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
        Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
  }
  void EcrireSection(const String& ASection) {
    // Opening for writing empties the file, so each case sees its own section alone. A failed open
    // leaves only this helper, not the calling test.
    QFile Fichier(Chemin(u"console.xcfg"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(
        (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\">"_s + ASection + u"</ROOT>"_s).toUtf8());
  }
  // Without the layout's blanks.
  String Fichier() {
    QFile LFichier(Chemin(u"console.xcfg"_s));
    if (!LFichier.open(QIODevice::ReadOnly)) return {};
    return String::fromUtf8(LFichier.readAll()).remove(QRegularExpression(u"[\\r\\n\\t]"_s));
  }
};

// Our window active, or another program's.
void Activer(TForm& AFiche, bool AActive) {
  AFiche.Show();
  AFiche.activateWindow();
  // Pending window events are handled first, or they could undo the active window forced on the
  // next line.
  QApplication::processEvents();
  QApplication::setActiveWindow(AActive ? &AFiche : nullptr);
}

TEST_F(ControleurActiviteUtilisateur, EvenementsQuiRelancent) {
  struct LCas {
    const char* Nom;
    bool ApplicationActive;
    std::function<void(QWidget*)> Evenement;
    bool Relance;
  };
  const QPoint Ailleurs(30, 40);
  // Keys, buttons and the wheel count as activity, and a click does so even when another program
  // is active. A move counts only if the pointer has changed place and our application is active.
  // A focus event does not count.
  const LCas Cas[] = {
      {"touche", true, [](QWidget* ACible) { EnvoyerTouche(ACible, Qt::Key_A, Qt::NoModifier, u"a"_s); }, true},
      {"clic", true, [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseButtonPress, Ailleurs); }, true},
      {"clic droit", true,
       [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseButtonRelease, Ailleurs, Qt::RightButton); }, true},
      {"molette", true, [&](QWidget* ACible) { TournerMolette(ACible, Ailleurs, -1); }, true},
      {"déplacement", true, [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseMove, Ailleurs, Qt::NoButton); },
       true},
      {"déplacement au même point", true,
       [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton); }, false},
      {"déplacement, un autre programme actif", false,
       [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseMove, Ailleurs, Qt::NoButton); }, false},
      {"clic, un autre programme actif", false,
       [&](QWidget* ACible) { EnvoyerSouris(ACible, QEvent::MouseButtonPress, Ailleurs); }, true},
      {"autre événement", true, [](QWidget* ACible) { EnvoyerFocus(ACible, true); }, false},
  };
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(0, 0, 200, 100);
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Horloge = Debut;
    // A new watch for each case, so that no deadline or pointer position is left over from the
    // case before.
    const IRef<TControleurEssai> Controleur(Creer<TControleurEssai>(nullptr, 60));
    Controleur->Activer(nullptr);
    ASSERT_EQ(Controleur->GetHeureEcheance(), Plus(60));
    // The window must be active for the move to (5, 5) to be taken as the reference position. The
    // clock has not advanced yet, so the deadline stays at 60.
    Activer(*Fiche, true);
    // The last counted position.
    EnvoyerSouris(Fiche.Get(), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    Activer(*Fiche, C.ApplicationActive);
    ASSERT_EQ(QApplication::activeWindow() != nullptr, C.ApplicationActive);
    // Activity after 10 seconds moves the deadline to 10 + 60 = 70; an event that does not count
    // leaves it at 60.
    Horloge = Plus(10);
    C.Evenement(Fiche.Get());
    EXPECT_EQ(Controleur->GetHeureEcheance(), C.Relance ? Plus(70) : Plus(60)) << C.Nom;
    EXPECT_TRUE(Controleur->EstActif());
  }
}

// Nothing counts while the watch is stopped, and its expiry is told once.
TEST_F(ControleurActiviteUtilisateur, EcheanceUneFoisPuisArret) {
  const IRef<TControleurEssai> Controleur(Creer<TControleurEssai>(nullptr, 0));
  // An initial delay of 0 does not switch the watch off: it stands for the default of 180 seconds.
  EXPECT_EQ(Controleur->GetDelai(), 180);
  EXPECT_FALSE(Controleur->EstActif());
  const TPossede<TForm> Fiche(new TForm(nullptr));
  EnvoyerTouche(Fiche.Get(), Qt::Key_A);
  EXPECT_EQ(Controleur->GetHeureEcheance(), Debut) << "arrêtée, la surveillance ne compte rien";

  Controleur->Activer(nullptr);
  EXPECT_EQ(Controleur->Minuterie().GetInterval(), 180000u);
  TTimer& Minuterie = Controleur->Minuterie();
  // Calls the timer's handler directly instead of waiting three minutes.
  Minuterie.OnTimer(&Minuterie);
  EXPECT_EQ(Controleur->Inactivites, 1);
  EXPECT_FALSE(Controleur->EstActif());
  Horloge = Plus(5);
  EnvoyerTouche(Fiche.Get(), Qt::Key_A);
  // The deadline is still the one set at activation, 0 + 180: the key at 5 seconds came after the
  // stop and was ignored.
  EXPECT_EQ(Controleur->GetHeureEcheance(), Plus(180));
  EXPECT_FALSE(Controleur->EstActif());

  Controleur->Activer(nullptr);
  EXPECT_TRUE(Controleur->EstActif());
  // Starting again counts from the present time, 5 + 180.
  EXPECT_EQ(Controleur->GetHeureEcheance(), Plus(185));
}

TEST_F(ControleurActiviteUtilisateur, DelaiDuFichier) {
  struct LCas {
    const char* Section;
    Integer DelaiInitial;
    Integer Delai;
    bool ActifApresActiver;
  };
  // A usable delay in the file wins over the initial one. A missing, unreadable, negative or far
  // too large value falls back on the initial delay, or on 180 if that is 0. A 0 in the file is
  // accepted, unlike an initial 0, and keeps the watch from starting.
  const LCas Cas[] = {
      {"", 0, 180, true},
      {"", 45, 45, true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>600</Delai></ControleurActiviteUtilisateur>", 45, 600,
       true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>abc</Delai></ControleurActiviteUtilisateur>", 45, 45, true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>abc</Delai></ControleurActiviteUtilisateur>", 0, 180, true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>0</Delai></ControleurActiviteUtilisateur>", 45, 0, false},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>-5</Delai></ControleurActiviteUtilisateur>", 45, 45, true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>99999999</Delai></ControleurActiviteUtilisateur>", 45, 45,
       true},
      {"<ControleurActiviteUtilisateur VERSION=\"1\"></ControleurActiviteUtilisateur>", 45, 45, true},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Section);
    EcrireSection(String::fromUtf8(C.Section));
    const IRef<TControleurEssai> Controleur(Creer<TControleurEssai>(Persistance(), C.DelaiInitial));
    EXPECT_EQ(Controleur->GetDelai(), C.Delai);
    Controleur->Activer(nullptr);
    EXPECT_EQ(Controleur->EstActif(), C.ActifApresActiver);
  }
}

// The new delay is saved at once and read back, but the running timer keeps its interval and its deadline
// until the next Activer and the next sign of activity.
TEST_F(ControleurActiviteUtilisateur, SetDelaiSansActiver) {
  const IRef<TControleurEssai> Controleur(Creer<TControleurEssai>(Persistance(), 0));
  Controleur->Activer(nullptr);
  Controleur->SetDelai(300);
  EXPECT_EQ(Controleur->GetDelai(), 300);
  EXPECT_EQ(Controleur->Minuterie().GetInterval(), 180000u);
  EXPECT_TRUE(Fichier().contains(
      u"<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>300</Delai></ControleurActiviteUtilisateur>"_s))
      << Fichier().toStdString();
  // A second watch on the same file finds 300, where its own initial 0 would have given 180.
  EXPECT_EQ(Creer<TControleurEssai>(Persistance(), 0)->GetDelai(), 300);

  Horloge = Plus(20);
  // On a watch already running, Activer takes up the new interval but leaves the deadline at 180.
  Controleur->Activer(nullptr);
  EXPECT_EQ(Controleur->Minuterie().GetInterval(), 300000u);
  EXPECT_EQ(Controleur->GetHeureEcheance(), Plus(180));
  const TPossede<TForm> Fiche(new TForm(nullptr));
  // The next key applies the new delay to the deadline: 20 + 300 = 320.
  EnvoyerTouche(Fiche.Get(), Qt::Key_A);
  EXPECT_EQ(Controleur->GetHeureEcheance(), Plus(320));

  // A delay of 0 makes the next Activer stop a running watch. The 0 is saved too, and a new watch
  // reads it in place of its initial 45.
  Controleur->SetDelai(0);
  Controleur->Activer(nullptr);
  EXPECT_FALSE(Controleur->EstActif());
  EXPECT_EQ(Creer<TControleurEssai>(Persistance(), 45)->GetDelai(), 0);
}

TEST_F(ControleurActiviteUtilisateur, DesactiverLacheLAbonne) {
  const IRef<TControleurEssai> Controleur(Creer<TControleurEssai>(nullptr, 60));
  bool Vivant = false;
  // The test keeps no reference of its own, so the watch alone holds the subscriber and the flag
  // drops as soon as it lets go.
  Controleur->Activer(IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur>(Creer<TAbonneEssai>(Vivant)));
  EXPECT_TRUE(Vivant);
  Controleur->Activer(nullptr);
  EXPECT_FALSE(Vivant) << "un autre abonné remplace le premier";
  // The first subscriber is gone, so a new one is needed to see that Desactiver releases it as
  // well as stopping the watch.
  Controleur->Activer(IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur>(Creer<TAbonneEssai>(Vivant)));
  Controleur->Desactiver();
  EXPECT_FALSE(Vivant);
  EXPECT_FALSE(Controleur->EstActif());
}

}  // namespace
