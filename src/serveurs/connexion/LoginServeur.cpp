/*
 * Carries out both logins from the console's end, each tied together by the opaque bytes that the
 * server issues and gets back in the later calls. The two paths differ in the key that opens the
 * server's proof: one derived from the typed password, the other read from the installation. Both
 * then pass through VerifierPreuveServeur, which re-keys the channel, and only afterwards call
 * SeLoguer for the token.
 */
#include "serveurs/connexion/LoginServeur.h"

#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "securite/authentification/CleLoginLocal.h"
#include "securite/chiffrement/I_Chiffreur.h"
#include "securite/identifiants/ChiffreurIdentifiants.h"
#include "securite/identifiants/EmpreinteIdentifiants.h"

namespace {

// The answer of the proof deciphered by AChiffreur; the channel that leads to the server re-keyed with its
// secret.
TypeReponseAuthentificationASUtilisateur VerifierPreuveServeur(IChiffreur& AChiffreur, const TBytes& APreuve,
                                                               const IRef<IInterlocuteur>& APair) {
  TBytes Clair;
  TypeReponseAuthentificationASUtilisateur Reponse;
  // Bytes that do not decipher and bytes that do not decode raise the same error, before the
  // channel's secret is touched.
  if (!AChiffreur.TryDechiffrerOctets(APreuve, Clair) || !DecoderReponseAuthentification(Clair, Reponse))
    throw Exception(LoginServeur_RS_ServeurNonAuthentique);
  DefinirSecretCanalVersOuErreur(APair, Reponse.SecretChiffrement);
  return Reponse;
}

}  // namespace

TypeResultatLogin LoguerParMotDePasse(IServiceASAuthentification& AService, const IRef<IInterlocuteur>& APair,
                                      const String& ALogin, const String& AMotDePasse) {
  TBytes Opaques = AService.InitialiserLogin();
  if (Opaques.isEmpty()) throw Exception(LoginServeur_RS_LoginSuspendu);
  TypeLoginOffusque Login = TypeLoginOffusque::Create(ALogin);
  const TypeReponseIdentificationASUtilisateur Identification =
      AService.IdentifierUtilisateur(Opaques, EmpreinteLogin(Login));
  // The comparison mode is known only from the server's answer, and must be set before the cipher
  // below is built from Login.
  Login.ModeComparaison = DepuisCompareOptions(Identification.ModeComparaisonLogin);
  // One cipher serves both directions: it enciphers the opaque bytes as the answer to the
  // challenge, then deciphers the server's proof. The last argument is true when the server names
  // a password comparison mode.
  const IRef<IChiffreur> Defi = CreerChiffreurIdentifiants(
      Login, DeriverMotDePasse(TypeMotDePasseOffusque::Create(AMotDePasse),
                               Identification.AleaPourEmpreinteMotDePasse.Vers<TypeMotDePasseOffusque>(),
                               !Identification.ModeComparaisonMotDePasse.EstVide()));
  const TBytes Preuve = AService.AuthentifierUtilisateur(Opaques, Defi->ChiffrerOctets(Opaques));
  // An empty proof is a refusal without a text; it must leave here, or it would be reported as a
  // server that is not authentic.
  if (Preuve.isEmpty()) throw ESAEchecAuthentification(QString());
  const TypeReponseAuthentificationASUtilisateur Reponse = VerifierPreuveServeur(*Defi, Preuve, APair);
  TypeResultatLogin Resultat;
  String Refus;
  if (!AService.SeLoguer(Opaques, TSortie<TypeJetonLogin>(Resultat.Jeton), TSortie<String>(Refus)))
    throw ESAEchecAuthentification(Refus);
  Resultat.IdentUtilisateur = Reponse.IdentUtilisateur;
  Resultat.NecessiteCreationSuperAdministrateur = Reponse.NecessiteCreationSuperAdministrateur;
  return Resultat;
}

// Tested from left to right: the account is dereferenced only when present, and the key is read
// only for an accepted account.
bool LoginSansMotDePassePossible(std::optional<uid_t> ACompteServeur) {
  // A server that the kernel does not show us on this machine, under a trusted account, is never spared the
  // password, whatever it answers.
  return ACompteServeur && EstComptePairAutorise(*ACompteServeur) && !LireCleLoginLocal().isEmpty();
}

std::optional<TypeResultatLogin> LoguerSansMotDePasse(IServiceASAuthentification& AService,
                                                      const IRef<IInterlocuteur>& APair,
                                                      std::optional<uid_t> ACompteServeur, bool ACasHeberge,
                                                      String& ARefus) {
  ARefus.clear();
  if (!LoginSansMotDePassePossible(ACompteServeur)) return std::nullopt;
  const TBytes Cle = LireCleLoginLocal();
  try {
    TBytes Opaques;
    const TBytes Preuve = AService.AuthentificationNecessaire(ACasHeberge, TSortie<TBytes>(Opaques));
    // No proof means no login this way; ARefus stays empty, so the caller sees no refusal to show.
    if (Preuve.isEmpty()) return std::nullopt;
    const TypeReponseAuthentificationASUtilisateur Reponse =
        VerifierPreuveServeur(*ChiffreurLoginLocal(Cle), Preuve, APair);
    TypeResultatLogin Resultat;
    // A refusal returns instead of throwing, because the handler below would clear its text. An
    // empty text is replaced by the general one, so that a refusal here differs from the other
    // failures.
    if (!AService.SeLoguer(Opaques, TSortie<TypeJetonLogin>(Resultat.Jeton), TSortie<String>(ARefus))) {
      if (ARefus.isEmpty()) ARefus = AuthentificationAS_RS_EchecAuthentification.Chaine();
      return std::nullopt;
    }
    Resultat.IdentUtilisateur = Reponse.IdentUtilisateur;
    return Resultat;
  } catch (const Exception&) {
    // The password login follows.
    ARefus.clear();
    return std::nullopt;
  }
}
