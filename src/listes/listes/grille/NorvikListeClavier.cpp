#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "objets/collections/IndexXi.h"
#include "plateforme/ALaSortie.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

bool EstToucheSelection(Word AKey) {
  return AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_LEFT || AKey == VK_UP || AKey == VK_RIGHT || AKey == VK_DOWN;
}

}  // namespace

void TNorvikListe::KeyUp(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyUp(AKey, AShift);
  if (FSurvol.RetirerCadreCtrl()) {
    ReinitialiserCelluleSurvolee();
    PresenterBitmap();
  }
  if (AKey != 0) FProprietaire.SurKeyUp(AKey, AShift);
}

void TNorvikListe::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyDown(AKey, AShift);
  FRepliParClavier = false;
  if (AKey != 0) FProprietaire.SurKeyDown(AKey, AShift);
  if (AKey == VK_CONTROL) EncadrerCelluleSousSouris();
  if (AKey == 0) return;
  if (!FProprietaire.AutoriserTouche(AKey, AShift) || FFixedRows >= FRowCount) {
    AKey = 0;
    return;
  }
  TListCoord Cible = FCelluleCourante;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const TSize Visibles = GetNombreVisibles(DrawInfo);
  const Integer R = Visibles.cy;
  const bool Cellules = FOptions.Contient(TListOption::goCellSelect);
  const bool Shift = AShift.Contient(TShiftStateItem::ssShift);
  if (Shift && EstToucheSelection(AKey)) {
    FEtatGrille = TypeEtatGrille::egSelecting;
    FProprietaire.SelectionClavier();
  }
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    switch (AKey) {
    case VK_PRIOR: Cible.Y = FHautGauche.Y; break;
    case VK_NEXT:
      Cible.Y = std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete), FFixedRows);
      break;
    case VK_END: Cible = {FColCount - 1, FRowCount - 1}; break;
    case VK_HOME: Cible = {FFixedCols, FFixedRows}; break;
    default: break;
    }
  } else {
    switch (AKey) {
    case VK_ESCAPE:
      if (EstEditable() && FSaisieCreationEnCours) FProprietaire.AnnulerCreation();
      break;
    case VK_PRIOR: Cible.Y = Cible.Y > FFixedRows + R - 1 ? Cible.Y - R : FFixedRows; break;
    case VK_NEXT: Cible.Y = Cible.Y < FRowCount - 1 - R ? Cible.Y + R : FRowCount - 1; break;
    case VK_END:
      if (Cellules)
        Cible.X = FColCount - 1;
      else
        Cible.Y = FRowCount - 1;
      break;
    case VK_HOME:
      if (Cellules)
        Cible.X = FFixedCols;
      else
        Cible.Y = FFixedRows;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Cellules) {
        if (!FStructPaint.FMatricesInfosCells.empty()) {
          TypeSpanCellule Span;
          if (!GetSpanCellule(Cible, Span, true)) Span = {Cible.X, Cible.X};
          Cible.X = std::clamp(AKey == VK_LEFT ? Span.PremiereColonne - 1 : Span.DerniereColonne + 1, Integer(0),
                               FColCount - 1);
        }
      } else {
        NaviguerCumul(Cible, AKey == VK_RIGHT);
      }
      break;
    case VK_UP:
      if (Cible.Y > FFixedRows) LigneSelectionnablePrecedente(Cible);
      break;
    case VK_DOWN:
      if (Cible.Y < FRowCount - 1) LigneSelectionnableSuivante(Cible);
      break;
    case VK_DELETE: SupprimerSelection(); return;
    default: break;
    }
  }
  if (!(Cible == FCelluleCourante)) {
    Cible.X = std::clamp(Cible.X, Integer(0), FColCount - 1);
    Cible.Y = std::clamp(Cible.Y, FFixedRows, FRowCount - 1);
  }
  if (Cible == FCelluleCourante) {
    DonnerFocusSiPossible(this);
    return;
  }
  const bool Multi = FKivOptions.Contient(TKivOption::AvecMultiSelec);
  if (EstCelluleSelectionnable(Cible, true)) {
    ReinitialiserRecherche();
    FProprietaire.ChoisirModeSelection(Cible);
    if (FOptions.Contient(TListOption::goCellSelect)) {
      if (Multi && Shift && !FCellulesSelectionnees.isEmpty())
        SelectionnerBlocCellules(FCellulesSelectionnees.first(), Cible);
      else
        SelectionnerCellule(Cible);
    } else if (Multi && Shift && FLignesSelectionnees.Nombre > 0) {
      EtendreSelectionLignes(Cible);
    } else {
      SelectionnerLigneSeule(Cible);
    }
    DefilerVers(Cible, FHautGauche, Visibles.cx, R, false);
    SetCelluleCourante(Cible.X, Cible.Y);
    AKey = 0;
    DonnerFocusSiPossible(this);
  } else if (!FKivOptions.Contient(TKivOption::SansSelection)) {
    DefilerVers(Cible, FHautGauche, Visibles.cx, R, true);
    SetCelluleCourante(FCelluleCourante.X, Cible.Y);
    Invalidate();
  }
}

