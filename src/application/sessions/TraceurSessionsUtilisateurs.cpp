/*
 * Turns session events into lines of the journal. Each tracing method picks a resource format,
 * builds its arguments and hands both to Ecrire, which writes only while the journal is active.
 * The methods that question the who-object test the activity first and swallow exceptions, so a
 * failed line does not interrupt the creation or filling under way. The counts of open and frozen
 * sessions come from the caller; nothing is counted here.
 */
#include "application/sessions/TraceurSessionsUtilisateurs.h"

#include "application/sessions/I_SessionUtilisateur.h"
#include "application/sessions/Qui.h"
#include "plateforme/Format.h"

#include <QDir>

namespace {

constexpr Cardinal CTailleConserveeMo = 10;

// In each of these entries the first string is the format or text and the second repeats the
// constant's name. The arguments passed to Ecrire must match the format in number, order and type:
// here two texts, two integers and a text.
inline constexpr TChaineRessource TraceurSessions_RS_CreationSession{
    u"Création de la session %s de genre %s (utilisateur : genre=%d, ident=%d) avec le token de reconnexion %s",
    u"TraceurSessions_RS_CreationSession"};
inline constexpr TChaineRessource TraceurSessions_RS_AffectationSessionLocale{
    u"La session %s est affectée à la session locale", u"TraceurSessions_RS_AffectationSessionLocale"};
inline constexpr TChaineRessource TraceurSessions_RS_RemplissageRestants{
    u"Remplissage de la session %s (reste %d remplisseurs à appeler)", u"TraceurSessions_RS_RemplissageRestants"};
inline constexpr TChaineRessource TraceurSessions_RS_RemplissageTermine{
    u"Remplissage de la session %s (utilisateur : %s)", u"TraceurSessions_RS_RemplissageTermine"};
// The last %s directly follows the user, since the optional remainder brings its own leading
// space. With 2 fillers left the line begins with "Suite" and ends with " (il reste 2 remplisseurs
// à appeler)"; with none left it begins with "Fin" and ends after the user.
inline constexpr TChaineRessource TraceurSessions_RS_EtapeRemplissage{
    u"%s du remplissage de la session %s de l'utilisateur %s%s", u"TraceurSessions_RS_EtapeRemplissage"};
inline constexpr TChaineRessource TraceurSessions_RS_Fin{u"Fin", u"TraceurSessions_RS_Fin"};
inline constexpr TChaineRessource TraceurSessions_RS_Suite{u"Suite", u"TraceurSessions_RS_Suite"};
inline constexpr TChaineRessource TraceurSessions_RS_GenreIdent{u"genre=%d, ident=%d",
                                                                u"TraceurSessions_RS_GenreIdent"};
inline constexpr TChaineRessource TraceurSessions_RS_IlReste{u" (il reste %d remplisseurs à appeler)",
                                                             u"TraceurSessions_RS_IlReste"};
inline constexpr TChaineRessource TraceurSessions_RS_NouvelleSession{
    u"Nouvelle session mémorisée : %s (nb sessions ouvertes : %d; nb sessions gelées : %d)",
    u"TraceurSessions_RS_NouvelleSession"};
inline constexpr TChaineRessource TraceurSessions_RS_Purge{
    u"Purge vieilles sessions gelées (nb sessions ouvertes : %d; nb sessions gelées : %d)",
    u"TraceurSessions_RS_Purge"};
inline constexpr TChaineRessource TraceurSessions_RS_SessionInvalide{u"La session %s est invalide",
                                                                     u"TraceurSessions_RS_SessionInvalide"};
// No space stands between the second %s and "token", because "nouveau " carries its own. A changed
// token reads "Le nouveau token de reconnexion est" and the token; an unchanged one reads "Le
// token de reconnexion est", the token and " (inchangé)".
inline constexpr TChaineRessource TraceurSessions_RS_SessionRevalidee{
    u"La session %s est à nouveau valide. Le %stoken de reconnexion est %s%s", u"TraceurSessions_RS_SessionRevalidee"};
inline constexpr TChaineRessource TraceurSessions_RS_Nouveau{u"nouveau ", u"TraceurSessions_RS_Nouveau"};
inline constexpr TChaineRessource TraceurSessions_RS_Inchange{u" (inchangé)", u"TraceurSessions_RS_Inchange"};
inline constexpr TChaineRessource TraceurSessions_RS_SessionDegelee{
    u"La session %s est dégelée (nb sessions ouvertes : %d; nb sessions gelées : %d)",
    u"TraceurSessions_RS_SessionDegelee"};
inline constexpr TChaineRessource TraceurSessions_RS_SessionGelee{
    u"La session %s est gelée (nb sessions ouvertes : %d; nb sessions gelées : %d)",
    u"TraceurSessions_RS_SessionGelee"};
inline constexpr TChaineRessource TraceurSessions_RS_SessionOubliee{
    u"La session %s n'est plus enregistrée (nb sessions ouvertes : %d; nb sessions gelées : %d)",
    u"TraceurSessions_RS_SessionOubliee"};
inline constexpr TChaineRessource TraceurSessions_RS_SuppressionSession{u"Suppression de la session %s",
                                                                        u"TraceurSessions_RS_SuppressionSession"};
inline constexpr TChaineRessource TraceurSessions_RS_SessionInvalideUtilisee{
    u"Session invalide : %s", u"TraceurSessions_RS_SessionInvalideUtilisee"};

// "null", the identifier of a valid session, "Session invalide" otherwise.
String TexteSession(ISessionUtilisateur* ASession) {
  if (!ASession) return u"null"_s;
  // Frozen and invalidated sessions both print this text, so such a line does not identify its
  // session.
  if (!ASession->EstValide()) return SessionUtilisateur_RS_SessionInvalide;
  return GUIDToString(ASession->GetIdSession());
}

String MotifFichiers(IFournisseurDossierJournaux* AFournisseur) {
  return QDir(AFournisseur->GetDossier()).filePath(u"Journaux/SessionsUtilisateurs/*.log"_s);
}

}  // namespace

