#include "gui/http/FicheConfigClientsHttp.h"

#include "controles/controles/ZvBoutonElevation.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "graphisme/fondation/GestionSkin.h"
#include "gui/http/ContenuSelecProposition.h"
#include "gui/http/InfoColProxyAvecAuth.h"
#include "gui/serveurs/ExecutantConfigAdminAide.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ZvSelec.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "securite/droits/Administrateur.h"
#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest/QTest>

#include <unistd.h>

namespace {

using enum TypeGenreConfigProxyClientsHttp;

// Sessions whose user answers every proxy's request for credentials as the test proxies expect.
class TSessionsIdentifiees final : public TSessionsClientsHttp {
  NORVIK_CLASSE(TSessionsIdentifiees, TSessionsClientsHttp);

public:
  using TSessionsClientsHttp::TSessionsClientsHttp;

protected:
  ~TSessionsIdentifiees() override = default;
  bool DemanderInfoAuthProxy(const String&, TypeInfoAuthHttp& AInfoAuth) override {
    AInfoAuth.Identifiant.SetValeur(u"alice"_s);
    AInfoAuth.MotDePasse.SetValeur(u"s3cret"_s);
    return true;
  }
};

// The dialog over real sessions whose built-in test address is the local server's.
class FicheConfigClientsHttp : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FSkins = Creer<TGestionSkin>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, FSkins);
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(Creer<TGestionCacheImages>(false, false)));
    FUrl = std::make_unique<TVariableEnvironnement>("NORVIK_URL_TEST_HTTP",
                                                    u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
    FSessions = Creer<TSessionsIdentifiees>(FEnvironnement.Chemin(u"Commun/"_s), u"Essai/1.0"_s);
    FSessions->SupprimerTabUrlTest(FSessions->GetTabUrlTest());
    FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
    FFiche = TPossede<TFicheConfigClientsHttp>(new TFicheConfigClientsHttp(nullptr, *FSessions, FAttente.Get()));
    FFiche->SaisirTexte = [this](TListeSelec*, String& ATexte) {
      if (FReponses.isEmpty()) return false;
      ATexte = FReponses.takeFirst();
      return true;
    };
    FFiche->OuvreurFichier = [this](const String& AChemin) { FOuverts << AChemin; };
  }
  void TearDown() override {
    FVeille.reset();
    FFiche = TPossede<TFicheConfigClientsHttp>();
    FSessions = IRef<TSessionsClientsHttp>();
    for (const String& Chemin : FOuverts)
      QDir(QFileInfo(Chemin).absolutePath()).removeRecursively();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
    FSkins = nullptr;
    TEssaiBoucleApplication::TearDown();
  }

  // Once a selection window shows, its title is noted and AActions act on it; a window left open is closed.
  // The watch goes on through the nested waits that come before the window; the next call replaces it.
  void DansSelection(std::function<void(TZvSelec&, TListeSelec&)> AActions) {
    FVeille = std::make_unique<QTimer>();
    QTimer* const Veille = FVeille.get();
    QObject::connect(Veille, &QTimer::timeout, [this, Veille, AActions = std::move(AActions)] {
      for (QWidget* const Widget : QApplication::topLevelWidgets())
        if (auto* const Fenetre = dynamic_cast<TZvSelec*>(Widget); Fenetre && Fenetre->isVisible()) {
          Veille->stop();
          FTitres << Fenetre->GetCaption();
          AActions(*Fenetre, *Fenetre->GetListeSelec());
          if (Fenetre->isVisible() && Fenetre->GetModalResult() == mrNone) Fenetre->Fermer(mrCancel);
          return;
        }
    });
    Veille->start(10);
  }
  // The texts of the list's rows.
  static QStringList Lignes(TListeSelec& AListe) {
    QStringList Textes;
    for (Integer Ligne = 0; Ligne < AListe.GetNbLignes(); ++Ligne)
      Textes << AListe.GetContenu()->GetTexte(&AListe, 0, Ligne);
    return Textes;
  }

  TEnvironnementPrive FEnvironnement;
  TServeurHttpEssai FServeur;
  std::unique_ptr<TVariableEnvironnement> FUrl;
  TJournalMessages FMessages;
  IRef<TSessionsClientsHttp> FSessions;
  IRef<IAttente> FAttente;
  TPossede<TFicheConfigClientsHttp> FFiche;
  IRef<IGestionSkin> FSkins;
  QStringList FReponses;
  QStringList FTitres;
  // The files the dialog opened.
  QStringList FOuverts;
  std::unique_ptr<QTimer> FVeille;
};

