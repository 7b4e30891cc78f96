// The first super-administrator of a new relay, created through the real windows against the stand-in relay
// server in its own process: the installer logs in, the creation form refuses a weak password and takes a
// good one, the relay creates the account, and the same typing then logs in through the login dialog.

#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/authentification/FicheCreationNouvelUtilisateur.h"
#include "controles/controles/ZvStdCtrls.h"
#include "gui/serveurs/DialoguesServeurFenetres.h"

#include "application/GestionTraitementDiffere.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "support/BoucleApplicationEssai.h"
#include "support/CommunicationEssai.h"
#include "support/FichesIdentificationEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"

#include <QFile>
#include <QTimer>

namespace {

const String NomEssai = u"Durand"_s;
const String PrenomEssai = u"Léa"_s;
const String LoginEssai = u"lea"_s;
const String MotDePasseEssai = u"Printemps 2026"_s;

// What the user saw and did in the windows, one modal window after another.
struct TParcours {
  QStringList Fenetres;
  String ReglesApresRefus;
  bool OuverteApresRefus = false;
};

class PremierSuperAdministrateurRelais : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosServicesCommunication();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IDialoguesServeur::IID}, IRef<IInterface>(::Creer<TDialoguesServeurFenetres>()->CommeInterface()));
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write("*installateur:Install2026\n");
    Comptes.close();
    Relais = std::make_unique<TRelaisEssai>(
        u"\\\\.\\pipe\\essai\\premier-superadministrateur"_s,
        QStringList{u"--comptes"_s, Comptes.fileName(), u"--version"_s, u"2024.1.0.5"_s});
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, Relais->Port());
    const IRef<IInformationApplication> Console = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Serveur = TPossede<TGestionServeurAdministreRelais>(::Creer<TGestionServeurAdministreRelaisKiv>(
        ::Creer<TFabriqueConnecteursClientsSockets>(Adresse), u"relais"_s, nullptr, Traitements, Console,
        TSingletonDictionnaireExtensions::Get<IAttente>(), CreerIdentiteApplication(*Console)));
    Serveur->ActiverConnecteur();
  }
  void TearDown() override {
    FPilote.reset();
    Serveur = nullptr;
    Relais.reset();
    Traitements->Arreter();
    Traitements = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    TEssaiBoucleApplication::TearDown();
    TServicesApplication::Finaliser();
  }

  bool Servir(const std::function<bool()>& ATest) {
    const IRef<TConditionEssai> Condition = Creer<TConditionEssai>(AvecServicesBouclePrincipale(ATest), 10000);
    TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 100);
    return !Condition->Depasse();
  }

  // Acts in each modal window as it opens: the login dialog gets ALogin and AMotDePasse, the creation form
  // first a password the relay's rules refuse, then the good one.
  void Piloter(TParcours& AParcours, const String& ALogin, const String& AMotDePasse) {
    FPilote = std::make_unique<QTimer>();
    QObject::connect(FPilote.get(), &QTimer::timeout, [&AParcours, ALogin, AMotDePasse] {
      QWidget* const Modale = QApplication::activeModalWidget();
      if (auto* const Login = dynamic_cast<TDlgVerificationMDP*>(Modale); Login && Login->GetModalResult() == mrNone) {
        // The last login comes prefilled: the user then types the password only.
        AParcours.Fenetres << u"login "_s + Editeur(Login->PUserName())->text();
        if (Editeur(Login->PUserName())->text() != ALogin) {
          Taper(Editeur(Login->PUserName()), ALogin);
          EnvoyerTouche(Editeur(Login->PUserName()), Qt::Key_Return);
        }
        Taper(Editeur(Login->EditMotDePasse()), AMotDePasse);
        EnvoyerTouche(Editeur(Login->EditMotDePasse()), Qt::Key_Return);
      } else if (auto* const Fiche = dynamic_cast<TFicheCreationNouvelUtilisateur*>(Modale);
                 Fiche && Fiche->GetModalResult() == mrNone) {
        AParcours.Fenetres << u"création"_s;
        RemplirNouvelUtilisateur(*Fiche, NomEssai, PrenomEssai, LoginEssai, u"printemps"_s, u"printemps"_s);
        Cliquer(Fiche->BtnOK());
        AParcours.OuverteApresRefus = Fiche->isVisible() && Fiche->GetModalResult() == mrNone;
        AParcours.ReglesApresRefus = Fiche->Contraintes()->Document().HTMLString();
        RemplirNouvelUtilisateur(*Fiche, NomEssai, PrenomEssai, LoginEssai, MotDePasseEssai, MotDePasseEssai);
        Cliquer(Fiche->BtnOK());
      }
    });
    FPilote->start(20);
  }

  TEnvironnementPrive Environnement;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<IGestionTraitementDiffere> Traitements;
  TPossede<TGestionServeurAdministreRelais> Serveur;
  TJournalMessages Messages;
  std::unique_ptr<QTimer> FPilote;
};

}  // namespace

TEST_F(PremierSuperAdministrateurRelais, CreeParLaFichePuisLoguePareilleSaisie) {
  ASSERT_TRUE(Servir([&] { return Serveur->EstConnecte(); })) << Serveur->GetDerniereErreurConnexion().toStdString();

  TParcours Installation;
  Piloter(Installation, u"installateur"_s, u"Install2026"_s);
  ASSERT_TRUE(Serveur->SeLoguer()) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Installation.Fenetres, QStringList({u"login "_s, u"création"_s}));
  EXPECT_TRUE(Installation.OuverteApresRefus);
  EXPECT_TRUE(Installation.ReglesApresRefus.contains(
      u"resourceid=\"CocheCroixRouge\"/></td><td>contenir au moins un caractère numérique"_s))
      << Installation.ReglesApresRefus.toStdString();
  EXPECT_FALSE(Serveur->EstVerrouille());

  // Locked again, the console logs in as the new administrator with what was typed in the form.
  Serveur->SetVerrouille(true);
  TParcours Retour;
  Piloter(Retour, LoginEssai, MotDePasseEssai);
  ASSERT_TRUE(Serveur->SeLoguer()) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Retour.Fenetres, QStringList{u"login lea"_s});
  EXPECT_FALSE(Serveur->EstVerrouille());
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}
