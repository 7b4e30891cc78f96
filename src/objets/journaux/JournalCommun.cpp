/*
 * Names the journal's current file from the application clock and turns each text into one masked,
 * indented and optionally stamped line for the formatter. Ordinary lines and the on/off notices
 * share one private writer, so both get the same treatment. The clock is read separately for the
 * file name and for the stamp.
 */
#include "objets/journaux/JournalCommun.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/traces/MasquageSecrets.h"
#include "noyau/traces/TraceSimple.h"
#include "objets/xml/XMLUtils.h"

TJournalHttpPeriodiqueSimple::TJournalHttpPeriodiqueSimple(const String& ANom, const String& AMotifFichiers,
                                                           bool ALibererAutomatiquement, bool AFichiersQuotidiens,
                                                           TypeHorodatageJournal AHorodatage, bool AAnnoncerActivation,
                                                           Cardinal ATailleMaxMo, bool AOption,
                                                           const String& ASuffixeAnnonce)
    : TCustomJournal(ANom, AMotifFichiers, TypeTriFichiersJournal::ParNom, ALibererAutomatiquement, false, ATailleMaxMo,
                     AOption),
      FHorodatage(AHorodatage),
      FAnnoncerActivation(AAnnoncerActivation),
      FFichiersQuotidiens(AFichiersQuotidiens),
      FSuffixeAnnonce(ASuffixeAnnonce) {}

String TJournalHttpPeriodiqueSimple::GetTypeContenu() { return u"text/plain"_s; }

String TJournalHttpPeriodiqueSimple::GetNomFichierCourant() {
  Word Annee, Mois, Jour;
  DecodeDate(THorlogeApplication::Now(), Annee, Mois, Jour);
  // The year comes first and the numbers are zero-padded, so the sort by name requested in the
  // constructor follows time: without padding, month 10 would come before month 9.
  return GetCheminFichier(FFichiersQuotidiens ? Format(u"%.4d-%.2d-%.2d"_s, {int(Annee), int(Mois), int(Jour)})
                                              : Format(u"%.4d-%.2d"_s, {int(Annee), int(Mois)}));
}

void TJournalHttpPeriodiqueSimple::SetActif(bool AActif) {
  // Compared before the base call, which may change the state; setting the same state again writes
  // no notice.
  const bool Change = AActif != GetActif();
  TCustomJournal::SetActif(AActif);
  // The notice comes after the switch in both directions, so the one for deactivation is written
  // once the base has already been told to stop. It calls the writer directly for that reason.
  if (FAnnoncerActivation && Change)
    EcrireSansCondition(String(AActif ? JournalCommun_RS_TraceActivee : JournalCommun_RS_TraceDesactivee) +
                        FSuffixeAnnonce);
}

void TJournalHttpPeriodiqueSimple::EcrireLigne(const String& ATexte) { EcrireSansCondition(ATexte); }

void TJournalHttpPeriodiqueSimple::EcrireSansCondition(const String& ATexte) {
  try {
    const String Blancs(GetIndentation(), u' ');
    // Masking comes before the choice of stamp, so the three layouts, and the notices with their
    // suffix, receive masked text.
    const String Texte = MasquerSecrets(ATexte);
    String Ligne;
    switch (FHorodatage) {
    case TypeHorodatageJournal::SansHorodatage: Ligne = Format(u"%s%s"_s, {Blancs, Texte}); break;
    case TypeHorodatageJournal::HeureLocale:
      Ligne = Format(u"%s : %s%s"_s, {HorodatageTrace(THorlogeApplication::Now()), Blancs, Texte});
      break;
    case TypeHorodatageJournal::Iso8601:
      Ligne = Format(u"%s : %s%s"_s, {DateTimeEnXsd(THorlogeApplication::Now(), true), Blancs, Texte});
      break;
    }
    GetFormateur().EcrireTexte(Ligne);
  } catch (const Exception&) {
    // The line is lost: a journal never fails its caller.
  }
}
