/*
 * Turns scroll bar events into moves of a grid by whole columns or rows, and lays out the controls
 * around each scroll bar. An event goes through Defiler, which hands the grid's indexes and
 * boundary to DefilerParElements; that picks an item, writes its pixel offset back and moves the
 * grid through AllerA. In the other direction, MettreAJourParametres derives the maximum and the
 * page from the item sizes, and SynchroniserPosition puts the thumb back on the first item shown.
 * Both directions count pixels from the first scrolling item. Repositionner places the children,
 * and MettreAJourVisibilite runs it before deciding whether the bar itself shows.
 */
#include "listes/listes/composant/AscenseursListe.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/I_Saisies.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"

#include <QFontMetrics>

#include <algorithm>

// AListe must already have its grid: GetListe() is read once here and the pointer is kept for the
// bar's whole life.
TZvAscenseurListe::TZvAscenseurListe(TComponent* AOwner, TZvCustomSkinListe* AListe, bool AVertical)
    : TZvCustomSkinPanel(AOwner), FSkinListe(AListe), FListe(AListe->GetListe()), FScrollBar(new TZvScrollBar(this)) {
  FScrollBar->SetParent(this);
  if (AVertical) FScrollBar->SetKind(TScrollBarKind::sbVertical);
  // The rows stay where an in-place entry of the grid was opened.
  FScrollBar->OnBeforeChange = [](TObject*, bool& AAccept) { AAccept = !TSingletonGestionSaisies::EstEnSaisie(); };
  // APosition is a reference: Defiler replaces the raw thumb position by the one that matches a
  // whole item.
  FScrollBar->OnScroll = [this](TObject* ASender, TScrollCode ACode, Integer& APosition) {
    FListe->Recherche().ReinitialiserRecherche();
    Defiler(ASender, ACode, APosition);
  };
  FScrollBar->OnBeginScroll = [this](TObject*) {
    if (FSkinListe->SurDebutDefilement) FSkinListe->SurDebutDefilement(this);
  };
  // The thumb is realigned first, so the list's handler finds it on the first item shown.
  FScrollBar->OnEndScroll = [this](TObject*) {
    SynchroniserPosition();
    if (FSkinListe->SurFinDefilement) FSkinListe->SurFinDefilement(this);
  };
  SetColor(GetCouleurGrise());
}

// The bar's own members are destroyed before its base class. A button freed after that point would
// call back into a list that no longer exists, so the callbacks are removed here.
TZvAscenseurListe::~TZvAscenseurListe() {
  for (TZvFlatBoutonImage* Bouton : FBoutonsSupplementaires)
    Bouton->SetSurDestruction(nullptr);
}

void TZvAscenseurListe::InsererBoutonSupplementaire(TZvFlatBoutonImage* ABouton, Integer APosition) {
  // With two buttons, position 2 still goes through insert, at the end; 3 or -1 append. ABouton
  // must not be null, since its destruction callback is set below.
  if (APosition < 0 || APosition > FBoutonsSupplementaires.size())
    FBoutonsSupplementaires.append(ABouton);
  else
    FBoutonsSupplementaires.insert(APosition, ABouton);
  // A button freed by its owner leaves the bar's list.
  ABouton->SetSurDestruction([this](TObject* ASender) { FBoutonsSupplementaires.removeAll(ASender); });
  Repositionner();
}

void TZvAscenseurListe::SetMaxEtPage(Integer AMaximum, Integer APage) {
  // Equality disables the bar: the descendants cap the page at the maximum, so content of 82
  // pixels in a room of 332 gives 82 and 82. A disabled bar keeps its former range.
  const bool Actif = AMaximum > APage;
  FScrollBar->SetEnabled(Actif);
  if (Actif) FScrollBar->SetParametres(0, AMaximum, FScrollBar->GetPosition(), APage);
}

