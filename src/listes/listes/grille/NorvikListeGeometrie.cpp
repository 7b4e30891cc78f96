#include "listes/listes/grille/NorvikListe.h"

#include <algorithm>

Integer TNorvikListe::SommeFixesDroite(const QList<TypeColonneFixeDroite>& AColonnes, Integer ALigne) const {
  Integer Somme = 0;
  for (const TypeColonneFixeDroite& Colonne : AColonnes)
    Somme += Colonne.Largeur;
  return AColonnes.size() > 1 ? Somme + ALigne * Integer(AColonnes.size() - 1) : Somme;
}

Integer TNorvikListe::SommeFixesBas(const QList<Integer>& AHauteurs, Integer ALigne) const {
  Integer Somme = 0;
  for (const Integer Hauteur : AHauteurs)
    Somme += Hauteur;
  return AHauteurs.isEmpty() ? 0 : Somme + ALigne * Integer(AHauteurs.size() - 1);
}

void TNorvikListe::DonnerRectColonne(Integer ACol, const TRect& ARect, Integer AMode) const {
  if (AMode == 0) return;
  if (TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol)) Colonne->SetDisplayRect(ARect);
}

void TNorvikListe::CalcDrawInfo(TListKivDrawInfo& ADrawInfo) { CalcDrawInfoXY(ADrawInfo, Width(), Height(), 2); }

void TNorvikListe::CalcInfosFixes(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AMode) {
  if (AWidth == 0) AWidth = Width();
  const bool LignesVerticales = FOptions.Contient(TListOption::goFixedVertLine) ||
                                FOptions.Contient(TListOption::goVertLine);
  const bool LignesHorizontales = FOptions.Contient(TListOption::goFixedHorzLine) ||
                                  FOptions.Contient(TListOption::goHorzLine);
  ADrawInfo.EffectiveHorzLineWidth = LignesVerticales ? FListLineWidth : 0;
  ADrawInfo.EffectiveVertLineWidth = LignesHorizontales ? FListLineWidth : 0;
  const Integer LigneCol = ADrawInfo.EffectiveHorzLineWidth;
  ADrawInfo.FSumFixedRight = SommeFixesDroite(FProprietaire.ColonnesFixesDroite(), LigneCol);
  ADrawInfo.ReinitialiserColonnes();
  ADrawInfo.ReinitialiserRows();
  auto& Gauche = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeft)];
  const Integer Limite = AWidth - ADrawInfo.FSumFixedRight;
  Integer X = 0;
  ADrawInfo.FixedBoundaryX = -1;
  for (Integer Col = 0; Col < FFixedCols; ++Col) {
    const Integer Largeur = GetLargeurColonneBrute(Col);
    const Integer Fin = X + Largeur + LigneCol;
    if (Fin > Limite) {
      if (Limite - X > LigneCol) {
        Gauche[std::size_t(TypeVisible::vPartielle)] = Col;
        DonnerRectColonne(Col, Rect(X, 0, Limite, Height()), AMode);
      }
      ADrawInfo.FixedBoundaryX = Limite;
      break;
    }
    DonnerRectColonne(Col, Rect(X, 0, X + Largeur, Height()), AMode);
    X = Fin;
    Gauche = {Col, Col};
    ADrawInfo.FullVisBoundaryX = Fin;
  }
  if (ADrawInfo.FixedBoundaryX < 0) ADrawInfo.FixedBoundaryX = X;
  ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeftCenter)][std::size_t(TypeVisible::vPartielle)] =
      Gauche[std::size_t(TypeVisible::vPartielle)];
  Integer Y = 0;
  for (Integer Ligne = 0; Ligne < FFixedRows; ++Ligne) {
    const Integer Hauteur = GetHauteurLigne(Ligne);
    if (Hauteur > 0) Y += Hauteur + ADrawInfo.EffectiveVertLineWidth;
  }
  ADrawInfo.FixedBoundaryY = Y;
  ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plTopFixed)] = {FFixedRows - 1, FFixedRows - 1};
}

