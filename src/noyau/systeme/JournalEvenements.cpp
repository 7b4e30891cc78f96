/*
 * Writes application events through TEventLogger and opens the desktop's log viewer. Each entry
 * becomes one text made of the category and two messages; the category also picks the identifier
 * and the priority picks the logger's method. The viewer is looked up first and launched by its
 * full path.
 */
#include "noyau/systeme/JournalEvenements.h"

#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/EventLogger.h"

#include <QStandardPaths>

#include <cerrno>

namespace {

constexpr Integer IdentifiantEvenementApplication = 10;
constexpr Integer IdentifiantEvenementAutre = 1;

}  // namespace

TJournalEvenementsWindows::TJournalEvenementsWindows(const String& AMillesime)
    : TImplemente(true), FEventLogger(std::make_unique<TEventLogger>(CheminExecutableCourant(), AMillesime)) {}

// Defined here, where TEventLogger is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TJournalEvenementsWindows::~TJournalEvenementsWindows() = default;

void TJournalEvenementsWindows::EcrireEvenement(const String& ACategorie, const String& APriorite,
                                                const String& ATexte1, const String& ATexte2) {
  // Each part ends its own line, so an empty ATexte1 leaves a blank line and ATexte2 stays third.
  const String Message = ACategorie + u"\r\n"_s + ATexte1 + u"\r\n"_s + ATexte2 + u"\r\n"_s;
  const Integer Identifiant = ACategorie == u"Application"_s ? IdentifiantEvenementApplication
                                                             : IdentifiantEvenementAutre;
  // An exact comparison: informations in lower case falls through to the error entry.
  if (APriorite == RS_PrioriteInfo.Chaine())
    FEventLogger->EcrireMessageInformation(Message, Identifiant, 0);
  else if (APriorite == RS_PrioriteWarning.Chaine())
    FEventLogger->EcrireMessageAvertissement(Message, Identifiant, 0);
  else if (APriorite == RS_PrioriteSuccesSecurite.Chaine())
    FEventLogger->EcrireMessageSuccesSecurite(Message, Identifiant, 0);
  else if (APriorite == RS_PrioriteEchecSecurite.Chaine())
    FEventLogger->EcrireMessageEchecSecurite(Message, Identifiant, 0);
  else
    FEventLogger->EcrireMessageErreur(Message, Identifiant, 0);
}

bool TJournalEvenementsWindows::AfficherObservateurEvenements() {
  const String LProgramme = String::fromUtf16(ProgrammeObservateurEvenements);
  const String Chemin = QStandardPaths::findExecutable(LProgramme);
  // Given a name it cannot run, LancerProgramme would hand it to xdg-open, which fails out of sight.
  if (Chemin.isEmpty()) throw Exception(RS_ErreurShellExecuteEx_SDS, {LProgramme, ENOENT, SysErrorMessage(ENOENT)});
  return LancerProgramme(Chemin, {}, {}, u"open"_s, false, true, nullptr);
}