// Works in pixels counted from the start of item AP. Each branch ends in Aller, AuDebut or ALaFin,
// which set APosition and the grid's first item together, or returns with both unchanged. The
// examples below take rows of 20 with a line of 1, one fixed row and AF = 120.
void TZvAscenseurListe::DefilerParElements(TScrollCode ACode, Integer& APosition, Integer AP, Integer AC, Integer AN,
                                           Integer AF, Integer AE) {
  using enum TScrollCode;
  // Hidden items take no room.
  auto Place = [&](Integer AIndex) {
    // The line after an item belongs to its place: 20 + 1 = 21, but 0 for a hidden item, without
    // its line.
    const Integer Taille = GetTailleElement(AIndex);
    return Taille == 0 ? 0 : Taille + AE;
  };
  auto Somme = [&](Integer ADebut, Integer AFin) {
    Integer Resultat = 0;
    for (Integer I = ADebut; I < AFin; ++I)
      Resultat += Place(I);
    return Resultat;
  };
  // The room left to the scrolling items once the fixed ones are taken off: 120 - 21 = 99.
  const Integer Page = AF - Somme(0, AP);
  // Every move shows the first pixel of the item that becomes the first.
  auto Aller = [&](Integer AIndex) {
    APosition = Somme(AP, AIndex);
    AllerA(AIndex);
  };
  auto AuDebut = [&] {
    APosition = 0;
    AllerA(AP);
  };
  auto ALaFin = [&] {
    // The maximum has no line after the last item while the places count one, hence + AE. Ten rows
    // make a maximum of 209; with a page size of 105, 209 - 105 + 1 = 105, the start of the sixth
    // row.
    APosition = FScrollBar->GetMax() - FScrollBar->GetPageSize() + AE;
    Integer Reste = Page;
    // Fills the page backwards from the last item; the one after the first that doesn't fit
    // becomes the first. With 99 pixels, four places of 21 fit and the fifth doesn't. When
    // everything fits, the grid isn't moved.
    for (Integer J = AN - 1; J >= AP; --J) {
      Reste -= Place(J);
      if (Reste < 0) {
        AllerA(J + 1);
        return;
      }
    }
  };
  const Integer Avant = Somme(AP, AC);
  switch (ACode) {
  case scLineUp:
    // Hidden items are stepped over; otherwise a click could change the first index with nothing
    // moving on screen.
    for (Integer J = AC - 1; J >= AP; --J)
      if (GetTailleElement(J) > 0) return Aller(J);
    return AuDebut();
  case scLineDown: {
    if (AC >= AN) return;
    // Starts from the first item really seen, so that K + 1 takes one visible item off the top
    // even when AC is hidden.
    Integer K = AC;
    while (K < AN && GetTailleElement(K) == 0)
      ++K;
    // Starts at the fixed part, 21, and moves on only if the items from K overflow the area: 42,
    // 63, 84, 105, then 126 > 120. With just four items left the sum stops at 105 and the end is
    // shown instead.
    Integer Cumul = AF - Page;
    for (Integer I = K; I < AN; ++I) {
      Cumul += Place(I);
      if (Cumul > AF) return Aller(K + 1);
    }
    return ALaFin();
  }
  case scPageUp: {
    if (Avant <= Page) return AuDebut();
    Integer Cumul = 0;
    for (Integer J = AC - 1; J >= AP; --J) {
      Cumul += Place(J);
      // J is the first item that no longer fits above the old first one, so J + 1 leads the new
      // page. From AC = 11 with AP = 1, Avant is 210; the sum reaches 105 at J = 6, and 210 - 105
      // + 21 = 126 is the offset of item 7.
      if (Cumul > Page) return Avant - Cumul + Place(J) > 0 ? Aller(J + 1) : AuDebut();
    }
    return AuDebut();
  }
  case scPageDown: {
    Integer Cumul = 0;
    for (Integer J = AC; J < AN; ++J) {
      Cumul += Place(J);
      if (Cumul <= Page) continue;
      // The item cut by the edge becomes the first.
      if (Avant + Cumul < GetTailleTotale() - AF) return Aller(std::max(AP + 1, J));
      return ALaFin();
    }
    return ALaFin();
  }
  case scPosition:
  case scTrack: {
    Integer Cumul = 0;
    for (Integer J = AP; J < AN; ++J) {
      Cumul += Place(J);
      // Stops at the item that contains the position; a hidden one leaves the sum unchanged and is
      // passed over. Position 50 falls in the third item, 42 to 62, and is brought back to 42.
      if (APosition >= Cumul) continue;
      if (APosition >= FScrollBar->GetMax() - FScrollBar->GetPageSize() + 1) return ALaFin();
      if (J == AP) return AuDebut();
      // When the items from J on fit in the page, the end is shown, which leaves no gap below the
      // last one.
      return Somme(J, AN) > Page ? Aller(J) : ALaFin();
    }
    return;
  }
  case scTop: return AuDebut();
  case scBottom: return ALaFin();
  // Nothing to move here: OnEndScroll realigns the thumb.
  case scEndScroll: return;
  }
}