void TNorvikListe::CalcDrawInfoXY(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AHeight, Integer AMode) {
  if (AMode != 0)
    for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles)
      Colonne->SetDisplayRect(TRect());
  CalcInfosFixes(ADrawInfo, AWidth, AMode);
  ADrawInfo.ListHeight = AHeight;
  ADrawInfo.ListWidth = AWidth;
  ADrawInfo.ListBoundaryX = ADrawInfo.FixedBoundaryX;
  ADrawInfo.FullVisBoundaryX = 0;
  ADrawInfo.FullVisBoundaryY = 0;
  const Integer LigneCol = ADrawInfo.EffectiveHorzLineWidth;
  const Integer LigneRow = ADrawInfo.EffectiveVertLineWidth;
  auto& Centre = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeftCenter)];
  Centre[std::size_t(TypeVisible::vComplete)] = FHautGauche.X;

  // Scrolling columns, when every fixed one is shown whole.
  const Integer Limite = AWidth - ADrawInfo.FSumFixedRight;
  const bool FixesEntieres =
      ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vComplete) == FFixedCols - 1 &&
      ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vPartielle) == FFixedCols - 1;
  if (FixesEntieres) {
    Integer X = ADrawInfo.FixedBoundaryX;
    for (Integer Col = FHautGauche.X; Col < FColCount; ++Col) {
      const Integer Largeur = GetLargeurColonneBrute(Col);
      const Integer Fin = X + Largeur + LigneCol;
      if (Fin > Limite) {
        if (Limite - X > LigneCol) {
          Centre[std::size_t(TypeVisible::vPartielle)] = Col;
          DonnerRectColonne(Col, Rect(X, 0, Limite, AHeight), AMode);
        }
        X = Limite;
        break;
      }
      DonnerRectColonne(Col, Rect(X, 0, X + Largeur, AHeight), AMode);
      X = Fin;
      Centre = {Col, Col};
      ADrawInfo.FullVisBoundaryX = Fin;
    }
    ADrawInfo.ListBoundaryX = X;
  }

  // The owner's fixed right columns, from the right edge leftwards.
  ADrawInfo.CoinFixeDroitX = ADrawInfo.ListBoundaryX + ADrawInfo.FSumFixedRight;
  auto& Droite = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcRight)];
  const QList<TypeColonneFixeDroite> ColonnesDroite = FProprietaire.ColonnesFixesDroite();
  Integer XDroite = ADrawInfo.CoinFixeDroitX;
  for (qsizetype Index = 0; Index < ColonnesDroite.size(); ++Index) {
    const TypeColonneFixeDroite& Colonne = ColonnesDroite[Index];
    if (Colonne.Colonne == nullptr) continue;
    const Integer Debut = XDroite - Colonne.Largeur;
    if (Debut < ADrawInfo.ListBoundaryX) {
      if (ADrawInfo.ListBoundaryX - Debut > LigneRow) Droite[std::size_t(TypeVisible::vPartielle)] = Integer(Index);
      break;
    }
    if (AMode != 0) Colonne.Colonne->SetDisplayRect(Rect(Debut, 0, XDroite, AHeight));
    Droite = {Integer(Index), Integer(Index)};
    XDroite = Debut - LigneCol;
  }

  // Scrolling rows, then the owner's fixed bottom rows.
  ADrawInfo.ListBoundaryY = ADrawInfo.FixedBoundaryY;
  auto& Milieu = ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plTopFixedCenter)];
  Milieu[std::size_t(TypeVisible::vComplete)] = FHautGauche.Y;
  const QList<Integer> LignesBas = FProprietaire.HauteursLignesFixesBas();
  ADrawInfo.FSumFixedBottom = SommeFixesBas(LignesBas, LigneRow);
  const Integer Disponible = LignesBas.isEmpty() ? ADrawInfo.ListHeight
                                                 : std::max(ADrawInfo.ListHeight - ADrawInfo.FSumFixedBottom, 0);
  Integer Y = ADrawInfo.FixedBoundaryY;
  for (Integer Ligne = FHautGauche.Y; Ligne < FRowCount; ++Ligne) {
    const Integer Hauteur = GetHauteurLigne(Ligne);
    const bool DerniereSansBas = Ligne == FRowCount - 1 && LignesBas.isEmpty();
    const Integer Fin = Hauteur > 0 ? Y + Hauteur + (DerniereSansBas ? 0 : LigneRow) : Y;
    if (Fin > Disponible) {
      if (AHeight - Y > LigneRow) Milieu[std::size_t(TypeVisible::vPartielle)] = Ligne;
      ADrawInfo.ListBoundaryY = Disponible;
      break;
    }
    ADrawInfo.ListBoundaryY = Fin;
    Milieu = {Ligne, Ligne};
    ADrawInfo.FullVisBoundaryY = Fin;
    Y = Fin;
  }
  if (LignesBas.isEmpty()) {
    ADrawInfo.CoinFixeDroitY = ADrawInfo.ListBoundaryY;
    return;
  }
  if (AMode == 2)
    ADrawInfo.ListBoundaryY = std::max(ADrawInfo.ListBoundaryY, ADrawInfo.ListHeight - ADrawInfo.FSumFixedBottom);
  auto& Bas = ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plBottomFixed)];
  const Integer LimiteBas = std::min(ADrawInfo.ListBoundaryY + ADrawInfo.FSumFixedBottom, ADrawInfo.ListHeight);
  Integer YBas = ADrawInfo.ListBoundaryY;
  for (qsizetype Index = 0; Index < LignesBas.size(); ++Index) {
    const bool Derniere = Index == LignesBas.size() - 1;
    const Integer Fin = YBas + LignesBas[Index] + (Derniere ? 0 : LigneRow);
    if (Fin > LimiteBas) {
      if (LimiteBas - YBas > LigneRow) Bas[std::size_t(TypeVisible::vPartielle)] = Integer(Index);
      YBas = LimiteBas;
      break;
    }
    Bas = {Integer(Index), Integer(Index)};
    YBas = Fin;
  }
  ADrawInfo.CoinFixeDroitY = YBas;
}

