/*
 * A masked date edit with a drop-down month calendar, which keeps the text, the held date FDate
 * and the rules of FRegles in step. Typing arrives by Change and TexteModifie, which takes the
 * date, clears it or shows an error; code sets it by SetDate, which replaces a refused date.
 * FEnChangement marks the edit's own writing, so that Change does not take it for typing.
 * FermerCalendrier closes the drop-down once, and a posted message frees it later.
 */
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"

#include "controles/controles/editions/AccessoiresEdit.h"

#include "noyau/dates/FormatDate.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "vcl/controles/Screen.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace {

// Posted to the edit once its drop-down is closed: the drop-down is freed when it arrives.
constexpr Cardinal MessageLibererCalendrier = 0x3400;

}  // namespace

TZvPopupMonthCalendar::TZvPopupMonthCalendar(TZvEditDateCalendar* AEdit) : TZvMonthCalendar(AEdit), FEdit(AEdit) {
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The calendar's own requests to close go through the edit, which owns it and so can be captured
  // by pointer.
  SetFermeture([AEdit](bool AValider) { AEdit->FermerCalendrier(AValider); });
}

void TZvPopupMonthCalendar::KeyDown(Word& AKey, TShiftState AShift) {
  // The base class goes first: if it closes the drop-down with validation, the close below finds
  // it closed and does nothing. Otherwise the key closes it without taking the date.
  TZvMonthCalendar::KeyDown(AKey, AShift);
  FEdit->FermerCalendrier(false);
  AKey = 0;
}

void TZvPopupMonthCalendar::mousePressEvent(QMouseEvent* AEvenement) {
  // A Qt pop-up also receives the presses made outside it; those close it without validation.
  if (!rect().contains(AEvenement->position().toPoint())) {
    FEdit->FermerCalendrier(false);
    return;
  }
  TZvMonthCalendar::mousePressEvent(AEvenement);
}

// Qt hides a pop-up by itself when the application loses the focus: that is a close without validation.
void TZvPopupMonthCalendar::hideEvent(QHideEvent* AEvenement) {
  TZvMonthCalendar::hideEvent(AEvenement);
  FEdit->FermerCalendrier(false);
}

// Accepted without calling the base class, so the event does not go on to the parent.
void TZvPopupMonthCalendar::contextMenuEvent(QContextMenuEvent* AEvenement) { AEvenement->accept(); }

TZvEditDateCalendar::TZvEditDateCalendar(TComponent* AOwner) : TComposantImplemente(AOwner) {
  SetGlypheLateral(u"\uF073"_s, clNone);
  String Masque;
  GetMasquesSaisieDate(FFormatDate, Masque, FTexteVide);
  SetEditMask(Masque);
  FRegles.DateMax = EncodeDate(2100, 12, 31);
  FDerniereDate = DateOf(THorlogeApplication::Now());
  SetDate(FDerniereDate);
}

// The drop-down goes first, as a closed one: its hiding then closes nothing.
TZvEditDateCalendar::~TZvEditDateCalendar() { FCalendrierOuvert = false; }

// With bounds 10 to 20 March, the 5th gives the 10th and the 25th gives the 20th. A forbidden
// weekday or date gives the held date, which may be 0.
TDateTime TZvEditDateCalendar::LimiterDate(TDateTime ADate, TypeRefusDate& ARefus) const {
  ARefus = FRegles.Refus(ADate);
  switch (ARefus) {
  case TypeRefusDate::rdAutorisee: return ADate;
  case TypeRefusDate::rdHorsBornes:
    return FRegles.DateMin.Valeur() != 0 && JourDe(ADate) < JourDe(FRegles.DateMin) ? FRegles.DateMin : FRegles.DateMax;
  default: return FDate;
  }
}

Integer TZvEditDateCalendar::GetLargeurPourDate() const {
  // The empty date's zeros stand for any digits; a long date format may hold names.
  return std::max(GetLargeurPourTexte(FTexteVide), GetLargeurPourTexte(Formater(EncodeDate(2000, 12, 28))));
}

bool TZvEditDateCalendar::DateAutorisee(TDateTime ADate) const {
  Word Annee, Mois, Jour;
  DecodeDate(ADate, Annee, Mois, Jour);
  TDateTime Relue;
  // Relue only receives the result: what matters is that the decoded parts form a date that can be
  // encoded again.
  return TryEncodeDate(Annee, Mois, Jour, Relue) && !FRegles.EstInterdite(ADate);
}

