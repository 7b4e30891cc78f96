#pragma once
// What the month calendar and the date edit share: weekdays, the month list's modes, the style of a marked
// date, the rules that forbid dates, and the two interfaces through which a customisation adds forbidden
// dates and marks the days shown.

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Interface.h"
#include "plateforme/TypeSet.h"
#include "vcl/graphiques/Graphics.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <span>

enum class TbsDaysOfWeek : Byte { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
BOOST_DESCRIBE_ENUM(TbsDaysOfWeek, Sun, Mon, Tue, Wed, Thu, Fri, Sat)
using TbsDaysOfWeeks = TypeSet<TbsDaysOfWeek>;

// MAM_AnneeCivile: the months of the current year; MAM_TousEntreMinEtMax: every month between the bounds.
enum class TypeModeAffichageMois : Byte { MAM_AnneeCivile, MAM_TousEntreMinEtMax };

struct TypeStyleDateMarquees {
  TFontStyles StylePolice;
  TColor CouleurTexte = clNone;
  TColor CouleurCadre = clNone;
  Word EpaisseurCadre = 0;
};
// By whole day (the integer part of the date).
using TypeDatesMarquees = std::map<Integer, TypeStyleDateMarquees>;

// The whole day of a date.
inline Integer JourDe(TDateTime ADate) { return Integer(std::trunc(ADate.Valeur())); }
TbsDaysOfWeek JourSemaineDe(TDateTime ADate);
// The same day ANombre months later (earlier when negative), the last day of a shorter month.
TDateTime AjouterMois(TDateTime ADate, Integer ANombre);

// Why a date is refused; rdAutorisee when it is not.
enum class TypeRefusDate : Byte { rdAutorisee, rdHorsBornes, rdJourSemaineInterdit, rdDateInterdite };

// The dates a calendar or a date edit refuses. A bound of 0 bounds nothing; bounds are whole days.
struct TypeReglesDates {
  TDateTime DateMin;
  TDateTime DateMax;
  TbsDaysOfWeeks JoursInterdits;
  TypeEnsemble<Integer> DatesInterdites;

  // ADate's day before DateMin or after DateMax.
  bool HorsBornes(TDateTime ADate) const;
  TypeRefusDate Refus(TDateTime ADate) const;
  bool EstInterdite(TDateTime ADate) const { return Refus(ADate) != TypeRefusDate::rdAutorisee; }
  void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin);
  // A weekday number, 0 for Sunday to 6 for Saturday; 7 and above are ignored.
  void AjouterJourInterdit(Integer AJour);
};

struct IGestionCalendrier : IInterface {
  static constexpr TGUID IID = TGUID::De("{8ED1C7BE-EA83-47CD-B60F-952B7C235967}");

  virtual void AjouterDateInterdite(TDateTime ADate) = 0;
  // Every whole day from ADebut up to AFin.
  virtual void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) = 0;
  virtual void AjouterDatesInterdites(std::span<const TDateTime> ADates) = 0;
  virtual void SetDateMin(TDateTime ADate) = 0;
  virtual void SetDateMax(TDateTime ADate) = 0;
  virtual void SetModeAffichageMois(TypeModeAffichageMois AMode) = 0;
  virtual void AjouterJourInterdit(Integer AJour) = 0;

protected:
  ~IGestionCalendrier() = default;
};

struct IPersonnalisationCalendrier : IInterface {
  static constexpr TGUID IID = TGUID::De("{5B0E3C52-7A41-4E8D-9C1F-2D6A8B7E4F30}");

  virtual void SetGestionCalendrier(IGestionCalendrier* ACalendrier) = 0;
  // Marks the days from ADebut to AFin that it wants marked, AStyleDefaut being the calendar's.
  virtual void MarquerDates(TDateTime ADebut, TDateTime AFin, TypeDatesMarquees& ADates,
                            const TypeStyleDateMarquees& AStyleDefaut) = 0;
  virtual void GetOptionsAffichage(double& ARatio, bool& AEncadrerJours, bool& AGriserJoursPasses) = 0;

protected:
  ~IPersonnalisationCalendrier() = default;
};
