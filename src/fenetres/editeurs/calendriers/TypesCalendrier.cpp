/*
 * Date arithmetic and the rules that refuse dates: Refus compares whole days, testing bounds, then
 * weekdays, then single dates, and gives the first reason found.
 */
#include "fenetres/editeurs/calendriers/TypesCalendrier.h"

TbsDaysOfWeek JourSemaineDe(TDateTime ADate) { return TbsDaysOfWeek(DayOfWeek(ADate) - 1); }

TDateTime AjouterMois(TDateTime ADate, Integer ANombre) {
  Word Annee, Mois, Jour;
  DecodeDate(ADate, Annee, Mois, Jour);
  // Months are counted from year 0: 31 January 2023 plus 1 gives 24277, that is year 2023, month
  // 2, and the day falls to 28.
  const Integer Total = Integer(Annee) * 12 + (Mois - 1) + ANombre;
  const Word NouvelleAnnee = Word(Total / 12), NouveauMois = Word(Total % 12 + 1);
  const Word NouveauJour = std::min(Jour, DaysInAMonth(NouvelleAnnee, NouveauMois));
  // EncodeDate gives midnight, so the time of day is added back.
  return EncodeDate(NouvelleAnnee, NouveauMois, NouveauJour) + (ADate.Valeur() - std::trunc(ADate.Valeur()));
}

bool TypeReglesDates::HorsBornes(TDateTime ADate) const {
  const Integer Jour = JourDe(ADate);
  return (DateMin.Valeur() != 0 && Jour < JourDe(DateMin)) || (DateMax.Valeur() != 0 && Jour > JourDe(DateMax));
}

TypeRefusDate TypeReglesDates::Refus(TDateTime ADate) const {
  if (HorsBornes(ADate)) return TypeRefusDate::rdHorsBornes;
  if (JoursInterdits.Contient(JourSemaineDe(ADate))) return TypeRefusDate::rdJourSemaineInterdit;
  if (DatesInterdites.Contient(JourDe(ADate))) return TypeRefusDate::rdDateInterdite;
  return TypeRefusDate::rdAutorisee;
}

void TypeReglesDates::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
  // A period whose end precedes its start adds nothing.
  for (Integer Jour = JourDe(ADebut); Jour <= JourDe(AFin); ++Jour)
    DatesInterdites.Inclure(Jour);
}

void TypeReglesDates::AjouterJourInterdit(Integer AJour) {
  if (AJour >= 0 && AJour < 7) JoursInterdits.Include(TbsDaysOfWeek(AJour));
}