// The descendants call this before they measure, so the range is computed once the grid's first
// item has been limited.
void TZvAscenseurListe::MettreAJourParametres(const TListKivDrawInfo& ADrawInfo) {
  FListe->Geometrie().LimiterHautGauche(ADrawInfo);
}

void TZvAscenseurListe::Resize() {
  TZvCustomSkinPanel::Resize();
  Repositionner();
}

// Fills the whole bar with the frame colour. The children are placed one pixel apart and one pixel
// from the edges, so what shows between them forms the border lines.
void TZvAscenseurListe::Paint() {
  TZvCustomSkinPanel::Paint();
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().Brush().SetColor(GetCouleurCadre());
  Canvas().FillRect(ClientRect());
}

void TZvAscenseurListe::AppliquerVisibilite(bool AVisible) {
  // Without this test each call would lay the list out again, even with nothing changed.
  if (AVisible == GetVisible()) return;
  SetVisible(AVisible);
  FSkinListe->AjusterDisposition();
}

// The labels and zoom buttons are created in the order the members are declared. The height is set
// last because Repositionner, which Resize calls, reads all four.
TZvAscenseurHListe::TZvAscenseurHListe(TComponent* AOwner, TZvCustomSkinListe* AListe)
    : TZvAscenseurListe(AOwner, AListe, false),
      FLabelExtraction(CreerLabel(u"Extraction"_s)),
      FLabelSelection(CreerLabel(u"Selection"_s)),
      FZoomPlus(CreerBoutonZoom(u"ZoomPlus"_s, C_icon_zoom_in)),
      FZoomMoins(CreerBoutonZoom(u"ZoomMoins"_s, C_icon_zoom_out)) {
  SetName(u"AscenseurH"_s);
  SetCaption(String());
  FScrollBar->SetName(u"ScrollH"_s);
  FLabelExtraction->SetColor(Gris(5));
  FLabelExtraction->Font().SetColor(clBlack);
  FLabelSelection->SetColor(clGray);
  FLabelSelection->Font().SetColor(clWhite);
  SetHeight(AListe->GetHauteurAscenseurH());
}

TZvLabel* TZvAscenseurHListe::CreerLabel(const String& ANom) {
  auto* const Label = new TZvLabel(this);
  Label->SetParent(this);
  Label->SetName(ANom);
  Label->SetCaption(String());
  Label->SetAutoSize(false);
  Label->SetAlignment(TAlignment::taCenter);
  Label->SetLayout(TTextLayout::tlCenter);
  // Provisional: Repositionner computes the width from the caption.
  Label->SetWidth(Height());
  Label->SetTransparent(false);
  return Label;
}

