#pragma once
// The hover of a grid: what lies under the mouse (the zone, a control drawn in a cell, a cumul's arrow or
// button, a cell, a title) and the feedback drawn for it over the kept frame until the frame is shown again,
// with the cursor the hover set, and the hints of what lies under a point. It owns that feedback, what it
// remembers of the last move and whether child windows cover the grid; it reads the grid through its public
// operations. Main thread only.

#include "html/ZvHTMLUtils.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleSelection.h"
#include "listes/listes/grille/ProprietaireGrilleSouris.h"
#include "vcl/controles/Controls.h"

#include <QList>

#include <functional>

class QChildEvent;
class TCanvas;
class TDrawControl;
class TNorvikListe;

class TSurvolGrille final {
public:
  // AGrille, AProprietaire, ADisposition and ASouris outlive the part, which belongs to the grid.
  TSurvolGrille(TNorvikListe& AGrille, TProprietaireGrilleSelection& AProprietaire,
                TProprietaireGrilleDisposition& ADisposition, TProprietaireGrilleSouris& ASouris)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition), FSouris(ASouris) {}
  TSurvolGrille(const TSurvolGrille&) = delete;
  TSurvolGrille& operator=(const TSurvolGrille&) = delete;

  // The mouse moved over the zone without a gesture that draws its own feedback.
  void SurvolSouris(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran);
  // Something is drawn over the frame: it goes 150 ms after the mouse left the grid.
  void MarquerDessinTemporaire();
  // Something is drawn over the frame that no hover timer takes away.
  void SignalerDessinTemporaire() { FDessinTemporaire = true; }
  void EffacerSurvol();
  // Copies the kept frame to the control, then draws what goes over it.
  void PresenterBitmap();
  // Shows the frame again when something was drawn over it.
  void EffacerDessinsTemporaires();
  // A new frame replaces whatever was drawn over the old one: the feedback goes without a presentation.
  void OublierDessins();
  // Takes the Ctrl frame's flag down; whether it was up.
  bool RetirerCadreCtrl();
  void AjouterDessinSurvol(std::function<void(TCanvas&)> ADessin);
  void PeindreSurvol(TCanvas& ACanvas);

  void ReinitialiserCelluleSurvolee() { FCelluleSurvolee = {-1, -1}; }
  TListCoord CelluleSurvolee() const { return FCelluleSurvolee; }
  Byte DrapeauxSurvol() const { return FDrapeauxSurvol; }
  bool DessinTemporaire() const { return FDessinTemporaire; }
  const TRect& RectCumulSurvole() const { return FRectCumulSurvole; }
  // Child windows of the grid stop every hover feedback.
  bool FenetresEnfants() const { return FFenetresEnfants; }
  // A child of the grid came or went; a drop-down list of a drawn control covers the grid as a child does.
  void EnfantChange(const QChildEvent& AEvenement, bool AListeDeroulanteVisible);

  // The zone of a client point: the scrolling cells, right of them, below them, or both.
  TypeCadran GetCadranAuPoint(const TPoint& APoint);
  // AMode 0, 1 or 2, as GetListeDrawControls.
  TDrawControl* TrouverDrawControl(Integer AX, Integer AY, TypeCadran ACadran, Integer AMode, bool AIgnorerVisibilite);
  void SurvolerDrawControls(const TPoint& APoint);
  void EncadrerCelluleSurvolee();
  void EncadrerCelluleSousSouris();
  TRect GetRectLigneFixe(Integer ARow);
  Integer GetTailleFlecheTri(const TRect& ARect, Integer& AY);
  void RemplirSurvol(TCanvas& ACanvas, const TRect& ARect);
  // -1 for no button under AX.
  Integer GetBoutonCumulA(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule, TRect& ABouton);

  // The text of the last paint's hint area under the point; a priority area wins.
  bool GetTexteHintZone(String& ATexte, const TPoint& APoint) const;
  // The hint that a cell's meta-information gives: a fixed bottom row's column, a cumul button's owner.
  // False when neither applies.
  bool HintMetaCellule(const TPoint& APoint, TypeCadran ACadran, String& AHint);
  // The hint of a cell as HTML in the grid's font and the given colours and style.
  String GetHintRicheCellule(const String& ATexte, const TColorsArray& ACouleurs, TFontStyles AStyle) const;
  String GetHintRicheTexte(const String& ATexte, const TColorsArray& ACouleurs, TFontStyles AStyle,
                           Integer ALargeur) const;

private:
  // By what lies under the mouse; each answers whether it took the move.
  void ChangerCurseurSurvol(TCursor ACurseur);
  void RetablirCurseur();
  bool AvecDrawControlsSurvolables();
  bool SurvolerDrawControl(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran);
  bool SurvolerCumul(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule);
  void SurvolerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                       const TListKivDrawInfo& ADrawInfo, Integer AX, Integer AY);
  // False when no highlight is left to draw.
  bool SurlignerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                        TypeCellSelectKind AGenre, bool ACreation, const TListKivDrawInfo& ADrawInfo);
  void SurvolerTitre(const TListCoord& ACell, const TRect& ARect, const TListKivDrawInfo& ADrawInfo, Integer AX,
                     Integer AY);

  TNorvikListe& FGrille;
  TProprietaireGrilleSelection& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  TProprietaireGrilleSouris& FSouris;
  // Something was drawn on the control over the kept frame.
  bool FDessinTemporaire = false;
  // What the next presentations draw over the frame, in order, until the frame is shown again.
  QList<std::function<void(TCanvas&)>> FDessinsSurvol;
  TListCoord FCelluleSurvolee{-1, -1};
  Byte FDrapeauxSurvol = 0;
  TRect FRectCumulSurvole;
  bool FFenetresEnfants = false;
  // The hover set the cursor, which goes back to normal with the feedback.
  bool FCurseurSurvol = false;
};
