/*
 * Shows a list's columns at the scale of a printed page, so that the user can size and move them
 * and see where the page ends. The printed width of a column, kept in tenths of a millimetre, is
 * the reference: pixel widths are computed from it at each resize of the box, and a column dragged
 * by the user is converted back. A strip above the grid, a separator and hatching show the
 * printable zone, and all follow the horizontal scroll. During a drag, the event filter records
 * the pointer, and the grid's paint step draws the width and a bar from it. The owner's events,
 * when set, replace the columns manager.
 */
#include "listes/listes/composites/ZvSkinListeParametrable.h"

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SourisGrille.h"

#include "plateforme/Format.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// Pixels, except the font size; only the width of the drag bar is adapted to the screen's DPI
// where it is used.
constexpr Integer HauteurZone = 18;
constexpr Integer MargeZone = 3;
constexpr Integer LargeurSeparation = 2;
constexpr Integer LargeurBarreGeste = 4;
constexpr Integer TaillePoliceGeste = 12;

}  // namespace

TZvSkinListeParametrable::TZvSkinListeParametrable(TComponent* AOwner) : TZvCustomGroupBox(AOwner) {
  FPanelZoneImprimee = new TZvCustomSkinPanel(this);
  FPanelZoneImprimee->SetParent(this);
  FPanelZoneImprimee->SetAlign(TAlign::alTop);
  FPanelZoneImprimee->SetHeight(HauteurZone);
  FPanelZoneImprimee->Margins() = TMargins{0, 0, 0, MargeZone};
  FPanelZoneImprimee->SetAlignWithMargins(true);
  FPanelZoneImprimee->OnPaint = [this](TObject*) { PeindreZone(); };

  FListe = new TZvSkinListe(this);
  FListe->SetParent(this);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetKivOptions(TKivOptions{TKivOption::AvecModification});
  FListe->SetOptions(TListOptions{TListOption::goFixedVertLine, TListOption::goFixedHorzLine, TListOption::goVertLine,
                                  TListOption::goHorzLine, TListOption::goColSizing, TListOption::goColMoving});
  FListe->SetScrollBars(TScrollStyle::ssHorizontal);
  FListe->SetNombreTris(1);
  FListe->SetFixedCols(0);
  FListe->GetLibelleSelection().SetVisible(false);
  FListe->GetLibelleExtraction().SetVisible(false);
  FListe->SetDefaultMinColWidth(1);
  FListe->SetShowHint(true);
  FListe->SetShowHintTitre(true);
  FListe->SetAvecBouton(TypeBoutonInterne::bExport, false);
  FListe->SupprimerColonnes();
  FListe->SetFixedRows(1);
  FListe->GetZoneLibre().SetCaption(u"- "_s + ZvSkinListeParametrable_RS_InfoHaut.Chaine() + u"\r\n- "_s +
                                    ZvSkinListeParametrable_RS_InfoBas.Chaine());
  FListe->SetTaille(0);
  FListe->SurTailleColonneChangee = [this](TObject*, Integer ANumero) { ColonneRedimensionnee(ANumero); };
  // The manager hears of the sort only when the owner has set no event of its own.
  FListe->SurTrierColonnes = [this](TObject*, TypeTrisChanges ATris) {
    if (SurTrierColonnes)
      SurTrierColonnes(this, ATris);
    else if (FGestionnaireColonnes)
      FGestionnaireColonnes->TrisChanges(ATris);
  };
  FListe->OnColumnMoved = [this](TObject*, Integer ADe, Integer AA) { ColonneDeplacee(ADe, AA); };
  // The hatching comes first, so that the drag bar and its text are painted over it.
  FListe->GetListe()->Peinture().SetSurEtapePeinture([this](TNorvikListe*, Integer AEtape, bool&) {
    if (AEtape != 2) return;
    HachurerHorsZone();
    DessinerGeste();
  });
  // The grid shows no feedback while a column edge is dragged: the width and the bar are drawn on each move.
  FListe->GetListe()->installEventFilter(this);
  // The drag is drawn by the paint step alone, so each move during a drag has to ask for a
  // repaint; outside a drag the move only chooses the cursor.
  FListe->GetListe()->OnMouseMove = [this](TObject*, TShiftState, Integer AX, Integer AY) {
    TypeGesteColonne Geste;
    if (GesteColonne(Geste))
      FListe->GetListe()->Invalidate();
    else
      ChoisirCurseur(AX, AY);
  };
  // Repaints once to erase the bar and the text, and only if a drag was really drawn.
  FListe->GetListe()->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    if (std::exchange(FGesteDessine, false)) FListe->GetListe()->Invalidate();
  };
  // The offset must be computed first, as the separator is placed with it.
  FListe->OnTopLeftChanged = [this](TObject*) {
    CalculerDecalage();
    PlacerSeparation();
  };
  // The grid names the column from 1 and asks for data rows only.
  FListe->SurAccederHint = [this](TObject*, Integer ACol, Integer, const String&, Integer&) {
    return HintColonne(FListe->GetListe()->GetInfoColonneGrille(ACol - 1));
  };

  FPanelSeparation = new TZvCustomSkinPanel(this);
  FPanelSeparation->SetParent(this);
  FPanelSeparation->SetWidth(LargeurSeparation);
  FPanelSeparation->SetColor(GetCouleurTrait());
  SetCaption(u" "_s + ZvSkinListeParametrable_RS_Titre.Chaine() + u" "_s);
}

