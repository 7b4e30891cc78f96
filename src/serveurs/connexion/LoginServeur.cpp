#include "serveurs/connexion/LoginServeur.h"

#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "securite/chiffrement/I_Chiffreur.h"
#include "securite/identifiants/ChiffreurIdentifiants.h"
#include "securite/identifiants/EmpreinteIdentifiants.h"

TypeResultatLogin LoguerParMotDePasse(IServiceASAuthentification& AService, const IRef<IInterlocuteur>& APair,
                                      const String& ALogin, const String& AMotDePasse) {
  TBytes Opaques = AService.InitialiserLogin();
  if (Opaques.isEmpty()) throw Exception(LoginServeur_RS_LoginSuspendu);
  TypeLoginOffusque Login = TypeLoginOffusque::Create(ALogin);
  const TypeReponseIdentificationASUtilisateur Identification =
      AService.IdentifierUtilisateur(Opaques, EmpreinteLogin(Login));
  Login.ModeComparaison = DepuisCompareOptions(Identification.ModeComparaisonLogin);
  const IRef<IChiffreur> Defi = CreerChiffreurIdentifiants(
      Login, DeriverMotDePasse(TypeMotDePasseOffusque::Create(AMotDePasse),
                               Identification.AleaPourEmpreinteMotDePasse.Vers<TypeMotDePasseOffusque>(),
                               !Identification.ModeComparaisonMotDePasse.EstVide()));
  const TBytes Preuve = AService.AuthentifierUtilisateur(Opaques, Defi->ChiffrerOctets(Opaques));
  if (Preuve.isEmpty()) throw ESAEchecAuthentification(QString());
  TBytes Clair;
  TypeReponseAuthentificationASUtilisateur Reponse;
  if (!Defi->TryDechiffrerOctets(Preuve, Clair) || !DecoderReponseAuthentification(Clair, Reponse))
    throw Exception(LoginServeur_RS_ServeurNonAuthentique);
  DefinirSecretCanalVersOuErreur(APair, Reponse.SecretChiffrement);
  TypeResultatLogin Resultat;
  String Refus;
  if (!AService.SeLoguer(Opaques, TSortie<TypeJetonLogin>(Resultat.Jeton), TSortie<String>(Refus)))
    throw ESAEchecAuthentification(Refus);
  Resultat.IdentUtilisateur = Reponse.IdentUtilisateur;
  Resultat.NecessiteCreationSuperAdministrateur = Reponse.NecessiteCreationSuperAdministrateur;
  return Resultat;
}
