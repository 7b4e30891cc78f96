// The console's application object run whole, offscreen, against stand-in relays: its boxes go to the
// message journal, and the test ends the run once the main window shows what it waits for (or after 15 s).

#include "ServicesAdministrationRelaisEssai.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "application/InfosVersionExecutable.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "assistance/actions/FournisseursActionsAssistance.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/application/ApplicationInstallationAdmin.h"
#include "console/barre/BarreServeursAdministrables.h"
#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/pages/relais/FrameJournalEvenementsAS.h"
#include "gui/assistance/FicheCPAssistance.h"
#include "gui/assistance/TuningBoutonAssistance2022.h"
#include "fenetres/fenetres/ZvFlowPanel.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "controles/controles/ZvLabel.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/apercu/ZvXiOverview.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "fenetres/navigation/ZvControleCollectionAffichage.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "controles/menus/ZvPopupMenu.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Processus.h"
#include "plateforme/ProcessusEnfant.h"
#include "plateforme/Registre.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/servicesnt/GestionServicesNT.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MenusEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <grp.h>
#include <unistd.h>

#include <csignal>

namespace {

class TApplicationConsoleEssai final : public TConsoleLogueeEssai {
  NORVIK_CLASSE(TApplicationConsoleEssai, TConsoleLogueeEssai);

  using TConsoleLogueeEssai::TConsoleLogueeEssai;

  Integer AssistantsLances = 0;

protected:
  // The stand-in's administration interfaces too; the banners' assistance as the console program offers it, its
  // support-mail wizard counted instead of run.
  void Initialiser() override {
    TConsoleLogueeEssai::Initialiser();
    DeclarerServicesAdministrationRelaisEssai();
    TFabriqueFournisseursAssistance::Declarer(
        [this](const IRef<IInformationApplication>&, const IRef<ISessionsClientsHttp>&, const IRef<IAttente>&,
               const IRef<IPieceJointeCourrierAssistance>&) { ++AssistantsLances; });
  }
  void Finaliser() override {
    TFabriqueFournisseursAssistance::Retirer();
    TConsoleLogueeEssai::Finaliser();
  }
};

class ConsoleRelaisEssai : public ConsoleLogueeEssai {
protected:
  // Runs the console with AParametres until AAttendu holds; false when it never did.
  bool Executer(const QStringList& AParametres, std::function<bool(TFormePrincipaleAdminServeur&)> AAttendu) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s} + AParametres);
    auto* const Console = new TApplicationConsoleEssai(std::move(AAttendu));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    FenetreCreee = Console->FenetreCreee;
    AssistantsLances = Console->AssistantsLances;
    Console->Free();
    return Atteint;
  }

  static TEntiteAdministrable* Entite(TFormePrincipaleAdminServeur& AFenetre) { return AFenetre.GetEntiteCourante(); }

  TJournalMessages Messages;
  bool FenetreCreee = false;
  Integer AssistantsLances = 0;
};

}  // namespace

TEST_F(ConsoleRelaisEssai, UnServeurLocalEstChoisiEtConnecteBarreCachee) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisConsole"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes});
  bool BarreVisible = true;
  String Etat;
  QImage OngletCourant;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    BarreVisible = AFenetre.EstBarreVisible();
    // A local server's entry is known by its service's name.
    TControleServeurAdministrable* const Controle =
        Entite(AFenetre) ? AFenetre.GetBarreServeurs()->GetControle(Entite(AFenetre)->GetIdentifiantUnique()) : nullptr;
    Etat = Controle ? Controle->GetTexteEtat() : String();
    const TCollectionAffichage* const Pages = AFenetre.GetControleOnglets()->GetCollection();
    if (TGraphicTab* const Onglet =
            Pages ? AFenetre.GetControleOnglets()->GetOngletDeObjet(Pages->GetObjetAffichageCourant()) : nullptr)
      OngletCourant = Onglet->grab().toImage();
    return AFenetre.isVisible() && Entite(AFenetre) && Entite(AFenetre)->EstAccessible() &&
           !Entite(AFenetre)->EstVerrouille() && Controle && Controle->GetSelectionne() && !OngletCourant.isNull();
  })) << Etat.toStdString();
  EXPECT_FALSE(BarreVisible);
  // The current tab stands out in the product's dark colour, under its white caption.
  ASSERT_FALSE(OngletCourant.isNull());
  EXPECT_EQ(OngletCourant.pixelColor(OngletCourant.width() - 2, 1), CouleurVersQColor(JeuCouleursIdentiteKiv().Fonce));
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(GetCodeSortieProcessus(), 0);
}