// With a zone of 150 mm shown on 750 pixels, 125 pixels give 25 mm. A zone without pixel width
// gives 0 instead of a division by zero.
double TZvSkinListeParametrable::PixelsVersMm(double APixels) const {
  return FLargeurZonePixels <= 0 ? 0 : APixels * FLargeurZoneMm / FLargeurZonePixels;
}

// The reverse conversion, rounded to the nearest pixel: 25 mm give 125 pixels in the same zone.
// The rounding is why the printed widths, not the pixels, are the reference.
Integer TZvSkinListeParametrable::MmVersPixels(double AMm) const {
  return FLargeurZoneMm <= 0 ? 0 : Integer(std::lround(AMm * FLargeurZonePixels / FLargeurZoneMm));
}

void TZvSkinListeParametrable::SetRapportPositionHorsZone(double AValeur) {
  // The ratio is a share of the box's width, above 0 and at most 1; any other value leaves the
  // current one in place.
  if (AValeur <= 0 || AValeur > 1) return;
  FRapportPositionHorsZone = AValeur;
  AppliquerLargeurs();
  SignalerInfosColonnes();
}

void TZvSkinListeParametrable::SetNombreLignesTitre(Integer ANombre) {
  // One row is kept below the title rows: 2 title rows make 3 rows. The row count goes first so
  // that, when the number grows, the fixed rows never exceed the rows.
  FListe->SetRowCount(ANombre + 1);
  FListe->SetFixedRows(ANombre);
  AjusterHauteur();
}

void TZvSkinListeParametrable::Rafraichir() {
  // A ratio of 0.75 in a box 1000 pixels wide gives a zone of 750 pixels. The columns must be
  // converted again afterwards, since the scale has changed.
  FLargeurZonePixels = Integer(std::trunc(FRapportPositionHorsZone * Width()));
  AppliquerLargeurs();
}

void TZvSkinListeParametrable::AppliquerLargeurs() {
  const Integer Nombre = FListe->GetNombreInfosColonnes();
  if (Nombre == 0) return;
  // The size event is taken off during the loop, so that a width set here cannot come back through
  // ColonneRedimensionnee and replace the printed width by one rounded to pixels. It must be put
  // back before leaving.
  TSizeEvent Evenement = std::exchange(FListe->SurTailleColonneChangee, nullptr);
  for (Integer Rang = 0; Rang < Nombre; ++Rang)
    if (TAbstractInfoColonneBase* const Colonne = FListe->GetListe()->ColonnesGrille().GetInfoColonneRang(Rang))
      FListe->SetLargeurColonne(Colonne->Nom, MmVersPixels(Colonne->LargeurMM / 10.0));
  FListe->SurTailleColonneChangee = std::move(Evenement);
  PlacerSeparation();
}

void TZvSkinListeParametrable::ColonneRedimensionnee(Integer ANumero) {
  TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonne(ANumero);
  // Without both widths nothing converts: the printed width stays rather than fall to 0.
  if (!Colonne || FLargeurZonePixels <= 0 || FLargeurZoneMm <= 0) return;
  // Multiplying by 10 before the conversion gives tenths of a millimetre: 125 pixels in a zone of
  // 150 mm on 750 pixels are stored as 250.
  Colonne->LargeurMM = Integer(std::lround(PixelsVersMm(FListe->GetLargeurColonne(Colonne->Nom) * 10.0)));
  SignalerInfosColonnes();
  PlacerSeparation();
}

