/*
 * Numbers pass between two stores: the control's FTelephones and the copy each line holds for its
 * edits. Setters on the control change FTelephones and only ask for a layout, so the lines lag
 * behind until Paint runs MettreEnPage, which copies the values down and then measures the lines.
 * Typing goes the other way: the edit's OnChange updates the line, the line's callback updates
 * FTelephones, and the control's own callback tells the outside. Each of the two classes has its
 * own FEnMiseAJour: in a line it stops program writes from counting as typing, in the control it
 * stops nested updates.
 */
#include "fenetres/editeurs/telephones/ZvTelephones.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/ALaSortie.h"

#include <QFontMetrics>

TypeCodeChar GlypheGenreTelephone(TypeGenreTelephone AGenre) {
  switch (AGenre) {
  case TypeGenreTelephone::TGTFixe: return 0xF015;
  case TypeGenreTelephone::TGTMobile: return 0xF10B;
  case TypeGenreTelephone::TGTBureau: return 0xF0B1;
  case TypeGenreTelephone::TGTFax: return 0xE936;
  }
  // Reached only by a value outside the four kinds.
  return 0;
}

TPanelTelephoneEdition::TPanelTelephoneEdition(TZvTelephonesEdit* AOwner, TypeGenreTelephone AGenre)
    : TZvCustomSkinPanel(AOwner), FGenre(AGenre) {
  SetGestionActivation(true);
  TFont Police;
  InitialiserPoliceGras(&Police, Font().GetColor());
  SetFont(Police);
  SetBounds(Left(), Top(), Width(), GetEspacementStandard());
  FEditIndicatif = new TZvIndiceTelephoniqueEdit(this);
  FEditNumero = new TZvNumTelephoneEdit(this);
  FCaseSMS = new TZvCheckBox(this);
  Integer Ordre = 1;
  // Lefts of 1000, 2000 and 3000 put the code first, the number next and the SMS box last; the tab
  // order follows the same sequence.
  for (TControl* Enfant : std::initializer_list<TControl*>{FEditIndicatif, FEditNumero, FCaseSMS}) {
    // Left-aligned controls keep the order of their left edges.
    Enfant->SetLeft(Ordre * 1000);
    Enfant->SetAlignWithMargins(true);
    // The code edit's wider left margin is the room where Paint draws the glyph: with a standard
    // spacing of 24 it is 27 wide.
    Enfant->Margins() = {Enfant == FEditIndicatif ? GetEspacementStandard() + 3 : 3, 0, 0, 0};
    Enfant->SetParent(this);
    Enfant->SetAlign(TAlign::alLeft);
    Enfant->SetParentShowHint(true);
    static_cast<TWinControl*>(Enfant)->SetTabOrder(Ordre++);
    static_cast<TWinControl*>(Enfant)->SetTabStop(true);
  }
  FEditIndicatif->OnChange = [this](TObject*) { SurEditionIndicatif(); };
  // The mask is set before OnChange is connected, so a change it might raise does not reach
  // SurEditionNumero.
  FEditNumero->SetMasque(MasqueNumeroTelephone());
  FEditNumero->OnChange = [this](TObject*) { SurEditionNumero(); };
  FCaseSMS->SetAutoSize(true);
  FCaseSMS->SetCaption(ZvTelephones_RS_SMS);
  FCaseSMS->OnClick = [this](TObject*) { SurClicSMS(); };
  AjusterLargeurs();
  MettreAJour();
}

// Besides the flag, this pushes any number and code stored earlier by SetNumero and SetIndicatif,
// which do not touch the edits themselves.
void TPanelTelephoneEdition::SetGestionSMS(bool AValeur) {
  FGestionSMS = AValeur;
  MettreAJour();
}

void TPanelTelephoneEdition::SetAccepteSMS(bool AValeur) {
  FAccepteSMS = AValeur;
  MettreAJour();
}