// An automatic-configuration script served by the local server, that sends everything direct.
String UrlScriptDirect(const TServeurHttpEssai& AServeur) {
  return u"http://127.0.0.1:"_s + String::number(AServeur.Port()) +
         u"/contenu/function%20FindProxyForURL(u,h)%7Breturn%20%22DIRECT%22;%7D"_s;
}

// The state of each result, in words.
String LibellesEtats(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
  QStringList Etats;
  for (const TypeResultatTestConfigClientsHttp& Resultat : AResultats)
    Etats << GetLibellesEtatsTest().value(Integer(Resultat.Etat));
  return Etats.join(u", "_s);
}

}  // namespace

// Empty settings show their placeholders; without stored credentials the list says so and cannot forget.
TEST_F(FicheConfigClientsHttp, AffichageInitial) {
  FSessions->SetGenreConfigProxy(gcpConfigSysteme);
  EXPECT_TRUE(FFiche->GetRadio(gcpConfigSysteme)->GetChecked());
  EXPECT_EQ(FFiche->GetEditProxyHttpNorvik()->GetText(), u"(pas de serveur proxy)"_s);
  EXPECT_EQ(FFiche->GetEditExceptionsNorvik()->GetText(), u"(aucun serveur)"_s);
  EXPECT_EQ(FFiche->GetEditUrlConfig()->GetText(), u"(adresse à définir)"_s);
  EXPECT_TRUE(FFiche->GetLibelleAucunAuthentifiant()->GetVisible());
  EXPECT_EQ(FFiche->GetLibelleAucunAuthentifiant()->GetCaption(),
            u"Aucun authentifiant n'est enregistré pour l'instant"_s);
  EXPECT_FALSE(FFiche->GetBoutonOublier()->GetEnabled());
  EXPECT_FALSE(FFiche->GetBoutonProxyHttp()->GetEnabled());
  EXPECT_EQ(FFiche->GetCaption(), u"Configuration HTTP"_s);
  // The chosen kind's edits in the active colour, the others greyed; the system's on the read-only ground.
  const TColor Active = FFiche->GetEditProxyHttpSysteme()->Font().GetColor();
  const TColor Inactive = FFiche->GetEditProxyHttpNorvik()->Font().GetColor();
  EXPECT_NE(Active, Inactive);
  EXPECT_EQ(FFiche->GetEditUrlConfig()->Font().GetColor(), Inactive);
  Cliquer(*FFiche->GetRadio(gcpUrlConfig));
  EXPECT_EQ(FFiche->GetEditUrlConfig()->Font().GetColor(), Active);
  EXPECT_EQ(FFiche->GetEditProxyHttpSysteme()->Font().GetColor(), Inactive);
}

// Shown at the default font, the sections follow one another in their order, the HTTPS security last above the
// buttons, and none runs past the bottom.
TEST_F(FicheConfigClientsHttp, SectionsEntieresEtDansLOrdre) {
  FFiche->Show();
  QApplication::processEvents();
  const auto Titre = [this](const String& ACaption) -> TControl* {
    for (Integer I = 0; I < FFiche->ControlCount(); ++I)
      if (auto* const Libelle = dynamic_cast<TZvLabel*>(FFiche->Controls(I));
          Libelle && Libelle->GetCaption() == ACaption)
        return Libelle;
    return nullptr;
  };
  TControl* const Choix = Titre(u"Choix du serveur proxy"_s);
  TControl* const Authentification = Titre(u"Serveurs proxy pour lesquels des authentifiants sont enregistrés"_s);
  TControl* const Securite = Titre(u"Sécurité des requêtes HTTPS"_s);
  ASSERT_TRUE(Choix && Authentification && Securite);
  TControl* const Boutons = FFiche->GetBoutonTester()->GetParent();
  const std::vector<TControl*> Ordre{Choix,
                                     FFiche->GetRadio(gcpWpad),
                                     Authentification,
                                     FFiche->GetListeAuthentifiants(),
                                     Securite,
                                     FFiche->GetCaseAnciennesVersionsTLS(),
                                     Boutons};
  for (std::size_t I = 1; I < Ordre.size(); ++I)
    EXPECT_GE(Ordre[I]->Top(), Ordre[I - 1]->Top() + Ordre[I - 1]->Height()) << I;
  for (Integer I = 0; I < FFiche->ControlCount(); ++I)
    EXPECT_LE(FFiche->Controls(I)->BoundsRect().Bottom, FFiche->ClientHeight()) << I;
}