void TZvSkinListeParametrable::SignalerInfosColonnes() {
  if (ActualiserPointeurInfosColonne)
    ActualiserPointeurInfosColonne(this);
  else if (FGestionnaireColonnes)
    FGestionnaireColonnes->InfosColonnesChangees();
}

// A move is reported twice, first as a change of the column informations, then as a move; each
// report chooses between the owner's event and the manager on its own.
void TZvSkinListeParametrable::ColonneDeplacee(Integer ADe, Integer AA) {
  SignalerInfosColonnes();
  if (SurColonneDeplacee)
    SurColonneDeplacee(this, ADe, AA);
  else if (FGestionnaireColonnes)
    FGestionnaireColonnes->ColonneDeplacee();
}

void TZvSkinListeParametrable::HachurerHorsZone() {
  TNorvikListe& Grille = *FListe->GetListe();
  TListKivDrawInfo Info;
  Grille.Geometrie().CalcDrawInfo(Info);
  // The separator's left edge in the grid's coordinates.
  const Integer Debut = FPanelSeparation->Left() - FListe->Left() - Grille.Left();
  // Nothing to hatch when the separator is at or beyond the right end of the columns.
  if (Debut >= Info.ListBoundaryX) return;
  TCanvas& Canvas = Grille.GetCanvasDessin();
  const TBrushStyle StyleAvant = Canvas.Brush().GetStyle();
  const TColor CouleurAvant = Canvas.Brush().GetColor();
  Canvas.Brush().SetColor(FPanelSeparation->GetColor());
  Canvas.Brush().SetStyle(TBrushStyle::bsBDiagonal);
  // Scrolling can take the separator left of the grid; the hatching then starts at 0.
  Canvas.FillRect(TRect{std::max(Debut, Integer(0)), 0, Info.ListBoundaryX, Grille.Height()});
  // The grid goes on using this canvas, so the brush gets its colour and style back.
  Canvas.Brush().SetColor(CouleurAvant);
  Canvas.Brush().SetStyle(StyleAvant);
}

// The offset is zero or negative: with no fixed column and two columns of 100 and 60 pixels
// scrolled out, it is -160. The strip's arrow and the separator are shifted by it.
void TZvSkinListeParametrable::CalculerDecalage() {
  Integer Cache = 0;
  for (Integer Col = FListe->GetFixedCols(); Col < FListe->GetLeftCol(); ++Col)
    Cache += FListe->GetLargeurColonneGrille(Col);
  FDecalage = -Cache;
}

// Adds up the columns that end before the zone does, then converts the millimetres still free into
// pixels. Zone of 150 mm on 750 pixels, columns of 50, 60 and 70 mm, grid lines of 1 pixel: the
// first two take 250 and 300 pixels, the third would reach 900 and stops the loop. T is 552, S is
// 110, the 40 mm left give 200, and the separator stands 752 pixels from the start of the columns.
void TZvSkinListeParametrable::PlacerSeparation() {
  if (FLargeurZoneMm <= 0 || FLargeurZonePixels <= 0) return;
  const Integer Ligne = FListe->GetListLineWidth();
  Integer Pixels = 0;
  double S = 0;
  Integer T = 0;
  for (Integer Rang = 0; Rang < FListe->GetNombreInfosColonnes(); ++Rang) {
    TAbstractInfoColonneBase* const Colonne = FListe->GetListe()->ColonnesGrille().GetInfoColonneRang(Rang);
    const Integer Largeur = FListe->GetLargeurColonne(Colonne->Nom);
    // Grid lines are left out of this test, as they take no room in the zone, but T counts them
    // because they shift the columns on screen. A column ending exactly at the zone's end also
    // stops the loop; its width then comes from the remaining millimetres.
    if (Pixels + Largeur >= FLargeurZonePixels) break;
    Pixels += Largeur;
    S += std::lround(Colonne->LargeurMM / 10.0);
    T += Largeur + Ligne;
  }
  FPanelSeparation->SetBounds(FPanelZoneImprimee->Left() + FDecalage + T + MmVersPixels(FLargeurZoneMm - S),
                              FPanelZoneImprimee->Top(), LargeurSeparation,
                              FPanelZoneImprimee->Height() + FListe->GetListe()->Height());
  // The separator crosses the strip and the grid, so it has to stay above both. The strip is
  // repainted because its right arrow ends at the separator.
  FPanelSeparation->raise();
  FPanelZoneImprimee->Invalidate();
}