// Two relays of this machine, as scripts/run starts one (machine-wide list, example state): the bar shows both
// in service, the one that is not selected too, although the console never logged in to it.
TEST_F(ConsoleRelaisEssai, DeuxServeursLocauxSontEnService) {
  const String Etat = Environnement.Chemin(u"etat.json"_s);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
  const QStringList Communs{u"--liste-consoles"_s, u"--comptes"_s, FichierComptes, u"--etat"_s, Etat};
  TRelaisEssai Premier(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisEssai"_s,
                       QStringList{u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s} + Communs);
  TRelaisEssai Second(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisSecond"_s,
                      QStringList{u"-Serveur"_s, u"{1A2B3C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D}"_s} + Communs);
  QStringList Etats;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    TEntiteAdministrable* const Choisi = Entite(AFenetre);
    Etats = QStringList{u"barre %1, choisi %2, accessible %3, verrouillé %4"_s.arg(AFenetre.EstBarreVisible())
                            .arg(Choisi ? Choisi->GetLibelle() : String())
                            .arg(Choisi && Choisi->EstAccessible())
                            .arg(Choisi && Choisi->EstVerrouille())};
    if (!AFenetre.EstBarreVisible() || !Choisi || !Choisi->EstAccessible() || Choisi->EstVerrouille()) return false;
    Etats.clear();
    for (TGestionServeurAdministreSignale* const Serveur :
         TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs()) {
      TControleServeurAdministrable* const Controle =
          AFenetre.GetBarreServeurs()->GetControle(Serveur->GetIdentifiantUnique());
      Etats << (Controle ? Controle->GetTexteEtat() : String());
    }
    return Etats == QStringList{u"En service"_s, u"En service"_s};
  })) << Etats.join(u", "_s).toStdString();
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// The lock button: on an open relay it locks; on a locked one it asks for the login and opens it again.
TEST_F(ConsoleRelaisEssai, LeBoutonDuVerrouFermeEtRouvre) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisVerrou"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes});
  QStringList Etats;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    TEntiteAdministrable* const Choisi = Entite(AFenetre);
    if (!Choisi || !Choisi->EstAccessible() || !AFenetre.GetBoutonVerrou()->GetVisible()) return false;
    if (Etats.isEmpty()) {
      if (Choisi->EstVerrouille()) return false;
      Etats << u"ouvert"_s;
      Cliquer(*AFenetre.GetBoutonVerrou());
      Etats << (Choisi->EstVerrouille() ? u"verrouillé"_s : u"ouvert"_s);
      QuandModaleOuverte<TDlgVerificationMDP>([this](TDlgVerificationMDP&) { RepondreMotDePasseEssai(Compte); });
      Cliquer(*AFenetre.GetBoutonVerrou());
      Etats << (Choisi->EstVerrouille() ? u"verrouillé"_s : u"ouvert"_s);
    }
    return true;
  }));
  EXPECT_EQ(Etats, (QStringList{u"ouvert"_s, u"verrouillé"_s, u"ouvert"_s}));
}

