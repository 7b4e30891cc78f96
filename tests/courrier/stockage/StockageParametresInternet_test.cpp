// The store over the real parameter-file strategies of a private environment; the token refresh against the
// local HTTPS token endpoint (ServeurHttpEssai.py).
#include "courrier/stockage/StockageParametresInternet.h"

#include "application/AttentesApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/ServicesApplication.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "courrier/stockage/DemandeParametresInternet.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/Leve.h"
#include "plateforme/ALaSortie.h"
#include "support/BoucleQtTest.h"
#include "support/JournalMessages.h"

#include <gtest/gtest.h>

namespace {

using enum TypeEtatJetonsOAuth;

Int64 GMaintenant = 1000000000;
// An expiry that the parameter file keeps as UTC text comes back within a millisecond or so of what was
// written: a token expired this long ago stays expired once read.
constexpr Int64 DepuisExpiration = 60000;

// Answers as told and keeps what it was given; a completing editor fills the sender and the SMTP server.
class TEditeurEssai final : public TImplemente<TObjetInterfacable, IEditeurParametresEMails> {
  NORVIK_CLASSE(TEditeurEssai, TObjetInterfacable);
  TEditeurEssai() : TImplemente(true) {}

  bool Editer(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire, Byte AOptions,
              TCustomTraceur*, IInterface* AComplement) override {
    ++Editions;
    Options = AOptions;
    Gestionnaire = AGestionnaire;
    Complement = AComplement;
    Recus = AParametres;
    if (!Reponse) return false;
    AParametres = Complets();
    return true;
  }
  bool EstDisponible() override { return true; }

  static TypeParametresSmtp Complets() {
    TypeParametresSmtp Resultat;
    TypeInfoExpediteurSmtp Expediteur;
    Expediteur.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    Expediteur.UtiliserIdentiteConnecte = false;
    Expediteur.EnvoyerSurLeServeur = false;
    Expediteur.Confirmes = true;
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
    Resultat.ConfigSmtp.NomServeur = u"smtp.exemple.fr"_s;
    Resultat.ConfigSmtp.Confirmes = true;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  bool Reponse = true;
  int Editions = 0;
  Byte Options = 0;
  IGestionnaireMethodeEnvoiEMail* Gestionnaire = nullptr;
  IInterface* Complement = nullptr;
  TypeParametresSmtp Recus;

protected:
  ~TEditeurEssai() override = default;
};

class TControleEssai final : public TImplemente<TObjetInterfacable, IControleComptesExpediteur> {
  NORVIK_CLASSE(TControleEssai, TObjetInterfacable);
  TControleEssai() : TImplemente(true) {}
  void ComptesExpediteurEcrits() override { ++Appels; }
  int Appels = 0;
};

class StockageParametresInternet : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    THorlogeApplication::Definir([] { return GMaintenant; });
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
    Information = Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2026, 256}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Dossiers = Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get());
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai stockage"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }
  void TearDown() override {
    THorlogeApplication::Definir(nullptr);
    // The wait stops the idle services when it goes; the next test starts them again.
    FAttente = nullptr;
    TServicesApplication::Finaliser();
  }

  // The file strategy does not store "send through the server" and reads it true: the console's option 4
  // makes this console the sender.
  IRef<TStockageParametresInternet> Stockage(Byte AOptions = OptionStockageSansEnvoiParLeServeur) {
    const IRef<TStockageParametresInternet> Resultat = Creer<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichierParametres, AOptions, Information, Dossiers, FSessions, FAttente,
        Creer<TListePersistanceParametresApplicatif>(), nullptr);
    const IRef<TGestionnaireMethodeEnvoiEMail> Gestionnaire =
        Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
    Gestionnaire->AjouterConstructeur(Creer<TConstructeurMethodeSmtpAsync>(FAttente));
    Resultat->SetGestionnaireMethodeEnvoiEMail(Gestionnaire);
    return Resultat;
  }

  // Complete settings sending with OAuth2 whose access token expires at AExpiration.
  static TypeParametresSmtp ParametresOAuth(const String& APointTermJeton, Int64 AExpiration) {
    TypeParametresSmtp Resultat = TEditeurEssai::Complets();
    TypeConfigSmtp& Config = Resultat.ConfigSmtp;
    Config.AvecAuthentification = true;
    Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    Config.Identifiant.SetValeur(u"alice"_s);
    TypeConfigOAuthSmtp& OAuth = Config.ConfigOAuth;
    OAuth.PointTermJeton = APointTermJeton;
    OAuth.PointTermAutorisation = u"https://localhost/autorisation"_s;
    OAuth.Etendue = u"smtp"_s;
    OAuth.IdClient.SetValeur(u"client-id"_s);
    OAuth.AvecJetons = true;
    OAuth.JetonAcces.SetValeur(u"jeton-ancien"_s);
    OAuth.JetonActualisation.SetValeur(u"actualisation-ancienne"_s);
    OAuth.ExpirationJetonAcces = AExpiration;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  IRef<IInformationApplication> Information;
  IRef<IDossierSpecial> Dossiers;
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  IRef<IAttente> FAttente{new TAttenteApplicationConsole};
};

}  // namespace

