#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"

#include "http/client/ClientHttp.h"
#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"
#include "http/url/Type_UrlDecomposee.h"
#include "courrier/oauth/LectureReponsesOAuth.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/Possession.h"
#include "securite/chiffrement/Hachage.h"

#include <algorithm>
#include <limits>

namespace {

const String EnteteFormulaire = u"Content-Type: application/x-www-form-urlencoded"_s;
// A token that expires within this margin is renewed, in milliseconds.
constexpr Int64 MargeExpiration = 300000;
// After a network failure, the same request waits this long, in milliseconds.
constexpr Int64 DelaiApresEchecReseau = 600000;
// The least time between two refreshes that succeeded, in milliseconds: a token that lives no longer than the
// margin would otherwise be due again as soon as it is received.
constexpr Int64 PlancherEntreActualisations = 60000;
constexpr Int64 Jamais = std::numeric_limits<Int64>::max();
// Time-outs of the request, in milliseconds; no limit on the name resolution.
constexpr Integer DelaiResolution = 0;
constexpr Integer DelaiConnexion = 60000;
constexpr Integer DelaiEnvoi = 30000;
constexpr Integer DelaiReception = 30000;

TBytes CorpsActualisation(const TypeConfigOAuthSmtp& AConfig) {
  return (u"grant_type=refresh_token&client_id="_s + EncoderFormulaireUrl(AConfig.IdClient.EnClair()) +
          u"&client_secret="_s + EncoderFormulaireUrl(AConfig.SecretClient.EnClair()) + u"&refresh_token="_s +
          EncoderFormulaireUrl(AConfig.JetonActualisation.EnClair()))
      .toUtf8();
}

// The cracked endpoint, when it is an https one.
bool PointTermSecurise(const String& AUrl, TypeUrlDecomposee& AUrlDecomposee) {
  return AUrlDecomposee.TrySetUrlComplete(AUrl) && AUrlDecomposee.Https;
}

class TServiceNorvikActualisationJetonsOAuthSmtp final
    : public TImplemente<TServiceRequeteHttpThreadSecondaire, IServiceNorvikActualisationJetonsOAuthSmtp> {
  NORVIK_CLASSE(TServiceNorvikActualisationJetonsOAuthSmtp, TServiceRequeteHttpThreadSecondaire);

  TServiceNorvikActualisationJetonsOAuthSmtp() : TImplemente(true) {}

  bool EstActif() override { return TServiceRequeteHttpThreadSecondaire::EstActif(); }
  void SetActif(bool AActif) override { TServiceRequeteHttpThreadSecondaire::SetActif(AActif); }
  bool Executer() override { return TServiceRequeteHttpThreadSecondaire::Executer(); }
  bool DebuterExecution() override { return TServiceRequeteHttpThreadSecondaire::DebuterExecution(); }
  void TerminerExecution() override { TServiceRequeteHttpThreadSecondaire::TerminerExecution(); }

  TypeEtatJetonsOAuth ActualiserJetons(IStockageParametresInternet* AStockage,
                                       ISessionsClientsHttp* ASessionsHttp) override {
    using enum TypeEtatJetonsOAuth;
    if (AStockage->GetComptesExpediteur().EnvoyerSurLeServeur) return ejoEnvoiParLeServeur;
    const TypeConfigSmtp Config = AStockage->GetConfigSmtp();
    if (Config.ParametresIncomplets()) return ejoParametresIncomplets;
    if (!Config.AvecAuthentification || Config.GenreAuthentification != TypeGenreAuthentificationSmtp::gasOAuth)
      return ejoSansOAuth;
    const TypeConfigOAuthSmtp& OAuth = Config.ConfigOAuth;
    const Int64 Maintenant = THorlogeApplication::Maintenant();
    if (Maintenant + MargeExpiration < OAuth.ExpirationJetonAcces) return ejoJetonValide;
    const TypeEtatJetonsOAuth Etat = Demarrer(AStockage, ASessionsHttp, OAuth, Maintenant);
    // The current token stays usable while the refresh runs or has failed.
    return Maintenant < OAuth.ExpirationJetonAcces ? ejoJetonValide : Etat;
  }

  void ArreterActualisation() override { FArretDemande = true; }

protected:
  // Only the request that the settings still call for is taken into account.
  void SurFinThread(TThreadTraitementLongBloquant& AThread) override {
    auto& Thread = static_cast<TThreadRequeteHttp&>(AThread);
    const std::unique_ptr<Exception> Erreur = Thread.PrendreExceptionFatale();
    TypeConfigSmtp Config = FStockage->GetConfigSmtp();
    if (Config.ConfigOAuth.PointTermJeton != FUrl ||
        !HachagesEgaux(HacherSha256(CorpsActualisation(Config.ConfigOAuth)), FEmpreinte))
      return;
    if (Erreur) {
      FInstantReessai = THorlogeApplication::Maintenant() + DelaiApresEchecReseau;
    } else if (const TypeConfigSmtp Avant = Config; LireReponseJetonsOAuth(
                   Thread.Reponse(), Thread.StatutReponse(), Thread.TypeMimeReponse(), Config.ConfigOAuth)) {
      FInstantReessai = 0;
      // A short-lived token is renewed at half its life, never more often than the floor.
      const Int64 Maintenant = THorlogeApplication::Maintenant();
      FProchaineActualisation = Maintenant + std::max(PlancherEntreActualisations,
                                                      (Config.ConfigOAuth.ExpirationJetonAcces - Maintenant) / 2);
      if (!Config.Equals(Avant)) FStockage->SetConfigSmtp(Config);
    } else {
      FInstantReessai = Jamais;
    }
  }

  // The state is evaluated again with the new tokens.
  void ApresFinThread() override {
    const IRef<IStockageParametresInternet> Stockage = std::exchange(FStockage, nullptr);
    const IRef<ISessionsClientsHttp> Sessions = std::exchange(FSessionsHttp, nullptr);
    if (!FArretDemande && Stockage) ActualiserJetons(Stockage.Get(), Sessions.Get());
  }

private:
  ~TServiceNorvikActualisationJetonsOAuthSmtp() override = default;

  TypeEtatJetonsOAuth Demarrer(IStockageParametresInternet* AStockage, ISessionsClientsHttp* ASessionsHttp,
                               const TypeConfigOAuthSmtp& AOAuth, Int64 AMaintenant) {
    using enum TypeEtatJetonsOAuth;
    if (EstActif()) return ejoActualisationEnCours;
    if (FArretDemande) return ejoActualisationImpossible;
    if (AMaintenant < FProchaineActualisation && AOAuth.PointTermJeton == FUrl) return ejoActualisationImpossible;
    const TBytes Corps = CorpsActualisation(AOAuth);
    const TBytes Empreinte = HacherSha256(Corps);
    if (AMaintenant < FInstantReessai && AOAuth.PointTermJeton == FUrl && HachagesEgaux(Empreinte, FEmpreinte))
      return ejoActualisationImpossible;
    FUrl = AOAuth.PointTermJeton;
    FEmpreinte = Empreinte;
    TypeUrlDecomposee Url;
    if (!PointTermSecurise(FUrl, Url)) {
      // Never in clear, until the endpoint changes.
      FInstantReessai = Jamais;
      return ejoActualisationImpossible;
    }
    FStockage = AStockage;
    FSessionsHttp = ASessionsHttp;
    auto Thread = std::make_unique<TThreadRequeteHttp>(ASessionsHttp, FUrl, u"POST"_s, EnteteFormulaire, Corps,
                                                       QStringList(), DelaiResolution, DelaiConnexion, DelaiEnvoi,
                                                       DelaiReception);
    Thread->Start();
    SetThread(std::move(Thread));
    InscrireServiceIdle();
    return ejoActualisationEnCours;
  }

  IRef<IStockageParametresInternet> FStockage;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  bool FArretDemande = false;
  // The last request sent: its endpoint and the digest of its body, and the instant before which it is not
  // sent again (0: no limit).
  String FUrl;
  TBytes FEmpreinte;
  Int64 FInstantReessai = 0;
  // After a refresh that succeeded, the instant before which the same endpoint is not asked again.
  Int64 FProchaineActualisation = 0;
};

}  // namespace

