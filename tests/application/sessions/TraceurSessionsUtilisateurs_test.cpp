/*
 * Checks the session tracer by reading back the log files it writes. The fixture makes it the
 * tracer of TSessionUtilisateur, so creating, freezing, revalidating and destroying a session
 * writes lines by itself; the tests add others by calling the tracer directly. Nothing is written
 * before SetActif(true), and switching a running trace on or off leaves a line of its own.
 */
#include "application/sessions/TraceurSessionsUtilisateurs.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "application/sessions/SessionUtilisateur.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr TGUID CId = TGUID::De("{11111111-2222-3333-4444-555555555555}");
constexpr TGUID CJeton = TGUID::De("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

class TraceurSessionsUtilisateurs : public TEssaiDossierTemporaire {
protected:
  TraceurSessionsUtilisateurs() { TSessionUtilisateur::SetTraceur(FTraceur); }
  ~TraceurSessionsUtilisateurs() override { TSessionUtilisateur::SetTraceur(nullptr); }

  // The messages written, time stamps left out.
  QStringList Lignes() const {
    const QDir LDossier(Chemin(u"Journaux/SessionsUtilisateurs"_s));
    QStringList Messages;
    // entryList sorts by name, so messages spread over several files come in the order of the file
    // names. A missing folder gives an empty list, which is what the test of the inactive tracer
    // expects.
    for (const QString& Nom : LDossier.entryList({u"*.log"_s}, QDir::Files)) {
      QFile Fichier(LDossier.filePath(Nom));
      if (!Fichier.open(QIODevice::ReadOnly)) continue;
      // Only the text before the first " : " is dropped from a line; section keeps the later ones,
      // so "nb sessions ouvertes : 1" stays whole.
      for (const QString& Ligne : QString::fromUtf8(Fichier.readAll()).split(u'\n', Qt::SkipEmptyParts))
        Messages << Ligne.section(u" : "_s, 1, -1).trimmed();
    }
    return Messages;
  }
  static IRef<ISessionUtilisateur> Session() {
    return Creer<TSessionUtilisateur>(
        TypeGenreSessionUtilisateur::GSU_ClientExecutable, CId, CJeton, QList<IRef<IInterface>>{}, TGUID(),
        Creer<TQuiAdminServeur>(Cardinal{42}),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, 42, 0),
        QList<IRef<IRemplisseurSessionUtilisateur>>{Creer<TRemplisseurSessionAdministratifAS>()}, 0, Byte{0});
  }

  // Must be declared before FTraceur, whose initialiser uses it: members are built in order of
  // declaration.
  IRef<TFournisseurDossierJournauxFixe> FFournisseur = Creer<TFournisseurDossierJournauxFixe>(Dossier());
  IRef<TTraceurSessionsUtilisateurs> FTraceur = Creer<TTraceurSessionsUtilisateurs>(FFournisseur.Get());
};

TEST_F(TraceurSessionsUtilisateurs, EteintIlNEcritRien) {
  // The session is created, frozen and destroyed within this one statement, and none of the three
  // leaves a line.
  Session()->Geler();
  FTraceur->SetActif(false);
  EXPECT_TRUE(Lignes().isEmpty());
}

TEST_F(TraceurSessionsUtilisateurs, LaVieDUneSessionEnLignes) {
  FTraceur->SetActif(true);
  {
    // The inner block ends the session before the call with null pointers below, which puts
    // "Suppression" between the purge and that last filling.
    const IRef<ISessionUtilisateur> LSession = Session();
    LSession->Geler();
    // The same token as at creation gives the "(inchangé)" wording; the other one, just after,
    // gives "Le nouveau token".
    LSession->Revalider(CJeton, TGUID(), {});
    const TGUID Nouveau = TGUID::De("{0F0F0F0F-0000-0000-0000-000000000001}");
    LSession->Revalider(Nouveau, TGUID(), {});
    // The number left chooses the wording: 0 gives "Fin du remplissage" with the user's name, 2
    // gives "Suite du remplissage" with the user's kind and identifier and the count.
    FTraceur->TracerEtapeRemplissage(LSession.Get(), LSession->GetQui(), 0);
    FTraceur->TracerEtapeRemplissage(LSession.Get(), LSession->GetQui(), 2);
    FTraceur->TracerNouvelleSession(CId, 1, 0);
    FTraceur->TracerPurge(1, 2);
  }
  // A null session is written as "null", and the user is left out of the line.
  FTraceur->TracerRemplissage(nullptr, nullptr, 3);
  FTraceur->SetActif(false);
  const QString Id = u"{11111111-2222-3333-4444-555555555555}"_s;
  EXPECT_EQ(Lignes(),
            (QStringList{
                u"Trace activée"_s,
                u"Création de la session %1 de genre ClientExecutable (utilisateur : genre=255, ident=42) avec le "
                u"token de reconnexion {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_s.arg(Id),
                u"Remplissage de la session %1 (utilisateur : Admin)"_s.arg(Id),
                u"La session %1 est invalide"_s.arg(Id),
                u"La session %1 est à nouveau valide. Le token de reconnexion est "
                u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE} (inchangé)"_s.arg(Id),
                u"Remplissage de la session %1 (utilisateur : Admin)"_s.arg(Id),
                u"La session %1 est à nouveau valide. Le nouveau token de reconnexion est "
                u"{0F0F0F0F-0000-0000-0000-000000000001}"_s.arg(Id),
                u"Remplissage de la session %1 (utilisateur : Admin)"_s.arg(Id),
                u"Fin du remplissage de la session %1 de l'utilisateur Admin"_s.arg(Id),
                u"Suite du remplissage de la session %1 de l'utilisateur genre=255, ident=42 (il reste 2 remplisseurs "
                u"à appeler)"_s.arg(Id),
                u"Nouvelle session mémorisée : %1 (nb sessions ouvertes : 1; nb sessions gelées : 0)"_s.arg(Id),
                u"Purge vieilles sessions gelées (nb sessions ouvertes : 1; nb sessions gelées : 2)"_s,
                u"Suppression de la session %1"_s.arg(Id),
                u"Remplissage de la session null (reste 3 remplisseurs à appeler)"_s,
                u"Trace désactivée"_s,
            }));
}

TEST_F(TraceurSessionsUtilisateurs, UneLigneQuiNePeutSeConstruireManqueSansErreur) {
  FTraceur->SetActif(true);
  const IRef<ISessionUtilisateur> LSession = Session();
  // Fetched while the session is valid, because GetQui throws once it is frozen.
  TQui* const Qui = LSession->GetQui();
  LSession->Geler();
  // The frozen session refuses its kind: the creation line is missing.
  FTraceur->TracerCreationSession(LSession.Get());
  // Here the line survives: the words "Session invalide" take the place of the session's
  // description, and the user, passed separately, is still named.
  FTraceur->TracerEtapeRemplissage(LSession.Get(), Qui, 0);
  const QStringList LLignes = Lignes();
  // The single match is the line written when the session was created; the direct call above added
  // none.
  EXPECT_EQ(LLignes.filter(u"Création"_s).size(), 1);
  EXPECT_EQ(LLignes.last(), u"Fin du remplissage de la session Session invalide de l'utilisateur Admin"_s);
}

}  // namespace