// The proxy chooser opens only for the custom kind; it lists "no proxy" first, greyed; a proxy created with
// blanks is stored trimmed and becomes the choice; exceptions are ticked several at once.
TEST_F(FicheConfigClientsHttp, ParametresPersonnalises) {
  DansSelection([](TZvSelec&, TListeSelec&) {});
  FFiche->ChoisirProxy(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FTitres.isEmpty());
  Cliquer(*FFiche->GetRadio(gcpConfigNorvik));
  EXPECT_EQ(FSessions->GetGenreConfigProxy(), gcpConfigNorvik);
  EXPECT_TRUE(FFiche->GetBoutonProxyHttp()->GetEnabled());

  FReponses = {u"  127.0.0.1:3128 "_s};
  QStringList Avant, Apres;
  bool PasDeProxyModifiable = true;
  DansSelection([&](TZvSelec& AFenetre, TListeSelec& AListe) {
    Avant = Lignes(AListe);
    PasDeProxyModifiable = !AListe.GetContenu()->EstCelluleNonEditable(&AListe, 0, 0);
    ASSERT_TRUE(AListe.CreerLigne(0, true));
    Apres = Lignes(AListe);
    EXPECT_EQ(AListe.GetIndicesLignesCochees(), QList<Integer>{1});
    AFenetre.BoutonValider().Click();
  });
  FFiche->ChoisirProxy(false);
  EXPECT_EQ(Avant, QStringList{u"(pas de serveur proxy)"_s});
  EXPECT_FALSE(PasDeProxyModifiable);
  EXPECT_EQ(Apres, QStringList({u"(pas de serveur proxy)"_s, u"127.0.0.1:3128"_s}));
  EXPECT_EQ(FSessions->GetProxyHttpNorvik(), u"127.0.0.1:3128"_s);
  EXPECT_EQ(FFiche->GetEditProxyHttpNorvik()->GetText(), u"127.0.0.1:3128"_s);

  // Cancelled, the chooser changes nothing; the empty proxy chosen clears the HTTPS one.
  ASSERT_TRUE(FSessions->SetProxyHttpsNorvik(u"127.0.0.1:3128"_s));
  DansSelection([](TZvSelec& AFenetre, TListeSelec&) { AFenetre.BoutonFermer().Click(); });
  FFiche->ChoisirProxy(true);
  EXPECT_EQ(FSessions->GetProxyHttpsNorvik(), u"127.0.0.1:3128"_s);
  DansSelection([](TZvSelec& AFenetre, TListeSelec& AListe) {
    AListe.SetLignesCochees({0});
    AFenetre.BoutonValider().Click();
  });
  FFiche->ChoisirProxy(true);
  EXPECT_TRUE(FSessions->GetProxyHttpsNorvik().isEmpty());

  FReponses = {u" intranet.local "_s, u"10.0.0.1"_s, u"   "_s};
  DansSelection([](TZvSelec& AFenetre, TListeSelec& AListe) {
    const Integer Connues = AListe.GetNbLignes();
    AListe.CreerLigne(0, true);
    AListe.CreerLigne(0, true);
    // Blanks only: nothing is created.
    EXPECT_FALSE(AListe.CreerLigne(0, true));
    EXPECT_EQ(AListe.GetNbLignes(), Connues + 2);
    AFenetre.BoutonValider().Click();
  });
  FFiche->ChoisirExceptions();
  EXPECT_EQ(FSessions->GetTabExceptionsProxiesNorvik(), QStringList({u"10.0.0.1"_s, u"intranet.local"_s}));
  EXPECT_EQ(FFiche->GetEditExceptionsNorvik()->GetText(), u"10.0.0.1, intranet.local"_s);
  EXPECT_EQ(FTitres, QStringList({u"Serveurs proxy"_s, u"Serveurs proxy"_s, u"Serveurs proxy"_s,
                                  u"Serveurs en accès direct"_s}));
}