void TNorvikListe::DefilerVers(const TListCoord& ACell, TListCoord AHautGauche, Integer AVisiblesCol,
                               Integer AVisiblesRow, bool AGaucheFixe) {
  const TListCoord Avant = AHautGauche;
  if (AGaucheFixe)
    AHautGauche.X = FFixedCols;
  else if (ACell.X < AHautGauche.X || ACell.X > AHautGauche.X + AVisiblesCol)
    AHautGauche.X = ACell.X;
  if (ACell.Y < AHautGauche.Y || ACell.Y > AHautGauche.Y + AVisiblesRow - 1) AHautGauche.Y = ACell.Y;
  if (AHautGauche == Avant) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const TListCoord Max = CalcHautGaucheMax({FColCount - 1, FRowCount - 1}, DrawInfo);
  AHautGauche.X = std::clamp(AHautGauche.X, FFixedCols, std::max(Max.X, FFixedCols));
  AHautGauche.Y = std::clamp(AHautGauche.Y, FFixedRows, std::max(Max.Y, FFixedRows));
  if (!(AHautGauche == FHautGauche)) DeplacerHautGauche(AHautGauche.X, AHautGauche.Y);
}

bool TNorvikListe::NaviguerCumul(TListCoord& ACible, bool ADroite) {
  Cardinal Article = 0;
  if (!GetNumeroArticleLigne(ACible.Y, Article, true)) return false;
  FRepliParClavier = true;
  TypeInfoCumul Cumul;
  bool Deployable = FInterfaceur->GetInfosCumul(Article, Cumul) && Cumul.EstDeployable();
  if (Deployable) {
    TypeInfosCell Cellule;
    for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles) {
      TypeInfoCumul Copie = Cumul;
      if (Colonne->CompleterInfosCumul(Article, Copie, Cellule) && !Copie.EstDeployable()) {
        Deployable = false;
        break;
      }
    }
  }
  if (Deployable && Cumul.FEstDeploye != ADroite) return DeployerCumul(Cumul, ADroite, Article);
  TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison();
  Cardinal Voisin = 0;
  if (!ADroite) {
    Voisin = FInterfaceur->GetNumeroPere(Article);
  } else {
    const QList<Cardinal> Fils = FInterfaceur->GetListeFils(Article, true, true);
    if (!Fils.isEmpty()) Voisin = Fils.first();
  }
  const Integer Position = Voisin != 0 ? Index->PositionDeNumero(Voisin) : 0;
  if (Position <= 0) return false;
  ACible.Y = Position + FFixedRows - 1;
  return true;
}

bool TNorvikListe::LigneSelectionnableSuivante(TListCoord& ACell) {
  const Integer Memoire = ACell.Y;
  do {
    ++ACell.Y;
  } while (ACell.Y < FRowCount && !EstCelluleSelectionnable(ACell, false));
  const bool Trouvee = ACell.Y < FRowCount;
  if (!Trouvee || GetHauteurLigne(ACell.Y) == 0) ACell.Y = Memoire;
  return Trouvee;
}

bool TNorvikListe::LigneSelectionnablePrecedente(TListCoord& ACell) {
  const Integer Memoire = ACell.Y;
  do {
    --ACell.Y;
  } while (ACell.Y > FFixedRows && !EstCelluleSelectionnable(ACell, false));
  const bool Trouvee = ACell.Y >= FFixedRows && EstCelluleSelectionnable(ACell, false);
  if (ACell.Y < FFixedRows || GetHauteurLigne(ACell.Y) == 0) ACell.Y = Memoire;
  return Trouvee;
}

