#pragma once
// The date entry field: a masked edit whose mask and display format follow the locale's date order, with
// a calendar glyph in its side zone that drops down a month calendar. It keeps a date (0 for none), refuses
// dates out of its bounds, on forbidden weekdays or forbidden days, explains every refusal in its error tip,
// and lets the form refuse the value when the focus leaves. Main thread only.

#include "controles/controles/editions/ZvMaskEdit.h"
#include "fenetres/editeurs/calendriers/ZvMonthCalendar.h"

#include "plateforme/Possession.h"

inline constexpr TChaineRessource ZvEditDateCalendar_RS_BadFormat{u"Ce format de date n'est pas valide",
                                                                  u"ZvEditDateCalendar_RS_BadFormat"};
inline constexpr TChaineRessource ZvEditDateCalendar_RS_BadRange{u"La date doit être comprise entre %s et %s",
                                                                 u"ZvEditDateCalendar_RS_BadRange"};
inline constexpr TChaineRessource ZvEditDateCalendar_RS_ForbiddenDOW{u"Ce jour de la semaine (%s) n'est pas autorisé",
                                                                     u"ZvEditDateCalendar_RS_ForbiddenDOW"};
inline constexpr TChaineRessource ZvEditDateCalendar_RS_ForbiddenDate{
    u"Cette date ne fait pas partie des dates autorisées", u"ZvEditDateCalendar_RS_ForbiddenDate"};

class TZvEditDateCalendar;

// May replace the new date (0: none) of a typed or cleared date.
using TOnDateChanging = std::function<void(TObject* ASender, TDateTime AOldDate, TDateTime& ANewDate)>;

// The drop-down of a date edit: a pop-up calendar that closes without validation on a click outside it or
// on a key that reaches it.
class TZvPopupMonthCalendar : public TZvMonthCalendar {
  NORVIK_CLASSE(TZvPopupMonthCalendar, TZvMonthCalendar);

  explicit TZvPopupMonthCalendar(TZvEditDateCalendar* AEdit);

  TZvEditDateCalendar* GetEdit() const { return FEdit; }
  // Laid out and its header filled, as a calendar when its window is made.
  void Preparer() { ApresCreationFenetre(); }

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TZvPopupMonthCalendar() override = default;

  void mousePressEvent(QMouseEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;

private:
  TZvEditDateCalendar* FEdit;
};

class TZvEditDateCalendar : public TComposantImplemente<TZvCustomMaskEdit, IGestionCalendrier> {
  NORVIK_CLASSE(TZvEditDateCalendar, TZvCustomMaskEdit);

  explicit TZvEditDateCalendar(TComponent* AOwner);

  TDateTime GetDate() const { return FDate; }
  // 0 clears; a date that is not allowed is limited; the text follows; no event.
  void SetDate(TDateTime ADate);
  void SetDateSansEvenement(TDateTime ADate);
  TDateTime GetDateMin() const { return FRegles.DateMin; }
  TDateTime GetDateMax() const { return FRegles.DateMax; }
  TbsDaysOfWeeks GetJoursInterdits() const { return FRegles.JoursInterdits; }
  void SetJoursInterdits(TbsDaysOfWeeks AJours) { FRegles.JoursInterdits = AJours; }
  TbsDaysOfWeek GetFirstDayOfWeek() const { return FPremierJour; }
  void SetFirstDayOfWeek(TbsDaysOfWeek AJour) { FPremierJour = AJour; }
  bool GetTodayDefault() const { return FTodayDefault; }
  // True: the date becomes today, limited, and the drop-down opens on today.
  void SetTodayDefault(bool AValeur);
  TypeModeAffichageMois GetModeAffichageMois() const { return FModeAffichageMois; }
  void SetPersonnalisationCalendrier(IRef<IPersonnalisationCalendrier> APersonnalisation) {
    FPersonnalisation = std::move(APersonnalisation);
  }
  const String& GetFormatDate() const { return FFormatDate; }
  const String& GetTexteVide() const { return FTexteVide; }
  // The width that shows a whole date in the edit's font, its side button included.
  Integer GetLargeurPourDate() const;

  // The date a refused one becomes, with the reason of the refusal.
  TDateTime LimiterDate(TDateTime ADate, TypeRefusDate& ARefus) const;
  // A real calendar day that is allowed.
  bool DateAutorisee(TDateTime ADate) const;
  // The text reads as a date in the edit's format, and that date is allowed.
  bool TexteEstDateValide(const String& ATexte) const;
  bool EstSansDate() const;

  bool CalendrierOuvert() const { return FCalendrierOuvert; }
  TZvPopupMonthCalendar* GetCalendrier() const { return FCalendrier.Get(); }
  void OuvrirCalendrier();
  // With AValider the drop-down's date becomes the edit's; the drop-down goes at the next pass of the loop.
  virtual void FermerCalendrier(bool AValider);
  // OnCancel, then closed without validation.
  void Annuler();

  void AjouterDateInterdite(TDateTime ADate) override;
  void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
  void AjouterDatesInterdites(std::span<const TDateTime> ADates) override;
  // A lower bound above the upper one drags it along (and the reverse); a held date left outside moves
  // onto the bound.
  void SetDateMin(TDateTime ADate) override;
  void SetDateMax(TDateTime ADate) override;
  void SetModeAffichageMois(TypeModeAffichageMois AMode) override { FModeAffichageMois = AMode; }
  void AjouterJourInterdit(Integer AJour) override { FRegles.AjouterJourInterdit(AJour); }

  void KeyDown(Word& AKey, TShiftState AShift) override;

  TNotifyEvent OnCloseUp;
  TNotifyEvent OnCancel;
  // The date changed by typing or clearing.
  TNotifyEvent OnDateChange;
  TOnDateChanging OnDateChanging;

protected:
  ~TZvEditDateCalendar() override;

  void SurAppuiZoneLaterale() override;
  // Instead of the mask check: a text that is not a valid date goes back to the held date, or to none.
  void ValidateEdit() override;
  void Change() override;
  // A refusal of FSurValidation brings the focus back and shows its message in the tip.
  void DoExit() override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  // The text read in the edit's format; any real day.
  bool LireDate(const String& ATexte, TDateTime& ADate) const;
  void TexteModifie();
  void ViderDate();
  void EcrireTexte(const String& ATexte);
  String Formater(TDateTime ADate) const { return FormatDateTime(FFormatDate, ADate); }
  // The year typed at the place of "yyyy" in the format.
  Integer AnneeTapee() const;

  bool FTodayDefault = false;
  String FTexteVide;
  String FFormatDate;
  TPossede<TZvPopupMonthCalendar> FCalendrier;
  TDateTime FDate;
  TbsDaysOfWeek FPremierJour = TbsDaysOfWeek::Mon;
  TDateTime FDerniereDate;
  TypeReglesDates FRegles;
  TypeModeAffichageMois FModeAffichageMois = TypeModeAffichageMois::MAM_AnneeCivile;
  bool FEnChangement = false;
  IRef<IPersonnalisationCalendrier> FPersonnalisation;
  bool FCalendrierOuvert = false;
};
