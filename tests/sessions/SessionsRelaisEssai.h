#pragma once
// What the tests of the relay's sessions share: the console's password login, and the text of the session
// journals the relay writes.

#include "serveurs/connexion/LoginServeur.h"

#include <QDir>
#include <QFile>

// The token and the user identifier, or the exception the console would show; the channel to APair re-keyed.
inline std::pair<TypeJetonLogin, Cardinal> Loguer(IServiceASAuthentification& AService,
                                                  const IRef<IInterlocuteur>& APair, const String& ALogin,
                                                  const String& AMotDePasse) {
  const TypeResultatLogin Resultat = LoguerParMotDePasse(AService, APair, ALogin, AMotDePasse);
  return {Resultat.Jeton, Resultat.IdentUtilisateur};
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
