/*
 * Draws the caption of a check box or radio button through an HTML document and decides what a
 * click on it does. Text and font changes refill the document, then MettreAJourTaille has Disposer
 * measure it, resize an auto-sizing control and store the rectangles of box and text. Paint runs
 * the same Disposer without sizing. The mouse methods need those rectangles, and Clic also needs
 * the press point and the hovered link recorded beforehand. A left click taken by the caption is
 * not passed to the base class's ClicUtilisateur.
 */
#include "controles/controles/ZvRadioCheck.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/PolicesGui.h"
#include "html/ZvHTMLUtils.h"

#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"

#include <QUrl>

#include <algorithm>

namespace {

// The marker that stands for the underlined character until the text is escaped.
constexpr char16_t MarqueAccelerateur = u'\u255A';
// The system's double-click distance: a click counts only this close to its press.
constexpr Integer DistanceClic = 4;

constexpr TypeDrawOptions OptionsDessin{TypeDrawOption::doForceFontSize, TypeDrawOption::doCompactMode,
                                        TypeDrawOption::doViewerMode, TypeDrawOption::doDoNotEraseBkg};

bool EstEnLecture(const TComponent* AControle) {
  const TComponentState Etat = AControle->ComponentState();
  return Etat.Contient(TComponentStateItem::csReading) || Etat.Contient(TComponentStateItem::csDestroying);
}

}  // namespace

// The accelerator goes through the escaping as a marker, because markup added earlier would be
// escaped with the text. "A&B&C" underlines B and shows "ABC", "R&&D" shows "R&D" and "Fin&" shows
// "Fin".
String LegendeVersHtml(const String& ACaption) {
  String Texte;
  bool Marque = false;
  for (qsizetype I = 0; I < ACaption.size(); ++I) {
    if (ACaption[I] != u'&') {
      Texte += ACaption[I];
    } else if (I + 1 < ACaption.size() && ACaption[I + 1] == u'&') {
      Texte += u'&';
      ++I;
    } else if (!Marque && I + 1 < ACaption.size()) {
      Texte += MarqueAccelerateur;
      Marque = true;
    }
  }
  Texte = TexteVersHtml(Texte);
  const qsizetype Position = Texte.indexOf(MarqueAccelerateur);
  if (Position >= 0 && Position + 1 < Texte.size())
    Texte.replace(Position, 2,
                  Format(u"<span style=\"text-decoration: underline;\">%s</span>"_s, {String(Texte[Position + 1])}));
  return Format(u"<pre style=\"font-family: %s;\">%s</pre>"_s, {String::fromUtf16(NomPoliceGui), Texte});
}

TLegendeHtml::TLegendeHtml(TButtonControl* AControle, bool ARadio)
    : OuvreurLien(&OuvrirUrl), FControle(AControle), FRadio(ARadio), FDocument(new THtmlDocument()) {
  FDocument->FDocMargin = 0;
  FDocument->FLineSpacing = THtmlDocument::TypeLineSpacing::lsMemo;
}

void TLegendeHtml::AffecterLegende(const String& ACaption, bool AHTMLCaption) {
  // The hovered link points into the content about to be replaced, so it is dropped first; the
  // next mouse move finds it again.
  FLienSurvole = nullptr;
  FDocument->AffecterHTML(AHTMLCaption ? ACaption : LegendeVersHtml(ACaption));
}

