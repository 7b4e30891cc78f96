/*
 * Lays out, paints and drives the month calendar from one set of state: the held date, the date
 * rules and the marked days. SetDate is the centre: clicks in the grid, the month combo and the
 * year spin all end there, and it limits the date, renews the marks and refreshes the header. The
 * header refresh rebuilds the month list and asks for a repaint, and the repaint writes the whole
 * grid again as HTML, whose cell ids turn a mouse position back into a day. Until a first parent
 * is given or the drop-down is prepared, setters mostly store their values; only then is the grid
 * measured and the header filled.
 */
#include "fenetres/editeurs/calendriers/ZvMonthCalendar.h"

#include "controles/controles/editions/AccessoiresEdit.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "html/ZvHTMLUtils.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <cmath>

namespace {

// The selected day's background and the hover frame: RGB 01 74 E4.
constexpr TColor CouleurSelection = 0x00E47401;
// The grid is measured in a zone that never limits its height.
constexpr Integer HauteurMesure = 10000;

Word AnneeDe(TDateTime ADate) {
  Word Annee, Mois, Jour;
  DecodeDate(ADate, Annee, Mois, Jour);
  return Annee;
}

Word MoisDe(TDateTime ADate) {
  Word Annee, Mois, Jour;
  DecodeDate(ADate, Annee, Mois, Jour);
  return Mois;
}

// The time of day is dropped as well, so results can be compared with each other and with the
// entries of FMois.
TDateTime PremierDuMois(TDateTime ADate) {
  Word Annee, Mois, Jour;
  DecodeDate(ADate, Annee, Mois, Jour);
  return EncodeDate(Annee, Mois, 1);
}

// Tab, Enter and Escape of the header of a date edit's drop-down; false for another key or another calendar.
bool TraiterToucheEntete(TZvCustomMonthCalendar* ACalendrier, Word AKey, TWinControl* ASuivant) {
  // Without a closing callback the calendar is not a drop-down and the key keeps its usual effect.
  // The callback is used through a reference into the calendar, so the calendar must outlive the
  // call.
  const TFermetureCalendrier& Fermeture = ACalendrier->GetFermeture();
  if (!Fermeture) return false;
  switch (AKey) {
  case VK_TAB: ASuivant->SetFocus(); return true;
  case VK_RETURN: Fermeture(true); return true;
  case VK_ESCAPE: Fermeture(false); return true;
  default: return false;
  }
}

}  // namespace

TComboCalendar::TComboCalendar(TZvCustomMonthCalendar* ACalendrier)
    : TZvCustomComboBox(ACalendrier), FCalendrier(ACalendrier) {}

// A key that was acted on is swallowed here, so the combo box does not also handle it.
bool TComboCalendar::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == &Boite() && AEvenement->type() == QEvent::KeyPress &&
      TraiterToucheEntete(FCalendrier, CodeToucheVcl(static_cast<QKeyEvent*>(AEvenement)->key()),
                          FCalendrier->GetSpinAnnee()))
    return true;
  return TZvCustomComboBox::eventFilter(AObjet, AEvenement);
}

TSpinEditCalendar::TSpinEditCalendar(TZvCustomMonthCalendar* ACalendrier)
    : TZvSpinEdit(ACalendrier), FCalendrier(ACalendrier) {}

// The result is dropped: this hook cannot stop the key.
void TSpinEditCalendar::TraiterToucheValidation(Word AKey) {
  TraiterToucheEntete(FCalendrier, AKey, FCalendrier->GetComboMois());
}