IRef<IServiceNorvikActualisationJetonsOAuthSmtp> CreerServiceActualisationJetonsOAuthSmtp() {
  return Creer<TServiceNorvikActualisationJetonsOAuthSmtp>();
}

bool ActualiserJetonsOAuthSmtp(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente, TypeConfigOAuthSmtp& AConfig) {
  try {
    TypeUrlDecomposee Url;
    if (!PointTermSecurise(AConfig.PointTermJeton, Url)) return false;
    const TPossede<TClientHttp> Client(
        new TClientHttp(ASessionsHttp->GetSessionClientsHttp(), Url.NomServeur, Url.PortTcp));
    const TPossede<TRequeteHttp> Requete(
        new TRequeteHttp(Client.Get(), AAttente, u"POST"_s, Url.ParamUrl + Url.ExtraInfo, true, false, u"HTTP/1.1"_s));
    Requete->Executer(CorpsActualisation(AConfig), EnteteFormulaire, true);
    return LireReponseJetonsOAuth(Requete->GetReponse(), Requete->GetStatutReponse(), Requete->GetTypeMimeReponse(),
                                  AConfig);
  } catch (const Exception&) {
    return false;
  }
}

bool LireReponseJetonsOAuth(const TBytes& AReponse, const String& AStatut, const String& ATypeContenu,
                            TypeConfigOAuthSmtp& AConfig) {
  if (AStatut != u"200"_s || !ATypeContenu.startsWith(u"application/json"_s)) return false;
  TypeJetonsOAuth Jetons;
  String Manquant;
  if (!AnalyserJetons(AReponse, Jetons, Manquant)) return false;
  // Everything was read: the tokens change together.
  AConfig.JetonAcces.SetValeur(Jetons.JetonAcces);
  AConfig.ExpirationJetonAcces = THorlogeApplication::Maintenant() + Jetons.DureeSecondes * 1000;
  if (!Jetons.JetonActualisation.isEmpty()) AConfig.JetonActualisation.SetValeur(Jetons.JetonActualisation);
  return true;
}
