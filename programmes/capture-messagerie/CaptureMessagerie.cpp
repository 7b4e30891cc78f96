// The mail settings windows as people see them, photographed and saved as PNG to the three paths given: the
// Internet settings window beside the SMTP settings window that its button opens, with the menu of the
// relay's mail profiles open; the OAuth settings form with the polling window of a grant beside it; the
// relay's mail profiles window on one profile. The relay is the stand-in's mail services over its example
// state, called in this process. The polling window polls every minute: the picture is taken before its first
// poll, so that no gateway is needed.

#include "ServicesMessagerieRelaisEssai.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ImplInformationApplication.h"
#include "http/client/ClientHttp.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/FicheConfigurationSmtp.h"
#include "messagerie/fenetres/FicheGestionProfilsMessagerie.h"
#include "messagerie/fenetres/FicheParametresInternet.h"
#include "messagerie/oauth/FicheConfigOAuthSmtp.h"
#include "messagerie/oauth/FicheLancementAuthNavigateur.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/InitialisationApplication.h"
#include "plateforme/Possession.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <boost/json/parse.hpp>

#include <cstdio>
#include <functional>

namespace {

constexpr int Marge = 10;

void Attendre(int AMillisecondes) {
  QEventLoop Boucle;
  QTimer::singleShot(AMillisecondes, &Boucle, &QEventLoop::quit);
  Boucle.exec();
}

// The part of the screen that holds the windows given, popups included, with a margin.
bool Photographier(std::initializer_list<const QWidget*> AFenetres, const char* AChemin) {
  QRect Zone;
  for (const QWidget* const Fenetre : AFenetres)
    if (Fenetre) Zone = Zone.united(Fenetre->frameGeometry());
  Zone.adjust(-Marge, -Marge, Marge, Marge);
  Zone = Zone.intersected(QRect(QPoint(0, 0), (*AFenetres.begin())->screen()->size()));
  const QPixmap Image =
      (*AFenetres.begin())->screen()->grabWindow(0, Zone.left(), Zone.top(), Zone.width(), Zone.height());
  if (Image.save(QString::fromLocal8Bit(AChemin), "PNG")) return true;
  std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", AChemin);
  return false;
}

// AActions on the modal form of class F once its loop runs; the form is then closed.
template <class F>
void QuandModaleOuverte(std::function<void(F&)> AActions) {
  QTimer::singleShot(0, [AActions = std::move(AActions)] {
    auto* const Fiche = dynamic_cast<F*>(QApplication::activeModalWidget());
    if (!Fiche) {
      std::fprintf(stderr, "La fenêtre attendue ne s'est pas ouverte.\n");
      return;
    }
    AActions(*Fiche);
    if (Fiche->isVisible()) Fiche->SetModalResult(mrCancel);
  });
}

class TIdentiteCapture final : public TImplemente<TObjetInterfacable, IIdentiteUtilisateurConnecte> {
  NORVIK_CLASSE(TIdentiteCapture, TObjetInterfacable);
  TIdentiteCapture() : TImplemente(true) {}
  String GetNomAffichage() override { return u"Léa Martin"_s; }
  String GetAdressesEMail() override { return u"lea.martin@college.exemple"_s; }
};

// The college's secretariat sends through this workstation, with OAuth tokens valid for the next hour.
TypeParametresSmtp Parametres() {
  TypeParametresSmtp Resultat;
  TypeInfoExpediteurSmtp Expediteur;
  Expediteur.NomEtAdresse = {u"Secrétariat du collège"_s, u"secretariat@college.exemple"_s};
  Expediteur.AdresseReponse = u"vie-scolaire@college.exemple"_s;
  Expediteur.ConserverUneCopie = true;
  Expediteur.AdresseDesCopies = u"archives@college.exemple"_s;
  Expediteur.UtiliserIdentiteConnecte = false;
  Expediteur.EnvoyerSurLeServeur = false;
  Expediteur.Confirmes = true;
  Resultat.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
  TypeConfigSmtp& Config = Resultat.ConfigSmtp;
  Config.NomServeur = u"smtp.academie.exemple"_s;
  Config.NomClient = u"secretariat.college.exemple"_s;
  Config.AvecAuthentification = true;
  Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Config.Identifiant = TypeLoginOffusque::Create(u"secretariat@college.exemple"_s);
  Config.Confirmes = true;
  TypeConfigOAuthSmtp& OAuth = Config.ConfigOAuth;
  OAuth.IdClient = TypeLoginOffusque::Create(u"3f6c2a1e-college"_s);
  OAuth.SecretClient = TypeMotDePasseOffusque::Create(u"secret-du-college"_s);
  OAuth.PointTermAutorisation = u"https://connexion.academie.exemple/oauth2/autoriser"_s;
  OAuth.PointTermJeton = u"https://connexion.academie.exemple/oauth2/jeton"_s;
  OAuth.PointTermPeripherique = u"https://connexion.academie.exemple/oauth2/appareil"_s;
  OAuth.Etendue = u"smtp.send offline_access"_s;
  OAuth.Pkce = true;
  OAuth.AvecJetons = true;
  OAuth.JetonAcces = TypeMotDePasseOffusque::Create(u"jeton-acces"_s);
  OAuth.JetonActualisation = TypeMotDePasseOffusque::Create(u"jeton-actualisation"_s);
  OAuth.ExpirationJetonAcces = THorlogeApplication::Maintenant() + 3600 * 1000;
  Resultat.CompleterValeursParDefaut();
  return Resultat;
}

// The Internet settings window, then over it the SMTP settings window with the profile menu open.
bool PhotographierParametres(const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente,
                             const IRef<IServiceEnvoiMailServeur>& AEnvoi,
                             const IRef<IServiceProfilsMessagerie>& AProfils, const char* AChemin) {
  const TPossede<TFicheParametresInternet> Fiche(new TFicheParametresInternet(nullptr, nullptr, AEnvoi, AProfils,
                                                                              AInformation, Creer<TIdentiteCapture>(),
                                                                              AAttente, false, nullptr, false, true));
  Fiche->Charger(Parametres());
  Fiche->Show();
  Fiche->SetBounds(Marge, Marge, Fiche->Width(), Fiche->Height());
  Attendre(300);
  bool Resultat = false;
  QuandModaleOuverte<TFicheConfigurationSmtp>([&](TFicheConfigurationSmtp& ASmtp) {
    ASmtp.SetBounds(Fiche->Left() + Fiche->Width() + 2 * Marge, Marge, ASmtp.Width(), ASmtp.Height());
    // The menu runs a loop of its own: the picture is taken from inside it.
    QTimer::singleShot(800, [&] {
      Resultat = Photographier({Fiche.Get(), &ASmtp, QApplication::activePopupWidget()}, AChemin);
      if (QWidget* const Menu = QApplication::activePopupWidget()) Menu->close();
    });
    Attendre(200);
    ASmtp.btnRecuperationProfilsClick();
  });
  Fiche->BtnParamSMTPServeurClick();
  return Resultat;
}

// The OAuth settings form of those settings, and beside it the polling window of a device grant.
bool PhotographierOAuth(const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente,
                        const char* AChemin) {
  const TPossede<TFicheConfigOAuthSmtp> Fiche(
      new TFicheConfigOAuthSmtp(nullptr, AInformation.Get(), nullptr, AAttente.Get(), Parametres(),
                                u"https://passerelle.exemple"_s, true, nullptr, false));
  Fiche->Show();
  Fiche->SetBounds(Marge, Marge, Fiche->Width(), Fiche->Height());
  const TPossede<TSessionClientsHttp> Session(new TSessionClientsHttp({u"Norvik/capture"_s, {}}));
  const TPossede<TClientHttp> Client(new TClientHttp(Session.Get(), u"127.0.0.1"_s, 9));
  TypeInterrogationAutorisation Interrogation;
  Interrogation.Client = Client.Get();
  Interrogation.Chemin = u"/oauth2/jeton"_s;
  Interrogation.Https = false;
  Interrogation.IntervalleMs = 60000;
  const TPossede<TFicheLancementAuthNavigateur> Lancement(new TFicheLancementAuthNavigateur(
      Fiche.Get(), u"WDJB-MJHT"_s, u"https://connexion.academie.exemple/appareil?code=WDJB-MJHT"_s, AAttente.Get(),
      Interrogation, nullptr, FicheConfigOAuthSmtp_RS_Explications.Chaine()));
  Lancement->Show();
  Lancement->SetBounds(Fiche->Left() + Fiche->Width() + 2 * Marge, Marge, Lancement->Width(), Lancement->Height());
  Attendre(1000);
  const bool Resultat = Photographier({Fiche.Get(), Lancement.Get()}, AChemin);
  Lancement->Close();
  Fiche->Close();
  return Resultat;
}

// The relay's profiles through the window's own entry point, on one profile; cancelled, nothing is sent.
bool PhotographierProfils(const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente,
                          const IRef<IServiceProfilsMessagerie>& AProfils, const char* AChemin) {
  bool Resultat = false;
  QuandModaleOuverte<TFicheGestionProfilsMessagerie>([&](TFicheGestionProfilsMessagerie& AFiche) {
    AFiche.SetBounds(Marge, Marge, AFiche.Width(), AFiche.Height());
    AFiche.SelectionnerProfil(u"Messagerie de l'académie"_s);
    Attendre(800);
    Resultat = Photographier({&AFiche}, AChemin);
  });
  TFicheGestionProfilsMessagerie::Gerer(AInformation, nullptr, AAttente, true, AProfils, true);
  return Resultat;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Usage : capture_messagerie <parametres.png> <oauth.png> <profils.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  Screen().SetPixelsPerInchEssai(96);
  DeclarerMetaInfosMessagerie();
  TBoucleApplication Boucle;
  const IRef<IAttente> LAttente(new TAttenteApplicationVcl(Boucle));
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID}, LAttente);
  const IRef<IInformationApplication> Console =
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2026, 1, 3}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);

  TEtatMessagerieRelaisEssai Etat = LireEtatMessagerieRelaisEssai(QString::fromUtf8(ETAT_RELAIS_ESSAI));
  const TEtatPagesRelaisEssai Pages;
  const IRef<IInterface> Services = CreerServicesMessagerieRelaisEssai(Etat, Pages);
  const IRef<IServiceProfilsMessagerie> Profils = Interroger<IServiceProfilsMessagerie>(Services.Get());
  const IRef<IServiceEnvoiMailServeur> Envoi = Interroger<IServiceEnvoiMailServeur>(Services.Get());

  const bool ImageParametres = PhotographierParametres(Console, LAttente, Envoi, Profils, argv[1]);
  const bool ImageOAuth = PhotographierOAuth(Console, LAttente, argv[2]);
  const bool ImageProfils = PhotographierProfils(Console, LAttente, Profils, argv[3]);
  TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  return ImageParametres && ImageOAuth && ImageProfils ? 0 : 1;
}