TZvCustomMonthCalendar::TZvCustomMonthCalendar(TComponent* AOwner)
    : TComposantImplemente(AOwner), FDocument(new THtmlDocument()) {
  SetColor(Gris(7));
  FDocument->FColors[TypeFontColorStyle::fcsBkg] = GetCouleurFondFenetre();
  FZone = new TZvDrawingZone(this);
  FZone->SetParent(this);
  FZone->OnCustomDraw = [this](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts) { Peindre(ACanvas); };
  FZone->OnMouseMove = [this](TObject*, TShiftState, Integer AX, Integer AY) { Survol(AX, AY); };
  FZone->OnMouseUp = [this](TObject*, TMouseButton AButton, TShiftState, Integer AX, Integer AY) {
    if (AButton == TMouseButton::mbLeft) Relachement(AX, AY);
  };
  FComboMois = new TComboCalendar(this);
  FComboMois->SetParent(this);
  FComboMois->SetTabStop(true);
  FComboMois->SetTabOrder(0);
  FComboMois->OnChange = [this](TObject*) { ChoixMois(); };
  FSpinAnnee = new TSpinEditCalendar(this);
  FSpinAnnee->SetParent(this);
  FSpinAnnee->SetTabStop(true);
  FSpinAnnee->SetTabOrder(1);
  FSpinAnnee->SetValueType(TypeValueType::vtInteger);
  FSpinAnnee->OnChange = [this](TObject*) { ChangementAnnee(); };
  FSpinAnnee->SetMinValue(0);
  // The date starts without its time, whereas SetTodayDefault and ApresCreationFenetre pass Now
  // with its time. Comparisons of days in the grid therefore go through JourDe.
  FDate = DateOf(THorlogeApplication::Now());
  FRegles.DateMin = EncodeDate(1900, 12, 31);
  FRegles.DateMax = EncodeDate(2099, 12, 28);
}

// Only the first non-null parent triggers the layout; FFenetreCreee keeps a later change of parent
// from measuring again and from putting the date back to today.
void TZvCustomMonthCalendar::SetParent(TWinControl* AParent) {
  TComposantImplemente::SetParent(AParent);
  if (AParent && !FFenetreCreee) ApresCreationFenetre();
}

void TZvCustomMonthCalendar::ApresCreationFenetre() {
  // Set before anything else, because SetDate refreshes the header only when this flag is true.
  FFenetreCreee = true;
  Disposer();
  // FTodayDefault is true from the start, so a date set before this point is replaced by today
  // unless the flag was turned off first.
  if (FTodayDefault)
    SetDate(THorlogeApplication::Now());
  else
    MettreAJourEntete();
}

void TZvCustomMonthCalendar::ChangeScale(Integer AM, Integer AD) {
  TComposantImplemente::ChangeScale(AM, AD);
  if (FFenetreCreee) Disposer();
}

// Only the bounds limit the date: a forbidden weekday or day is accepted and then drawn as
// forbidden, without the selection colour. A bound of 0 means none. The upper bound is applied
// last, so it wins if the two cross.
void TZvCustomMonthCalendar::SetDate(TDateTime ADate) {
  if (FRegles.DateMin.Valeur() != 0 && ADate < FRegles.DateMin) ADate = FRegles.DateMin;
  if (FRegles.DateMax.Valeur() != 0 && ADate > FRegles.DateMax) ADate = FRegles.DateMax;
  FDate = ADate;
  if (FPersonnalisation) {
    // Marks belong to the 42 cells now shown, so those of the previous month are dropped first.
    // Debut + 41 is the last cell, not the one after it.
    FDatesMarquees.clear();
    const TDateTime Debut = PremiereCellule();
    FPersonnalisation->MarquerDates(Debut, Debut + 41, FDatesMarquees, {{}, Gris(7), Gris(5), 1});
  }
  if (FFenetreCreee) MettreAJourEntete();
}

void TZvCustomMonthCalendar::SetBornes(TDateTime AMin, TDateTime AMax, TDateTime ADate) {
  // Swapped only when both are set: with a maximum of 0, meaning none, a swap would turn "no
  // maximum" into "no minimum".
  if (AMin.Valeur() != 0 && AMax.Valeur() != 0 && AMax < AMin) std::swap(AMin, AMax);
  // Bounds are cut to whole days: 45000.75 becomes 45000.
  FRegles.DateMin = TDateTime(std::trunc(AMin.Valeur()));
  FRegles.DateMax = TDateTime(std::trunc(AMax.Valeur()));
  SetDate(ADate);
}