// A measuring draw gives the caption's extent, from which the size and both rectangles follow,
// then a second draw paints. The rectangles are stored even when nothing is painted, since Survol
// and Clic test against the text's. Without a parent nothing is done and the earlier rectangles
// stay.
void TLegendeHtml::Disposer(TCanvas& ACanvas, bool ADimensionner, TCheckDrawState AEtats, TAlignment AAlignement,
                            bool AWordWrap, const TypeTailleSelonDPI& ATaille) {
  TWinControl* const Parent = FControle->GetParent();
  if (EstEnLecture(FControle) || !Parent) return;
  const Integer Ppp = FControle->GetPixelsPerInch();
  const Integer G = AdapterDPI(FRadio ? 12 : 11, Ppp), M = AdapterDPI(1, Ppp), H = AdapterDPI(17, Ppp);
  const TRect ClientParent = Parent->ClientRect();
  const TAlign Align = FControle->GetAlign();
  Integer Largeur = FControle->Width(), Hauteur = FControle->Height();
  // A top or bottom control keeps the width its parent gives it. Otherwise the target width wins
  // when set; without one, the room up to the parent's right padding is used if larger than the
  // present width: parent 300 wide, Left 20, padding 10 gives 270.
  if (ADimensionner && Align != TAlign::alTop && Align != TAlign::alBottom)
    Largeur = ATaille.GetLargeurSelonDPI() != 0
                  ? ATaille.GetLargeurSelonDPI()
                  : std::max(Largeur, ClientParent.Width() - FControle->Left() - Parent->Padding().Right);
  if (ADimensionner && Align != TAlign::alLeft && Align != TAlign::alRight)
    Hauteur = ATaille.GetHauteurSelonDPI() != 0
                  ? ATaille.GetHauteurSelonDPI()
                  : std::max(Hauteur, ClientParent.Height() - FControle->Top() - Parent->Padding().Bottom);
  ACanvas.Font().Assign(FControle->Font());
  const String& Source = FDocument->HTMLString();
  // Without word wrap no line may break for lack of room, so the width is overestimated at one
  // font height per source character: 40 characters at height -13 give 520.
  TRect Disposition =
      AWordWrap ? Rect(0, 0, Largeur, Hauteur)
                : Rect(0, 0, std::max(Largeur, Integer(Source.size()) * std::abs(ACanvas.Font().GetHeight())), H);
  FDocument->FFontColor = FControle->Font().GetColor();
  FDocument->SetColorFont(FControle->Font().GetColor());
  FDocument->FColors[TypeFontColorStyle::fcsBkg] = FControle->GetColor();
  FDocument->SetDefaultFont(FControle->Font().GetName(), FControle->Font().GetSize(), FControle->Font().GetStyle());
  FRectCase = Rect(0, 0, G, 0);
  // The text starts at 11 + 5 for a check box and 12 + 4 for a radio button, 16 both times before
  // DPI scaling, so their captions line up.
  Disposition.Left = G + AdapterDPI(FRadio ? 4 : 5, Ppp);
  TypeDrawErrors Erreurs;
  TypeDrawOptions Mesure = OptionsDessin;
  Mesure.Include(TypeDrawOption::doCalcSize);
  const TRect D = FDocument->Draw(ACanvas, Disposition, Mesure, Erreurs);
  if (ADimensionner) {
    const Integer LargeurLegende = Source.isEmpty() ? G : D.Right + AdapterDPI(2, Ppp);
    const Integer HauteurLegende = std::max(H, D.Bottom + 2 * M);
    Integer NouvelleLargeur = FControle->Width(), NouvelleHauteur = FControle->Height();
    // The size changes only where the alignment leaves it free; alClient changes neither width nor
    // height.
    if (Align == TAlign::alNone || Align == TAlign::alCustom || Align == TAlign::alLeft || Align == TAlign::alRight)
      NouvelleLargeur = LargeurLegende;
    if (Align == TAlign::alNone || Align == TAlign::alCustom || Align == TAlign::alTop || Align == TAlign::alBottom)
      NouvelleHauteur = HauteurLegende;
    // Resizing can come back through Resize, where FEnMiseAJour stops a second round. It must
    // precede the box placement below, which reads the control's new width.
    FControle->SetBounds(FControle->Left(), FControle->Top(), NouvelleLargeur, NouvelleHauteur);
  }
  const Integer Deux = AdapterDPI(2, Ppp);
  FRectTexte = Source.isEmpty() ? Rect(D.Left, M, D.Left, D.Bottom + M)
                                : Rect(D.Left - Deux, M, D.Right + Deux, D.Bottom + M);
  // Left-justified puts the caption at 0 and the box against the right edge.
  if (AAlignement == TAlignment::taLeftJustify) {
    FRectCase = Rect(FControle->Width() - G, 0, FControle->Width(), 0);
    FRectTexte.Offset(-FRectTexte.Left, 0);
  }
  const Integer HauteurZero = ACanvas.TextHeight(u"0"_s);
  // Centres the box on the first text line by the height of a "0", but not above the control: text
  // top 1, box 12 and digit 16 give 1 - (12 - 16) / 2 = 3.
  FRectCase.Top = std::max(0, FRectTexte.Top - (G - HauteurZero) / 2);
  FRectCase.Bottom = FRectCase.Top + G;
  if (ADimensionner || !ACanvas.HandleAllocated()) return;
  ACanvas.Brush().SetColor(FControle->GetColor());
  ACanvas.FillRect(FControle->ClientRect());
  {
    // The GDI+ object lives only in this block, so it is released before the document draws on the
    // same canvas.
    const auto Graphics = CreerGraphicsGdiPlus(ACanvas);
    if (FRadio)
      DessinerBoutonRadio(*Graphics, ACanvas, FRectCase, AEtats);
    else
      DessinerCaseACocher(*Graphics, ACanvas, FRectCase, AEtats);
  }
  FDocument->FVClEnabled = AEtats.Enabled;
  FDocument->Draw(ACanvas, FRectTexte, OptionsDessin, Erreurs);
  if (FControle->Focused() && FRectTexte.Width() > 0 && FRectTexte.Height() > 0) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Pen().SetStyle(TPenStyle::psDot);
    ACanvas.Pen().SetColor(FControle->Font().GetColor());
    ACanvas.Rectangle(FRectTexte);
    ACanvas.Pen().SetStyle(TPenStyle::psSolid);
  }
}

