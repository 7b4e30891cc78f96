#pragma once
// The month calendar: a header with a month combo box and a year spin edit over a grid of six weeks. The
// grid is written as an HTML table (one cell per day, the day's serial number as the cell's id) that an
// HTML document lays out, paints and hit-tests, so that a mouse position gives back a date. The calendar
// keeps a date, optional bounds, forbidden weekdays and dates, a first day of the week, and the dates that
// an optional customisation marks. Names of days and months are the French locale's. Main thread only.

#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvSpinEdit.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "fenetres/editeurs/calendriers/TypesCalendrier.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "html/ZvDrawHTML.h"

#include "plateforme/Possession.h"

class TZvCustomMonthCalendar;

// Closes the drop-down of a date edit from its calendar's header, validating its date or not.
using TFermetureCalendrier = std::function<void(bool AValider)>;

// The month combo: inside a date edit's drop-down, Tab goes to the year spin, Enter validates and Escape
// cancels.
class TComboCalendar : public TZvCustomComboBox {
  NORVIK_CLASSE(TComboCalendar, TZvCustomComboBox);

  explicit TComboCalendar(TZvCustomMonthCalendar* ACalendrier);

protected:
  ~TComboCalendar() override = default;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  TZvCustomMonthCalendar* FCalendrier;
};

// The year spin: the same three keys as the month combo, Tab going back to it; the edit still handles them.
class TSpinEditCalendar : public TZvSpinEdit {
  NORVIK_CLASSE(TSpinEditCalendar, TZvSpinEdit);

  explicit TSpinEditCalendar(TZvCustomMonthCalendar* ACalendrier);

  void TraiterToucheValidation(Word AKey) override;

protected:
  ~TSpinEditCalendar() override = default;

private:
  TZvCustomMonthCalendar* FCalendrier;
};

class TZvCustomMonthCalendar : public TComposantImplemente<TZvCustomSkinPanel, IGestionCalendrier> {
  NORVIK_CLASSE(TZvCustomMonthCalendar, TZvCustomSkinPanel);

  explicit TZvCustomMonthCalendar(TComponent* AOwner);

  TDateTime GetDate() const { return FDate; }
  // Limited to the bounds; the customisation marks the 42 days shown again.
  void SetDate(TDateTime ADate);
  TDateTime GetDateMin() const { return FRegles.DateMin; }
  TDateTime GetDateMax() const { return FRegles.DateMax; }
  // DateMin and DateMax the smaller and the larger whole day, the date kept inside them. A bound of 0 stays
  // none, and is not taken for the smaller one.
  void SetBornes(TDateTime AMin, TDateTime AMax, TDateTime ADate);
  // Out of the bounds, on a forbidden weekday, or a forbidden day.
  bool EstDateInterdite(TDateTime ADate) const { return FRegles.EstInterdite(ADate); }
  TbsDaysOfWeeks GetJoursInterdits() const { return FRegles.JoursInterdits; }
  void SetJoursInterdits(TbsDaysOfWeeks AJours);
  void SetDatesInterdites(const TypeEnsemble<Integer>& AJours);
  TbsDaysOfWeek GetFirstDayOfWeek() const { return FFirstDayOfWeek; }
  void SetFirstDayOfWeek(TbsDaysOfWeek AJour);
  bool GetTodayDefault() const { return FTodayDefault; }
  // True shows today.
  void SetTodayDefault(bool AValeur);
  // Kept; no drawing rule reads it.
  bool GetBoldDays() const { return FBoldDays; }
  void SetBoldDays(bool AValeur);
  TypeModeAffichageMois GetModeAffichageMois() const { return FModeAffichageMois; }
  // The customisation is given this calendar to add forbidden dates, then asked its display options.
  void SetPersonnalisationCalendrier(IRef<IPersonnalisationCalendrier> APersonnalisation);
  const TypeDatesMarquees& GetDatesMarquees() const { return FDatesMarquees; }
  double GetRatio() const { return FRatio; }

  TComboCalendar* GetComboMois() const { return FComboMois; }
  TSpinEditCalendar* GetSpinAnnee() const { return FSpinAnnee; }
  TZvDrawingZone* GetZone() const { return FZone; }
  THtmlDocument& Document() { return *FDocument; }
  // The first day of the month listed in each item of the month combo.
  const std::vector<TDateTime>& GetMois() const { return FMois; }
  // The year spin shows, except when the month combo names the years.
  bool SpinAnneeVisible() const;

  // The date of the grid's first cell: the first day of the week on or before the first of the month, a
  // week earlier when that is the first itself.
  TDateTime PremiereCellule() const;
  // The grid as an HTML table: the day names, then six weeks.
  String ConstruireHtml() const;
  // The grid measured: the calendar's size follows, the header's controls are placed.
  void Disposer();
  // The day of the cell at a point of the drawing zone; 0 when none or forbidden.
  TDateTime DateEn(Integer AX, Integer AY) const;
  // Given by a date edit to its drop-down: the header's Tab, Enter and Escape then act.
  void SetFermeture(TFermetureCalendrier AFermeture) { FFermeture = std::move(AFermeture); }
  const TFermetureCalendrier& GetFermeture() const { return FFermeture; }

  void AjouterDateInterdite(TDateTime ADate) override;
  void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
  void AjouterDatesInterdites(std::span<const TDateTime> ADates) override;
  void SetDateMin(TDateTime ADate) override;
  void SetDateMax(TDateTime ADate) override;
  void SetModeAffichageMois(TypeModeAffichageMois AMode) override;
  void AjouterJourInterdit(Integer AJour) override;

  void SetParent(TWinControl* AParent) override;
  void ChangeScale(Integer AM, Integer AD) override;

  // A day was clicked.
  TNotifyEvent OnNumberClick;

protected:
  ~TZvCustomMonthCalendar() override = default;

  // The window exists: the grid is measured and the header filled.
  void ApresCreationFenetre();

private:
  // The month list of the mode; true when it changed.
  bool RemplirMois();
  void MettreAJourEntete();
  void ChoixMois();
  void ChangementAnnee();
  void Peindre(TCanvas& ACanvas);
  void Survol(Integer AX, Integer AY);
  void Relachement(Integer AX, Integer AY);
  void RedessinerGrille();
  // The bound moved: the date kept inside, the spin's bounds follow.
  void ApresChangementBorne();

  double FRatio = 1.5;
  bool FTodayDefault = true;
  TDateTime FDate;
  TbsDaysOfWeek FFirstDayOfWeek = TbsDaysOfWeek::Mon;
  bool FBoldDays = false;
  TComboCalendar* FComboMois;
  TSpinEditCalendar* FSpinAnnee;
  TPossede<THtmlDocument> FDocument;
  TZvDrawingZone* FZone;
  TypeReglesDates FRegles;
  TypeDatesMarquees FDatesMarquees;
  std::vector<TDateTime> FMois;
  bool FEncadrerJours = false;
  bool FGriserJoursPasses = false;
  TypeModeAffichageMois FModeAffichageMois = TypeModeAffichageMois::MAM_AnneeCivile;
  bool FMoisARemplir = true;
  IRef<IPersonnalisationCalendrier> FPersonnalisation;
  TFermetureCalendrier FFermeture;
  bool FFenetreCreee = false;
  // The day under the mouse, framed; 0 when none.
  Integer FJourSurvole = 0;
};

class TZvMonthCalendar : public TZvCustomMonthCalendar {
  NORVIK_CLASSE(TZvMonthCalendar, TZvCustomMonthCalendar);
  using TZvCustomMonthCalendar::TZvCustomMonthCalendar;

protected:
  ~TZvMonthCalendar() override = default;
};