bool TZvEditDateCalendar::LireDate(const String& ATexte, TDateTime& ADate) const {
  // A copy, so that the edit's own format applies without changing the global settings.
  TFormatSettings Reglages = FormatSettings;
  Reglages.ShortDateFormat = FFormatDate;
  return TryStrToDate(ATexte, ADate, Reglages);
}

bool TZvEditDateCalendar::TexteEstDateValide(const String& ATexte) const {
  TDateTime Lue;
  return LireDate(ATexte, Lue) && DateAutorisee(Lue);
}

bool TZvEditDateCalendar::EstSansDate() const {
  const String Texte = GetText();
  // Three forms count as no date: no text, the empty date text, and the mask with nothing typed in
  // it.
  return Texte.isEmpty() || Texte == FTexteVide || Texte == Masque().EditTextDe(String());
}

Integer TZvEditDateCalendar::AnneeTapee() const {
  const qsizetype Position = FFormatDate.indexOf(u'y');
  // With "dd/mm/yyyy" the year starts at position 6, so "12/03/2024" gives 2024. Text that is no
  // number gives 0.
  return Position < 0 ? 0 : GetText().mid(Position, 4).toInt();
}

void TZvEditDateCalendar::EcrireTexte(const String& ATexte) {
  if (ATexte == GetText()) return;
  const bool Saisie = Focused();
  const Integer Caret = GetSelStart();
  FEnChangement = true;
  const TALaSortie Fin([this] { FEnChangement = false; });
  SetText(ATexte);
  // Writing the text can move the caret; while the user is typing it goes back to its place, or to
  // the end of a shorter text.
  if (Saisie) SetSelStart(std::min(Caret, Integer(ATexte.size())));
}

void TZvEditDateCalendar::SetDate(TDateTime ADate) {
  if (ADate.Valeur() == 0) {
    ViderDate();
    return;
  }
  TypeRefusDate Refus;
  if (!DateAutorisee(ADate)) ADate = LimiterDate(ADate, Refus);
  // Tested again because LimiterDate may have returned an FDate of 0.
  if (ADate.Valeur() == 0) {
    ViderDate();
    return;
  }
  FDate = ADate;
  // Unlike FDate, this one survives ViderDate, and the drop-down receives it with the bounds.
  FDerniereDate = ADate;
  EcrireTexte(Formater(ADate));
}

void TZvEditDateCalendar::SetDateSansEvenement(TDateTime ADate) {
  // SetDate can reach ViderDate, which raises OnDateChange; the handler is put back on leaving,
  // even after an exception. OnDateChanging stays attached.
  TNotifyEvent Evenement = std::exchange(OnDateChange, nullptr);
  const TALaSortie Rattacher([&] { OnDateChange = std::move(Evenement); });
  SetDate(ADate);
}

void TZvEditDateCalendar::ViderDate() {
  TDateTime Nouvelle;
  {
    FEnChangement = true;
    const TALaSortie Fin([this] { FEnChangement = false; });
    if (OnDateChanging) OnDateChanging(this, FDate, Nouvelle);
  }
  // The handler may have put a date in Nouvelle, which is then shown instead of the empty mask.
  // Text and FDate are both set before OnDateChange runs.
  EcrireTexte(Nouvelle.Valeur() != 0 ? Formater(Nouvelle) : Masque().EditTextDe(String()));
  FDate = Nouvelle;
  if (OnDateChange) OnDateChange(this);
}

void TZvEditDateCalendar::SetTodayDefault(bool AValeur) {
  FTodayDefault = AValeur;
  if (!AValeur) return;
  TypeRefusDate Refus;
  // If today is a forbidden day, LimiterDate gives the held date back.
  SetDate(LimiterDate(DateOf(THorlogeApplication::Now()), Refus));
}

void TZvEditDateCalendar::Change() {
  TComposantImplemente::Change();
  if (!FEnChangement) TexteModifie();
}