// The server named by the command line, at the console's own version, is reached and named in the title.
TEST_F(ConsoleRelaisEssai, LeServeurDistantDeLaLigneDeCommande) {
  const String Version = GetVersionExecutable().VersChaine();
  ASSERT_FALSE(Version.isEmpty()) << "la console d'essai ne porte pas de version";
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisDistant"_s, {u"--version"_s, Version});
  String Titre;
  EXPECT_TRUE(Executer(
      {u"-AdminDistance"_s, u"-AdresseServeur"_s, u"127.0.0.1"_s, u"-PortServeur"_s, String::number(Relais.Port())},
      [&](TFormePrincipaleAdminServeur& AFenetre) {
        Titre = AFenetre.GetCaption();
        return Entite(AFenetre) && Entite(AFenetre)->GetIdentifiantUnique() == IdentifiantServeurLigneDeCommande &&
               Entite(AFenetre)->EstAccessible();
      }));
  EXPECT_TRUE(Titre.contains(u"127.0.0.1"_s)) << Titre.toStdString();
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// The graphical level's services are there while the window runs (the image cache, the menus' search), and
// gone after.
TEST_F(ConsoleRelaisEssai, SansServeurLeMessageDInstallation) {
  EXPECT_TRUE(Executer({}, [](TFormePrincipaleAdminServeur& AFenetre) {
    return AFenetre.GetLabelErreur()->GetVisible() && !AFenetre.EstBarreVisible() && !Entite(AFenetre) &&
           TSingletonDictionnaireExtensions::Get<IGestionCacheImages>(true) && GetInstanciateurSearchPopupMenuItem();
  }));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IGestionCacheImages>(true));
  EXPECT_FALSE(GetInstanciateurSearchPopupMenuItem());
}

TEST_F(ConsoleRelaisEssai, UnPortQuiNEstPasUnNombreArreteLaConsole) {
  EXPECT_FALSE(Executer({u"-AdminDistance"_s, u"-AdresseServeur"_s, u"127.0.0.1"_s, u"-PortServeur"_s, u"abc"_s},
                        [](TFormePrincipaleAdminServeur&) { return true; }));
  EXPECT_FALSE(FenetreCreee);
  EXPECT_EQ(Messages.Journal, QStringList({u"'abc' n'est pas une valeur entière correcte | "_s}));
  EXPECT_EQ(GetCodeSortieProcessus(), CodeSortieEchecInitialisation);
}

// A second console started as a process of its own finds the first one's instance taken: it ends at once,
// without a word, and the first one comes back in front.
TEST_F(ConsoleRelaisEssai, UneSecondeInstancePasseLaMainALaPremiere) {
  TProcessusEnfant Seconde;
  bool Lancee = false;
  TPossede<TForm> Autre;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    if (!AFenetre.isVisible()) return false;
    if (!Lancee) {
      Autre = TPossede<TForm>(new TForm(nullptr));
      Autre->Show();
      QApplication::setActiveWindow(Autre.Get());
      TProcessusEnfant::TOptions Options;
      Options.Sortie = TProcessusEnfant::TypeCanal::Transmis;
      Options.Erreurs = TProcessusEnfant::TypeCanal::Transmis;
      Lancee = true;
      return !Seconde.Demarrer(QStringLiteral(ADMIN_RELAIS), {}, Options);
    }
    return !Seconde.EnCours() && QApplication::activeWindow() == &AFenetre;
  }));
  ASSERT_TRUE(Lancee);
  ASSERT_TRUE(Seconde.Erreur().isEmpty()) << Seconde.Erreur().toStdString();
  EXPECT_TRUE(Seconde.FinNormale());
  EXPECT_EQ(Seconde.CodeSortie(), 0);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// A standard installation puts the console in remote mode: it then runs an update client of its own, offered