// The proxy chooser's "Tester" tests the row chosen: the empty proxy is tested direct, without the proxy column.
TEST_F(FicheConfigClientsHttp, TesterUnProxy) {
  Cliquer(*FFiche->GetRadio(gcpConfigNorvik));
  QStringList Vus;
  FFiche->AfficherResultats = [&](const String& ATitre, const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                  bool AAvecProxy, bool AProposer) {
    Vus << u"%1 : %2 %3 %4"_s.arg(ATitre).arg(AResultats.size()).arg(AAvecProxy).arg(AProposer);
    Vus << LibellesEtats(AResultats);
    return false;
  };
  DansSelection([](TZvSelec& AFenetre, TListeSelec& AListe) {
    EXPECT_TRUE(AFenetre.BoutonCustom().GetVisible());
    EXPECT_EQ(AFenetre.BoutonCustom().GetCaption(), u"Tester"_s);
    AListe.SetLignesCochees({0});
    AFenetre.BoutonCustom().Click();
  });
  FFiche->ChoisirProxy(false);
  EXPECT_EQ(Vus, QStringList({u"Test sans passer par un serveur proxy : 1 0 0"_s, u"Succès"_s}));
}

// A press on the proxy chooser's creation row asks for the proxy's text, again after each text given, until the
// user cancels: the check column asks nothing and a cancelled entry ends the creation.
TEST_F(FicheConfigClientsHttp, NouveauxProxiesParLaLigneDeCreation) {
  Cliquer(*FFiche->GetRadio(gcpConfigNorvik));
  struct Cas {
    const char* Nom;
    QStringList Reponses;
  };
  const Cas Table[] = {
      {"annulé d'emblée", {}},
      {"un proxy puis annulé", {u"relais:3128"_s}},
      {"deux proxies puis annulé", {u"un:3128"_s, u"deux:8080"_s}},
  };
  const TSaisieTexteSelecProc Saisie = FFiche->SaisirTexte;
  for (const Cas& LCas : Table) {
    SCOPED_TRACE(LCas.Nom);
    FReponses = LCas.Reponses;
    Integer Saisies = 0;
    FFiche->SaisirTexte = [&](TListeSelec* AListe, String& ATexte) {
      ++Saisies;
      return Saisie(AListe, ATexte);
    };
    QStringList Avant;
    QStringList Apres;
    DansSelection([&](TZvSelec&, TListeSelec& AListe) {
      // The passes follow as by default; past what the user answered, the creation is stopped and reported.
      Integer Passes = 0;
      AListe.GetListeChoix()->SurTerminerCreation = [&](TObject*) {
        if (++Passes <= LCas.Reponses.size()) return true;
        ADD_FAILURE() << "la ligne de création recommence sans réponse";
        return false;
      };
      Avant = Lignes(AListe);
      TNorvikListe* const Grille = AListe.GetGrille();
      const TRect Cellule = Grille->Geometrie().CellRect(1, Grille->FixedRows() - 1, false);
      CliquerEn(Grille, QPoint((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2));
      Apres = Lignes(AListe);
    });
    FFiche->ChoisirProxy(false);
    EXPECT_EQ(Saisies, LCas.Reponses.size() + 1);
    // The list keeps its rows sorted.
    QStringList Attendues = Avant + LCas.Reponses;
    Attendues.sort(Qt::CaseInsensitive);
    Apres.sort(Qt::CaseInsensitive);
    EXPECT_EQ(Apres, Attendues);
  }
}

// A badly formed automatic-configuration address is refused with the message and changes nothing; a good
// one, typed with blanks, is stored trimmed and chosen.
TEST_F(FicheConfigClientsHttp, AdresseDeConfiguration) {
  Cliquer(*FFiche->GetRadio(gcpUrlConfig));
  const String Bonne = u"http://127.0.0.1:%1/proxy.pac"_s.arg(FServeur.Port());
  FReponses = {u"127.0.0.1/proxy.pac"_s, u" "_s + Bonne + u" "_s};
  DansSelection([](TZvSelec& AFenetre, TListeSelec& AListe) {
    EXPECT_FALSE(AListe.CreerLigne(0, true));
    EXPECT_EQ(AListe.GetNbLignes(), 0);
    EXPECT_TRUE(AListe.CreerLigne(0, true));
    AFenetre.BoutonValider().Click();
  });
  FFiche->ChoisirUrlConfig();
  EXPECT_EQ(FMessages.Journal, QStringList({u"\"127.0.0.1/proxy.pac\" n'est pas une adresse bien formée. | "
                                            "Adresses de configuration automatique"_s}));
  EXPECT_EQ(FSessions->GetUrlConfigProxies(), Bonne);
  EXPECT_EQ(FSessions->GetTabUrlConfigProxiesConnues(), QStringList{Bonne});
  EXPECT_EQ(FFiche->GetEditUrlConfig()->GetText(), Bonne);
}

// The test shows its results and offers the search only after a failure; the results window's button asks for
// it and the suggestion chosen is applied; Shift and Ctrl go straight to the search.
TEST_F(FicheConfigClientsHttp, TestEtSuggestions) {
  FSessions->SetGenreConfigProxy(gcpConfigSysteme);
  Integer Suggestions = -1;
  FFiche->ChoisirProposition = [&](const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    Suggestions = Integer(APropositions.size());
    return Integer(0);
  };
  bool RechercheOfferte = true;
  DansSelection([&](TZvSelec& AFenetre, TListeSelec&) { RechercheOfferte = AFenetre.BoutonCustom().GetVisible(); });
  FFiche->Tester(false);
  EXPECT_FALSE(RechercheOfferte);
  EXPECT_EQ(Suggestions, -1);

  // A dead proxy fails the test; the search then suggests the direct settings of the system.
  const String ProxyMort = u"127.0.0.1:%1"_s.arg(TPairEssai::PortLibre());
  ASSERT_TRUE(FSessions->SetProxyHttpNorvik(ProxyMort));
  ASSERT_TRUE(FSessions->SetGenreConfigProxy(gcpConfigNorvik));
  String Etat;
  DansSelection([&](TZvSelec& AFenetre, TListeSelec& AListe) {
    Etat = AListe.GetContenu()->GetTexte(&AListe, 1, 0);
    EXPECT_EQ(AFenetre.BoutonCustom().GetCaption(), u"Chercher une meilleure configuration"_s);
    AFenetre.BoutonCustom().Click();
  });
  FFiche->Tester(false);
  EXPECT_EQ(Etat, u"Échec"_s);
  EXPECT_GT(Suggestions, 0);
  EXPECT_EQ(FSessions->GetGenreConfigProxy(), gcpConfigSysteme);
  EXPECT_TRUE(FFiche->GetRadio(gcpConfigSysteme)->GetChecked());

  FTitres.clear();
  Suggestions = -1;
  DansSelection([](TZvSelec&, TListeSelec&) {});
  FFiche->Tester(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FTitres.isEmpty());
  EXPECT_GT(Suggestions, 0);
}

// The results window lists the test addresses, the built-in one first and fixed, with their results; an
// address is added trimmed and only when well formed, and shows no result; a row opened with Shift and Ctrl
// opens the automatic-proxy traces, written in a private file.
TEST_F(FicheConfigClientsHttp, FenetreDesResultats) {
  const String Script = UrlScriptDirect(FServeur);
  ASSERT_TRUE(FSessions->AjouterUrlConfigProxiesConnue(Script));
  ASSERT_TRUE(FSessions->SetUrlConfigProxies(Script));
  ASSERT_TRUE(FSessions->SetGenreConfigProxy(gcpUrlConfig));
  const String BuiltIn = FSessions->GetTabUrlTest().value(0);
  const String Ajoutee = u"http://127.0.0.1:%1/taille/5"_s.arg(FServeur.Port());
  FReponses = {u"pas une adresse"_s, u"  "_s + Ajoutee + u" "_s};
  QStringList Avant, Apres, Cellules;
  bool BuiltInFixe = false;
  bool Edite = true;
  DansSelection([&](TZvSelec& AFenetre, TListeSelec& AListe) {
    Avant = Lignes(AListe);
    TContenuSelec& Contenu = *AListe.GetContenu();
    for (Integer Colonne = 1; Colonne <= 3; ++Colonne)
      Cellules << Contenu.GetTexte(&AListe, Colonne, 0);
    BuiltInFixe = Contenu.EstCelluleNonEditable(&AListe, 0, 0);
    EXPECT_FALSE(AListe.CreerLigne(0, true));
    EXPECT_TRUE(AListe.CreerLigne(0, true));
    Apres = Lignes(AListe);
    EXPECT_TRUE(Contenu.GetTexte(&AListe, 1, 1).isEmpty());
    QTest::keyPress(&AFenetre, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    Integer Ligne = 0;
    Edite = AListe.ModifierCellule(Ligne, 0, true);
    QTest::keyRelease(&AFenetre, Qt::Key_Shift, Qt::NoModifier);
  });
  FFiche->Tester(false);
  EXPECT_EQ(FTitres, QStringList{u"Test de la configuration courante"_s});
  EXPECT_EQ(Avant, QStringList{BuiltIn});
  EXPECT_EQ(Cellules, QStringList({u"Succès"_s, u"Code HTTP 200 (OK)"_s, String()}));
  EXPECT_TRUE(BuiltInFixe);
  EXPECT_EQ(FMessages.Journal,
            QStringList{u"\"pas une adresse\" n'est pas une adresse bien formée. | Adresses de test"_s});
  EXPECT_EQ(Apres, QStringList({BuiltIn, Ajoutee}));
  EXPECT_EQ(FSessions->GetTabUrlTest(), QStringList({BuiltIn, Ajoutee}));
  EXPECT_FALSE(Edite);
  ASSERT_EQ(FOuverts.size(), 1);
  QFile Traces(FOuverts.first());
  ASSERT_TRUE(Traces.open(QIODevice::ReadOnly));
  EXPECT_FALSE(Traces.readAll().isEmpty());
}

// The proxies whose credentials are stored show in their column; the selected ones are forgotten together.
TEST_F(FicheConfigClientsHttp, AuthentifiantsEnregistres) {
  const TProxyEssai Premier("alice", "s3cret");
  const TProxyEssai Second("alice", "s3cret");
  for (const TProxyEssai* const Proxy : {&Premier, &Second})
    ASSERT_EQ(FSessions->TesterProxy(Proxy->Adresse(), FAttente.Get()).value(0).Etat,
              TypeEtatTestConfigClientsHttp::etcSucces);
  // The dialog hears of the change at the next check, which the sessions' idle service runs while it is open.
  TInfoColProxyAvecAuth& Colonne = FFiche->GetColonneAuthentifiants();
  const QDeadlineTimer Echeance(30000);
  while (Colonne.GetTabProxiesAvecInfoAuth().size() < 2 && !Echeance.hasExpired()) {
    FSessions->VerifierChangementConfig(false);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_EQ(Colonne.GetTabProxiesAvecInfoAuth().size(), 2);
  EXPECT_EQ(Colonne.GetProxyALaLigne(0), FSessions->GetTabProxiesAvecInfoAuth().value(0));
  EXPECT_TRUE(Colonne.GetProxyALaLigne(2).isEmpty());
  EXPECT_FALSE(FFiche->GetLibelleAucunAuthentifiant()->GetVisible());
  EXPECT_TRUE(FFiche->GetBoutonOublier()->GetEnabled());
  FFiche->GetListeAuthentifiants()->GetListe()->SetLignesSelectionnees({1, 2});
  EXPECT_EQ(Colonne.GetProxiesSelectionnes().size(), 2);
  Cliquer(*FFiche->GetBoutonOublier());
  EXPECT_TRUE(FSessions->GetTabProxiesAvecInfoAuth().isEmpty());
  EXPECT_TRUE(Colonne.GetTabProxiesAvecInfoAuth().isEmpty());
  EXPECT_TRUE(FFiche->GetLibelleAucunAuthentifiant()->GetVisible());
  EXPECT_FALSE(FFiche->GetBoutonOublier()->GetEnabled());
}

// The custom settings go to the administration helper in the machine-administration request, which the helper,
// run as root with the test's configuration, makes the machine's; the dialog then uses them. Where the
// elevation is refused (a stand-in of pkexec answers), the helper's carrier says so and nothing changes.
TEST_F(FicheConfigClientsHttp, CopieVersLeSystemeParLAideAdministration) {
  if (::geteuid() != 0) GTEST_SKIP() << "l'assistant d'administration ne s'essaie qu'en root";
  EXPECT_FALSE(FFiche->GetBoutonCopierVersSysteme()->GetEnabled());
  EXPECT_EQ(FFiche->GetBoutonCopierVersSysteme()->GetElevationRequired(), !EstMembreAdministrateurs());
  Cliquer(*FFiche->GetRadio(gcpConfigNorvik));
  ASSERT_TRUE(FSessions->SetProxyHttpNorvik(u"127.0.0.1:3128"_s));
  ASSERT_TRUE(FSessions->SetTabExceptionsProxiesNorvik({u"<local>"_s, u"*.lycee.fr"_s}));
  ASSERT_TRUE(FFiche->GetBoutonCopierVersSysteme()->GetEnabled());
  const String Machine = FEnvironnement.Chemin(u"machine"_s);
  const TVariableEnvironnement LMachine("NORVIK_REGISTRE_MACHINE", QFile::encodeName(Machine));
  QFile Config(FEnvironnement.Chemin(u"config.json"_s));
  ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
  Config.write(u"{\"Machine\": \"%1\"}"_s.arg(Machine).toUtf8());
  Config.close();
  const String Aide = u"exec '%1' --config '%2'"_s.arg(QStringLiteral(AIDE_ADMIN), Config.fileName());
  const struct {
    const char* Cas;
    String Elevation;
    bool Copie;
  } Cas[] = {
      {"élévation refusée", u"cat > /dev/null; echo 'Not authorized' >&2; exit 127"_s, false},
      {"élévation accordée", Aide, true},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    FMessages.Journal.clear();
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IExecutantConfigAdminWindows::IID}, IRef<IExecutantConfigAdminWindows>(Creer<TExecutantConfigAdminAide>(
                                                 TAppelAideAdmin({u"/bin/sh"_s, u"-c"_s, LCas.Elevation}))));
    Cliquer(*FFiche->GetBoutonCopierVersSysteme());
    TSingletonDictionnaireExtensions::SupprimerExtension(IExecutantConfigAdminWindows::IID);
    EXPECT_EQ(FMessages.Journal,
              LCas.Copie ? QStringList()
                         : QStringList{u"La modification de la machine n'a pas été faite : Not authorized | "_s});
    EXPECT_EQ(FSessions->GetGenreConfigProxy(), LCas.Copie ? gcpConfigSysteme : gcpConfigNorvik);
    EXPECT_EQ(FFiche->GetRadio(gcpConfigSysteme)->GetChecked(), LCas.Copie);
    EXPECT_EQ(FFiche->GetEditProxyHttpSysteme()->GetText(),
              LCas.Copie ? u"127.0.0.1:3128"_s : u"(pas de serveur proxy)"_s);
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut().ServeurProxy,
              LCas.Copie ? u"http=127.0.0.1:3128"_s : String());
  }
  EXPECT_EQ(FFiche->GetEditExceptionsSysteme()->GetText(), u"*.lycee.fr, <local>"_s);
}