void TZvCustomMonthCalendar::SetJoursInterdits(TbsDaysOfWeeks AJours) {
  FRegles.JoursInterdits = AJours;
  RedessinerGrille();
}

void TZvCustomMonthCalendar::SetDatesInterdites(const TypeEnsemble<Integer>& AJours) {
  FRegles.DatesInterdites = AJours;
  RedessinerGrille();
}

void TZvCustomMonthCalendar::SetFirstDayOfWeek(TbsDaysOfWeek AJour) {
  FFirstDayOfWeek = AJour;
  if (FFenetreCreee) MettreAJourEntete();
}

void TZvCustomMonthCalendar::SetTodayDefault(bool AValeur) {
  FTodayDefault = AValeur;
  if (AValeur) SetDate(THorlogeApplication::Now());
}

void TZvCustomMonthCalendar::SetBoldDays(bool AValeur) {
  FBoldDays = AValeur;
  RedessinerGrille();
}

void TZvCustomMonthCalendar::SetPersonnalisationCalendrier(IRef<IPersonnalisationCalendrier> APersonnalisation) {
  FPersonnalisation = std::move(APersonnalisation);
  if (!FPersonnalisation) return;
  FPersonnalisation->SetGestionCalendrier(this);
  // The ratio is read only by Disposer, so it changes the calendar's size at the next layout, not
  // here.
  FPersonnalisation->GetOptionsAffichage(FRatio, FEncadrerJours, FGriserJoursPasses);
}

bool TZvCustomMonthCalendar::SpinAnneeVisible() const {
  // Listing all the months needs two ends. If either bound is missing, that mode falls back to the
  // twelve-month list with the year spin.
  return FModeAffichageMois != TypeModeAffichageMois::MAM_TousEntreMinEtMax || FRegles.DateMin.Valeur() == 0 ||
         FRegles.DateMax.Valeur() == 0;
}

TDateTime TZvCustomMonthCalendar::PremiereCellule() const {
  const TDateTime Premier = PremierDuMois(FDate);
  // Decalage is one more than the first's column in the week, modulo 7. With weeks starting on
  // Monday and a month starting on a Wednesday, 4 - 1 gives 3, Numero is -1 and the grid opens two
  // days before the first. A value of 1 opens it on the first itself. A value of 0 stands for the
  // last column, so Numero is -5 and the grid opens six days before.
  const Integer Decalage = (DayOfWeek(Premier) - Integer(FFirstDayOfWeek) + 7) % 7;
  const Integer Numero = Decalage > 0 ? 2 - Decalage : -5;
  return Premier + (Numero - 1);
}