// False means not taken: no handler, nothing at the point, or a handler that said so. Clic passes
// the answer on; Appui and Survol ignore it.
bool TLegendeHtml::AppelNoeud(const THitNodeEvent& AEvenement, TShiftState AShift, TPoint APoint) const {
  if (!AEvenement) return false;
  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> EnLigne;
  FDocument->GetContentsAt(APoint, Blocs, EnLigne);
  if (Blocs.empty() && EnLigne.empty()) return false;
  return AEvenement(FControle, AShift, Blocs, EnLigne);
}

void TLegendeHtml::Appui(TShiftState AShift, TPoint APoint) {
  FPointAppui = APoint;
  AppelNoeud(HitNodeMouseDown, AShift, APoint);
}

// Clic opens the link stored here instead of looking one up at the release, so every path must set
// or clear it. Over a link or an input the method returns early and HitNodeMouseMove is not
// called.
void TLegendeHtml::Survol(TShiftState AShift, TPoint APoint) {
  THtmlContent* Noeud = nullptr;
  if (FRectTexte.Contains(APoint) && FDocument->HitTest(APoint.X, APoint.Y, Noeud) && Noeud) {
    if (!Noeud->FURL.isEmpty()) {
      FLienSurvole = THtmlDocument::GetAHrefParent(Noeud);
      FControle->SetCursor(crCurseurClic);
      return;
    }
    if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiInput})) {
      FLienSurvole = nullptr;
      FControle->SetCursor(crCurseurClic);
      return;
    }
  }
  FLienSurvole = nullptr;
  FControle->SetCursor(crDefault);
  AppelNoeud(HitNodeMouseMove, AShift, APoint);
}