Integer TNorvikListe::PositionColonne(Integer ACol, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) const {
  const Integer Ligne = ADrawInfo.EffectiveHorzLineWidth;
  Integer X = 0;
  if (ACol < FFixedCols) {
    for (Integer Col = 0; Col < ACol; ++Col)
      X += GetLargeurColonneBrute(Col) + Ligne;
    return X;
  }
  if (ACol < FHautGauche.X) return -1;
  X = ADrawInfo.FixedBoundaryX;
  for (Integer Col = FHautGauche.X; Col < ACol; ++Col)
    X += GetLargeurColonneBrute(Col) + Ligne;
  return AVisibleSeulement && X > ADrawInfo.ListBoundaryX ? -1 : X;
}

Integer TNorvikListe::PositionLigne(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) {
  const Integer Ligne = ADrawInfo.EffectiveVertLineWidth;
  auto Ajouter = [&](Integer& AY, Integer ARang) {
    const Integer Hauteur = GetHauteurLigne(ARang);
    if (Hauteur > 0) AY += Hauteur + Ligne;
  };
  Integer Y = 0;
  if (ARow < FFixedRows) {
    for (Integer Rang = 0; Rang < ARow; ++Rang)
      Ajouter(Y, Rang);
    return Y;
  }
  if (ARow < FHautGauche.Y) return -1;
  Y = ADrawInfo.FixedBoundaryY;
  for (Integer Rang = FHautGauche.Y; Rang < ARow && !(AVisibleSeulement && Y > ADrawInfo.ListHeight); ++Rang)
    Ajouter(Y, Rang);
  return AVisibleSeulement && Y > ADrawInfo.ListHeight ? -1 : Y;
}

TRect TNorvikListe::GetRectBloc(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool AVisibleSeulement) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  return GetRectBlocInfos(ALeft, ATop, ARight, ABottom, DrawInfo, AVisibleSeulement);
}

TRect TNorvikListe::GetRectBlocInfos(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                     const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) {
  if (ARight < ALeft || ABottom < ATop) return TRect();
  const Integer DerniereCol = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  const Integer DerniereLigne = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  if (AVisibleSeulement && (ALeft > DerniereCol + 1 || ATop > DerniereLigne + 1)) return TRect();
  if (ALeft >= FFixedCols && ALeft < FHautGauche.X) {
    if (ARight < FHautGauche.X) return TRect();
    ALeft = FHautGauche.X;
  }
  if (ATop >= FFixedRows && ATop < FHautGauche.Y) {
    if (ABottom < FHautGauche.Y) return TRect();
    ATop = FHautGauche.Y;
  }
  if (ARight > DerniereCol && ARight >= FFixedCols) {
    ARight = DerniereCol + 1 < FColCount ? DerniereCol + 1 : DerniereCol;
    if (PositionColonne(ARight, ADrawInfo, AVisibleSeulement) < 0) ARight = DerniereCol;
  }
  if (AVisibleSeulement && ABottom > DerniereLigne && ABottom >= FFixedRows) {
    ABottom = DerniereLigne + 1 < FRowCount ? DerniereLigne + 1 : DerniereLigne;
    if (PositionLigne(ABottom, ADrawInfo, AVisibleSeulement) < 0) ABottom = DerniereLigne;
  }
  const Integer Gauche = PositionColonne(ALeft, ADrawInfo, AVisibleSeulement);
  const Integer Haut = PositionLigne(ATop, ADrawInfo, AVisibleSeulement);
  if (Gauche < 0 || Haut < 0) return TRect();
  Integer Droite = PositionColonne(ARight, ADrawInfo, AVisibleSeulement);
  if (Droite < 0) {
    Droite = Gauche;
    ARight = ALeft;
  }
  Integer Bas = PositionLigne(ABottom, ADrawInfo, AVisibleSeulement);
  if (Bas < 0) {
    Bas = Haut;
    ABottom = ATop;
  }
  TRect Resultat = Rect(Gauche, Haut, Droite + GetLargeurColonneBrute(ARight), Bas + GetHauteurLigne(ABottom));
  if (AVisibleSeulement) {
    Resultat.Bottom = std::min(Resultat.Bottom, ADrawInfo.ListHeight);
    Resultat.Right = std::min(Resultat.Right, ADrawInfo.ListWidth);
  }
  return Resultat;
}