String TZvCustomMonthCalendar::ConstruireHtml() const {
  String Html = u"<table style=\"width: 100%; text-align: center;\"><tr>"_s;
  for (Integer I = 0; I < 7; ++I) {
    const Integer Jour = (Integer(FFirstDayOfWeek) + I) % 7;
    const String& Nom = FormatSettings.ShortDayNames[std::size_t(Jour)];
    Html += FRegles.JoursInterdits.Contient(TbsDaysOfWeek(Jour))
                ? Format(u"<td style=\"color: %d;\">%s</td>"_s, {Gris(3), Nom})
                : Format(u"<td style=\"color: black;\">%s</td>"_s, {Nom});
  }
  Html += u"</tr>"_s;
  const TDateTime Debut = PremiereCellule();
  const Word MoisCourant = MoisDe(FDate);
  const Integer Aujourdhui = JourDe(THorlogeApplication::Now());
  const Integer JourCourant = JourDe(FDate);
  for (Integer Semaine = 0; Semaine < 6; ++Semaine) {
    Html += u"<tr>"_s;
    for (Integer J = 0; J < 7; ++J) {
      // Cells are numbered straight through the six weeks, from 0 to 5 * 7 + 6 = 41, whatever
      // month they fall in.
      const TDateTime D = Debut + (Semaine * 7 + J);
      const Integer Jour = JourDe(D);
      TColorsArray Couleurs = CouleursHtml(clNone, clNone, clNone);
      TFontStyles Styles;
      Integer Epaisseur = 0;
      TColor Fond = clNone;
      const auto Marque = FDatesMarquees.find(Jour);
      const bool Marquee = Marque != FDatesMarquees.end();
      const bool Interdite = EstDateInterdite(D);
      const bool DansLeMois = MoisDe(D) == MoisCourant;
      // A greyed past day takes no plain frame; a mark's frame can still be added just below.
      if (FGriserJoursPasses && Jour < Aujourdhui)
        Fond = Gris(0);
      else if (FEncadrerJours)
        Couleurs[TypeFontColorStyle::fcsFrame] = Gris(3);
      if (Marquee && !Interdite) {
        Couleurs[TypeFontColorStyle::fcsFrame] = Marque->second.CouleurCadre;
        Epaisseur = Marque->second.EpaisseurCadre;
      }
      // The order sets the priority of the text colour: selected, then forbidden, then marked,
      // then outside the month. The selection also replaces the grey background of a past day, and
      // a forbidden day never shows as selected.
      if (Jour == JourCourant && !Interdite) {
        Couleurs[TypeFontColorStyle::fcsFont] = clHighlightText;
        Fond = CouleurSelection;
      } else if (Interdite) {
        Couleurs[TypeFontColorStyle::fcsFont] = Gris(3);
      } else if (Marquee) {
        Couleurs[TypeFontColorStyle::fcsFont] = Marque->second.CouleurTexte;
        Styles = Marque->second.StylePolice;
        if (!DansLeMois) Styles.Include(TFontStyle::fsItalic);
      } else if (!DansLeMois) {
        Couleurs[TypeFontColorStyle::fcsFont] = Gris(7);
        Styles.Include(TFontStyle::fsItalic);
      }
      // Comes after the mark so that today's frame colour replaces the mark's; it is left out when
      // past days are greyed.
      if (!FGriserJoursPasses && Jour == Aujourdhui) Couleurs[TypeFontColorStyle::fcsFrame] = Gris(7);
      Word Annee, Mois, NumeroJour;
      DecodeDate(D, Annee, Mois, NumeroJour);
      const String Numero = QString::number(NumeroJour);
      const String Contenu = Fond == clNone ? Format(u"<div style=\"margin: 1px;\">%s</div>"_s, {Numero})
                                            : Format(u"<div style=\"margin: 1px; background-color:%s;\">%s</div>"_s,
                                                     {CouleurVersHtml(Fond), Numero});
      // The id is the day's serial number. DateEn reads it back and Peindre searches for it to
      // frame the hovered day, so its form must stay a plain integer.
      Html += Format(u"<td id=\"%d\" border=\"%d\" style=\"%s %s\">%s</td>"_s,
                     {Jour, Epaisseur, CouleursVersCss(Couleurs), StylePoliceVersCss(Styles), Contenu});
    }
    Html += u"</tr>"_s;
  }
  return Html + u"</table>"_s;
}