// Asks the provider for its folder once and does not keep it, so a later change of folder has no
// effect on this journal. The provider must not be nil.
TTraceurSessionsUtilisateurs::TTraceurSessionsUtilisateurs(IFournisseurDossierJournaux* AFournisseur)
    : TImplemente(true),
      FJournal(Creer<TJournalHttpPeriodiqueSimple>(u"SessionsUtilisateurs"_s, MotifFichiers(AFournisseur), true, true,
                                                   TypeHorodatageJournal::Iso8601, true, CTailleConserveeMo, false,
                                                   String())) {}

void TTraceurSessionsUtilisateurs::SetActif(bool AActif) { FJournal->SetActif(AActif); }

// Common gate for all lines. The arguments are already built when it is reached, so methods whose
// arguments call the who-object test the activity themselves beforehand.
void TTraceurSessionsUtilisateurs::Ecrire(const TChaineRessource& AFormat, std::initializer_list<TVarRec> AArguments) {
  if (FJournal->GetActif()) FJournal->EcrireFormat(AFormat, AArguments);
}

void TTraceurSessionsUtilisateurs::TracerCreationSession(ISessionUtilisateur* ASession) {
  // While the journal is off, neither the session nor its who-object is questioned.
  if (!FJournal->GetActif()) return;
  try {
    // GetQui and GetGenre raise on a frozen session, hence their place inside the try block.
    TQui* const Qui = ASession->GetQui();
    Ecrire(TraceurSessions_RS_CreationSession,
           {GUIDToString(ASession->GetIdSession()), TexteGenreSessionUtilisateur(ASession->GetGenre()),
            Qui->GetGenreIndividuGUC(), Qui->GetIdentUtilisateur(), GUIDToString(ASession->GetJetonReconnexion())});
  } catch (const Exception&) {
    // The line is missing, the session goes on.
  }
}

void TTraceurSessionsUtilisateurs::TracerAffectationSessionLocale(const TypeIdSession& AIdSession) {
  Ecrire(TraceurSessions_RS_AffectationSessionLocale, {GUIDToString(AIdSession)});
}

// Receives the who-object as a parameter, which avoids GetQui and its exception on a frozen
// session.
void TTraceurSessionsUtilisateurs::TracerRemplissage(ISessionUtilisateur* ASession, TQui* AQui,
                                                     Integer ANombreRestants) {
  if (!FJournal->GetActif()) return;
  try {
    // The user's label is requested only once no filler is waiting; with 2 waiting, the line gives
    // the session and the number 2.
    if (ANombreRestants > 0)
      Ecrire(TraceurSessions_RS_RemplissageRestants, {TexteSession(ASession), ANombreRestants});
    else
      Ecrire(TraceurSessions_RS_RemplissageTermine, {TexteSession(ASession), AQui->GetLibelle(5)});
  } catch (const Exception&) {
    // The line is missing, the session goes on.
  }
}

