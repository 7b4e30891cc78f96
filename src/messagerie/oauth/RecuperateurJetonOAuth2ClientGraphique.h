#pragma once
// The interactive OAuth2 grants of the OAuth settings window: the authorisation-code grant (with PKCE when
// asked) through the maker's browser gateway, the device grant, and the refresh grant. The interactive ones
// show TFicheLancementAuthNavigateur, which polls until the authorisation is done. Every endpoint must be an
// https address: nothing (client secret, code, verifier, token) ever goes in clear. The state given back by the
// provider is checked. Main thread only; the requests wait through the wait service given.

#include "courrier/parametres/Type_ScenarioOAuth.h"
#include "noyau/threads/I_Attente.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

class TCustomForm;
class TCustomTraceur;
class TSessionClientsHttp;

inline constexpr TChaineRessource RecuperateurJetonOAuth2_RS_CodeAbsent{
    u"Réponse incorrecte du serveur, le code d'autorisation n'est pas spécifié.",
    u"RecuperateurJetonOAuth2_RS_CodeAbsent"};
inline constexpr TChaineRessource RecuperateurJetonOAuth2_RS_EtatIncorrect{
    u"Réponse incorrecte du serveur, elle ne répond pas à cette demande d'autorisation.",
    u"RecuperateurJetonOAuth2_RS_EtatIncorrect"};
inline constexpr TChaineRessource RecuperateurJetonOAuth2_RS_AdresseNonSecurisee{
    u"Une adresse de la configuration OAuth n'est pas une adresse https : les identifiants et les jetons OAuth ne "
    u"sont envoyés que chiffrés.",
    u"RecuperateurJetonOAuth2_RS_AdresseNonSecurisee"};
inline constexpr TChaineRessource RecuperateurJetonOAuth2_RS_DelaiDepasse{
    u"Le délai de la demande d'autorisation est dépassé : veuillez la refaire.",
    u"RecuperateurJetonOAuth2_RS_DelaiDepasse"};

// Owned and freed by its creator; one object per operation.
class TRecuperateurJetonsOAuth2ClientGraphique : public TObject {
  NORVIK_CLASSE(TRecuperateurJetonsOAuth2ClientGraphique, TObject);

  // ASessionHttp is not owned and must outlive the object.
  TRecuperateurJetonsOAuth2ClientGraphique(IAttente* AAttente, TSessionClientsHttp* ASessionHttp,
                                           TypeScenarioOAuth AScenario, const String& AUrlPasserelle,
                                           const String& APointTermAutorisation, const String& APointTermPeripherique,
                                           const String& APointTermJeton, const TypeLoginOffusque& AIdClient,
                                           const TypeMotDePasseOffusque& ASecretClient, const String& AEtendue,
                                           const String& ALoginHint, bool AAvecPkce, const String& AHtmlExplications,
                                           bool AUtiliserBasicAuth);

  // The outputs change only when tokens were obtained (ARecuperationOk); a cancelled grant returns normally
  // with ARecuperationOk false. Failures raise with their message. ATraceur may be nil.
  void DemanderJetonsCodeGrant(TCustomForm* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk,
                               bool& AAvecJetons, TypeMotDePasseOffusque& AJetonAcces,
                               TypeMotDePasseOffusque& AJetonActualisation, Int64& AExpirationJetonAcces);
  // Stops at the lifetime the device endpoint gives (RecuperateurJetonOAuth2_RS_DelaiDepasse).
  void DemanderJetonsDeviceGrant(TCustomForm* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk,
                                 bool& AAvecJetons, TypeMotDePasseOffusque& AJetonAcces,
                                 TypeMotDePasseOffusque& AJetonActualisation, Int64& AExpirationJetonAcces);
  // AJetonActualisation is also the input; a reply without a refresh token keeps it.
  void ActualiserJetons(bool& ARecuperationOk, bool& AAvecJetons, TypeMotDePasseOffusque& AJetonAcces,
                        TypeMotDePasseOffusque& AJetonActualisation, Int64& AExpirationJetonAcces);

protected:
  ~TRecuperateurJetonsOAuth2ClientGraphique() override = default;

private:
  IAttente* FAttente;
  TSessionClientsHttp* FSessionHttp;
  TypeScenarioOAuth FScenario;
  String FUrlPasserelle;
  String FPointTermAutorisation;
  String FPointTermPeripherique;
  String FPointTermJeton;
  TypeLoginOffusque FIdClient;
  TypeMotDePasseOffusque FSecretClient;
  String FEtendue;
  String FLoginHint;
  bool FAvecPKCE;
  String FHtmlExplications;
  bool FUtiliserBasicAuth;
};