// Sizes the calendar from its content: the grid is drawn in measuring mode on a throwaway bitmap,
// seven long day names wide, then widened by FRatio. The header takes one and a half standard
// heights and the borders are added back, since SetBounds takes the outer size.
void TZvCustomMonthCalendar::Disposer() {
  TBitmap Mesure(1, 1);
  TCanvas& LCanvas = Mesure.Canvas();
  LCanvas.Font().Assign(Font());
  const Integer LargeurGrille = 7 * LCanvas.TextWidth(FormatSettings.LongDayNames[0]);
  FDocument->AffecterHTML(ConstruireHtml());
  FDocument->SetDefaultFont(Font().GetName(), Font().GetSize(), Font().GetStyle());
  TypeDrawErrors Erreurs;
  const TRect Taille =
      FDocument->Draw(LCanvas, Rect(0, 0, LargeurGrille, HauteurMesure), {TypeDrawOption::doCalcSize}, Erreurs);
  const Integer HauteurEntete = Integer(GetHauteurStandard(this) * 1.5);
  const Integer Bords = Width() - ClientWidth();
  SetBounds(Left(), Top(), Integer(Taille.Width() * FRatio) + Bords,
            Taille.Height() + HauteurEntete + Height() - ClientHeight());
  const TRect Client = ClientRect();
  const Integer W = Client.Width();
  const Integer Y = Client.Top + (HauteurEntete - FComboMois->Height()) / 2;
  FSpinAnnee->SetVisible(SpinAnneeVisible());
  if (SpinAnneeVisible()) {
    const Integer LargeurCombo = Integer(0.6 * W), LargeurSpin = Integer(0.3 * W);
    // The margin centres both controls with a small gap between them. For W = 300 the combo takes
    // 180 and the spin 90, the margin is (300 - 180 - 90 - 7) / 2 = 11, so the combo ends at 191
    // and the spin starts at 199.
    const Integer Marge = (W - LargeurCombo - LargeurSpin - Integer(0.1 * W) / 4) / 2;
    FComboMois->SetBounds(Client.Left + Marge, Y, LargeurCombo, FComboMois->Height());
    FSpinAnnee->SetBounds(Client.Left + W - Marge - LargeurSpin, Y, LargeurSpin, FSpinAnnee->Height());
  } else {
    const Integer LargeurCombo = Integer(0.8 * W);
    FComboMois->SetBounds(Client.Left + (W - LargeurCombo) / 2, Y, LargeurCombo, FComboMois->Height());
  }
  FZone->SetBounds(Client.Left, Client.Top + HauteurEntete, W, Client.Height() - HauteurEntete);
  RedessinerGrille();
}

// Fills FMois and the combo items in parallel, since ChoixMois uses the item's index to look up
// FMois.
bool TZvCustomMonthCalendar::RemplirMois() {
  std::vector<TDateTime> Mois;
  QStringList Libelles;
  const TDateTime DateMin = FRegles.DateMin, DateMax = FRegles.DateMax;
  if (!SpinAnneeVisible()) {
    // Starting from the first of the month keeps a partly allowed month in the list: bounds of 15
    // November 2023 and 1 February 2024 give four items, November to February.
    for (TDateTime M = PremierDuMois(DateMin); M <= DateMax; M = AjouterMois(M, 1)) {
      Mois.push_back(M);
      Libelles << FormatSettings.LongMonthNames[MoisDe(M) - 1] + u' ' + QString::number(AnneeDe(M));
    }
  } else {
    const Word Annee = AnneeDe(FDate);
    // A bound cuts the list only in its own year. With the default minimum of 31 December 1900,
    // the year 1900 lists December alone.
    const Word Premier = DateMin.Valeur() != 0 && AnneeDe(DateMin) == Annee ? MoisDe(DateMin) : 1;
    const Word Dernier = DateMax.Valeur() != 0 && AnneeDe(DateMax) == Annee ? MoisDe(DateMax) : 12;
    for (Word M = Premier; M <= Dernier; ++M) {
      Mois.push_back(EncodeDate(Annee, M, 1));
      Libelles << FormatSettings.LongMonthNames[M - 1];
    }
  }
  // The entries carry their year, so moving to another year counts as a change even if the labels
  // are the same. FMoisARemplir forces a refill after a change of mode.
  const bool Changee = FMoisARemplir || Mois != FMois;
  FMoisARemplir = false;
  FMois = std::move(Mois);
  if (Changee) FComboMois->SetItems(Libelles);
  return Changee;
}