void TZvEditDateCalendar::TexteModifie() {
  const String Texte = GetText();
  if (TexteEstDateValide(Texte)) {
    AfficherTexteErreur(String());
    // A year below 1900 is taken as still being typed: 2024 passes through 2, 20 and 202. There is
    // neither an error nor a new date.
    if (AnneeTapee() < 1900) return;
    TDateTime Nouvelle;
    LireDate(Texte, Nouvelle);
    if (OnDateChanging) OnDateChanging(this, FDate, Nouvelle);
    {
      FEnChangement = true;
      const TALaSortie Fin([this] { FEnChangement = false; });
      SetDate(Nouvelle);
    }
    if (OnDateChange) OnDateChange(this);
    return;
  }
  // Tested before the format, so that an emptied edit clears the date instead of showing an error.
  if (EstSansDate()) {
    ViderDate();
    return;
  }
  TDateTime Lue;
  if (!LireDate(Texte, Lue)) {
    AfficherTexteErreur(ZvEditDateCalendar_RS_BadFormat);
    return;
  }
  // FDate keeps its former value while an error shows; ValidateEdit writes it back into the text.
  switch (FRegles.Refus(Lue)) {
  case TypeRefusDate::rdHorsBornes:
    AfficherTexteErreur(Format(ZvEditDateCalendar_RS_BadRange, {Formater(FRegles.DateMin), Formater(FRegles.DateMax)}));
    break;
  case TypeRefusDate::rdJourSemaineInterdit:
    // DayOfWeek runs from 1 for Sunday to 7, the names from 0.
    AfficherTexteErreur(
        Format(ZvEditDateCalendar_RS_ForbiddenDOW, {FormatSettings.LongDayNames[std::size_t(DayOfWeek(Lue) - 1)]}));
    break;
  case TypeRefusDate::rdDateInterdite: AfficherTexteErreur(ZvEditDateCalendar_RS_ForbiddenDate); break;
  case TypeRefusDate::rdAutorisee: break;
  }
}

// A date typed with a year below 1900 is valid but was never taken: it goes back to the held date too, so
// that the text never shows another date than the one held.
void TZvEditDateCalendar::ValidateEdit() {
  if (TexteEstDateValide(GetText()) && AnneeTapee() >= 1900) return;
  if (FDate.Valeur() != 0)
    SetDate(FDate);
  else
    ViderDate();
}

void TZvEditDateCalendar::DoExit() {
  TCustomMaskEdit::DoExit();
  if (!FSurValidation) return;
  bool Valide = true;
  String Message;
  FSurValidation(this, Valide, Message);
  // Valide starts true, so a handler that leaves it alone lets the focus go.
  if (Valide) return;
  DonnerFocusControleSiPossible(this);
  AfficherTexteErreur(Message);
}

void TZvEditDateCalendar::SetDateMin(TDateTime ADate) {
  FRegles.DateMin = TDateTime(std::trunc(ADate.Valeur()));
  // The other bound follows when they cross: a minimum of 1 June with a maximum of 10 May moves
  // the maximum to 1 June.
  if (FRegles.DateMax.Valeur() != 0 && FRegles.DateMin > FRegles.DateMax) FRegles.DateMax = FRegles.DateMin;
  if (FDate.Valeur() != 0 && FRegles.HorsBornes(FDate)) SetDateSansEvenement(FRegles.DateMin);
}

void TZvEditDateCalendar::SetDateMax(TDateTime ADate) {
  FRegles.DateMax = TDateTime(std::trunc(ADate.Valeur()));
  if (FRegles.DateMax.Valeur() != 0 && FRegles.DateMin > FRegles.DateMax) FRegles.DateMin = FRegles.DateMax;
  if (FDate.Valeur() != 0 && FRegles.HorsBornes(FDate)) SetDateSansEvenement(FRegles.DateMax);
}

// Unlike a change of bounds, adding forbidden dates does not re-examine the held date.
void TZvEditDateCalendar::AjouterDateInterdite(TDateTime ADate) { FRegles.DatesInterdites.Inclure(JourDe(ADate)); }

void TZvEditDateCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
  FRegles.AjouterPeriodeInterdite(ADebut, AFin);
}

void TZvEditDateCalendar::AjouterDatesInterdites(std::span<const TDateTime> ADates) {
  for (const TDateTime LDate : ADates)
    FRegles.DatesInterdites.Inclure(JourDe(LDate));
}