// as the menu's "Mise à jour ...", beside the machine's services; both leave with the console.
TEST_F(ConsoleRelaisEssai, EnModeDistantLeClientDeMiseAJourEtSonMenu) {
  {
    const TVariableEnvironnement Racine("NORVIK_RACINE_MACHINE", QFile::encodeName(Environnement.Chemin(u"racine"_s)));
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"install"_s});
    auto* const Installation = new TApplicationInstallationAdmin(
        Creer<TInformationApplicationCommuneNorvik>(TypeProduitNorvik::PZV_KIV,
                                                    TypeGenreApplicationNorvik::GAN_AdminRelais, false,
                                                    TypePaysDistribution::FRANCE),
        {}, QString::fromLocal8Bit(getgrgid(getegid())->gr_name));
    Installation->Execute();
    Installation->Free();
    ASSERT_EQ(GetCodeSortieProcessus(), 0);
  }
  bool Clients = false;
  String Menu;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    Clients = TSingletonDictionnaireExtensions::Get<IClientSvcMaj>(true) &&
              TSingletonDictionnaireExtensions::Get<IClientSvcMajSecondaire>(true) &&
              TSingletonDictionnaireExtensions::Get<IGestionServicesNT>(true);
    Menu = TexteMenu(AFenetre.GetMenuConfiguration());
    return AFenetre.isVisible() && Menu.contains(u"Mise à jour ..."_s);
  })) << Menu.toStdString();
  EXPECT_TRUE(Clients);
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IClientSvcMaj>(true));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IClientSvcMajSecondaire>(true));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IGestionServicesNT>(true));
}

// The banner's assistance button opens the window of the selected relay: help and mail to support while the
// relay is connected, the forum too with its developer option; once the relay is gone, help alone.
TEST_F(ConsoleRelaisEssai, LAssistanceDuBandeauSuitLaConnexionDuRelais) {
  const bool Forum = OptionsCommunProduits().DemandeAccesForum.actif;
  const TALaSortie RetablirForum([Forum] { OptionsCommunProduits().DemandeAccesForum.actif = Forum; });
  OptionsCommunProduits().DemandeAccesForum.actif = false;
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisAssistance"_s, {u"--comptes"_s, FichierComptes});
  // Each opening: the answers' captions, then "|", then the services'.
  QStringList Ouvertures;
  const auto OuvrirAssistance = [&Ouvertures](TFormePrincipaleAdminServeur& AFenetre) {
    QuandModaleOuverte<TFicheAssistance>([&Ouvertures](TFicheAssistance& AFiche) {
      QStringList Libelles;
      for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(AFiche.GetFlowReponses()))
        Libelles.append(Bouton->GetCaption());
      Libelles.append(u"|"_s);
      for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(AFiche.GetFlowService()))
        Libelles.append(Bouton->GetCaption());
      Ouvertures.append(Libelles.join(u';'));
      if (AFiche.GetFlowService()->GetVisible() && !TFicheAssistance::Boutons(AFiche.GetFlowService()).empty())
        Cliquer(*TFicheAssistance::Boutons(AFiche.GetFlowService()).front());
      Cliquer(*AFiche.GetBtnClose());
    });
    Cliquer(*AFenetre.GetBoutonAssistance());
  };
  bool RelaisArrete = false;
  EXPECT_TRUE(Executer(
      {u"-AdminDistance"_s, u"-AdresseServeur"_s, u"127.0.0.1"_s, u"-PortServeur"_s, String::number(Relais.Port())},
      [&](TFormePrincipaleAdminServeur& AFenetre) {
        TEntiteAdministrable* const Serveur = Entite(AFenetre);
        if (!Serveur || !AFenetre.GetFournisseurAssistance() || !AFenetre.GetBoutonAssistance()->isVisible())
          return false;
        if (!RelaisArrete) {
          if (!Serveur->EstCanalConnecte() || Serveur->EstVerrouille()) return false;
          OuvrirAssistance(AFenetre);
          OptionsCommunProduits().DemandeAccesForum.actif = true;
          OuvrirAssistance(AFenetre);
          ::kill(Relais.Pid(), SIGKILL);
          RelaisArrete = true;
          return false;
        }
        if (Serveur->EstCanalConnecte()) return false;
        OuvrirAssistance(AFenetre);
        return true;
      }));
  const String Aide = u"Base de connaissances"_s;
  const String Contact = u"Contacter le service d'assistance technique"_s;
  EXPECT_EQ(Ouvertures,
            QStringList({Aide + u";|;"_s + Contact, Aide + u";Forum de discussion;|;"_s + Contact, Aide + u";|"_s}));
  // The mail action ran the wizard each time it was clicked.
  EXPECT_EQ(AssistantsLances, 2);
}

