#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "html/ZvDrawHTML.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/ALaSortie.h"
#include "vcl/controles/GlisserDeposer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleHints>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The drag feedback again, once the cursor has left the grid at the start of a drag.
constexpr Cardinal MessageDragHorsGrille = 0x2401;
constexpr Cardinal DelaiDefilementDrag = 250;

}  // namespace

bool TNorvikListe::AppuiSurPlace(Integer AX, Integer AY) const {
  if (FPointAppui.X < 0 && FPointAppui.Y < 0) return false;
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  return std::abs(AX - FPointAppui.X) < Distance && std::abs(AY - FPointAppui.Y) < Distance;
}

void TNorvikListe::PreparerAppui(Integer AX, Integer AY, bool& AAccepte) {
  FGeste.NouvelAppui();
  if (FEdition.CelluleSuivie()) {
    // The entry over the cell keeps the press.
    DonnerFocusSiPossible(this);
    AAccepte = false;
    return;
  }
  ReinitialiserRecherche();
  FDerniereCelluleEtendue = {-1, -1};
  FPointAppui = {AX, AY};
  // Outside an active window the focus cannot come; only a control that keeps it (an entry it refuses to leave)
  // stops the press.
  AAccepte = DonnerFocusSiPossible(this) || !isActiveWindow();
  if (!AAccepte) releaseMouse();
}

bool TNorvikListe::RelacherDrawControl() {
  TDrawControl* const Controle = std::exchange(FControleCapture, nullptr);
  if (Controle == nullptr) return false;
  Controle->SourisRelachee({}, 0, 0);
  PresenterBitmap();
  return true;
}

void TNorvikListe::CliquerDrawControl(TDrawControl* AControle, Integer AX, Integer AY) {
  if (!GetEnabled()) return;
  AControle->Cliquer();
  const TListCoord Cellule = MouseCoord(AX, AY);
  Cardinal Article = 0;
  if (Cellule.Y >= FFixedRows) GetNumeroArticleLigne(Cellule.Y, Article, false);
  const TypeCadran Cadran = GetCadranAuPoint({AX, AY});
  FProprietaire.SurDrawControlClick(AControle, Article, Cellule.X >= 0 ? GetInfoColonneGrille(Cellule.X) : nullptr,
                                    TGestionnaireDrawControls::GetKindDrawControl(AControle, Cadran));
}

bool TNorvikListe::AppuyerDrawControl(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FProprietaire.ModeTableur()) return false;
  // A border under the mouse is sized, whatever control stands next to it.
  Integer Etat = 0;
  Integer Indice = -1;
  Integer Position = 0;
  CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
  if (Etat != 0) return false;
  TDrawControl* const Controle = TrouverDrawControl(AX, AY, GetCadranAuPoint({AX, AY}), 1, false);
  if (Controle == nullptr) return false;
  bool Accepte = false;
  PreparerAppui(AX, AY, Accepte);
  if (AButton != TMouseButton::mbLeft) return true;
  Controle->SourisEnfoncee(AShift, AX, AY);
  PresenterBitmap();
  if (Controle->CaptureSouris()) FControleCapture = Controle;
  return true;
}