// Whole millimetres: a stored width of 254 shows 25. A nil column gives an empty hint.
String TZvSkinListeParametrable::HintColonne(const TAbstractInfoColonneBase* AColonne) const {
  if (!AColonne) return String();
  return Format(u"%s %s"_s,
                {String::number(std::lround(AColonne->LargeurMM / 10.0)), ZvSkinListeParametrable_RS_MM.Chaine()});
}

// Only records what the drag drawing needs, the pressed column and the pointer's X; the events
// still go to the base class.
bool TZvSkinListeParametrable::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  TNorvikListe& Grille = *FListe->GetListe();
  if (AObjet != &Grille) return TZvCustomGroupBox::eventFilter(AObjet, AEvenement);
  const auto* const Souris = dynamic_cast<const QMouseEvent*>(AEvenement);
  if (Souris && AEvenement->type() == QEvent::MouseButtonPress && Souris->button() == Qt::LeftButton) {
    // Seen before the grid takes the press: the same tests as its own.
    const QPoint Point = Souris->position().toPoint();
    Integer Etat = 0;
    Integer Position = 0;
    Grille.Geometrie().CalcZoneRedimensionnement(Point.x(), Point.y(), Etat, FColonneAppui, Position);
    // A state of 2 keeps the column that the geometry has just put in FColonneAppui; for any other
    // state it is the column under the pointer.
    if (Etat != 2) FColonneAppui = Grille.Geometrie().MouseCoord(Point.x(), Point.y()).X;
    FGesteCommence = false;
    FXGeste = Point.x();
  } else if (Souris && AEvenement->type() == QEvent::MouseMove && (Souris->buttons() & Qt::LeftButton)) {
    const QPoint Point = Souris->position().toPoint();
    // Once the pointer has left the place of the press the drag stays started, even if it comes
    // back. Until then FXGeste keeps the X of the press, and a simple click draws nothing.
    FGesteCommence = FGesteCommence || !Grille.Souris().AppuiSurPlace(Point.x(), Point.y());
    if (FGesteCommence) FXGeste = Point.x();
  }
  return TZvCustomGroupBox::eventFilter(AObjet, AEvenement);
}

// Describes the drag in progress; returns false when no column is being sized or moved, when the
// pointer has not left the press, or when the pressed column has no information.
bool TZvSkinListeParametrable::GesteColonne(TypeGesteColonne& AGeste) const {
  using enum TGesteColonnesGrille::TypeEtatGrille;
  TNorvikListe& Grille = *FListe->GetListe();
  const bool Redimensionnement = Grille.Geste().EtatGrille() == egColSizing;
  if ((!Redimensionnement && Grille.Geste().EtatGrille() != egColMoving) || !FGesteCommence) return false;
  const Integer Indice = FColonneAppui;
  const TAbstractInfoColonneBase* const Colonne = Grille.GetInfoColonneGrille(Indice);
  if (!Colonne) return false;
  const auto Millimetres = [](const TAbstractInfoColonneBase* AColonne) {
    return AColonne ? Integer(std::lround(AColonne->LargeurMM / 10.0)) : 0;
  };
  AGeste.Colonne = Indice;
  AGeste.LargeurMm = Millimetres(Colonne);
  Integer LargeurGeste = FListe->GetLargeurColonneGrille(Indice);
  if (Redimensionnement) {
    // While sizing, the width runs from the column's left edge to the pointer and never falls
    // below 0: an edge at 250 and a pointer at 400 give 150 pixels, 30 mm at 5 pixels per
    // millimetre. While moving, the column keeps its own width.
    LargeurGeste = std::max(0, FXGeste - Grille.Geometrie().CellRect(Indice, 0, false).Left);
    AGeste.LargeurMm = Integer(std::lround(PixelsVersMm(LargeurGeste)));
  }
  const Integer Ligne = FListe->GetListLineWidth();
  Integer X = Grille.Geometrie().CellRect(Grille.LeftCol(), 0, false).Left;
  Integer TotalMm = 0;
  // The millimetres are summed over every column, even those scrolled out, because the page total
  // needs them; X advances only from the first visible one, as it is a position on screen.
  for (Integer Col = 0; Col < Grille.ColCount(); ++Col) {
    TotalMm += Col == Indice ? AGeste.LargeurMm : Millimetres(Grille.GetInfoColonneGrille(Col));
    if (Col >= Grille.LeftCol()) X += (Col == Indice ? LargeurGeste : FListe->GetLargeurColonneGrille(Col)) + Ligne;
  }
  // Compared in whole millimetres: columns of 50, 60 and 40 fill a zone of 150. The bar then takes
  // the separator's exact place, so that rounded pixels cannot leave a gap between them; otherwise
  // it stands at the end of the last column, without its grid line.
  AGeste.ALaSeparation = FLargeurZoneMm > 0 && TotalMm == std::lround(FLargeurZoneMm);
  AGeste.XFin = AGeste.ALaSeparation ? FPanelSeparation->Left() - FListe->Left() - Grille.Left() : X - Ligne;
  return true;
}