void TPanelTelephoneEdition::MettreAJour() {
  FEnMiseAJour = true;
  const TALaSortie Fin([this] { FEnMiseAJour = false; });
  // Comparing digits leaves the edit alone when only the spacing differs: "06 12" against "0612"
  // writes nothing. When SurEditionNumero calls this, the text being typed is therefore not
  // rewritten.
  if (GarderChiffres(FEditNumero->GetText()) != GarderChiffres(FNumero)) FEditNumero->SetText(FNumero);
  if (GarderChiffres(FEditIndicatif->GetText()) != GarderChiffres(FIndicatif)) FEditIndicatif->SetText(FIndicatif);
  const bool Visible = FGestionSMS && FGenre == TypeGenreTelephone::TGTMobile;
  FCaseSMS->SetVisible(Visible);
  if (Visible) {
    const bool Actif = !FNumero.isEmpty();
    FCaseSMS->SetEnabled(Actif);
    // Only the tick is cleared when the number is empty. FAccepteSMS keeps its value, so the tick
    // comes back once a number is entered.
    SetCheckedSansOnClick(FCaseSMS, Actif && FAccepteSMS);
    FCaseSMS->SetAutoSize(true);
  } else {
    // AutoSize goes off before the width is set to 0, otherwise it could size the box to its
    // caption again. The visible branch turns it back on.
    FCaseSMS->SetAutoSize(false);
    FCaseSMS->SetWidth(0);
    SetCheckedSansOnClick(FCaseSMS, false);
  }
}

void TPanelTelephoneEdition::AjusterLargeurs() {
  SetHeight(GetEspacementStandard());
  const QFontMetrics Mesure(Font().VersQFont());
  const Integer Ppp = GetPixelsPerInch();
  FEditIndicatif->SetWidth(Mesure.horizontalAdvance(u"______"_s) + AdapterDPI(4, Ppp));
  // Room for six groups of two dashes and a space, plus a small allowance adapted to the DPI. If a
  // group measures 15 pixels and the allowance 4, the edit is 6 * 15 + 4 = 94 wide.
  FEditNumero->SetWidth(6 * Mesure.horizontalAdvance(u"\u2013\u2013 "_s) + AdapterDPI(4, Ppp));
}

Integer TPanelTelephoneEdition::GetLargeurUtile() const {
  // The result depends on the current alignment and on the SMS box's visibility, so it is read
  // after MettreAJour. A number edit at 90 that is 94 wide, with a visible box of 50, gives 234.
  return FEditNumero->Left() + FEditNumero->Width() + (FCaseSMS->GetVisible() ? FCaseSMS->Width() : 0);
}

void TPanelTelephoneEdition::ChangeScale(Integer AM, Integer AD) {
  TZvCustomSkinPanel::ChangeScale(AM, AD);
  // Both widths come from the font and the pixels per inch, so they are computed again after the
  // base class has handled the new scale.
  AjusterLargeurs();
}

void TPanelTelephoneEdition::Paint() {
  TZvCustomSkinPanel::Paint();
  const Integer Marge = AdapterDPI(2, GetPixelsPerInch());
  Canvas().Font().Assign(Font());
  // The glyph's rectangle ends where the code edit's margin does, so changing that margin in the
  // constructor moves the glyph too.
  DessinerTextePelmFont(Canvas(), Rect(0, Marge, FEditIndicatif->Margins().Left, Height() - Marge),
                        String(QChar(GlypheGenreTelephone(FGenre))), TAlignment::taCenter,
                        TVerticalAlignment::taVerticalCenter, clNone, clNone);
}

void TPanelTelephoneEdition::SurEditionNumero() {
  if (FEnMiseAJour) return;
  FNumero = FEditNumero->GetText();
  // The first character typed enables the SMS box and clearing the number disables it, before the
  // listener is told.
  MettreAJour();
  if (FSurNumero) FSurNumero(this);
}

void TPanelTelephoneEdition::SurEditionIndicatif() {
  // Without this test, the SetText in MettreAJour would be reported as typing. The SMS box does
  // not depend on the code, so no MettreAJour is needed here.
  if (FEnMiseAJour) return;
  FIndicatif = FEditIndicatif->GetText();
  if (FSurIndicatif) FSurIndicatif(this);
}

void TPanelTelephoneEdition::SurClicSMS() {
  // MettreAJour ticks the box through SetCheckedSansOnClick, so clearing the tick for an empty
  // number does not overwrite FAccepteSMS here.
  FAccepteSMS = FCaseSMS->GetChecked();
  if (FSurAccepteSMS) FSurAccepteSMS(this);
}