TZvFlatBoutonImage* TZvAscenseurHListe::CreerBoutonZoom(const String& ANom, TypeCodeChar AGlyphe) {
  auto* const Bouton = new TZvFlatBoutonImage(this);
  Bouton->SetParent(this);
  Bouton->SetName(ANom);
  Bouton->SetPelmFontGlyphe(AGlyphe, clNone);
  Bouton->SetAutosize(false);
  Bouton->SetDrawButtonFace(false);
  Bouton->SetTabStop(false);
  // FZoomPlus is read at the click, through this: while the button is being created the member has
  // no value yet.
  Bouton->OnClick = [this](TObject* ASender) { FListe->Zoomer(ASender == FZoomPlus ? 1 : -1); };
  Bouton->SetHint(MarquerHtmlNorvik(AscenseursListe_RS_Zoom.Chaine(), 0));
  Bouton->SetShowHint(true);
  return Bouton;
}

bool TZvAscenseurHListe::AvecColonneCentraleVisible() {
  return FListe->Geometrie().StructPaint().FDrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter,
                                                                 TypeVisible::vPartielle) >= 0;
}

void TZvAscenseurHListe::Defiler(TObject*, TScrollCode ACode, Integer& APosition) {
  const TListKivDrawInfo& Info = FListe->Geometrie().StructPaint().FDrawInfo;
  // The values are passed as copies, so moving the grid in the middle of the computation can't
  // change them.
  DefilerParElements(ACode, APosition, FListe->FixedCols(), FListe->LeftCol(), FListe->ColCount(), Info.ListBoundaryX,
                     Info.EffectiveHorzLineWidth);
}

Integer TZvAscenseurHListe::GetTailleElement(Integer AIndex) {
  // Answering 0 outside the range lets the sums treat such an index like a hidden column.
  return AIndex >= 0 && AIndex < FListe->ColCount() ? FListe->GetLargeurColonneBrute(AIndex) : 0;
}

Integer TZvAscenseurHListe::GetTailleTotale() {
  return GetTailleTotaleAvecEcart(FListe->Geometrie().StructPaint().FDrawInfo.EffectiveHorzLineWidth);
}

Integer TZvAscenseurHListe::GetTailleTotaleAvecEcart(Integer AEcart) {
  if (!AvecColonneCentraleVisible()) return 0;
  Integer Resultat = 0;
  for (Integer Col = FListe->FixedCols(); Col < FListe->ColCount(); ++Col)
    Resultat += GetTailleElement(Col) + (Col < FListe->ColCount() - 1 ? AEcart : 0);
  return Resultat;
}

Integer TZvAscenseurHListe::GetTailleVisible(const TListKivDrawInfo& ADrawInfo) {
  // Without the vertical bar one pixel is still kept. A width of 400, a bar of 17 and fixed
  // columns up to 50 leave 400 - 1 - 17 - 50 = 332.
  const Integer Barre = FSkinListe->EstAscenseurVVisible() ? FSkinListe->GetLargeurAscenseurV() : 1;
  return std::max(FSkinListe->Width() - 1 - Barre - ADrawInfo.FixedBoundaryX, Integer(0));
}

void TZvAscenseurHListe::AllerA(Integer AIndex) {
  if (AIndex >= FListe->FixedCols() && AIndex <= FListe->ColCount() - 1) FListe->SetLeftCol(AIndex);
}

void TZvAscenseurHListe::MettreAJourParametres(const TListKivDrawInfo& ADrawInfo) {
  TZvAscenseurListe::MettreAJourParametres(ADrawInfo);
  const Integer Total = std::max(GetTailleTotaleAvecEcart(ADrawInfo.EffectiveHorzLineWidth), Integer(1));
  // The page stays between 1 and Total. With no column to measure, both are 1 and the bar is
  // disabled.
  SetMaxEtPage(Total, std::max(Integer(1), std::min(Total, GetTailleVisible(ADrawInfo))));
}

void TZvAscenseurHListe::SynchroniserPosition() {
  if (FListe->ColCount() == 1 || !AvecColonneCentraleVisible()) return;
  const Integer Ligne = FListe->Geometrie().StructPaint().FDrawInfo.EffectiveHorzLineWidth;
  Integer Position = 0;
  for (Integer Col = FListe->FixedCols(); Col < FListe->LeftCol(); ++Col)
    Position += GetTailleElement(Col) + Ligne;
  // Set without an event, as the grid is already in place and must not be scrolled in return.
  FScrollBar->SetPositionSansEvenement(Position);
}