String TZvSkinListeParametrable::TexteLargeurGeste() const {
  TypeGesteColonne Geste;
  if (!GesteColonne(Geste)) return String();
  return Format(u"%d %s"_s, {Geste.LargeurMm, ZvSkinListeParametrable_RS_MM.Chaine()});
}

void TZvSkinListeParametrable::DessinerGeste() {
  TypeGesteColonne Geste;
  if (!GesteColonne(Geste)) return;
  // Tells the mouse-up handler that there is something to erase.
  FGesteDessine = true;
  TNorvikListe& Grille = *FListe->GetListe();
  TCanvas& Canvas = Grille.GetCanvasDessin();
  const TFont PoliceAvant = Canvas.Font();
  const TBrushStyle StyleAvant = Canvas.Brush().GetStyle();
  const TColor CouleurAvant = Canvas.Brush().GetColor();
  TRect Titre = Grille.Geometrie().CellRect(Geste.Colonne, 0, false);
  Titre.Bottom = Grille.Geometrie().CellRect(Geste.Colonne, std::max(0, Grille.FixedRows() - 1), false).Bottom;
  // The text stays centred in the width being dragged, up to the pointer, rather than in the
  // column's current cell.
  if (Grille.Geste().EtatGrille() == TGesteColonnesGrille::TypeEtatGrille::egColSizing) Titre.Right = FXGeste;
  InitialiserPolice(&Canvas.Font(), TFontStyles{TFontStyle::fsBold}, TaillePoliceGeste, GetCouleurTexte(true));
  const String Texte = TexteLargeurGeste();
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.TextOut(Titre.Left + (Titre.Width() - Canvas.TextWidth(Texte)) / 2,
                 Titre.Bottom - Canvas.TextHeight(Texte) - AdapterDPIEcran(1), Texte);
  const TColor Rouge = GetCouleurRouge(false);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(Rouge);
  const Integer Demi = AdapterDPIEcran(LargeurBarreGeste) / 2;
  Canvas.FillRect(TRect{Geste.XFin - Demi, 0, Geste.XFin + Demi, Grille.Height()});
  if (Geste.ALaSeparation) {
    // The printed columns fill the page exactly: two arrows point at the bar.
    const Integer Milieu = (Titre.Top + Titre.Bottom) / 2;
    const Integer Pointe = AdapterDPIEcran(5);
    Canvas.Pen().SetColor(Rouge);
    for (const Integer Sens : {-1, 1}) {
      // Each tip stops one pixel outside the bar: with the bar's end at 752, Demi 2 and Pointe 5,
      // the right arrow runs from 755 to 760 and the left one from 749 to 744.
      const Integer Bout = Geste.XFin + Sens * (Demi + 1);
      Canvas.Polygon({TPoint{Bout, Milieu}, TPoint{Bout + Sens * Pointe, Milieu - Pointe},
                      TPoint{Bout + Sens * Pointe, Milieu + Pointe}});
    }
  }
  // The grid's canvas gets back its font and brush for whatever is painted next.
  Canvas.Font().Assign(PoliceAvant);
  Canvas.Brush().SetColor(CouleurAvant);
  Canvas.Brush().SetStyle(StyleAvant);
}