void TNorvikListe::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  RelacherDrawControl();
  if (AppuyerDrawControl(AButton, AShift, AX, AY)) return;
  FProprietaire.SurAvantAppuiSouris(AButton, AShift, AX, AY);
  bool Accepte = false;
  PreparerAppui(AX, AY, Accepte);
  if (!Accepte) return;
  auto Signaler = [&] {
    DonnerFocusSiPossible(this);
    // The component's handler must not break the grid's gesture.
    try {
      TCustomControl::MouseDown(AButton, AShift, AX, AY);
      FProprietaire.SurAppuiSouris(AButton, AShift, AX, AY);
    } catch (const Exception&) {
    }
  };
  if (AShift.Contient(TShiftStateItem::ssDouble)) DoubleCliquerCelluleFixe(AX, AY);
  if (AButton == TMouseButton::mbLeft) {
    if (FGeste.CommencerRedimensionnement(AX, AY, AShift)) return;
    const TListCoord Cellule = MouseCoord(AX, AY);
    TListKivDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    if (Cellule.X < 0 || (GetPositionHorsListe({AX, AY}, DrawInfo) & 2) != 0) {
      Signaler();
      return;
    }
    if (FProprietaire.ModeColonnesFixes() && Cellule.X == 0 && Cellule.Y >= FFixedRows - 1 &&
        !(EstLigneCreation(Cellule) && FKivOptions.Contient(TKivOption::AvecCreation)) && EditerCellule(Cellule))
      return;
    TypeInfoCumul Cumul;
    if (Cellule.Y >= FFixedRows && GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0) {
      const bool DansFleche = AX >= GetDecalageNiveauCumul(Cumul, true) && AX < GetIndentationCumul(Cumul);
      if (AShift.Contient(TShiftStateItem::ssDouble) && Cumul.EstDeployable() && !DansFleche &&
          !Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
        Cardinal Article = 0;
        if (GetNumeroArticleLigne(Cellule.Y, Article, true)) DeployerCumul(Cumul, !Cumul.FEstDeploye, Article);
        Signaler();
        return;
      }
      if (!DansFleche && EstActionEditionClic(Cellule, AButton, AShift)) {
        const bool Detail = Cumul.FLevel == Cumul.FLevelMax && Cumul.FCelluleCumul != TypeCelluleCumul::ccRepetition;
        if (Detail || Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) EditerCellule(Cellule, 1, AX, AY);
        Signaler();
        return;
      }
      if (DansFleche || !Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable)) {
        Signaler();
        return;
      }
    }
    const bool SansTouche = !AShift.Contient(TShiftStateItem::ssShift) && !AShift.Contient(TShiftStateItem::ssCtrl) &&
                            !AShift.Contient(TShiftStateItem::ssAlt);
    if (FKivOptions.Contient(TKivOption::AvecModification) && EstEditable() && SansTouche && Cellule.Y >= FFixedRows &&
        EstActionEditionClic(Cellule, AButton, AShift)) {
      if (FOptions.Contient(TListOption::goCellSelect))
        SelectionnerCellule(Cellule);
      else if (!EstLigneSelectionnee(Cardinal(Cellule.Y - FFixedRows + 1)))
        SelectionnerLigneSeule(Cellule);
      EditerCellule(Cellule, 1, AX, AY);
    } else if (SelectionnerSurClic(Cellule, AShift)) {
      if (FKivOptions.Contient(TKivOption::AvecDragDrop))
        FActionEnAttente = 64;
      else if (FEditable && FKivOptions.Contient(TKivOption::AvecSuppression))
        FActionEnAttente = 8;
    } else if (EstLigneCreation(Cellule) && FEditable && Cellule.X >= FColonneLibelleCreation) {
      FEdition.EditerCreation(Cellule.X);
    } else {
      FGeste.CommencerDeplacement(Cellule);
    }
  } else if (AButton == TMouseButton::mbRight) {
    const TListCoord Cellule = MouseCoord(AX, AY);
    if (Cellule.Y >= FFixedRows && Cellule.X >= 0) {
      if (!FOptions.Contient(TListOption::goCellSelect)) {
        if (!EstLigneSelectionnee(Cardinal(Cellule.Y - FFixedRows + 1))) SelectionnerLigneSeule(Cellule);
      } else if (!CelluleDansSelection(GetDebutSpan(Cellule))) {
        SelectionnerCellule(Cellule);
      }
    }
  }
  Signaler();
}