void TZvEditDateCalendar::SurAppuiZoneLaterale() {
  TComposantImplemente::SurAppuiZoneLaterale();
  if (!FCalendrierOuvert) OuvrirCalendrier();
}

void TZvEditDateCalendar::OuvrirCalendrier() {
  FCalendrierOuvert = true;
  FCalendrier = TPossede<TZvPopupMonthCalendar>(new TZvPopupMonthCalendar(this));
  TZvPopupMonthCalendar* const Calendrier = FCalendrier.Get();
  Calendrier->OnNumberClick = [this](TObject*) { FermerCalendrier(true); };
  // Off while the bounds and rules are handed over; the edit's own setting is applied after them.
  Calendrier->SetTodayDefault(false);
  Calendrier->SetBornes(FRegles.DateMin, FRegles.DateMax, FDerniereDate);
  Calendrier->SetJoursInterdits(FRegles.JoursInterdits);
  Calendrier->SetPersonnalisationCalendrier(FPersonnalisation);
  Calendrier->SetDatesInterdites(FRegles.DatesInterdites);
  Calendrier->SetModeAffichageMois(FModeAffichageMois);
  Calendrier->SetFirstDayOfWeek(FPremierJour);
  TFont Police;
  Police.Assign(Calendrier->Font());
  Police.SetSize(Font().GetSize());
  Calendrier->SetFont(Police);
  Calendrier->SetTodayDefault(FTodayDefault);
  if (!FTodayDefault) {
    const TDateTime Aujourdhui = DateOf(THorlogeApplication::Now());
    Calendrier->SetDate(FDate.Valeur() != 0 && DateAutorisee(FDate) ? FDate : Aujourdhui);
  }
  Calendrier->Preparer();
  const TPoint Origine = ClientToScreen({0, 0});
  const TRect Travail = Screen().WorkAreaRect(Origine);
  // With the edit at 1800 and 120 wide, a calendar of 250 would pass a right limit of 1920, so it
  // starts at 1670, right edges aligned. Likewise it goes above the edit when there is no room
  // below.
  const Integer X = Origine.X + Calendrier->Width() > Travail.Right ? Origine.X + Width() - Calendrier->Width()
                                                                    : Origine.X;
  const Integer Y = Origine.Y + Height() + Calendrier->Height() > Travail.Bottom ? Origine.Y - Calendrier->Height()
                                                                                 : Origine.Y + Height();
  Calendrier->move(X, Y);
  Calendrier->show();
  Calendrier->raise();
  Calendrier->GetZone()->Repaint();
  Calendrier->GetComboMois()->SetFocus();
  if (TDateTime Lue; LireDate(GetText(), Lue) && DateAutorisee(Lue)) FDerniereDate = Lue;
}

void TZvEditDateCalendar::FermerCalendrier(bool AValider) {
  if (!FCalendrierOuvert) return;
  // Lowered before hide, whose hideEvent calls this method again and must find the drop-down
  // closed.
  FCalendrierOuvert = false;
  FCalendrier->hide();
  if (OnCloseUp) OnCloseUp(this);
  // The calendar is hidden but still exists, so its date can be read. OnCloseUp has already run
  // and saw the former date.
  if (AValider) SetDate(FCalendrier->GetDate());
  // Posted, not freed here: this call may come from one of the calendar's own event handlers,
  // which still has to return.
  PostMessage(MessageLibererCalendrier);
  DonnerFocusControleSiPossible(this);
}

void TZvEditDateCalendar::Annuler() {
  if (OnCancel) OnCancel(this);
  FermerCalendrier(false);
}

void TZvEditDateCalendar::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  // If the drop-down was opened again before the message arrived, the new one is in use and stays.
  if (AMessage == MessageLibererCalendrier && !FCalendrierOuvert) FCalendrier = TPossede<TZvPopupMonthCalendar>();
  TComposantImplemente::MessageRecu(AMessage, AWParam, ALParam);
}

void TZvEditDateCalendar::KeyDown(Word& AKey, TShiftState AShift) {
  // While the drop-down is open, a key that reaches the edit cancels it and is not typed.
  if (FCalendrierOuvert) {
    Annuler();
    AKey = 0;
    return;
  }
  TComposantImplemente::KeyDown(AKey, AShift);
}