// A release more than 4 pixels from the press on either axis is not taken: pressed at x 10, a
// release at 14 counts and one at 15 does not. A left click goes to the hovered link if there is
// one, anything else to the hit-node event.
bool TLegendeHtml::Clic(TShiftState AShift, TPoint APoint) {
  if (!FRectTexte.Contains(APoint) || std::abs(APoint.X - FPointAppui.X) > DistanceClic ||
      std::abs(APoint.Y - FPointAppui.Y) > DistanceClic)
    return false;
  if (!FLienSurvole || !AShift.Contient(TShiftStateItem::ssLeft)) return AppelNoeud(HitNodeMouseUp, AShift, APoint);
  bool Executer = true, Cocher = false;
  // The handler can refuse the opening through Executer and let the control change state through
  // Cocher. A refused link still takes the click unless Cocher is set.
  if (OnBeforeBrowse) OnBeforeBrowse(FControle, FLienSurvole, Executer, Cocher);
  // Read after the handler, so an address it wrote into the node is the one opened.
  const String Url = FLienSurvole->FURL.trimmed();
  // A link without scheme ("www.exemple.fr") is tried as a web address; the check stays either way.
  const String Adresse = QUrl(Url).scheme().isEmpty() ? u"http://"_s + Url : Url;
  if (Executer && SchemaUrlAutorise(Adresse) && OuvreurLien) OuvreurLien(Adresse);
  return !Cocher;
}

String TLegendeHtml::Bulle(TPoint APoint) const {
  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> EnLigne;
  FDocument->GetContentsAt(APoint, Blocs, EnLigne);
  for (const THtmlInLine* Noeud : EnLigne)
    if (!Noeud->Title().isEmpty()) return Noeud->Title();
  for (const THtmlBlock* Noeud : Blocs)
    if (!Noeud->Title().isEmpty()) return Noeud->Title();
  return {};
}

// The handler is moved out during the change and put back on leaving, also by an exception. One
// assigned to OnClick meanwhile is overwritten.
void SetCheckedSansOnClick(TButtonControl* AControl, bool AChecked) {
  TNotifyEvent Gestionnaire = std::exchange(AControl->OnClick, nullptr);
  const TALaSortie Remettre([&] { AControl->OnClick = std::move(Gestionnaire); });
  AControl->SetChecked(AChecked);
}

template <class TBase, bool ARadio>
TCaseLegendeHtml<TBase, ARadio>::TCaseLegendeHtml(TComponent* AOwner) : TBase(AOwner), FLegende(this, ARadio) {
  FTaille = TypeTailleSelonDPI::CreerTailleSelonDPI(this);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  this->SetFont(Police);
  this->SetBounds(this->Left(), this->Top(), 17, 17);
  this->SetParentColor(true);
}

template <class TBase, bool ARadio>
TCheckDrawState TCaseLegendeHtml<TBase, ARadio>::Etats() const {
  TCheckDrawState Etats;
  if constexpr (ARadio) {
    Etats.Checked = this->GetChecked();
    Etats.Round = true;
  } else {
    // A grayed box counts as Checked too, so Checked alone does not mean cbChecked.
    Etats.Checked = this->GetState() != TCheckBoxState::cbUnchecked;
    Etats.Grayed = this->GetState() == TCheckBoxState::cbGrayed;
  }
  Etats.Enabled = this->EstActif();
  return Etats;
}