void TNorvikListe::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  const bool Gauche = AShift.Contient(TShiftStateItem::ssLeft);
  // Only the cursor's choice below finds the link under the mouse again.
  FCibleLienSurvole.clear();
  if (TDrawControl* const Capture = FControleCapture; Gauche && Capture != nullptr) {
    Integer X = AX;
    Integer Y = AY;
    if (Capture->AjusterPoint(X, Y)) {
      Capture->SourisDeplacee(AShift, X, Y);
      PresenterBitmap();
    }
    return;
  }
  const TListCoord Cellule = MouseCoord(AX, AY);
  const bool SurPlace = AppuiSurPlace(AX, AY);
  if (Gauche && FOptions.Contient(TListOption::goRangeSelect) && FKivOptions.Contient(TKivOption::AvecMultiSelec) &&
      !SurPlace && FPointAppui.X >= 0 && Cellule.X >= 0 && Cellule.Y >= FFixedRows && Cellule.Y < FRowCount &&
      !FGeste.EnCours()) {
    if (FOptions.Contient(TListOption::goCellSelect)) {
      if (FDerniereCelluleEtendue.X >= 0 && !(FDerniereCelluleEtendue == Cellule) &&
          !FCellulesSelectionnees.isEmpty()) {
        SelectionnerBlocCellules(FCellulesSelectionnees.first(), Cellule);
        FEtatGrille = TypeEtatGrille::egSelecting;
        FProprietaire.SignalerSelectionStatistiques();
      }
      FDerniereCelluleEtendue = Cellule;
    } else if (!FKivOptions.Contient(TKivOption::AvecDragMulti) && !FKivOptions.Contient(TKivOption::AvecDragDrop) &&
               Cellule.Y != FDerniereCelluleEtendue.Y) {
      FDerniereCelluleEtendue = Cellule;
      if (FLignesSelectionnees.Nombre > 0) EtendreSelectionLignes(Cellule);
      FEtatGrille = TypeEtatGrille::egSelecting;
      FProprietaire.SignalerSelectionStatistiques();
    }
  }
  if (FGeste.SuivreGeste(AX, AY)) {
    // The gesture follows the mouse.
  } else if (FDragControl) {
    // Moves reach the grid during its drag only when sent to it directly; the drag machinery takes the others.
    TGlisserDeposer::Deplacer(ClientToScreen({AX, AY}));
  } else if (Gauche && FPointAppui.X >= 0 && !SurPlace && !FOptions.Contient(TListOption::goRangeSelect) &&
             Cellule.X >= 0 && CommencerDrag()) {
    FPointDrag = {AX, AY};
    BeginDrag(*this, true, {AX, AY});
  } else {
    ChoisirCurseur(AX, AY);
  }
  TCustomControl::MouseMove(AShift, AX, AY);
  FProprietaire.SurDeplacementSouris(AShift, AX, AY);
  if (!FDragControl) SurvolSouris(AShift, AX, AY, GetCadranAuPoint({AX, AY}));
}

void TNorvikListe::ChoisirCurseur(Integer AX, Integer AY) {
  Integer Etat = 0;
  Integer Indice = -1;
  Integer Position = 0;
  CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
  TCursor Curseur = Etat == 2 ? crSizeWE : (Etat == 1 ? crSizeNS : crDefault);
  FCibleLienSurvole = Etat == 0 ? CibleLienHtmlAuPoint({AX, AY}) : String();
  if (!FCibleLienSurvole.isEmpty()) {
    Curseur = crHandPoint;
  } else if (Etat == 0) {
    // A link or a mail address under the mouse shows the hand.
    const TListCoord Cellule = MouseCoord(AX, AY);
    TypeInfosCell Infos;
    if (Cellule.X >= 0 && Cellule.Y >= FFixedRows && GetInfosCellColonne(Cellule.X, Cellule.Y, TRect(), Infos) &&
        (Infos.FDrawCell == TypeDrawCell::dwLink || Infos.FDrawCell == TypeDrawCell::dwMail))
      Curseur = crHandPoint;
  }
  if (Curseur != GetCursor()) SetCursor(Curseur);
}