TRect TNorvikListe::CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return GetRectBloc(ACol, ARow, ACol, ARow, AVisibleSeulement);
}

TRect TNorvikListe::GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo,
                                        bool AVisibleSeulement) {
  if (ACol == -1 || ARow == -1) return TRect();
  return GetRectBlocInfos(ACol, ARow, ACol, ARow, ADrawInfo, AVisibleSeulement);
}

TRect TNorvikListe::GetRectCelluleEcran(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  TRect Resultat = CellRect(ACol, ARow, AVisibleSeulement);
  const TPoint Origine = ClientToScreen(TPoint{0, 0});
  Resultat.Offset(Origine.X, Origine.Y);
  return Resultat;
}

Integer TNorvikListe::GetLigneA(Integer AY, const TListKivDrawInfo& ADrawInfo) {
  if (AY < 0 || AY > ADrawInfo.ListHeight) return -1;
  const bool Fixe = AY < ADrawInfo.FixedBoundaryY;
  Integer Y = Fixe ? 0 : ADrawInfo.FixedBoundaryY;
  const Integer Fin = Fixe ? FFixedRows : FRowCount;
  for (Integer Ligne = Fixe ? 0 : FHautGauche.Y; Ligne < Fin; ++Ligne) {
    const Integer Hauteur = GetHauteurLigne(Ligne);
    if (Hauteur <= 0) continue;
    Y += Hauteur + ADrawInfo.EffectiveVertLineWidth;
    if (Y > AY) return Ligne;
  }
  return -1;
}

TListCoord TNorvikListe::MouseCoord(Integer AX, Integer AY) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  Integer Colonne = -1;
  if (AX >= 0 && AX <= DrawInfo.ListBoundaryX) {
    const bool Fixe = AX < DrawInfo.FixedBoundaryX;
    Integer X = Fixe ? 0 : DrawInfo.FixedBoundaryX;
    const Integer Fin = Fixe ? FFixedCols : FColCount;
    for (Integer Col = Fixe ? 0 : FHautGauche.X; Col < Fin; ++Col) {
      X += GetLargeurColonneBrute(Col) + DrawInfo.EffectiveHorzLineWidth;
      if (X > AX) {
        Colonne = Col;
        break;
      }
    }
  }
  const Integer Ligne = GetLigneA(AY, DrawInfo);
  if (Colonne < 0 || Ligne < 0) return {-1, -1};
  return {Colonne, Ligne};
}

Integer TNorvikListe::GetPositionHorsListe(const TPoint& APoint, const TListKivDrawInfo& ADrawInfo) const {
  return (APoint.X > ADrawInfo.ListBoundaryX ? 1 : 0) + (APoint.Y > ADrawInfo.ListBoundaryY ? 2 : 0);
}

TAbstractInfoColonneBase* TNorvikListe::GetColonneA(Integer AX) const {
  for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles) {
    const TRect& Zone = Colonne->DisplayRect();
    if (!Zone.IsEmpty() && AX >= Zone.Left && AX <= Zone.Right) return Colonne;
  }
  return nullptr;
}

TSize TNorvikListe::GetNombreVisibles(const TListKivDrawInfo& ADrawInfo) const {
  const Integer Colonnes = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete) -
                           FHautGauche.X;
  const Integer Lignes = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete) -
                         FHautGauche.Y + 1;
  return {std::max(Colonnes, Integer(1)), std::max(Lignes, Integer(1))};
}

