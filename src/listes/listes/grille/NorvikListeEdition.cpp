#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

// The sub-cells of a split cell, depth first, the split ones themselves left out.
void CollecterSousCellules(TypeInfosCell& ACellule, std::vector<TypeInfosCell*>& ASousCellules) {
  for (TypeInfosCell& Sous : ACellule.FSplittedCells)
    if (Sous.FDrawCell == TypeDrawCell::dwSplittedCell)
      CollecterSousCellules(Sous, ASousCellules);
    else
      ASousCellules.push_back(&Sous);
}

// One text line of the rectangle, inset by the margin, as an entry over a cell wants it.
TRect RectDansCellule(TRect ARect, Integer AMarge, Integer AHauteurLigne) {
  if (AMarge <= 0) return ARect;
  ARect.Left += AMarge;
  ARect.Right -= AMarge;
  ARect.Top += ARect.Height() >= AHauteurLigne + 2 * AMarge ? AMarge : (ARect.Height() - AHauteurLigne) / 2;
  ARect.Bottom = ARect.Top + AHauteurLigne;
  return ARect;
}

}  // namespace

void TNorvikListe::SuivreCellule(const TListCoord& ACell) {
  TRect Rect = GetRectEditionCellule(ACell.X, ACell.Y, 0, true);
  FProprietaire.SurEditCustomRect(ACell.X, ACell.Y, Rect);
  SuivreCelluleRect(ACell, Rect);
}

void TNorvikListe::SuivreCelluleRect(const TListCoord& ACell, const TRect& ARect) {
  FSuiviEdition = true;
  FRectEditionParPosition = false;
  FCelluleEditee = ACell;
  FRectEdition = ARect;
  const TPoint Origine = ClientToScreen({0, 0});
  FRectEditionEcran = ARect;
  FRectEditionEcran.Offset(Origine.X, Origine.Y);
  Invalidate();
}

void TNorvikListe::OublierCelluleSuivie() {
  if (!FSuiviEdition && !FRectEditionParPosition && !FBoucleEdition) return;
  FSuiviEdition = FRectEditionParPosition = FBoucleEdition = false;
  FCelluleEditee = {-1, -1};
  FRectEdition = FRectEditionEcran = TRect();
}

void TNorvikListe::DeplacerSaisieVers(const TListCoord& ACell) {
  OublierCelluleSuivie();
  ClampInView(ACell);
  SuivreCellule(ACell);
}

void TNorvikListe::AjusterRect(TRect& ARect, const TRect& ARectPropose) {
  if (!FSuiviEdition || FRectEdition.IsEmpty()) {
    ARect = GetRectEditionAuPoint(ARectPropose);
    return;
  }
  ARect = RectDansCellule(FRectEdition, GetEcart4(), FTailleCaractere.cy);
  FRectEditionParPosition = true;
}

bool TNorvikListe::EstActionEditionClic(const TListCoord& ACell, TMouseButton AButton, TShiftState AShift) {
  const bool Double = AShift.Contient(TShiftStateItem::ssDouble);
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACell.X);
  Cardinal Article = 0;
  if (Colonne == nullptr || !GetNumeroArticleLigne(ACell.Y, Article, false)) return Double;
  switch (Colonne->GetActionEdition(Article, ACell.Y)) {
  case TypeActionEdition::aeDblClick: return Double;
  case TypeActionEdition::aeClick: return AButton == TMouseButton::mbLeft && !Double;
  default: return false;
  }
}

