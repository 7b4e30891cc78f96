#pragma once
// What the tests of the relay's sessions share: the console's side of a password login over the
// authentication service, and the text of the session journals the relay writes.

#include "securite/authentification/AuthentificationAS.h"
#include "securite/chiffrement/I_Chiffreur.h"
#include "securite/identifiants/ChiffreurIdentifiants.h"
#include "securite/identifiants/EmpreinteIdentifiants.h"

#include <QDir>
#include <QFile>

inline constexpr TChaineRessource RS_PasAuthentique{
    u"Ce serveur n'est pas authentique, veuillez contacter votre administrateur.", u"Essai_RS_PasAuthentique"};

// The token and the user identifier, or the exception the console would show.
inline std::pair<TypeJetonLogin, Cardinal> Loguer(IServiceASAuthentification& AService, const String& ALogin,
                                                  const String& AMotDePasse) {
  TBytes Opaques = AService.InitialiserLogin();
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
    throw Exception(RS_PasAuthentique);
  TypeJetonLogin Jeton;
  String Refus;
  if (!AService.SeLoguer(Opaques, TSortie<TypeJetonLogin>(Jeton), TSortie<String>(Refus)))
    throw ESAEchecAuthentification(Refus);
  return {Jeton, Reponse.IdentUtilisateur};
}

// Every session journal under ADossier, one after the other.
inline QString JournalSessions(const QString& ADossier) {
  QString Texte;
  const QDir Dossier(ADossier + u"/Journaux/SessionsUtilisateurs"_s);
  for (const QString& Nom : Dossier.entryList({u"*.log"_s}, QDir::Files)) {
    QFile Fichier(Dossier.filePath(Nom));
    if (Fichier.open(QIODevice::ReadOnly)) Texte += QString::fromUtf8(Fichier.readAll());
  }
  return Texte;
}