void TNorvikListe::CalcBorduresColonnes() {
  QList<TypeCellBorders>& Consignes = FStructPaint.FTabConsignes;
  Consignes.clear();
  const qsizetype Nombre = FColonnesVisibles.size();
  for (qsizetype Col = 0; Col < Nombre; ++Col) {
    TypeCellBorders Bordures = FColonnesVisibles[Col]->Borders;
    const bool Deux = Bordures.Contient(TypeCellBorder::cbLeft) && Bordures.Contient(TypeCellBorder::cbRight);
    const bool Lignes = FOptions.Contient(Col < FFixedCols ? TListOption::goFixedVertLine : TListOption::goVertLine);
    if (!Deux && Lignes) {
      if (Col > 0 && !FColonnesVisibles[Col - 1]->Borders.Contient(TypeCellBorder::cbRight))
        Bordures.Exclude(TypeCellBorder::cbLeft);
      if (Col + 1 < Nombre && !FColonnesVisibles[Col + 1]->Borders.Contient(TypeCellBorder::cbLeft))
        Bordures.Exclude(TypeCellBorder::cbRight);
    }
    Consignes.append(Bordures);
  }
}

void TNorvikListe::CalcZoneRedimensionnement(Integer AX, Integer AY, Integer& AEtat, Integer& AIndice,
                                             Integer& APosition) {
  AEtat = 0;
  AIndice = -1;
  const bool Colonnes = FOptions.Contient(TListOption::goColSizing);
  const bool Lignes = FOptions.Contient(TListOption::goRowSizing);
  if (!Colonnes && !Lignes) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const Integer LigneCol = DrawInfo.EffectiveHorzLineWidth;
  const Integer HautTitres = DrawInfo.FixedBoundaryY - (FKivOptions.Contient(TKivOption::AvecCreation) && FFixedRows > 0
                                                            ? GetHauteurLigne(FFixedRows - 1)
                                                            : 0);
  if (Colonnes && AX > 0 && AX < DrawInfo.ListBoundaryX + LigneCol && AY < HautTitres) {
    const bool Defilantes = AX > DrawInfo.FixedBoundaryX;
    Integer X = Defilantes ? DrawInfo.FixedBoundaryX : 0;
    const Integer Fin = Defilantes ? FColCount : FHautGauche.X;
    const Integer Bande = std::max(LigneCol, Integer(10));
    const Integer Retrait = LigneCol >= 10 ? 0 : (10 - LigneCol) / 2;
    const Integer Limite = DrawInfo.ListBoundaryX + LigneCol;
    for (Integer Col = Defilantes ? FHautGauche.X : 0; Col < Fin; ++Col) {
      X += GetLargeurColonneBrute(Col);
      const bool AuBout = X > Limite;
      const Integer Bord = AuBout ? Limite : X;
      const Integer Debut = AuBout ? Bord - Bande : Bord - Retrait;
      if (AX >= Debut && AX < Debut + Bande) {
        bool Accepter = Col >= FFixedCols;
        FProprietaire.SurAutoriserChangerTailleColonne(Col, Accepter);
        if (Accepter) {
          AEtat = 2;
          AIndice = Col;
          APosition = AuBout ? DrawInfo.ListBoundaryX : Bord;
        }
        return;
      }
      if (AuBout) break;
      X += LigneCol;
    }
  }
  if (!Lignes || AY < DrawInfo.FixedBoundaryY || AX >= DrawInfo.FixedBoundaryX) return;
  const Integer LigneRow = DrawInfo.EffectiveVertLineWidth;
  const Integer Bande = std::max(LigneRow, Integer(7));
  const Integer Retrait = LigneRow >= 7 ? 0 : (7 - LigneRow) / 2;
  Integer Y = DrawInfo.FixedBoundaryY;
  for (Integer Ligne = FHautGauche.Y; Ligne < FRowCount; ++Ligne) {
    const Integer Hauteur = GetHauteurLigne(Ligne);
    Y += Hauteur;
    if (Y > DrawInfo.ListHeight) return;
    const Integer Debut = Y - Retrait;
    if (AY >= Debut && AY < Debut + Bande) {
      AEtat = 1;
      AIndice = Ligne;
      APosition = Y;
      return;
    }
    if (Hauteur > 0) Y += LigneRow;
  }
}