void TNorvikListe::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  const TALaSortie Reinitialiser([this] { FGeste.RelacherGeste(); });
  const bool Gauche = AButton == TMouseButton::mbLeft;
  const bool SurPlace = AppuiSurPlace(AX, AY);
  if (FProprietaire.ModeTableur()) {
    MettreAJourStatistiquesSelection();
    return;
  }
  if (SurPlace) {
    if (TDrawControl* const Controle = TrouverDrawControl(AX, AY, GetCadranAuPoint({AX, AY}), 1, false)) {
      FControleCapture = nullptr;
      CliquerDrawControl(Controle, AX, AY);
      PresenterBitmap();
      return;
    }
  } else if (RelacherDrawControl()) {
    return;
  }
  using enum TGesteColonnesGrille::TypeFinGeste;
  const TGesteColonnesGrille::TypeFinGeste Fin = FGeste.TerminerGeste();
  if (Fin == fgSansSuite) return;
  if (Fin != fgSansGeste) {
    // The gesture had the release.
  } else if (FDragControl) {
    TGlisserDeposer::Terminer(true, ClientToScreen({AX, AY}));
    return;
  } else {
    TListKivDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    if ((GetPositionHorsListe({AX, AY}, DrawInfo) & 2) != 0) return;
    const TListCoord Cellule = MouseCoord(AX, AY);
    const bool SansTouche = !AShift.Contient(TShiftStateItem::ssShift) && !AShift.Contient(TShiftStateItem::ssCtrl);
    if (Gauche && SurPlace && Cellule.X >= 0 && Cellule.Y >= FFixedRows && SansTouche &&
        FKivOptions.Contient(TKivOption::AvecMultiSelec) && FKivOptions.Contient(TKivOption::AvecDragMulti) &&
        !FOptions.Contient(TListOption::goRangeSelect)) {
      // The press kept the selection for a drag that did not come.
      if (FOptions.Contient(TListOption::goCellSelect)) {
        if (!(FCellulesSelectionnees.size() == 1 && CelluleDansSelection(GetDebutSpan(Cellule))))
          SelectionnerCellule(Cellule);
      } else if (!(FLignesSelectionnees.Nombre == 1 && EstLigneSelectionnee(Cardinal(Cellule.Y - FFixedRows + 1)))) {
        SelectionnerLigneSeule(Cellule);
      }
    }
    if (Gauche && SurPlace && Cellule.X >= 0 && Cellule.Y >= FFixedRows) {
      TypeInfoCumul Cumul;
      if (GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0 && Cumul.EstDeployable() &&
          AX >= GetDecalageNiveauCumul(Cumul, true) && AX < GetIndentationCumul(Cumul)) {
        Cardinal Article = 0;
        if (GetNumeroArticleLigne(Cellule.Y, Article, true)) DeployerCumul(Cumul, !Cumul.FEstDeploye, Article);
      } else if (!CliquerBoutonCumul(Cellule, Cumul, AX)) {
        THtmlContent* const Lien = FCibleLienSurvole.isEmpty() ? nullptr : LienHtmlAuPoint({AX, AY});
        if (Lien == nullptr)
          CliquerCellule(Cellule);
        else if (FProprietaire.SurAvantNavigation(Cellule, Lien))
          OuvrirLienCellule(Lien->FURL.trimmed());
      }
    }
  }
  if (!FGeste.AvalerRelachement()) {
    TCustomControl::MouseUp(AButton, AShift, AX, AY);
    FProprietaire.SurRelachementSouris(AButton, AShift, AX, AY);
  }
  if (Gauche && SurPlace && Fin != fgGeste && FProprietaire.NombreTris() > 0) {
    TListKivDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    if (AY >= 0 && AY < GetHauteurTitres(DrawInfo)) {
      const TAbstractInfoColonneBase* const Colonne = GetColonneA(AX);
      if (Colonne != nullptr) FProprietaire.SurClicTitre(Colonne->Nom, {AX, AY});
    }
  }
}

bool TNorvikListe::CommencerDrag() {
  const TListCoord Cellule = MouseCoord(FPointAppui.X, FPointAppui.Y);
  if (Cellule.X < 0 || Cellule.Y < FFixedRows) return false;
  TypeInfoCumul Cumul;
  const bool AvecCumul = GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0;
  const bool Detail = !AvecCumul || Cumul.FLevel == Cumul.FLevelMax ||
                      Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSupprimableParDrag);
  const bool Suppression = Detail && RequeteSuppression(Cellule);
  if (!Suppression && !(FActionEnAttente == 64 && RequeteDeplacement(Cellule))) return false;
  TPossede<TDragControlNorvik> Drag(
      new TDragControlNorvik(this, Suppression ? TDragAction::dlaSuppression : TDragAction::dlaAucun));
  Drag->Title = FProprietaire.SurDragTitle(Cellule);
  if (Drag->Title.isEmpty() && (Detail || Cumul.OptionsCumul.Contient(TypeOptionCumul::ocDraggable))) {
    TypeInfosCell Infos;
    if (GetInfosCellColonne(Cellule.X, Cellule.Y, TRect(), Infos)) Drag->Title = Infos.ToHint();
    if (Drag->Title.isEmpty() && AvecCumul) Drag->Title = Cumul.Texte;
  }
  FOrigineDrag = Cellule;
  FDestinationDrag = {-1, -1};
  if (Drag->Title.isEmpty() || !FProprietaire.SurDragCreate(Drag.Get())) {
    FOrigineDrag = {-1, -1};
    return false;
  }
  FDragPrepare = std::move(Drag);
  return true;
}