// In debug mode, as a developer runs the console: a relay's journal list offers the view of its display
// table, whose key button opens the column chooser; the chooser's help button opens its help text.
TEST_F(ConsoleRelaisEssai, LeChoixDesColonnesEtSonAideDepuisUneListeDuRelais) {
  const bool Debug = OptionsLibrairies().debug;
  const TALaSortie RetablirDebug([Debug] { OptionsLibrairies().debug = Debug; });
  OptionsLibrairies().debug = true;
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisColonnes"_s, {u"--comptes"_s, FichierComptes});
  QStringList Vu;
  String Etape;
  bool EnCours = false;
  Integer Attentes = 0;
  EXPECT_TRUE(Executer(
      {u"-AdminDistance"_s, u"-AdresseServeur"_s, u"127.0.0.1"_s, u"-PortServeur"_s, String::number(Relais.Port())},
      [&](TFormePrincipaleAdminServeur& AFenetre) {
        TEntiteAdministrable* const Serveur = Entite(AFenetre);
        if (EnCours || !Serveur || !Serveur->EstAccessible() || Serveur->EstVerrouille()) return false;
        TCollectionAffichage* const Pages = AFenetre.GetControleOnglets()->GetCollection();
        TObjetAffichage* const Journal = Pages ? Pages->GetItemFromID(IdentifiantPageJournal) : nullptr;
        Etape = u"pas de page du journal"_s;
        if (!Journal) return false;
        // The journal's tab, clicked again while its page does not show (the console may come back on it).
        TFrameJournalDesEvenements* Page = nullptr;
        if (QWidget* const Cadre = AFenetre.GetFramePage()) {
          Page = dynamic_cast<TFrameJournalDesEvenements*>(Cadre);
          for (QWidget* const Enfant : Cadre->findChildren<QWidget*>())
            if (!Page) Page = dynamic_cast<TFrameJournalDesEvenements*>(Enfant);
        }
        if (!Page) {
          if (Attentes++ % 20 == 0) CliquerEn(AFenetre.GetControleOnglets()->GetOngletDeObjet(Journal), QPoint(30, 5));
          return false;
        }
        TZvSkinListe* const Liste = &Page->Liste();
        Etape = u"pas de bouton de la table"_s;
        if (!Liste->GetAvecBouton(TypeBoutonInterne::bVisuTableAff)) return false;
        EnCours = true;
        Cliquer(*Liste->GetBoutonInterne(TypeBoutonInterne::bVisuTableAff));
        TXiOverview* Apercu = nullptr;
        for (QWidget* const Fenetre : QApplication::topLevelWidgets())
          if (auto* const Candidate = dynamic_cast<TXiOverview*>(Fenetre); Candidate && Candidate->isVisible())
            Apercu = Candidate;
        Etape = u"pas d'aperçu"_s;
        if (!Apercu) return true;
        QuandModaleOuverte<TFicheCPChoixColonne>([&Vu](TFicheCPChoixColonne& AChoix) {
          Vu << AChoix.GetCaption();
          QuandModaleOuverte<TZvMrFiche>([&Vu](TZvMrFiche& AAide) {
            Vu << AAide.GetPanelTitre()->GetCaption();
            Cliquer(*AAide.GetBouton(TZvBDBouton::ZvBFermer));
          });
          Cliquer(*AChoix.BtnFicheAide);
          Cliquer(*AChoix.BtnAnnuler);
        });
        Cliquer(*Apercu->ListeValeurs->GetBoutonInterne(TypeBoutonInterne::bCle));
        Apercu->Close();
        return true;
      }))
      << Etape.toStdString();
  EXPECT_EQ(Vu, (QStringList{u"Personnalisation de la liste"_s, u"Personnaliser la liste"_s}));
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}