void TNorvikListe::KeyPress(QChar& AKey) {
  TCustomControl::KeyPress(AKey);
  if (AKey.isNull()) return;
  const Qt::KeyboardModifiers Modificateurs = QGuiApplication::keyboardModifiers();
  if (Modificateurs.testFlag(Qt::ControlModifier) || Modificateurs.testFlag(Qt::AltModifier)) return;
  if (AKey == QChar(u'\r')) {
    if (EstEditable()) AKey = QChar();
    ReinitialiserRecherche();
    return;
  }
  FRecherche.Frapper(AKey);
}

QList<TypeInfosCell> TNorvikListe::ChargerCellulesColonne(Integer ACol, TypeInfoCellExport AUsage) {
  QList<TypeInfosCell> Resultat;
  ParcourirCellulesColonne(ACol, AUsage, [&Resultat](TypeInfosCell& ACellule) { Resultat.append(ACellule); });
  return Resultat;
}

void TNorvikListe::ParcourirCellulesColonne(Integer ACol, TypeInfoCellExport AUsage,
                                            const std::function<void(TypeInfosCell&)>& AVisiter) {
  if (ACol < 0 || ACol >= FColCount) return;
  const bool Ouvert = !FExport.EstExportInfosCell();
  if (Ouvert)
    OuvrirCanvasExport(AUsage == TypeInfoCellExport::iceStat ? TModeExport::meCalcInfoCell : TModeExport::meInfosCell);
  bool Donnees = false;
  const TALaSortie Fin([this, Ouvert, &Donnees] {
    if (Donnees) FProprietaire.SurRestaurerPointeurs();
    if (Ouvert) FermerCanvasExport();
  });
  // The rows' articles in order, the display index walked once rather than searched for each row.
  TIndexComparaison_* const Index = FInterfaceur ? FInterfaceur->GetIndexComparaison() : nullptr;
  TCurseurIndex Curseur;
  TypeInfosCell Cellule;
  for (Integer Row = 0; Row < FRowCount; ++Row) {
    if (Row >= FFixedRows) {
      if (!Donnees) {
        FProprietaire.SurSauverPointeurs();
        FProprietaire.SurAccederAuPremier({ACol, Row});
        Donnees = true;
        if (Index) Index->Premier(Curseur);
      } else {
        FProprietaire.SurAvancer({ACol, Row});
        if (Index && Curseur.Numero != 0) Index->Suivant(Curseur);
      }
      FExport.GetInfosCellExport(Cellule, {ACol, Row}, AUsage, Curseur.Numero);
    } else {
      Cellule.ReinitialiserCellule();
    }
    AVisiter(Cellule);
  }
}

// The type-ahead search is its part's: these forward to it.
TypeDrawCell TNorvikListe::GetTypeDrawCellMajoritaire(const QList<TypeCelluleParseur>& ACellules) {
  return TRechercheClavierGrille::GetTypeDrawCellMajoritaire(ACellules);
}

void TNorvikListe::ViderCacheRecherche() { FRecherche.ViderCacheRecherche(); }

void TNorvikListe::ReinitialiserRecherche() { FRecherche.ReinitialiserRecherche(); }

bool TNorvikListe::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (AWheelDelta == 0) return false;
  const bool Bas = AWheelDelta < 0;
  // An open drop-down of a cell takes the wheel; the grid does not scroll under it.
  if (FDrawControls->DeplacerSelectionListeDeroulante(Bas)) return false;
  if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    Zoomer(Bas ? -1 : 1);
    return true;
  }
  if (!FProprietaire.AscenseurVerticalActif()) return true;
  if (Bas) {
    TListKivDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    if (FHautGauche.Y < CalcHautGaucheMax({FColCount - 1, FRowCount - 1}, DrawInfo).Y) SetTopRow(FHautGauche.Y + 1);
  } else if (FHautGauche.Y > FFixedRows) {
    SetTopRow(FHautGauche.Y - 1);
  }
  return true;
}

void TNorvikListe::DessinerCadreRecherche(TCanvas& ACanvas) { FRecherche.DessinerCadreRecherche(ACanvas); }