void TZvCustomMonthCalendar::MettreAJourEntete() {
  {
    // The spin's handler is detached while its bounds and value are set, otherwise ChangementAnnee
    // could run on a half-updated header. It is put back when the block is left, even by an
    // exception.
    TNotifyEvent Evenement = std::exchange(FSpinAnnee->OnChange, nullptr);
    const TALaSortie Rattacher([&] { FSpinAnnee->OnChange = std::move(Evenement); });
    FSpinAnnee->SetMinValue(FRegles.DateMin.Valeur() != 0 ? AnneeDe(FRegles.DateMin) : 0);
    FSpinAnnee->SetMaxValue(FRegles.DateMax.Valeur() != 0 ? AnneeDe(FRegles.DateMax) : 9999);
    FSpinAnnee->SetValue(AnneeDe(FDate));
  }
  const bool Changee = RemplirMois();
  const Word Annee = AnneeDe(FDate), Mois = MoisDe(FDate);
  Integer Index = -1;
  for (std::size_t I = 0; I < FMois.size() && Index < 0; ++I)
    if (AnneeDe(FMois[I]) == Annee && MoisDe(FMois[I]) == Mois) Index = Integer(I);
  // The date's month is not in the list: the last item is taken when the date lies after the
  // list's start, the first item when it lies before.
  if (Index < 0 && !FMois.empty())
    Index = AnneeDe(FMois.front()) < Annee || !(PremierDuMois(FDate) < FMois.front()) ? Integer(FMois.size()) - 1 : 0;
  FComboMois->SetItemIndex(Index);
  // After a new list, the date follows the chosen item. This may come back here through SetDate,
  // but the recursion ends because ChoixMois does nothing once the date is in the chosen month.
  if (Changee) ChoixMois();
  RedessinerGrille();
}

void TZvCustomMonthCalendar::ChoixMois() {
  const Integer Index = FComboMois->GetItemIndex();
  if (Index < 0 || Index >= Integer(FMois.size())) return;
  const TDateTime Choisi = FMois[std::size_t(Index)];
  // Difference in whole months: from November 2023 to February 2024, 1 * 12 + (2 - 11) = 3.
  const Integer Ecart = (AnneeDe(Choisi) - AnneeDe(FDate)) * 12 + (MoisDe(Choisi) - MoisDe(FDate));
  if (Ecart == 0) return;
  SetDate(AjouterMois(FDate, Ecart));
  Invalidate();
}

void TZvCustomMonthCalendar::ChangementAnnee() {
  const double Valeur = FSpinAnnee->GetEdit()->GetValeurSaisie();
  // Runs while the year is being typed, so small partial values are ignored: on the way to 2024,
  // the values 2, 20 and 202 leave the date alone.
  if (std::isnan(Valeur) || Valeur < 1761 || Valeur > 9999) return;
  const Integer Annee = Integer(std::lround(Valeur));
  if (Annee == AnneeDe(FDate)) return;
  // SetDate may limit the result to a bound; the header refresh then writes the year really held
  // back into the spin.
  SetDate(AjouterMois(FDate, (Annee - AnneeDe(FDate)) * 12));
  Invalidate();
  FSpinAnnee->Invalidate();
}

// Enough after any change of rule or style, because Peindre rebuilds the HTML from the current
// state.
void TZvCustomMonthCalendar::RedessinerGrille() {
  FZone->InvaliderContenu();
  FZone->Invalidate();
}

void TZvCustomMonthCalendar::Peindre(TCanvas& ACanvas) {
  FDocument->AffecterHTML(ConstruireHtml());
  FDocument->SetDefaultFont(Font().GetName(), Font().GetSize(), Font().GetStyle());
  TypeDrawErrors Erreurs;
  FDocument->Draw(ACanvas, FZone->ClientRect(), {}, Erreurs);
  // A clear brush, so that the hover rectangle below draws only its outline and the day's number
  // stays visible.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  // Only the first row is used: the line separates the day names from the weeks.
  for (THtmlContent* Noeud : FDocument->Noeuds())
    if (THtmlDocument::TestBlockType(Noeud, {TypeHtmlBlock::hbTr}) && !Noeud->FRects.empty()) {
      const Integer Y = Noeud->FRects.front().Bottom;
      ACanvas.Pen().SetColor(Gris(7));
      ACanvas.MoveTo(0, Y);
      ACanvas.LineTo(FZone->Width(), Y);
      break;
    }
  if (FJourSurvole == 0) return;
  const String Id = QString::number(FJourSurvole);
  for (THtmlContent* Noeud : FDocument->Noeuds())
    if (THtmlDocument::TestBlockType(Noeud, {TypeHtmlBlock::hbTd}) && Noeud->FId == Id && !Noeud->FRects.empty()) {
      ACanvas.Pen().SetColor(CouleurSelection);
      ACanvas.Rectangle(Noeud->FRects.front());
      break;
    }
}