void TNorvikListe::DoStartDrag(TDragObject*& ADragObject) {
  if (FOrigineDrag.X < 0 || !FDragPrepare) {
    FDragPrepare = nullptr;
    EndDrag(*this, false);
    return;
  }
  TControleGlissable::DoStartDrag(ADragObject);
  FDragControl = FDragPrepare.Detacher();
  ADragObject = FDragControl;
  SetTimer(TimerDefilementDrag, DelaiDefilementDrag);
  if (!ClientRect().Contains(FPointDrag)) PostMessage(MessageDragHorsGrille, 0, 0);
}

void TNorvikListe::DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept) {
  TControleGlissable::DragOver(ASource, AX, AY, AState, AAccept);
  auto* const Drag = dynamic_cast<TDragControlNorvik*>(ASource);
  if (Drag == nullptr) return;
  if (Drag->Control() != this) {
    const auto* const Autre = dynamic_cast<const TNorvikListe*>(Drag->Control());
    if (!FKivOptions.Contient(TKivOption::AvecDragDrop) ||
        (Autre && !Autre->FKivOptions.Contient(TKivOption::AvecDragDrop)))
      return;
  }
  AAccept = SuivreDrag(*Drag, AX, AY, AState);
}

bool TNorvikListe::SuivreDrag(TDragControlNorvik& ADrag, Integer AX, Integer AY, TDragState AEtat) {
  if (AEtat == TDragState::dsDragLeave && ADrag.Cancelling()) {
    // The drag ends: the acceptance seen at the last move stands; a drop keeps its destination.
    FRectDepot = TRect();
    if (!ADrag.Dropped()) FDestinationDrag = {-1, -1};
    PresenterBitmap();
    if (ADrag.DragTarget() != nullptr && ADrag.DragTarget() != this) ADrag.DragTarget()->Invalidate();
    return ADrag.AcceptDrag();
  }
  FPointDrag = {AX, AY};
  // The target's change resets the look before this grid sets its own.
  ADrag.GetDragCursor(ADrag.DragTarget());
  TListCoord Destination{-1, -1};
  if (ADrag.DragTarget() == this) {
    // Beyond the cells the last visible one, before them the first scrolling one.
    TListKivDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    Destination = MouseCoord(AX, AY);
    if (Destination.X < 0)
      Destination.X =
          AX > DrawInfo.ListBoundaryX
              ? std::max(DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle), FFixedCols)
              : FFixedCols;
    if (Destination.Y < 0)
      Destination.Y =
          AY > DrawInfo.ListBoundaryY
              ? std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle), FFixedRows)
              : FFixedRows;
  }
  if (Destination == FDestinationDrag && AEtat == TDragState::dsDragMove && !FReevaluationDrag)
    return ADrag.AcceptDrag();
  FDestinationDrag = Destination;
  ADrag.SetLookDragAction(ADrag.OnOrigin() ? TDragAction::dlaAucun : ADrag.DefaultAction());
  ADrag.OverlayRect = TRect();
  ADrag.OverlayLine = TDragControlNorvik::TDropLinePosition::dlpNone;
  ADrag.SetAcceptDrag(false);
  FProprietaire.SurDragInfos(&ADrag, AEtat, FOrigineDrag, FDestinationDrag);
  PresenterBitmap();
  FRectDepot = TRect();
  if (AEtat != TDragState::dsDragLeave && Destination.X >= 0) MarquerDepot(ADrag);
  ADrag.RecreateImgDrag(this);
  return ADrag.AcceptDrag();
}