void TZvAscenseurHListe::MettreAJourVisibilite() {
  // During an update block the layout is only marked for later, so a series of changes doesn't lay
  // the bars out each time.
  if (FSkinListe->EnMiseAJour()) {
    FSkinListe->DiffererDispositionAscenseurs();
    return;
  }
  const bool Zoom = FListe->PeutZoomer();
  FZoomPlus->SetVisible(Zoom);
  FZoomMoins->SetVisible(Zoom);
  Repositionner();
  // The zoom and added buttons don't count: alone, they don't keep this bar on screen.
  AppliquerVisibilite(FScrollBar->GetVisible() || FLabelExtraction->GetVisible() || FLabelSelection->GetVisible());
}

// Places from left to right the labels, the added buttons, the zoom buttons, then the scroll bar,
// which takes what is left. X is the next free pixel.
void TZvAscenseurHListe::Repositionner() {
  const Integer Hauteur = Height();
  Integer X = 1;
  for (TZvLabel* Label : {FLabelSelection, FLabelExtraction}) {
    if (!Label->GetVisible()) continue;
    const Integer Largeur = QFontMetrics(Label->Font().VersQFont()).horizontalAdvance(Label->GetCaption()) + 10;
    Label->SetBounds(X, 1, Largeur, Hauteur - 2);
    X += Largeur;
  }
  const bool AvecScrollBar = FScrollBar->GetVisible();
  Integer Reserve = 0;
  for (TZvFlatBoutonImage* Bouton : FBoutonsSupplementaires)
    if (Bouton) Reserve += Bouton->Width() + 1;
  // An enabled bar is granted one more square than a disabled one: at a height of 16, 64 pixels
  // against 48.
  if (AvecScrollBar) Reserve += (FScrollBar->GetEnabled() ? 4 : 3) * FScrollBar->Height();
  // The labels give way to the buttons and to the scroll bar's least room.
  X = std::min(X, Width() - Reserve);
  for (TZvFlatBoutonImage* Bouton : FBoutonsSupplementaires) {
    if (!Bouton) continue;
    Bouton->SetBounds(X, 1, Hauteur - 2, Hauteur - 2);
    X += Bouton->Width() + 1;
  }
  if (AvecScrollBar) X = std::max(X, FMinimumGauche);
  Integer Place = Width() - X - (AvecScrollBar && FReduite ? 1 : 0);
  // The zoom buttons show only if they leave the reserve free. With a width of 400, X = 141, two
  // buttons of 16 and a reserve of 64, 32 < 259 - 64 holds; they sit at 142 and 159, and the
  // scroll bar runs from 176 over 224 pixels.
  const bool Zoom = FListe->PeutZoomer() && FZoomPlus->Width() + FZoomMoins->Width() < Place - Reserve;
  if (Zoom) {
    FZoomMoins->SetBounds(X + 1, 1, FZoomMoins->Width(), Hauteur - 2);
    FZoomPlus->SetBounds(FZoomMoins->Left() + FZoomMoins->Width() + 1, 1, FZoomPlus->Width(), Hauteur - 2);
    const Integer Fin = FZoomPlus->Left() + FZoomPlus->Width() + 1;
    Place -= Fin - X;
    X = Fin;
  }
  // Overrides what MettreAJourVisibilite has just set: a bar too narrow hides the buttons even
  // when the list can zoom.
  FZoomMoins->SetVisible(Zoom);
  FZoomPlus->SetVisible(Zoom);
  if (AvecScrollBar) FScrollBar->SetBounds(X, 1, Place, Hauteur - 2);
  Invalidate();
}