// The suggestions show as HTML, each row as high as its description, the first checked; the row validated is
// the answer, none when cancelled.
TEST_F(FicheConfigClientsHttp, FenetreDesSuggestions) {
  TypeTabPropositionsModifConfigClientsHttp Propositions(2);
  Propositions[0].GenreConfigProxy = gcpWpad;
  Propositions[1].GenreConfigProxy = gcpConfigNorvik;
  Propositions[1].ProxyHttpNorvik = u"127.0.0.1:3128"_s;
  QList<Integer> Cochees;
  Integer HauteurWpad = 0, HauteurPersonnalisee = 0;
  bool Html = false;
  DansSelection([&](TZvSelec& AFenetre, TListeSelec& AListe) {
    Cochees = AListe.GetIndicesLignesCochees();
    TContenuSelec& Contenu = *AListe.GetContenu();
    HauteurWpad = Contenu.GetHauteurLigne(&AListe, 0);
    HauteurPersonnalisee = Contenu.GetHauteurLigne(&AListe, 1);
    auto Options = TypeOptionsAffichageCellule::Create(AListe.GetGrille(), 1, false);
    Contenu.GetOptionsAffichage(&AListe, 0, 1, Options);
    Html = Options.FAfficherEnHtml && Contenu.GetTexte(&AListe, 0, 1) == TexteProposition(Propositions[1]);
    AListe.SetLignesCochees({1});
    AFenetre.BoutonValider().Click();
  });
  EXPECT_EQ(TContenuSelecProposition::Choisir(Propositions), 1);
  EXPECT_EQ(FTitres, QStringList{u"Modifications suggérées"_s});
  EXPECT_EQ(Cochees, QList<Integer>{0});
  EXPECT_TRUE(Html);
  EXPECT_GE(HauteurPersonnalisee, 3 * HauteurWpad);
  DansSelection([](TZvSelec& AFenetre, TListeSelec&) { AFenetre.BoutonFermer().Click(); });
  EXPECT_EQ(TContenuSelecProposition::Choisir(Propositions), -1);
}