TZvTelephonesEdit::TZvTelephonesEdit(TComponent* AOwner) : TZvCustomSkinPanel(AOwner) {
  SetGestionActivation(true);
  FLibelle = new TZvLabel(this);
  FLibelle->SetParent(this);
  FLibelle->SetAlign(TAlign::alTop);
  FLibelle->SetAutoSize(true);
  FLibelle->SetCaption(ZvTelephones_RS_Telephones);
  for (std::size_t I = 0; I < FPanneaux.size(); ++I) {
    // The kind's numeric value is the index in both FPanneaux and FTelephones, so the kinds must
    // stay numbered 0 to 3 without gaps.
    const auto Genre = TypeGenreTelephone(I);
    auto* const Ligne = new TPanelTelephoneEdition(this, Genre);
    Ligne->SetNumero(Telephone(Genre).GetNumero());
    Ligne->SetIndicatif(Telephone(Genre).GetIndicatif());
    Ligne->FSurNumero = [this, Ligne](TObject*) { SurNumeroChange(Ligne); };
    Ligne->FSurIndicatif = [this, Ligne](TObject*) { SurIndicatifChange(Ligne); };
    // This call also writes the number and code stored just above into the edits.
    Ligne->SetGestionSMS(Genre == TypeGenreTelephone::TGTMobile && FGestionSMS);
    if (Genre == TypeGenreTelephone::TGTMobile) {
      Ligne->SetAccepteSMS(FAccepteSMS);
      Ligne->FSurAccepteSMS = [this, Ligne](TObject*) { SurAccepteSMSChange(Ligne); };
    }
    Ligne->SetAlignWithMargins(true);
    Ligne->Margins() = {0, 0, 0, 1};
    Ligne->SetAlign(TAlign::alTop);
    Ligne->SetParent(this);
    FPanneaux[I] = Ligne;
  }
  // Top 0 keeps the label above the lines in the top alignment.
  FLibelle->SetTop(0);
}

// Codes are emptied along with the numbers, while the SMS acceptance is kept. No change callback
// is raised, and the lines still show the old values until the next layout.
void TZvTelephonesEdit::Vider() {
  for (TypeTelephone& LTelephone : FTelephones)
    LTelephone = TypeTelephone();
  DemanderMiseAJour();
}

bool TZvTelephonesEdit::AffecterNumero(TypeGenreTelephone AGenre, const String& AValeur) {
  TypeTelephone& LTelephone = FTelephones[std::size_t(AGenre)];
  // With "0612" stored, "06 12" has the same digits and answers false, which spares the caller a
  // layout.
  if (GarderChiffres(AValeur) == LTelephone.GetNumero()) return false;
  LTelephone.SetNumero(AValeur);
  return true;
}

bool TZvTelephonesEdit::AffecterIndicatif(TypeGenreTelephone AGenre, const String& AValeur) {
  TypeTelephone& LTelephone = FTelephones[std::size_t(AGenre)];
  if (GarderChiffres(AValeur) == LTelephone.GetIndicatif()) return false;
  LTelephone.SetIndicatif(AValeur);
  return true;
}

void TZvTelephonesEdit::SetNumero(TypeGenreTelephone AGenre, const String& AValeur) {
  if (AffecterNumero(AGenre, AValeur)) DemanderMiseAJour();
}

void TZvTelephonesEdit::SetIndicatif(TypeGenreTelephone AGenre, const String& AValeur) {
  if (AffecterIndicatif(AGenre, AValeur)) DemanderMiseAJour();
}

void TZvTelephonesEdit::SetGenreTelephones(TypeGenresTelephones AValeur) {
  if (AValeur == FGenreTelephones) return;
  FGenreTelephones = AValeur;
  DemanderMiseAJour();
}

void TZvTelephonesEdit::SetGestionSMS(bool AValeur) {
  if (AValeur == FGestionSMS) return;
  FGestionSMS = AValeur;
  DemanderMiseAJour();
}

void TZvTelephonesEdit::DemanderMiseAJour() {
  FMiseEnPageDemandee = true;
  // A hidden control keeps the request in the flag, and its first paint once shown carries it out.
  if (GetVisible()) Invalidate();
}