void TZvAscenseurHListe::Paint() {
  TZvAscenseurListe::Paint();
  if (!FScrollBar->GetVisible()) return;
  Integer Droite = 0;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* const Enfant = Controls(I);
    if (Enfant != FScrollBar && Enfant->GetVisible()) Droite = std::max(Droite, Enfant->Left() + Enfant->Width());
  }
  Canvas().Brush().SetColor(Gris(3));
  // Greys the gap that opens when FMinimumGauche pushes the scroll bar away from the last control.
  // When they touch, the rectangle has no width and nothing is drawn.
  Canvas().FillRect(Rect(Droite + 1, 1, FScrollBar->Left(), Height() - 1));
}

TZvAscenseurVListe::TZvAscenseurVListe(TComponent* AOwner, TZvCustomSkinListe* AListe)
    : TZvAscenseurListe(AOwner, AListe, true) {
  SetName(u"AscenseurV"_s);
  SetCaption(String());
  SetWidth(AListe->GetLargeurAscenseurV());
  FScrollBar->SetName(u"ScrollV"_s);
}

TZvAscenseurVListe::~TZvAscenseurVListe() = default;

void TZvAscenseurVListe::Defiler(TObject*, TScrollCode ACode, Integer& APosition) {
  TListKivDrawInfo Info;
  FListe->Geometrie().CalcDrawInfo(Info);
  DefilerParElements(ACode, APosition, FListe->FixedRows(), FListe->TopRow(), FListe->RowCount(),
                     FListe->Geometrie().StructPaint().FDrawInfo.ListBoundaryY, Info.EffectiveVertLineWidth);
}

Integer TZvAscenseurVListe::GetTailleElement(Integer AIndex) {
  return AIndex >= 0 && AIndex < FListe->RowCount() ? FListe->GetHauteurLigne(AIndex) : 0;
}

Integer TZvAscenseurVListe::GetTailleTotale() {
  return GetTailleTotaleAvecEcart(FListe->Geometrie().StructPaint().FDrawInfo.EffectiveVertLineWidth);
}

Integer TZvAscenseurVListe::GetTailleTotaleAvecEcart(Integer AEcart) {
  // Rows all of the default height, none hidden by the search, add up at once: a list that grows one row at a
  // time, each row updating the bar, stays linear.
  const Integer Lignes = FListe->RowCount() - FListe->FixedRows();
  if (Lignes <= 0) return 0;
  // The shortcut takes the first scrolling row's height for all of them. Whatever else comes to
  // vary or hide rows must be added to this test, or the total will be wrong.
  if (!FListe->TableHauteurs().Existe() && !FSkinListe->EstRechercheAffichee()) {
    const Integer Hauteur = FListe->GetHauteurLigne(FListe->FixedRows());
    // 1000 rows of 20 with a line of 1 give 20000 + 999 = 20999.
    return Hauteur > 0 ? Lignes * Hauteur + (Lignes - 1) * AEcart : 0;
  }
  Integer Resultat = 0;
  for (Integer Row = FListe->FixedRows(); Row < FListe->RowCount(); ++Row) {
    const Integer Hauteur = GetTailleElement(Row);
    if (Hauteur > 0) Resultat += Hauteur + (Row < FListe->RowCount() - 1 ? AEcart : 0);
  }
  return Resultat;
}

Integer TZvAscenseurVListe::GetTailleVisible(const TListKivDrawInfo& ADrawInfo) {
  // Fixed rows are taken off at both ends, top and bottom; the result stops at 0 when they fill
  // the whole height.
  return std::max(ADrawInfo.ListHeight - ADrawInfo.FixedBoundaryY - ADrawInfo.FSumFixedBottom, Integer(0));
}

void TZvAscenseurVListe::AllerA(Integer AIndex) {
  if (AIndex >= FListe->FixedRows() && AIndex <= FListe->RowCount() - 1) FListe->SetTopRow(AIndex);
}

void TZvAscenseurVListe::MettreAJourParametres(const TListKivDrawInfo& ADrawInfo) {
  TZvAscenseurListe::MettreAJourParametres(ADrawInfo);
  const Integer Total = std::max(GetTailleTotaleAvecEcart(ADrawInfo.EffectiveVertLineWidth), Integer(1));
  // An empty list gives a total and a page of 1, which disables the scroll bar.
  SetMaxEtPage(Total, std::max(Integer(1), std::min(Total, GetTailleVisible(ADrawInfo))));
}