void TZvSkinListeParametrable::ChoisirCurseur(Integer AX, Integer AY) {
  TNorvikListe& Grille = *FListe->GetListe();
  // The grid has just chosen its cursor: a column edge or a link keeps its own.
  if (Grille.GetCursor() != crDefault) return;
  const TListCoord Cellule = Grille.Geometrie().MouseCoord(AX, AY);
  // A hand over the title rows, a text cursor over the others; outside the cells the default
  // stays.
  if (Cellule.X >= 0 && Cellule.Y >= 0) Grille.SetCursor(Cellule.Y < Grille.FixedRows() ? crHandPoint : crIBeam);
}

String TZvSkinListeParametrable::TexteZone() const {
  return Format(u" %s "_s,
                {ZvSkinListeParametrable_RS_ZoneImprimee.Chaine() + u" "_s +
                 String::number(std::lround(FLargeurZoneMm)) + u" "_s + ZvSkinListeParametrable_RS_MM.Chaine()});
}

void TZvSkinListeParametrable::PeindreZone() {
  TCanvas& Canvas = FPanelZoneImprimee->Canvas();
  const Integer Hauteur = FPanelZoneImprimee->ClientHeight();
  const Integer Milieu = Hauteur / 2;
  // Both ends are in the strip's own coordinates: the left arrow starts at the scroll offset, the
  // right one ends at the separator.
  const Integer Fin = FPanelSeparation->Left() - FPanelZoneImprimee->Left();
  // A strip 18 pixels high has its middle at 9 and arrows of 8; the minimum of 2 keeps them
  // visible in a very low strip.
  const Integer Pointe = std::max(2, Hauteur / 2 - 1);
  InitialiserPolice(&Canvas.Font(), TFontStyles{TFontStyle::fsBold}, 10, GetCouleurTrait());
  Canvas.Font().SetName(u"Arial"_s);
  Canvas.Pen().SetColor(GetCouleurTrait());
  Canvas.Brush().SetColor(GetCouleurTrait());
  Canvas.Polygon({TPoint{FDecalage, Milieu}, TPoint{FDecalage + Pointe, Milieu - Pointe},
                  TPoint{FDecalage + Pointe, Milieu + Pointe}});
  Canvas.Polygon({TPoint{Fin, Milieu}, TPoint{Fin - Pointe, Milieu - Pointe}, TPoint{Fin - Pointe, Milieu + Pointe}});
  Canvas.Pen().SetWidth(AdapterDPIEcran(2));
  Canvas.MoveTo(FDecalage + Pointe, Milieu);
  Canvas.LineTo(Fin - Pointe, Milieu);
  Canvas.Pen().SetWidth(1);
  const String Texte = TexteZone();
  const Integer Largeur = Canvas.TextWidth(Texte);
  // The text is written last, on the strip's own colour, so that it interrupts the line in its
  // middle.
  Canvas.Brush().SetColor(FPanelZoneImprimee->GetColor());
  Canvas.TextOut(FDecalage + (Fin - FDecalage - Largeur) / 2, Milieu - Canvas.TextHeight(Texte) / 2, Texte);
}

void TZvSkinListeParametrable::AjusterHauteur() {
  if (!GetParent() || ComponentState().Contient(TComponentStateItem::csDestroying)) return;
  // With these alignments the parent decides the height.
  if (GetAlign() == TAlign::alLeft || GetAlign() == TAlign::alRight || GetAlign() == TAlign::alClient) return;
  // Room for the whole list, the strip and three more rows: 40 + 18 + 3 x 20 gives 118 pixels
  // inside. The difference between outer and client height then adds the frame.
  const Integer Client = FListe->GetHauteurTotale() + FPanelZoneImprimee->Height() + 3 * FListe->GetDefaultRowHeight();
  SetHeight(Height() - ClientHeight() + Client);
  raise();
}

void TZvSkinListeParametrable::SetParent(TWinControl* AParent) {
  TZvCustomGroupBox::SetParent(AParent);
  if (!AParent) return;
  AjusterHauteur();
  // The owner may define the columns here, so the widths are applied after this call; without
  // columns AppliquerLargeurs does nothing.
  if (SurDefinirColonne) SurDefinirColonne(this);
  AppliquerLargeurs();
}

void TZvSkinListeParametrable::Resize() {
  TZvCustomGroupBox::Resize();
  // The zone is a share of the box's width, so each resize changes the scale of the columns.
  Rafraichir();
}