bool TNorvikListe::EditerContenuCellule(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow,
                                        TypeToucheDeValidation& AToucheFinale, bool& AContinuer, Integer AMode,
                                        const TRect& ARect, QList<Integer>& AIdentifiants) {
  // A right click during the entry must not open the list's menu over it.
  TPopupMenu* const Menu = FPopupMenu;
  FPopupMenu = nullptr;
  const TALaSortie RemettreMenu([this, Menu] {
    FPopupMenu = Menu;
    Invalidate();
  });
  FGeste.RelacherGeste();
  bool Edite = false;
  Cardinal Article = 0;
  if (GetNumeroArticleLigne(ARow, Article, false)) {
    TypeInfosCell Infos;
    Infos.DefaultsProps(FRectEdition, {ACol, ARow});
    TListKivDrawState Etat;
    if (AColonne->GetInfosCell(Article, Etat, Infos)) {
      // A record made afresh by the column has lost its place.
      Infos.DefaultsProps(FRectEdition, {ACol, ARow});
      if (Infos.FDrawCell == TypeDrawCell::dwSplittedCell) {
        DisposerCellulesScindees(Infos);
        std::vector<TypeInfosCell*> SousCellules;
        CollecterSousCellules(Infos, SousCellules);
        for (TypeInfosCell* const Sous : SousCellules) {
          const Integer Id = Sous->CustomIdEditionSplitted;
          if (AMode == 1) {
            if (!(IntersectRect(Sous->FCellRect, ARect) == ARect)) continue;
            AIdentifiants.append(Id);
          } else if (AMode == 2 && !AIdentifiants.contains(Id)) {
            continue;
          }
          if (Id < 0) continue;
          SuivreCelluleRect(FCelluleEditee, Sous->FCellRect);
          Edite = AColonne->AppliquerProcedureEditionInfosCell(Article, *Sous, AToucheFinale, AContinuer) || Edite;
        }
      } else {
        Edite = AColonne->AppliquerProcedureEditionInfosCell(Article, Infos, AToucheFinale, AContinuer);
      }
    }
  }
  if (!Edite) AColonne->AppliquerProcedureEdition(ACol, ARow, AToucheFinale, AContinuer);
  return true;
}

bool TNorvikListe::CelluleSuivanteEdition(TListCoord& ACell, TListCoord APas) {
  if (APas.X > 0) {
    TypeSpanCellule Span;
    if (GetSpanCellule(ACell, Span, true)) ACell.X = Span.DerniereColonne;
  }
  if (APas.Y == 0 && APas.X == 0) return false;
  TListCoord Cible = ACell;
  for (Integer Reste = std::abs(APas.Y); Reste > 0;) {
    Cible.Y += APas.Y > 0 ? 1 : -1;
    if (Cible.Y < FFixedRows || Cible.Y >= FRowCount) return false;
    if (GetHauteurLigne(Cible.Y) > 0) --Reste;
  }
  auto Editable = [this](Integer ACol) {
    TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
    return Colonne != nullptr && Colonne->EditableAvecProcedureEdition();
  };
  if (std::abs(APas.X) == 1) {
    do {
      Cible.X += APas.X;
      if (Cible.X < 0 || Cible.X >= FColCount) return false;
    } while (!Editable(Cible.X));
  } else if (APas.X != 0) {
    Cible.X += APas.X;
    if (Cible.X < 0 || Cible.X >= FColCount || !Editable(Cible.X)) return false;
  }
  ACell = Cible;
  return true;
}