void TZvAscenseurVListe::SynchroniserPosition() {
  const Integer Ligne = FListe->Geometrie().StructPaint().FDrawInfo.EffectiveVertLineWidth;
  Integer Position = 0;
  for (Integer Row = FListe->FixedRows(); Row < FListe->TopRow(); ++Row) {
    const Integer Hauteur = GetTailleElement(Row);
    // Unlike the columns, a hidden row loses its line too, as in the total: 20, 0 and 20 above the
    // first row shown give 42.
    if (Hauteur > 0) Position += Hauteur + Ligne;
  }
  FScrollBar->SetPositionSansEvenement(Position);
}

void TZvAscenseurVListe::MettreAJourVisibilite() {
  if (FSkinListe->EnMiseAJour()) {
    FSkinListe->DiffererDispositionAscenseurs();
    return;
  }
  Repositionner();
  bool Visible = false;
  // Any visible child is enough here, so a single button keeps the bar shown even without its
  // scroll bar.
  for (Integer I = 0; I < ControlCount() && !Visible; ++I)
    Visible = Controls(I)->GetVisible();
  AppliquerVisibilite(Visible);
}

// Stacks square buttons from the top, in the fixed order of the lists below. With a width of 18
// the side is 16 and the buttons start at 1, 18 and 35. The tab order follows the same path, so
// moving a button in a list moves it for the keyboard too.
void TZvAscenseurVListe::Repositionner() {
  const Integer Cote = Width() - 2;
  Integer Position = 1;
  Integer Ordre = 0;
  auto Placer = [&](TControl* AControle) {
    // Buttons not yet created, or hidden, take neither room nor a tab rank.
    if (!AControle || !AControle->GetVisible()) return;
    AControle->SetBounds(1, Position, Cote, Cote);
    if (auto* const Fenetre = dynamic_cast<TWinControl*>(AControle)) Fenetre->SetTabOrder(Ordre++);
    Position += Cote + 1;
  };
  using enum TypeBoutonInterne;
  for (TypeBoutonInterne Type : {bRecherche, bCle, bCrayon, bPlus, bPoubelle, bDeploiement, bStat, bCumulEnListe})
    Placer(Bouton(Type));
  // Runs from entry 9 down to 0, which puts the button without level above the others. The test
  // comes before the decrement, so the unsigned index stops properly at 0.
  for (std::size_t I = FBoutonsNiveaux.size(); I-- > 0;)
    Placer(FBoutonsNiveaux[I]);
  for (TZvFlatBoutonImage* Supplementaire : FBoutonsSupplementaires)
    Placer(Supplementaire);
  for (TypeBoutonInterne Type : {bExport, bImport, bFlecheHaut, bFlecheBas, bVisuTableAff})
    Placer(Bouton(Type));
  if (FScrollBar->GetVisible()) {
    // The scroll bar takes the remaining height less one pixel for the frame: after three buttons
    // in a height of 200, 200 - 52 - 1 = 147.
    FScrollBar->SetBounds(1, Position, Cote, std::max(Height() - Position - 1, Integer(0)));
    FScrollBar->SetTabOrder(Ordre);
  }
  Invalidate();
}

Integer TZvAscenseurVListe::GetHauteurMinimale() {
  Integer Resultat = 2 * FScrollBar->Width() + 1;
  // Width() - 1 is the step Repositionner uses for each button. With a width of 18 and a scroll
  // bar 16 wide, three buttons need 33 + 3 * 17 = 84. The scroll bar's share is counted even while
  // it is hidden.
  for (Integer I = 0; I < ControlCount(); ++I)
    if (Controls(I) != FScrollBar && Controls(I)->GetVisible()) Resultat += Width() - 1;
  return Resultat;
}