void TNorvikListe::MarquerDepot(const TDragControlNorvik& ADrag) {
  const TDragAction Action = ADrag.LookDragAction();
  const bool Accepte = ADrag.AcceptDrag();
  if (!(Action == TDragAction::dlaChangerPosition ||
        (Accepte && (Action == TDragAction::dlaDeplacement || Action == TDragAction::dlaInsererDedans))))
    return;
  TRect Zone = ADrag.OverlayRect;
  if (Zone.IsEmpty()) {
    if (Action == TDragAction::dlaDeplacement) {
      Zone = ClientRect();
    } else {
      Zone = CellRect(FDestinationDrag.X, FDestinationDrag.Y, false);
      if (!FOptions.Contient(TListOption::goCellSelect)) {
        TListKivDrawInfo DrawInfo;
        CalcDrawInfo(DrawInfo);
        Zone.Left = 0;
        Zone.Right = DrawInfo.ListBoundaryX;
      }
    }
  }
  FRectDepot = Zone;
  const TColor Couleur = Accepte ? GetCouleurVert(false) : GetCouleurRouge(false);
  const TDragControlNorvik::TDropLinePosition Ligne = ADrag.OverlayLine;
  const Integer Marge = AuZoom(3);
  const Integer Fleche = RendreImpair(AuZoom(7), true);
  AjouterDessinSurvol([Zone, Couleur, Ligne, Marge, Fleche](TCanvas& ACanvas) {
    using enum TDragControlNorvik::TDropLinePosition;
    RemplirRectTransparent(ACanvas, OpaciteSurvol, Zone, clNone, Couleur);
    if (Ligne == dlpInside) {
      const Integer Taille = std::max(Zone.Height() - 2 * Marge, Integer(1));
      ACanvas.Font().SetColor(Couleur);
      DessinerFleche(ACanvas, Zone.Left + Marge, Zone.Top + Marge, Taille, 1, Couleur, Couleur);
    } else if (Ligne == dlpTop || Ligne == dlpBottom) {
      const Integer Y = Ligne == dlpTop ? Zone.Top : Zone.Bottom - 2;
      ACanvas.Brush().SetColor(Couleur);
      ACanvas.FillRect(Rect(Zone.Left, Y, Zone.Right - Fleche, Y + 2));
      DessinerFleche(ACanvas, Zone.Right - Fleche, Y + 1 - Fleche / 2, Fleche, 1, Couleur, Couleur);
    }
  });
  MarquerDessinTemporaire();
}

void TNorvikListe::MarquerRectDepot(const TRect& ARect) {
  FRectDepot = ARect;
  PresenterBitmap();
  if (ARect.IsEmpty()) return;
  const TColor Couleur = GetCouleurSelection();
  AjouterDessinSurvol(
      [ARect, Couleur](TCanvas& ACanvas) { RemplirRectTransparent(ACanvas, OpaciteSurvol, ARect, Couleur, Couleur); });
  // The mouse is over another application's drag: no hover timer takes the frame away.
  FSurvol.SignalerDessinTemporaire();
  update();
}

void TNorvikListe::DefilerPendantDrag() {
  if (!FDragControl) {
    KillTimer(TimerDefilementDrag);
    return;
  }
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const Integer Barre = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  TRect Sensible = Rect(0, 0, DrawInfo.ListBoundaryX, DrawInfo.ListBoundaryY);
  Sensible.Inflate(Barre, Barre);
  const TPoint P = ScreenToClient(FDragControl->DragPos());
  const TRect Defilant =
      Rect(DrawInfo.FixedBoundaryX, DrawInfo.FixedBoundaryY, DrawInfo.ListBoundaryX, DrawInfo.ListBoundaryY);
  if (!Sensible.Contains(P) || Defilant.Contains(P)) return;
  TListCoord Cible = FHautGauche;
  const bool DefilementHorizontal = FHautGauche.X > FFixedCols ||
                                    DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete) <
                                        FColCount - 1;
  if (DefilementHorizontal && P.X < Defilant.Left) --Cible.X;
  if (DefilementHorizontal && P.X >= Defilant.Right) ++Cible.X;
  if (P.Y < Defilant.Top) --Cible.Y;
  if (P.Y >= Defilant.Bottom) ++Cible.Y;
  const TListCoord Max = CalcHautGaucheMax({FColCount - 1, FRowCount - 1}, DrawInfo);
  Cible.X = std::clamp(Cible.X, FFixedCols, std::max(Max.X, FFixedCols));
  Cible.Y = std::clamp(Cible.Y, FFixedRows, std::max(Max.Y, FFixedRows));
  if (!(Cible == FHautGauche)) DeplacerHautGauche(Cible.X, Cible.Y);
}