void TZvTelephonesEdit::MettreAJourPanneaux() {
  if (FEnMiseAJour) return;
  FEnMiseAJour = true;
  // Top-aligned lines keep the order of their tops: they are placed once all the tops are given.
  DisableAlign();
  // Runs on every way out, so each DisableAlign is matched by one EnableAlign.
  const TALaSortie Fin([this] {
    FEnMiseAJour = false;
    EnableAlign();
  });
  Integer Y = FLibelle->Height();
  for (TPanelTelephoneEdition* Ligne : FPanneaux) {
    // Number and code must come before SetGestionSMS and SetAccepteSMS, whose MettreAJour carries
    // them into the edits.
    Ligne->SetNumero(Telephone(Ligne->GetGenre()).GetNumero());
    Ligne->SetIndicatif(Telephone(Ligne->GetGenre()).GetIndicatif());
    const bool Visible = FGenreTelephones.Contient(Ligne->GetGenre());
    // Every line receives the flag; the line itself restricts the box to the mobile kind.
    Ligne->SetGestionSMS(FGestionSMS);
    Ligne->SetAccepteSMS(FAccepteSMS);
    Ligne->SetVisible(Visible);
    if (!Visible) continue;
    Ligne->SetTop(Y);
    Y += Ligne->Height();
  }
}

void TZvTelephonesEdit::MettreEnPage() {
  // Cleared first, so that a request made during the layout survives for the next paint.
  FMiseEnPageDemandee = false;
  MettreAJourPanneaux();
  Integer Largeur = 0, Hauteur = FLibelle->Height();
  bool UneLigne = false;
  for (TPanelTelephoneEdition* Ligne : FPanneaux) {
    if (!Ligne->GetVisible()) continue;
    UneLigne = true;
    Largeur = std::max(Largeur, Ligne->GetLargeurUtile());
    // Margins count here, unlike in the provisional tops: a label of 20 and three lines of 24 with
    // a bottom margin of 1 give 20 + 3 * 25 = 95.
    Hauteur += Ligne->Height() + Ligne->Margins().Top + Ligne->Margins().Bottom;
  }
  if (!UneLigne) Largeur = FLibelle->Width();
  // Only the dimensions the alignment leaves free are set: both without alignment, the height at
  // the top or bottom, the width at the left or right, neither otherwise.
  switch (GetAlign()) {
  case TAlign::alNone: SetBounds(Left(), Top(), Largeur, Hauteur); break;
  case TAlign::alTop:
  case TAlign::alBottom: SetBounds(Left(), Top(), Width(), Hauteur); break;
  case TAlign::alLeft:
  case TAlign::alRight: SetBounds(Left(), Top(), Largeur, Height()); break;
  default: break;
  }
}

void TZvTelephonesEdit::Paint() {
  TZvCustomSkinPanel::Paint();
  if (FMiseEnPageDemandee) MettreEnPage();
}

void TZvTelephonesEdit::ChangeScale(Integer AM, Integer AD) {
  TZvCustomSkinPanel::ChangeScale(AM, AD);
  MettreAJourPanneaux();
}

void TZvTelephonesEdit::SurNumeroChange(TPanelTelephoneEdition* ALigne) {
  // Stored through AffecterNumero and not SetNumero, so typing asks for no layout. It is stored
  // before the callback, so a listener calling GetNumero reads the new digits; the callback itself
  // receives the line's text, which may hold more than digits.
  AffecterNumero(ALigne->GetGenre(), ALigne->GetNumero());
  if (NumeroDuGenreChanged) NumeroDuGenreChanged(ALigne->GetGenre(), ALigne->GetNumero());
}

void TZvTelephonesEdit::SurIndicatifChange(TPanelTelephoneEdition* ALigne) {
  AffecterIndicatif(ALigne->GetGenre(), ALigne->GetIndicatif());
  if (IndicatifDuGenreChanged) IndicatifDuGenreChanged(ALigne->GetGenre(), ALigne->GetIndicatif());
}

void TZvTelephonesEdit::SurAccepteSMSChange(TPanelTelephoneEdition* ALigne) {
  // The control must keep the new value, because the next MettreAJourPanneaux writes FAccepteSMS
  // back into the lines.
  FAccepteSMS = ALigne->GetAccepteSMS();
  if (AccepteSMSChanged) AccepteSMSChanged(FAccepteSMS);
}