// The hit test uses the document's latest layout, so the answer matches the grid as last drawn.
TDateTime TZvCustomMonthCalendar::DateEn(Integer AX, Integer AY) const {
  THtmlBlock* Cellule = nullptr;
  if (!FDocument->HitTestBlock(AX, AY, {TypeHtmlBlock::hbTd}, Cellule)) return TDateTime();
  bool Lu = false;
  const Integer Jour = Cellule->FId.toInt(&Lu);
  // The day-name cells have no id, so the conversion fails and they count as no day.
  if (!Lu || EstDateInterdite(TDateTime(Jour))) return TDateTime();
  return TDateTime(Jour);
}

void TZvCustomMonthCalendar::Survol(Integer AX, Integer AY) {
  const Integer Jour = JourDe(DateEn(AX, AY));
  // Repaints only when the hovered day changes, not at each mouse move. Forbidden cells give 0, so
  // they get no frame.
  if (Jour == FJourSurvole) return;
  FJourSurvole = Jour;
  RedessinerGrille();
}

void TZvCustomMonthCalendar::Relachement(Integer AX, Integer AY) {
  const TDateTime Jour = DateEn(AX, AY);
  if (Jour.Valeur() == 0) return;
  // The date is set before the event, so a handler of OnNumberClick reads the clicked day.
  SetDate(Jour);
  if (OnNumberClick) OnNumberClick(this);
}

// Either path refreshes the header once the window exists, since the spin's limits and the month
// list both depend on the bounds; SetDate does it itself after bringing the date back inside.
void TZvCustomMonthCalendar::ApresChangementBorne() {
  if (FRegles.HorsBornes(FDate))
    SetDate(FDate);
  else if (FFenetreCreee)
    MettreAJourEntete();
}

void TZvCustomMonthCalendar::AjouterDateInterdite(TDateTime ADate) {
  // Forbidden dates are kept as whole day numbers, so the time of day given plays no part.
  FRegles.DatesInterdites.Inclure(JourDe(ADate));
  RedessinerGrille();
}

void TZvCustomMonthCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
  FRegles.AjouterPeriodeInterdite(ADebut, AFin);
  RedessinerGrille();
}

void TZvCustomMonthCalendar::AjouterDatesInterdites(std::span<const TDateTime> ADates) {
  for (const TDateTime LDate : ADates)
    FRegles.DatesInterdites.Inclure(JourDe(LDate));
  RedessinerGrille();
}

// The bound is stored as given: unlike SetBornes, it is neither cut to a whole day nor swapped
// with the other one.
void TZvCustomMonthCalendar::SetDateMin(TDateTime ADate) {
  if (ADate == FRegles.DateMin) return;
  FRegles.DateMin = ADate;
  ApresChangementBorne();
}

void TZvCustomMonthCalendar::SetDateMax(TDateTime ADate) {
  if (ADate == FRegles.DateMax) return;
  FRegles.DateMax = ADate;
  ApresChangementBorne();
}

void TZvCustomMonthCalendar::SetModeAffichageMois(TypeModeAffichageMois AMode) {
  if (AMode == FModeAffichageMois) return;
  FModeAffichageMois = AMode;
  // Set even before the window exists, so the first header refresh fills the combo for the new
  // mode.
  FMoisARemplir = true;
  if (!FFenetreCreee) return;
  // The layout comes first because the mode decides whether the year spin shows and how wide the
  // combo is; the header is then filled for that layout.
  Disposer();
  MettreAJourEntete();
}

void TZvCustomMonthCalendar::AjouterJourInterdit(Integer AJour) {
  FRegles.AjouterJourInterdit(AJour);
  RedessinerGrille();
}