bool TNorvikListe::EditerCellule(TListCoord ACell, Integer AGenreClic, Integer AX, Integer AY) {
  ACell = GetDebutSpan(ACell);
  if (!FKivOptions.Contient(TKivOption::AvecModification) || !RequeteModification(ACell)) return false;
  DonnerFocusSiPossible(this);
  const Integer GaucheAvant = FHautGauche.X;
  if (ACell.X < FColCount - 1 && FOptions.Contient(TListOption::goColSizing)) {
    ClampInView(ACell);
    FProprietaire.InvaliderListe();
  }
  DoModification();
  FActionEnAttente = 16;
  bool Resultat = true;
  const TALaSortie Terminer([this, GaucheAvant] {
    FProprietaire.SurTerminerEdition();
    if (FHautGauche.X != GaucheAvant) SetLeftCol(GaucheAvant);
    Invalidate();
    FActionEnAttente = 0;
  });
  QList<Integer> Identifiants;
  Integer Genre = AGenreClic;
  while (!FDestruction && isVisible()) {
    TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACell.X);
    if (Colonne == nullptr || !Colonne->EditableAvecProcedureEdition()) break;
    SetCelluleCourante(ACell.X, ACell.Y);
    SuivreCellule(ACell);
    FBoucleEdition = true;
    bool Continuer = false;
    TypeToucheDeValidation ToucheFinale = TypeToucheDeValidation::tvAucune;
    {
      const TALaSortie Oublier([this] { OublierCelluleSuivie(); });
      EditerContenuCellule(Colonne, ACell.X, ACell.Y, ToucheFinale, Continuer, Genre, TRect{AX, AY, AX + 1, AY + 1},
                           Identifiants);
    }
    Resultat = ToucheFinale == TypeToucheDeValidation::tvRetour;
    if (!FProprietaire.ColonnesFixesDroite().isEmpty() || !FProprietaire.HauteursLignesFixesBas().isEmpty())
      FProprietaire.InvaliderListe();
    if (Genre == 1) Genre = 2;
    if (!Continuer) break;
    TListCoord Pas = GetDeplacementApresSaisie(ToucheFinale);
    FProprietaire.SurContinuerEdition(ACell, ToucheFinale, Pas);
    if (!CelluleSuivanteEdition(ACell, Pas)) break;
    if (FOptions.Contient(TListOption::goCellSelect)) {
      SelectionnerCellule(ACell);
      ClampInView(ACell);
    } else {
      SelectionnerLigneSeule(ACell);
      RendreLignesSelectionneesVisibles();
    }
  }
  return Resultat;
}

void TNorvikListe::EditerCreation(Integer ACol) {
  const TListCoord Depart{ACol, FFixedRows - 1};
  if (!RequeteCreation(Depart)) {
    Click();
    return;
  }
  const QList<Integer>& OrdreSaisie = OrdreSaisieColonnes();
  if (OrdreSaisie.isEmpty()) {
    DeselectionnerTout();
    FActionEnAttente = 4;
    SetCelluleCourante(Depart.X, Depart.Y);
    Click();
    return;
  }
  FActionEnAttente = 4;
  FSaisieCreationEnCours = true;
  const TALaSortie Terminer([this] {
    FProprietaire.SurTerminerEdition();
    FSaisieCreationEnCours = false;
    FActionEnAttente = 0;
    Invalidate();
  });
  bool Suite = true;
  while (Suite && !FDestruction) {
    DeselectionnerTout();
    bool Edite = false;
    for (qsizetype Indice = 0; Indice < OrdreSaisie.size();) {
      const Integer Numero = OrdreSaisie[Indice];
      if (Numero <= 0 || Numero > GetNombreInfosColonnes()) break;
      // The sequence names columns by number: the entry goes to where the column is shown.
      const Integer Col = GetRangVisibleColonne(Numero) - 1;
      TAbstractInfoColonneBase* const Colonne = Col >= 0 ? GetInfoColonneGrille(Col) : nullptr;
      if (Colonne == nullptr || !Colonne->EditableAvecProcedureEdition()) {
        ++Indice;
        continue;
      }
      const TListCoord Cellule{Col, Depart.Y};
      SetCelluleCourante(Cellule.X, Cellule.Y);
      ClampInView(Cellule);
      SuivreCellule(Cellule);
      FBoucleEdition = true;
      TypeToucheDeValidation ToucheFinale = TypeToucheDeValidation::tvAucune;
      bool Continuer = false;
      {
        const TALaSortie Oublier([this] { OublierCelluleSuivie(); });
        QList<Integer> Identifiants;
        EditerContenuCellule(Colonne, Cellule.X, Cellule.Y, ToucheFinale, Continuer, 0, TRect(), Identifiants);
      }
      Edite = true;
      TListCoord Pas = GetDeplacementApresSaisie(ToucheFinale);
      if (Continuer) FProprietaire.SurContinuerEdition(Cellule, ToucheFinale, Pas);
      if (!Continuer || Pas.X <= 0) break;
      Indice += Pas.X;
    }
    Suite = Edite && FProprietaire.SurTerminerCreation();
    const TListCoord Retour{std::clamp(Depart.X, Integer(0), std::max(FColCount - 1, Integer(0))), Depart.Y};
    SetCelluleCourante(Retour.X, Retour.Y);
    ClampInView(Retour);
  }
}