// The counter grows once per new value of the SMTP settings, read or written; Confirmes does not count.
TEST_F(StockageParametresInternet, CompteurDeVersion) {
  const IRef<TStockageParametresInternet> LStockage = Stockage();
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 0);
  LStockage->GetConfigSmtp();
  LStockage->GetConfigSmtp();
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 1);
  TypeConfigSmtp Config = TEditeurEssai::Complets().ConfigSmtp;
  LStockage->SetConfigSmtp(Config);
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 2);
  EXPECT_TRUE(LStockage->GetConfigSmtp().Equals(Config));
  LStockage->GetParametresSmtp();
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 2);
  Config.Confirmes = false;
  LStockage->SetConfigSmtp(Config);
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 2);
  Config.PortTcpServeur = 465;
  LStockage->SetConfigSmtp(Config);
  EXPECT_EQ(LStockage->GetVersionConfigSmtp(), 3);
}

// Option 4: the accounts never send through the server, whatever was written; the controller hears of every
// writing of the accounts.
TEST_F(StockageParametresInternet, ComptesEtOptionSansEnvoiParLeServeur) {
  for (const Byte Options : {Byte(0), OptionStockageSansEnvoiParLeServeur}) {
    const IRef<TStockageParametresInternet> LStockage = Stockage(Options);
    const IRef<TControleEssai> Controle = Creer<TControleEssai>();
    LStockage->SetControleComptes(Controle);
    TypeComptesExpediteur Comptes = TEditeurEssai::Complets().ComptesExpediteur;
    Comptes.EnvoyerSurLeServeur = true;
    LStockage->SetComptesExpediteur(Comptes);
    EXPECT_EQ(Controle->Appels, 1);
    EXPECT_EQ(LStockage->GetComptesExpediteur().EnvoyerSurLeServeur, Options == 0) << int(Options);
    EXPECT_EQ(LStockage->GetInfoExpediteur().NomEtAdresse.Adresse, u"moi@exemple.fr"_s);
    // Writing the whole settings does not tell the controller.
    LStockage->SetParametresSmtp(TEditeurEssai::Complets());
    EXPECT_EQ(Controle->Appels, 1);
  }
}

// Incomplete settings abort silently; an expired token asks for a refresh first, even with a refresh token;
// complete settings give the three objects of the manager.
TEST_F(StockageParametresInternet, ParametresEmail) {
  const IRef<TStockageParametresInternet> LStockage = Stockage();
  EXPECT_LEVE_EXACTE(LStockage->GetParametresEmail(), EAbort, ParametresInternet_RS_ParametresIncomplets.Chaine());
  LStockage->SetParametresSmtp(ParametresOAuth(u"https://localhost:1/jeton"_s, GMaintenant - DepuisExpiration));
  EXPECT_LEVE_EXACTE(LStockage->GetParametresEmail(), Exception,
                     StockageParametresInternet_RS_JetonsAActualiser.Chaine());
  LStockage->SetParametresSmtp(TEditeurEssai::Complets());
  const TypeParametresEmail Parametres = LStockage->GetParametresEmail();
  EXPECT_TRUE(Parametres.MethodeEnvoiEMail);
  EXPECT_TRUE(Parametres.ConvertisseurEMail);
  EXPECT_FALSE(Parametres.ProtectionEnvoi);
  // Without a manager the run has no method: incomplete, not a crash.
  LStockage->SetGestionnaireMethodeEnvoiEMail(nullptr);
  EXPECT_TRUE(LStockage->GetParametresEmail().ParametresIncomplets());
}

// Without waiting, an expired token answers "under way" at once; waiting, the refreshed token is valid and
// the run can be made.
TEST_F(StockageParametresInternet, MiseAJourDesJetons) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<TStockageParametresInternet> LStockage = Stockage();
  LStockage->SetParametresSmtp(
      ParametresOAuth(u"https://localhost:%1/jeton/complet"_s.arg(Serveur.Port()), GMaintenant - DepuisExpiration));
  EXPECT_EQ(LStockage->MettreAJourJetonsOAuth(false), Byte(ejoActualisationEnCours));
  EXPECT_EQ(LStockage->GetEtatJetonsOAuth(), Byte(ejoActualisationEnCours));
  EXPECT_EQ(LStockage->MettreAJourJetonsOAuth(true), Byte(ejoJetonValide));
  EXPECT_EQ(LStockage->GetEtatJetonsOAuth(), Byte(ejoJetonValide));
  EXPECT_EQ(LStockage->GetConfigSmtp().ConfigOAuth.JetonAcces.EnClair(), u"jeton-neuf"_s);
  EXPECT_TRUE(LStockage->GetParametresEmail().MethodeEnvoiEMail);
}