void TNorvikListe::DragDrop(TObject* ASource, Integer AX, Integer AY) {
  TControleGlissable::DragDrop(ASource, AX, AY);
  auto* const Drag = dynamic_cast<TDragControlNorvik*>(ASource);
  if (Drag == nullptr || Drag->Control() == this) return;
  if (Drag->Dropped() && Drag->AcceptDrag() && Drag->LookDragAction() != TDragAction::dlaSuppression) {
    const auto* const Autre = dynamic_cast<const TNorvikListe*>(Drag->Control());
    FProprietaire.SurDropInfos(Drag, TDropTargetInfo::dtiReceiveDrop, Autre ? Autre->OrigineDrag() : TListCoord{-1, -1},
                               FDestinationDrag);
  }
  FDestinationDrag = {-1, -1};
  FRectDepot = TRect();
  PresenterBitmap();
}

void TNorvikListe::DoEndDrag(TObject* ATarget, Integer AX, Integer AY) {
  TControleGlissable::DoEndDrag(ATarget, AX, AY);
  auto* const Cible = dynamic_cast<TControl*>(ATarget);
  if (Cible && Cible != this) Cible->Invalidate();
  if (!FDragControl) return;
  const TALaSortie Fin([this] {
    KillTimer(TimerDefilementDrag);
    FRectDepot = TRect();
    PresenterBitmap();
    FDragControl = nullptr;
    FOrigineDrag = FDestinationDrag = {-1, -1};
    // The release that ended the drag went to the drag machinery, not to the grid.
    FGeste.RelacherGeste();
    SetCursor(crDefault);
    Invalidate();
  });
  const bool Dedans = ClientRect().Contains(ScreenToClient(FDragControl->DragPos()));
  const TDragAction Action = FDragControl->LookDragAction();
  if (Action == TDragAction::dlaSuppression && !Dedans) {
    DoSuppression();
  } else if (Cible == this && FDragControl->AcceptDrag() &&
             (Action == TDragAction::dlaChangerPosition || Action == TDragAction::dlaInsererDedans)) {
    FProprietaire.SurDropInfos(FDragControl, TDropTargetInfo::dtiExchangePos, FOrigineDrag, FDestinationDrag);
  } else if (Cible && Cible != this) {
    FProprietaire.SurDropInfos(FDragControl, TDropTargetInfo::dtiOuterDrop, FOrigineDrag, FDestinationDrag);
  }
}

void TNorvikListe::CliquerCellule(const TListCoord& ACell) {
  TypeInfosCell Infos;
  if (!GetInfosCellColonne(ACell.X, ACell.Y, TRect(), Infos)) return;
  const String Texte = Infos.FTexte.trimmed();
  if (Texte.isEmpty()) return;
  if (Infos.FDrawCell == TypeDrawCell::dwMail) {
    // The address is the whole path: a query or a second address cannot ride along.
    QUrl Url;
    Url.setScheme(u"mailto"_s);
    Url.setPath(Texte, QUrl::DecodedMode);
    OuvrirLienCellule(Url.toString(QUrl::FullyEncoded));
  } else if (Infos.FDrawCell == TypeDrawCell::dwLink) {
    Cardinal Article = 0;
    if (Infos.FLinkProc && GetNumeroArticleLigne(ACell.Y, Article, false))
      Infos.FLinkProc(Article, Texte);
    else if (!Infos.FLinkProc)
      OuvrirLienCellule(Texte);
  }
}