void TTraceurSessionsUtilisateurs::TracerEtapeRemplissage(ISessionUtilisateur* ASession, TQui* AQui,
                                                          Integer ANombreRestants) {
  if (!FJournal->GetActif()) return;
  try {
    // Zero means this pass ran the last waiting fillers. The line then shows the user's label;
    // otherwise it shows the kind and identifier numbers, followed by the remainder.
    const bool Fin = ANombreRestants == 0;
    Ecrire(TraceurSessions_RS_EtapeRemplissage,
           {Fin ? String(TraceurSessions_RS_Fin) : String(TraceurSessions_RS_Suite), TexteSession(ASession),
            Fin ? AQui->GetLibelle(5)
                : Format(TraceurSessions_RS_GenreIdent, {AQui->GetGenreIndividuGUC(), AQui->GetIdentUtilisateur()}),
            Fin ? String() : Format(TraceurSessions_RS_IlReste, {ANombreRestants})});
  } catch (const Exception&) {
    // The line is missing, the session goes on.
  }
}

void TTraceurSessionsUtilisateurs::TracerNouvelleSession(const TypeIdSession& AIdSession, Integer AOuvertes,
                                                         Integer AGelees) {
  Ecrire(TraceurSessions_RS_NouvelleSession, {GUIDToString(AIdSession), AOuvertes, AGelees});
}

// One line for a whole purge, without identifiers: the sessions removed are not named here.
void TTraceurSessionsUtilisateurs::TracerPurge(Integer AOuvertes, Integer AGelees) {
  Ecrire(TraceurSessions_RS_Purge, {AOuvertes, AGelees});
}

// Written at the end of TSessionUtilisateur::Geler. TracerSessionGelee is a separate event that
// also reports the counts.
void TTraceurSessionsUtilisateurs::TracerSessionInvalide(const TypeIdSession& AIdSession) {
  Ecrire(TraceurSessions_RS_SessionInvalide, {GUIDToString(AIdSession)});
}

// Reads only the identifier and the token, which TSessionUtilisateur returns without a validity
// check. The flag chooses between "nouveau " and " (inchangé)", so exactly one of the two appears.
void TTraceurSessionsUtilisateurs::TracerSessionRevalidee(ISessionUtilisateur* ASession, bool AJetonChange) {
  Ecrire(
      TraceurSessions_RS_SessionRevalidee,
      {GUIDToString(ASession->GetIdSession()), AJetonChange ? String(TraceurSessions_RS_Nouveau) : String(),
       GUIDToString(ASession->GetJetonReconnexion()), AJetonChange ? String() : String(TraceurSessions_RS_Inchange)});
}

void TTraceurSessionsUtilisateurs::TracerSessionDegelee(const TypeIdSession& AIdSession, Integer AOuvertes,
                                                        Integer AGelees) {
  Ecrire(TraceurSessions_RS_SessionDegelee, {GUIDToString(AIdSession), AOuvertes, AGelees});
}

void TTraceurSessionsUtilisateurs::TracerSessionGelee(const TypeIdSession& AIdSession, Integer AOuvertes,
                                                      Integer AGelees) {
  Ecrire(TraceurSessions_RS_SessionGelee, {GUIDToString(AIdSession), AOuvertes, AGelees});
}

void TTraceurSessionsUtilisateurs::TracerSessionOubliee(const TypeIdSession& AIdSession, Integer AOuvertes,
                                                        Integer AGelees) {
  Ecrire(TraceurSessions_RS_SessionOubliee, {GUIDToString(AIdSession), AOuvertes, AGelees});
}

// Called from the session's destructor, hence the identifier alone: the object can no longer be
// used as a session.
void TTraceurSessionsUtilisateurs::TracerSuppressionSession(const TypeIdSession& AIdSession) {
  Ecrire(TraceurSessions_RS_SuppressionSession, {GUIDToString(AIdSession)});
}

// Marks an attempt to use a frozen session, just before VerifierValidite raises;
// TracerSessionInvalide marks the freezing itself.
void TTraceurSessionsUtilisateurs::TracerSessionInvalideUtilisee(const TypeIdSession& AIdSession) {
  Ecrire(TraceurSessions_RS_SessionInvalideUtilisee, {GUIDToString(AIdSession)});
}