// The editor gets the stored settings, the manager, the complement and the option bits; only a confirmed
// edit is stored.
TEST_F(StockageParametresInternet, EditerParametres) {
  const struct {
    Byte OptionsStockage;
    bool MasquerCopie;
    Byte OptionsEditeur;
  } Cas[] = {{0, false, 0},
             {0, true, OptionEditeurMasquerCopie},
             {OptionStockageMasquerIdentiteConnectee, false, OptionEditeurMasquerIdentiteConnectee},
             {OptionStockageMasquerIdentiteConnectee, true,
              OptionEditeurMasquerIdentiteConnectee | OptionEditeurMasquerCopie}};
  for (const auto& LCas : Cas) {
    const IRef<TStockageParametresInternet> LStockage =
        Stockage(LCas.OptionsStockage | OptionStockageSansEnvoiParLeServeur);
    // The files outlive the store: each case starts from empty settings.
    LStockage->SetParametresSmtp(TypeParametresSmtp());
    const IRef<TEditeurEssai> Editeur = Creer<TEditeurEssai>();
    const IRef<IInterface> Complement = Creer<TControleEssai>()->CommeInterface();
    LStockage->SetEditeurParametresEMails(Editeur);
    LStockage->SetComplementEditeur(Complement);
    Editeur->Reponse = false;
    EXPECT_FALSE(TDemandeParametresInternet::EditerParametres(LStockage.Get(), LCas.MasquerCopie, nullptr));
    EXPECT_EQ(Editeur->Options, LCas.OptionsEditeur);
    EXPECT_EQ(Editeur->Gestionnaire, LStockage->GetGestionnaireMethodeEnvoiEMail().Get());
    EXPECT_EQ(Editeur->Complement, Complement.Get());
    EXPECT_TRUE(LStockage->GetParametresSmtp().ParametresIncomplets());
    Editeur->Reponse = true;
    EXPECT_TRUE(TDemandeParametresInternet::EditerParametres(LStockage.Get(), LCas.MasquerCopie, nullptr));
    EXPECT_FALSE(LStockage->GetParametresSmtp().ParametresIncomplets());
  }
}

// Without an editor nothing can be asked: the edit is not confirmed and a run that needed it aborts.
TEST_F(StockageParametresInternet, SansEditeur) {
  const IRef<TStockageParametresInternet> LStockage = Stockage();
  LStockage->SetParametresSmtp(TypeParametresSmtp());
  EXPECT_FALSE(TDemandeParametresInternet::EditerParametres(LStockage.Get(), false, nullptr));
  EXPECT_TRUE(LStockage->GetParametresSmtp().ParametresIncomplets());
  TSingletonDictionnaireExtensions::AjouterExtensions({IStockageParametresInternet::IID},
                                                      IRef<IStockageParametresInternet>(LStockage));
  const TALaSortie Retrait(
      [] { TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID); });
  EXPECT_LEVE_EXACTE(TDemandeParametresInternet::GetParametresEmailAvecDemande(), EAbort,
                     ParametresInternet_RS_ParametresIncomplets.Chaine());
}

// From the registered store: incomplete settings are asked for, a refused edit aborts with the reason, a
// failed token refresh is shown then asked for.
TEST_F(StockageParametresInternet, ParametresEmailAvecDemande) {
  ApplicationQtNoyau();
  TJournalMessagesNoyau Messages;
  const IRef<TStockageParametresInternet> LStockage = Stockage();
  const IRef<TEditeurEssai> Editeur = Creer<TEditeurEssai>();
  LStockage->SetEditeurParametresEMails(Editeur);
  TSingletonDictionnaireExtensions::AjouterExtensions({IStockageParametresInternet::IID},
                                                      IRef<IStockageParametresInternet>(LStockage));
  const TALaSortie Retrait(
      [] { TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID); });

  Editeur->Reponse = false;
  EXPECT_LEVE_EXACTE(TDemandeParametresInternet::GetParametresEmailAvecDemande(), EAbort,
                     ParametresInternet_RS_ParametresIncomplets.Chaine());
  Editeur->Reponse = true;
  EXPECT_TRUE(TDemandeParametresInternet::GetParametresEmailAvecDemande().MethodeEnvoiEMail);
  EXPECT_EQ(Editeur->Editions, 2);
  EXPECT_TRUE(Messages.Journal.isEmpty());

  // An endpoint in clear is never asked: the refresh is impossible.
  LStockage->SetParametresSmtp(ParametresOAuth(u"http://localhost:1/jeton"_s, GMaintenant - DepuisExpiration));
  EXPECT_TRUE(TDemandeParametresInternet::GetParametresEmailAvecDemande().MethodeEnvoiEMail);
  EXPECT_EQ(Editeur->Editions, 3);
  EXPECT_EQ(Messages.Journal, QStringList{DemandeParametresInternet_RS_EchecActualisation.Chaine() + u" | "_s});
}
