#pragma once
// The console's side of a password login to a server: challenge, answer, the check of the server's proof,
// then the login itself. The proof carries the secret of the channel: the channel that leads to the server is
// re-keyed with it before the login is confirmed, as the server re-keys its end when it sends the proof.

#include "communication/interfaces/I_Interlocuteur.h"
#include "securite/authentification/AuthentificationAS.h"

#include <sys/types.h>

#include <optional>

inline constexpr TChaineRessource LoginServeur_RS_LoginSuspendu{
    u"Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez réessayer plus tard.",
    u"LoginServeur_RS_LoginSuspendu"};
inline constexpr TChaineRessource LoginServeur_RS_ServeurNonAuthentique{
    u"Ce serveur n'est pas authentique, veuillez contacter votre administrateur.",
    u"LoginServeur_RS_ServeurNonAuthentique"};

struct TypeResultatLogin {
  TypeJetonLogin Jeton;
  Cardinal IdentUtilisateur = 0;
  bool NecessiteCreationSuperAdministrateur = false;
};

// Logs in to the server that AService and APair (the server's peer interlocutor) stand for. A wrong login or
// password, or a refusal, raises ESAEchecAuthentification; a server taking no login for now, Exception
// LoginServeur_RS_LoginSuspendu; a false proof, Exception LoginServeur_RS_ServeurNonAuthentique; a channel
// that cannot be found, RS_CanalAChiffrerInconnu.
TypeResultatLogin LoguerParMotDePasse(IServiceASAuthentification& AService, const IRef<IInterlocuteur>& APair,
                                      const String& ALogin, const String& AMotDePasse);

// Whether the login without password may be tried: a server that this process's kernel shows at the end of a
// local pipe (ACompteServeur, nothing for any other way) under this account or root, and the installation's key.
bool LoginSansMotDePassePossible(std::optional<uid_t> ACompteServeur);

// The login without password of a server that this process's kernel shows at the end of a local pipe
// (ACompteServeur, nothing for any other way), under this account or root; the server answers
// AuthentificationNecessaire with its proof under the installation's key (CleLoginLocal.h). Nothing when it
// does not log in, and the password login follows: any failure is swallowed, but the text of a refusal by
// SeLoguer, left in ARefus.
std::optional<TypeResultatLogin> LoguerSansMotDePasse(IServiceASAuthentification& AService,
                                                      const IRef<IInterlocuteur>& APair,
                                                      std::optional<uid_t> ACompteServeur, bool ACasHeberge,
                                                      String& ARefus);