bool TNorvikListe::CliquerBoutonCumul(const TListCoord& ACell, const TypeInfoCumul& ACumul, Integer AX) {
  if (ACumul.FLevel <= 0) return false;
  TRect Bouton;
  const Integer Indice = GetBoutonCumulA(ACumul, AX, CellRect(ACell.X, ACell.Y, false), Bouton);
  Cardinal Article = 0;
  if (Indice < 0 || !GetNumeroArticleLigne(ACell.Y, Article, false)) return false;
  return FProprietaire.SurBoutonCumul(Article, ACumul.BoutonsCumul[std::size_t(Indice)], Bouton);
}

bool TNorvikListe::DoubleCliquerCelluleFixe(Integer AX, Integer AY) {
  const TMetaInfosCell* Meta = GetMetaInfosCellAuPoint({AX, AY}, TypeCadran::cBottom);
  const bool Bas = Meta != nullptr && Meta->FCadran == TypeCadran::cBottom && Meta->FInfoCol != nullptr;
  if (!Bas) {
    Meta = GetMetaInfosCellAuPoint({AX, AY}, TypeCadran::cRight);
    if (Meta == nullptr || Meta->FCadran != TypeCadran::cRight) return false;
  }
  // The column's action may paint again, which fills the matrix anew.
  const TListCoord Cellule = Meta->FPositionCell;
  TAbstractInfoColonneBase* const Colonne = Meta->FInfoCol;
  const TALaSortie Fin([this] {
    OublierCelluleSuivie();
    Invalidate();
  });
  SuivreCelluleRect(Cellule, Meta->FCellRect);
  if (Bas) {
    // The column counts the bottom rows from 0, as for their hints.
    Colonne->DoubleClickFixedBottomRow(Cellule.X, Cellule.Y - FRowCount);
  } else if (Colonne != nullptr) {
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    bool Continuer = false;
    Colonne->AppliquerProcedureEdition(Cellule.X, Cellule.Y, Touche, Continuer);
  }
  return true;
}

THtmlContent* TNorvikListe::ContenuHtmlAuPoint(const TPoint& APoint) const {
  // The documents painted last lie over the earlier ones.
  const std::vector<THtmlDocument*> Documents = FDessin.DocumentsAffiches();
  for (auto Document = Documents.rbegin(); Document != Documents.rend(); ++Document) {
    THtmlContent* Contenu = nullptr;
    if ((*Document)->HitTest(APoint.X, APoint.Y, Contenu) && Contenu != nullptr) return Contenu;
  }
  return nullptr;
}

THtmlContent* TNorvikListe::LienHtmlAuPoint(const TPoint& APoint) const {
  THtmlContent* const Contenu = ContenuHtmlAuPoint(APoint);
  THtmlContent* const Lien = Contenu != nullptr ? THtmlDocument::GetAHrefParent(Contenu) : nullptr;
  return Lien != nullptr && !Lien->FURL.trimmed().isEmpty() ? Lien : nullptr;
}

String TNorvikListe::CibleLienHtmlAuPoint(const TPoint& APoint) const {
  const THtmlContent* const Lien = LienHtmlAuPoint(APoint);
  return Lien != nullptr ? Lien->FURL.trimmed() : String();
}

void TNorvikListe::OuvrirLienCellule(const String& AUrl) {
  // Cell texts may come from a server: only web and mail addresses open, and no other form is tried.
  if (SchemaUrlAutorise(AUrl)) OuvrirAvecShell(AUrl, u"open"_s, {}, String());
}

void TNorvikListe::Click() {
  TCustomControl::Click();
  FProprietaire.SurClic();
}

void TNorvikListe::DblClick() {
  TCustomControl::DblClick();
  FProprietaire.SurDoubleClic();
}

bool TNorvikListe::TraiterMessageSouris(Cardinal AMessage, Int64 AWParam) {
  if (AMessage == MessageDragHorsGrille) {
    if (FDragControl) {
      FReevaluationDrag = true;
      const TALaSortie Fin([this] { FReevaluationDrag = false; });
      bool Accepte = false;
      DragOver(FDragControl, 0, 0, TDragState::dsDragLeave, Accepte);
    }
    return true;
  }
  return FGeste.TraiterMessage(AMessage, AWParam);
}