// FEnMiseAJour blocks re-entry and is cleared even if the layout throws. With FAutoSize off the
// same call keeps the size, refreshes the rectangles and paints at once if the canvas has a
// handle.
template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::MettreAJourTaille() {
  if (FEnMiseAJour) return;
  FEnMiseAJour = true;
  const TALaSortie Fin([this] { FEnMiseAJour = false; });
  FLegende.Disposer(this->Canvas(), FAutoSize, Etats(), this->GetAlignment(), this->GetWordWrap(), FTaille);
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::SetAutoSize(bool AValeur) {
  if (AValeur == FAutoSize) return;
  FAutoSize = AValeur;
  if (AValeur) MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::SetHTMLCaption(bool AValeur) {
  FHTMLCaption = AValeur;
  FLegende.AffecterLegende(this->GetCaption(), FHTMLCaption);
  MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::SetTargetWidth(Integer AValeur) {
  FTaille.SetLargeurSelonDPI(AValeur);
  MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::SetTargetHeight(Integer AValeur) {
  FTaille.SetHauteurSelonDPI(AValeur);
  MettreAJourTaille();
}

// Disposer does nothing without a parent, so a control set up beforehand gets its first layout
// here.
template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::SetParent(TWinControl* AParent) {
  TBase::SetParent(AParent);
  if (AParent) MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::Loaded() {
  TBase::Loaded();
  // Makes up for the layouts that Disposer skipped while the control was being read.
  MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::ChangeScale(Integer AM, Integer AD) {
  TBase::ChangeScale(AM, AD);
  MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::Resize() {
  TBase::Resize();
  MettreAJourTaille();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::TextChanged() {
  FLegende.AffecterLegende(this->GetCaption(), FHTMLCaption);
  MettreAJourTaille();
  TBase::TextChanged();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::FontChanged() {
  FLegende.AffecterLegende(this->GetCaption(), FHTMLCaption);
  MettreAJourTaille();
  TBase::FontChanged();
}

// Sizing is off whatever FAutoSize says, since a resize during painting could call for another
// painting.
template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::Paint() {
  FLegende.Disposer(this->Canvas(), false, Etats(), this->GetAlignment(), this->GetWordWrap(), FTaille);
}

// This call carries no coordinates, so the point kept by MouseUp is used.
template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::ClicUtilisateur() {
  if (!FLegende.Clic({TShiftStateItem::ssLeft}, FPointSouris)) TBase::ClicUtilisateur();
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TBase::MouseDown(AButton, AShift, AX, AY);
  FLegende.Appui(AShift, {AX, AY});
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TBase::MouseMove(AShift, AX, AY);
  FLegende.Survol(AShift, {AX, AY});
}

template <class TBase, bool ARadio>
void TCaseLegendeHtml<TBase, ARadio>::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TBase::MouseUp(AButton, AShift, AX, AY);
  FPointSouris = {AX, AY};
  // Left clicks reach the caption through ClicUtilisateur; sending them from here too would handle
  // them twice.
  if (AButton != TMouseButton::mbLeft) FLegende.Clic(AShift, {AX, AY});
}

// A title under the mouse replaces the control's own hint, and the 300 ms timeout has it asked for
// again, so it follows the mouse from node to node.
template <class TBase, bool ARadio>
bool TCaseLegendeHtml<TBase, ARadio>::HintShow(THintInfo& AHintInfo) {
  const String Titre = FLegende.Bulle(AHintInfo.CursorPos);
  if (!Titre.isEmpty()) {
    AHintInfo.HintStr = Titre;
    AHintInfo.ReshowTimeout = 300;
  }
  return TBase::HintShow(AHintInfo);
}

// The template's bodies are in this source file, so other files can link only to the versions
// instantiated here.
template class TCaseLegendeHtml<TCustomCheckBox, false>;
template class TCaseLegendeHtml<TRadioButton, true>;

// A null button, or one that is not a TZvRadioButton, is not in the group.
bool TZvRadioButton::MemeGroupe(const TRadioButton* AAutre) const {
  const auto* const Autre = dynamic_cast<const TZvRadioButton*>(AAutre);
  return Autre && Autre->FNumeroGroupe == FNumeroGroupe;
}

void TZvRadioButton::SetCheckedInterne(bool AChecked) {
  FClicksDisabled = true;
  const TALaSortie Fin([this] { FClicksDisabled = false; });
  SetChecked(AChecked);
}

void TZvRadioButton::SetTabStop(bool AValeur) {
  TRadioButton::SetTabStop(AValeur);
  SetChecked(AValeur);
}

// The state is set before the base class runs the click, so OnClick finds the button checked;
// SetCheckedInterne keeps that change from running Click again.
void TZvRadioButton::Click() {
  SetCheckedInterne(true);
  TRadioButton::Click();
}
