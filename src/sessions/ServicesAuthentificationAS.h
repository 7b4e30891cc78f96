#pragma once
// The serving side of the authentication services, as the stand-in relay offers them: login by challenge
// and response against an account table, each login opening a user session on the relay's session manager
// whose identifier is the login token; logout; the first super-administrator. The proof of a login carries a
// new channel secret, with which the caller's channel is re-keyed as the proof leaves. Main thread.

#include "communication/interlocuteur/Interlocuteur.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "securite/authentification/AuthentificationAS.h"
#include "sessions/ComptesAdministrateurs.h"

#include <functional>
#include <optional>

#include <sys/types.h>

// What a relay allows beyond the password login.
struct TReglagesAuthentificationAS {
  // The account whose processes, reached straight through a local pipe, log in without password, with the
  // installation's key (CleLoginLocal.h); nobody when unset.
  std::optional<uid_t> CompteLoginLocal;
  TypeModeDeverrouillageSpecialHebergement ModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
};

class TServicesAuthentificationAS final
    : public TImplemente<TObjetInterfacable, IServiceASAuthentification, IServiceASAuthentificationAsync,
                         IServiceASGestionUtilisateurs> {
  NORVIK_CLASSE(TServicesAuthentificationAS, TObjetInterfacable);

  // ADefinirSecret re-keys the channel of the call being served; ACompteAppelant gives the account of its
  // caller when a local pipe leads straight to it.
  TServicesAuthentificationAS(const IRef<IGestionSessionsUtilisateurs>& AGestion,
                              const IRef<TComptesAdministrateurs>& AComptes,
                              std::function<void(const TBytes&)> ADefinirSecret,
                              std::function<std::optional<uid_t>()> ACompteAppelant = nullptr,
                              const TReglagesAuthentificationAS& AReglages = {});

  // Empty but for a caller that the kernel shows to run under the account allowed, through a local pipe,
  // while the installation has its key: then the proof of a login without user account, under that key.
  TBytes AuthentificationNecessaire(bool ACasHeberge, TSortie<TBytes> ADonneesOpaques) override;
  TBytes InitialiserLogin() override;
  // An unknown login gets an answer of the same shape; its authentication fails.
  TypeReponseIdentificationASUtilisateur IdentifierUtilisateur(TBytes& ADonneesOpaques,
                                                               const TBytes& AEmpreinteLoginOffusquee) override;
  // One answer per login: a wrong one ends it.
  TBytes AuthentifierUtilisateur(TBytes& ADonneesOpaques, const TBytes& AReponseDefiAuthentification) override;
  bool SeLoguer(const TBytes& ADonneesOpaques, TSortie<TypeJetonLogin> AJetonObtenu,
                TSortie<String> AMessageRefus) override;
  TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override;
  TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override;
  // Closes the caller's session once the call is over.
  void SeDeloguer() override;
  void RecupererOptionsGenerationMotDePasse(TSortie<Integer> ATailleMin,
                                            TSortie<TypeOptionsGenerationMotDePasse> AOptions) override;
  // Only while the table has no account: ESANonAutorise otherwise.
  void CreerPremierSuperAdministrateur(const String& ANom, const String& APrenom, const TypeLoginOffusque& ALogin,
                                       const TypeMotDePasseOffusque& AMotDePasse) override;

private:
  struct TypeLoginEnCours {
    TBytes DonneesOpaques;
    std::optional<TypeCompteAdministrateur> Compte;
    TypeMotDePasseOffusque Alea;
    bool Authentifie = false;
  };

  // Nil when the opaque data name no login in progress.
  TypeLoginEnCours* Trouver(const TBytes& ADonneesOpaques);
  void Oublier(const TBytes& ADonneesOpaques);
  // A new login in progress, the oldest dropped beyond the bound.
  TypeLoginEnCours& AjouterLogin();
  // The clear proof of ACompte's login, its new channel secret installed on the caller's channel.
  TBytes PreuveAvecNouveauSecret(const TypeCompteAdministrateur& ACompte, bool ASuperAdministrateurACreer);

  IRef<IGestionSessionsUtilisateurs> FGestion;
  IRef<TComptesAdministrateurs> FComptes;
  std::function<void(const TBytes&)> FDefinirSecret;
  std::function<std::optional<uid_t>()> FCompteAppelant;
  TReglagesAuthentificationAS FReglages;
  QList<TypeLoginEnCours> FLogins;
};

// The administrator who-instantiators and fillers join AGestion: once per manager, however many
// interlocutors serve its sessions.
void PreparerSessionsAdministrateurs(IGestionSessionsUtilisateurs& AGestion);

// Serves the three services on AServeur for the client types ATypesDeClient, with their sessions on AGestion
// (prepared by PreparerSessionsAdministrateurs): the session annex joins the annex data AServeur reads, so
// that every call to AServeur then needs a session but those whose declaration exempts them.
void RecenserServicesAuthentificationAS(TInterlocuteur& AServeur, const IRef<IGestionSessionsUtilisateurs>& AGestion,
                                        const IRef<TComptesAdministrateurs>& AComptes, Cardinal ATypesDeClient,
                                        const TReglagesAuthentificationAS& AReglages = {});
