#pragma once
// TJournalHttpPeriodiqueSimple: a journal of one file a day ("yyyy-mm-dd") or a month ("yyyy-mm") named after
// the local date, each line stamped or not, its secrets masked, and optional notices when it is switched on
// or off. Sorted by name, it starts inactive with indentation 0. A line that cannot be written is lost: the
// journal never fails its caller.

#include "objets/journaux/CustomJournal.h"

inline constexpr TChaineRessource JournalCommun_RS_TraceActivee{u"Trace activée", u"JournalCommun_RS_TraceActivee"};
inline constexpr TChaineRessource JournalCommun_RS_TraceDesactivee{u"Trace désactivée",
                                                                   u"JournalCommun_RS_TraceDesactivee"};

enum class TypeHorodatageJournal : Byte {
  SansHorodatage,
  // "dd/mm/yyyy hh:nn:ss:zzz".
  HeureLocale,
  // ISO 8601 to the millisecond with the local offset.
  Iso8601
};

class TJournalHttpPeriodiqueSimple final : public TCustomJournal {
  NORVIK_CLASSE(TJournalHttpPeriodiqueSimple, TCustomJournal);

  TJournalHttpPeriodiqueSimple(const String& ANom, const String& AMotifFichiers, bool ALibererAutomatiquement,
                               bool AFichiersQuotidiens, TypeHorodatageJournal AHorodatage, bool AAnnoncerActivation,
                               Cardinal ATailleMaxMo, bool AOption, const String& ASuffixeAnnonce);

  // "text/plain".
  String GetTypeContenu() override;
  String GetNomFichierCourant() override;
  // With announcements, a change of state writes "Trace activée" or "Trace désactivée" and the suffix.
  void SetActif(bool AActif) override;

protected:
  ~TJournalHttpPeriodiqueSimple() override = default;
  void EcrireLigne(const String& ATexte) override;

private:
  void EcrireSansCondition(const String& ATexte);

  TypeHorodatageJournal FHorodatage;
  bool FAnnoncerActivation;
  bool FFichiersQuotidiens;
  String FSuffixeAnnonce;
};
