/*
 * Turns print exceptions into user messages or silence, and takes the font copy that
 * TFontSauvegarde later restores. Traiter picks the outcome from the exception's class, testing
 * derived classes before their common base. Anything it does not recognise is left to the caller.
 */
#include "impression/mecanisme/ImpressionUtil.h"

#include "application/I_MessageSimple.h"

namespace {

String MessageSourcesIncompatibles(const QStringList& ARaisonsRefus) {
  QStringList Lignes{ImpressionUtil_RS_AucuneDonnee};
  for (const String& Raison : ARaisonsRefus)
    if (!Raison.isEmpty()) Lignes << Raison;
  String Resultat = Lignes.join(u"\r\n"_s);
  // With no reason to list, the message still ends with a line break.
  if (Lignes.size() == 1) Resultat += u"\r\n"_s;
  return Resultat;
}

}  // namespace

EExceptionImpressionToutesSourcesIncompatibles::EExceptionImpressionToutesSourcesIncompatibles(
    const QStringList& ARaisonsRefus)
    : EExceptionImpressionAnnoncee(MessageSourcesIncompatibles(ARaisonsRefus)) {}

bool TExceptionImpression::Traiter(const std::exception& E) {
  if (dynamic_cast<const EExceptionImpressionInterruption*>(&E)) return true;
  if (const auto* const AucuneDonnee = dynamic_cast<const EExceptionImpressionAucuneDonnee*>(&E)) {
    AfficherInformation(AucuneDonnee->Message());
    return true;
  }
  if (const auto* const Espace = dynamic_cast<const EExceptionImpressionImpossibleEspace*>(&E)) {
    String Texte = ImpressionUtil_RS_EspaceTropRestreint;
    if (!Espace->Message().isEmpty()) Texte += u"\r\n"_s + Espace->Message();
    AfficherInformationAvecTitre(Texte, ImpressionUtil_RS_ImpressionImpossible);
    return true;
  }
  // Must precede the test on EExceptionImpressionAnnoncee, its base class, or the message of an
  // error already dealt with would be shown.
  if (dynamic_cast<const EExceptionImpressionErreur*>(&E)) return true;
  if (const auto* const Annoncee = dynamic_cast<const EExceptionImpressionAnnoncee*>(&E)) {
    AfficherInformation(Annoncee->Message());
    return true;
  }
  return false;
}

TFontSauvegarde::TFontSauvegarde(TFont& AFont) : FFontReference(AFont) {
  FFontSauvegarde.SetPixelsPerInch(AFont.GetPixelsPerInch());
  FFontSauvegarde.Assign(AFont);
}