TEST(TexteProposition, ParGenre) {
  TypePropositionModifConfigClientsHttp Proposition;
  Proposition.GenreConfigProxy = gcpConfigNorvik;
  Proposition.ProxyHttpsNorvik = u"p<1>:8080"_s;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Utiliser des paramètres personnalisés</b><br/><table><tr><td>Pour les connexions HTTP :</td><td>(pas "
            "de serveur proxy)</td></tr><tr><td>Pour les connexions HTTPS :</td><td>p&lt;1&gt;:8080</td></tr><tr><td>"
            "Serveurs en accès direct :</td><td>(aucun serveur)</td></tr></table>"_s);
  Proposition.GenreConfigProxy = gcpUrlConfig;
  Proposition.UrlConfigProxies = u"http://x/p.pac"_s;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Utiliser une adresse de configuration automatique (peut être lent)</b><br/>http://x/p.pac"_s);
  Proposition.GenreConfigProxy = gcpWpad;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Détecter automatiquement les paramètres (Protocole WPAD, peut être très lent)</b>"_s);
}

// The traces go to a new folder that only the user can read, each time another, in UTF-8.
TEST(TracesAutoProxy, DossierPriveEtUnique) {
  const String Premier = EcrireTracesAutoProxy(u"proxy « essai » : DIRECT"_s);
  const String Second = EcrireTracesAutoProxy(u"x"_s);
  ASSERT_FALSE(Premier.isEmpty());
  ASSERT_FALSE(Second.isEmpty());
  EXPECT_NE(Premier, Second);
  EXPECT_TRUE(Premier.endsWith(u"/TracesAutoProxy.log"_s));
  QFile Fichier(Premier);
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(String::fromUtf8(Fichier.readAll()), u"proxy « essai » : DIRECT"_s);
  const QFileInfo Dossier(QFileInfo(Premier).absolutePath());
  EXPECT_EQ(Dossier.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
            QFileDevice::Permissions());
  for (const String& Chemin : {Premier, Second})
    QDir(QFileInfo(Chemin).absolutePath()).removeRecursively();
}
