#include "listes/listes/grille/NorvikListe.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/I_Saisies.h"

#include <QChildEvent>
#include <QCursor>

#include <cmath>

namespace {

// The feedback goes this long after the mouse left the grid.
constexpr Cardinal DelaiSurvol = 150;

bool EstGesteEnCours(TNorvikListe::TypeEtatGrille AEtat) {
  return AEtat != TNorvikListe::TypeEtatGrille::egNormal && AEtat != TNorvikListe::TypeEtatGrille::egSelecting;
}

}  // namespace

void TNorvikListe::MarquerDessinTemporaire() {
  FDessinTemporaire = true;
  SetTimer(TimerSurvol, DelaiSurvol);
  update();
}

void TNorvikListe::EffacerSurvol() {
  FDrapeauxSurvol = 0;
  FRectCumulSurvole = TRect();
  FCelluleSurvolee = {-1, -1};
  KillTimer(TimerSurvol);
}

void TNorvikListe::PresenterBitmap() {
  FDessinTemporaire = false;
  FDessinsSurvol.clear();
  if (TDrawControl* const Survole = FDrawControls->ControleSouris()) {
    Survole->SourisSortie();
    FDrawControls->SetControleSouris(nullptr);
  }
  RetablirCurseur();
  for (QWidget* const Enfant : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    Enfant->update();
  if ((FDrapeauxSurvol & SurvolControles) != 0) {
    const QPoint Point = mapFromGlobal(QCursor::pos());
    if (rect().contains(Point)) SurvolerDrawControls({Point.x(), Point.y()});
  }
  update();
}

void TNorvikListe::EffacerDessinsTemporaires() {
  if (FDessinTemporaire) PresenterBitmap();
}

void TNorvikListe::AjouterDessinSurvol(std::function<void(TCanvas&)> ADessin) {
  FDessinsSurvol.append(std::move(ADessin));
}

void TNorvikListe::PeindreSurvol(TCanvas& ACanvas) {
  for (const std::function<void(TCanvas&)>& Dessin : FDessinsSurvol)
    Dessin(ACanvas);
  // Hot controls show their hover look on the window only.
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : FDrawControls->Liste(Numero))
      if (Controle->EstChaud() && Controle->GetVisible()) Controle->SetEtatSouris(true, FTailleCaractere);
}

void TNorvikListe::ChangerCurseurSurvol(TCursor ACurseur) {
  FCurseurSurvol = true;
  if (GetCursor() != ACurseur) SetCursor(ACurseur);
}

void TNorvikListe::RetablirCurseur() {
  if (!FCurseurSurvol) return;
  FCurseurSurvol = false;
  SetCursor(crDefault);
}

TypeCadran TNorvikListe::GetCadranAuPoint(const TPoint& APoint) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  switch (GetPositionHorsListe(APoint, DrawInfo)) {
  case 1: return TypeCadran::cRight;
  case 2: return TypeCadran::cBottom;
  case 3: return TypeCadran::cFooter;
  default: return TypeCadran::cCentral;
  }
}

TDrawControl* TNorvikListe::TrouverDrawControl(Integer AX, Integer AY, TypeCadran ACadran, Integer AMode,
                                               bool AIgnorerVisibilite) {
  TypeSet<TypeDrawCtrlKind> Genres;
  const std::vector<TDrawControl*>* const Liste = FDrawControls->GetListeDrawControls(ACadran, AMode, Genres);
  if (Liste == nullptr) return nullptr;
  for (TDrawControl* const Controle : *Liste)
    if (Genres.Contient(TGestionnaireDrawControls::GetKindDrawControl(Controle, ACadran)) && Controle->GetActif() &&
        (AIgnorerVisibilite || Controle->GetVisible()) && Controle->EstDansZone({AX, AY}))
      return Controle;
  return nullptr;
}

bool TNorvikListe::AvecDrawControlsSurvolables() {
  const TRect Client = ClientRect();
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : FDrawControls->Liste(Numero))
      if (Controle->GetActif() && Controle->GetVisible() &&
          IntersectRect(Client, Controle->GetRectangle()) == Controle->GetRectangle())
        return true;
  return false;
}

void TNorvikListe::SurvolerDrawControls(const TPoint& APoint) {
  const TRect Client = ClientRect();
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : FDrawControls->Liste(Numero))
      if (Controle->GetActif() && Controle->GetVisible() &&
          IntersectRect(Client, Controle->GetRectangle()) == Controle->GetRectangle())
        Controle->SetEtatSouris(Controle->EstDansZone(APoint), FTailleCaractere);
  update();
}

void TNorvikListe::RemplirSurvol(TCanvas& ACanvas, const TRect& ARect) {
  const TColor Couleur = FKivOptions.Contient(TKivOption::SansSelection) ? Gris(7) : GetCouleurSelection();
  RemplirRectTransparent(ACanvas, OpaciteSurvol, ARect, clNone, Couleur);
}

TRect TNorvikListe::GetRectLigneFixe(Integer ARow) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const TRect Ligne = CellRect(0, ARow, false);
  return Rect(0, Ligne.Top, DrawInfo.FixedBoundaryX, Ligne.Bottom);
}

Integer TNorvikListe::GetTailleFlecheTri(const TRect& ARect, Integer& AY) {
  // Halves go to the even side, as the screen's rounding does.
  const Integer Taille = RendreImpair(Integer(std::nearbyint(FTailleCaractere.cy * 0.75)), true);
  AY = ARect.Bottom - (Taille * 3) / 4 + 1;
  return Taille;
}

Integer TNorvikListe::GetBoutonCumulA(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule, TRect& ABouton) {
  const Integer Cote = GetLargeurBoutonCumul();
  Integer X = GetIndentationCumul(ACumul);
  for (std::size_t I = 0; I < ACumul.BoutonsCumul.size(); ++I) {
    if (I > 0) X += GetEcart3();
    if (AX >= X && AX < X + Cote) {
      const Integer Haut = ACellule.Top + (ACellule.Height() - Cote) / 2;
      ABouton = Rect(X, Haut, X + Cote, Haut + Cote);
      return Integer(I);
    }
    X += Cote;
  }
  return -1;
}

void TNorvikListe::EncadrerCelluleSurvolee() {
  const TListCoord Cellule = FCelluleSurvolee;
  if (Cellule.X <= 0 || Cellule.Y < FFixedRows || Cellule.Y >= FRowCount) return;
  EffacerDessinsTemporaires();
  const TRect Zone = CellRect(Cellule.X, Cellule.Y, false);
  AjouterDessinSurvol([this, Zone](TCanvas& ACanvas) { DessinerCadreCellule(ACanvas, Zone); });
  FDrapeauxSurvol |= SurvolCadreCtrl;
  MarquerDessinTemporaire();
}

void TNorvikListe::EncadrerCelluleSousSouris() {
  if ((FDrapeauxSurvol & SurvolCadreCtrl) != 0) return;
  const QPoint Point = mapFromGlobal(QCursor::pos());
  if (!rect().contains(Point)) return;
  FCelluleSurvolee = MouseCoord(Point.x(), Point.y());
  EncadrerCelluleSurvolee();
}

void TNorvikListe::childEvent(QChildEvent* AEvenement) {
  TCustomControl::childEvent(AEvenement);
  if (AEvenement->removed()) {
    // The leaving one is no longer among the children, and a widget being destroyed no longer says it is one.
    FFenetresEnfants = !findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
  } else if (AEvenement->added() && AEvenement->child()->isWidgetType() && FDrawControls &&
             FDrawControls->EstListeDeroulanteVisible()) {
    FFenetresEnfants = true;
  }
}

void TNorvikListe::SurvolSouris(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran) {
  if (TSingletonGestionSaisies::EstEnSaisie() || FFenetresEnfants) return;
  const bool Bouton = AShift.Contient(TShiftStateItem::ssLeft) || AShift.Contient(TShiftStateItem::ssRight) ||
                      AShift.Contient(TShiftStateItem::ssMiddle);
  if (Bouton) {
    if (!EstGesteEnCours(FEtatGrille)) EffacerDessinsTemporaires();
  } else {
    Integer Etat = 0;
    Integer Indice = -1;
    Integer Position = 0;
    CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
    if (Etat != 0) {
      EffacerDessinsTemporaires();
      // Back on the cell, its highlight is drawn again.
      ReinitialiserCelluleSurvolee();
      return;
    }
  }
  if (GetEnabled() && SurvolerDrawControl(AShift, AX, AY, ACadran)) return;
  if (ACadran != TypeCadran::cCentral) return;
  TListCoord Cellule = MouseCoord(AX, AY);
  if (Cellule.X < 0 || Cellule.Y < 0) {
    EffacerSurvol();
    EffacerDessinsTemporaires();
    return;
  }
  TMetaInfosCell* Meta = nullptr;
  TRect Zone = GetMetaInfosCellAt(GetCoordMatrice(Cellule), Meta) == TypeReponseMeta::rmInitialisee
                   ? Meta->FCellRect
                   : CellRect(Cellule.X, Cellule.Y, false);
  TypeInfoCumul Cumul;
  if (Cellule.Y >= FFixedRows) {
    if (Meta != nullptr && Meta->FInfosCumul.Initialized)
      Cumul = Meta->FInfosCumul;
    else
      GetInfoCumulLigne(Cellule.Y, Cumul);
  }
  if (SurvolerCumul(Cumul, AX, Zone)) return;
  if (!FRectCumulSurvole.IsEmpty()) {
    EffacerSurvol();
    RetablirCurseur();
    PresenterBitmap();
    return;
  }
  if (Cellule == FCelluleSurvolee) {
    if (TDrawControl* const Controle = TrouverDrawControl(AX, AY, ACadran, 2, false))
      ChangerCurseurSurvol(Controle->GetCurseurEn(AX, AY, GetCursor()));
    return;
  }
  FCelluleSurvolee = Cellule;
  if (FAvecFusionCellules) RamenerAuDebutSpan(Cellule, Zone, false);
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    if (!EstGesteEnCours(FEtatGrille)) EncadrerCelluleSurvolee();
    return;
  }
  const bool Redimensionnement = FEtatGrille == TypeEtatGrille::egRowSizing ||
                                 FEtatGrille == TypeEtatGrille::egColSizing;
  const bool Deplacement = FEtatGrille == TypeEtatGrille::egRowMoving || FEtatGrille == TypeEtatGrille::egColMoving;
  if (Redimensionnement || (Deplacement && FGesteCommence)) {
    EffacerSurvol();
    return;
  }
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  if (AY >= GetHauteurTitres(DrawInfo))
    SurvolerCellule(Cellule, Zone, Cumul, DrawInfo, AX, AY);
  else
    SurvolerTitre(Cellule, Zone, DrawInfo, AX, AY);
}

bool TNorvikListe::SurvolerDrawControl(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran) {
  TDrawControl* const Controle = TrouverDrawControl(AX, AY, ACadran, 0, false);
  TDrawControl* const Survole = FDrawControls->ControleSouris();
  if (Controle == nullptr) {
    if (Survole != nullptr) {
      EffacerDessinsTemporaires();
      // Nothing was drawn for it: the control still learns that the mouse left.
      if (FDrawControls->ControleSouris() != nullptr) {
        Survole->SourisSortie();
        FDrawControls->SetControleSouris(nullptr);
        update();
      }
    }
    return false;
  }
  if (Controle != Survole) {
    if (Survole != nullptr) Survole->SourisSortie();
    FDrawControls->SetControleSouris(nullptr);
    EffacerDessinsTemporaires();
    FDrawControls->SetControleSouris(Controle);
    Controle->SourisEntree();
    Controle->SetEtatSouris(true, FTailleCaractere);
    MarquerDessinTemporaire();
    ReinitialiserCelluleSurvolee();
  }
  Controle->SourisDeplacee(AShift, AX, AY);
  ChangerCurseurSurvol(Controle->GetCurseurEn(AX, AY, GetCursor()));
  return true;
}

bool TNorvikListe::SurvolerCumul(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule) {
  if (!ACumul.Initialized || ACumul.FLevel <= 0 || ACumul.FLevel >= ACumul.FLevelMax) return false;
  const Integer Gauche = GetDecalageNiveauCumul(ACumul, true);
  const Integer Droite = GetIndentationCumul(ACumul);
  const bool FlecheAffichee = ACumul.EstDeployable() &&
                              (EstFlecheAffichee(ACumul.NumeroArticle) ||
                               ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssACalculer);
  TRect Zone;
  if (ACumul.DessinCumul != TypeDessinCumul::dcTitre && FlecheAffichee && AX >= Gauche && AX < Droite)
    Zone = Rect(Gauche, ACellule.Top, Droite, ACellule.Bottom);
  else if (GetBoutonCumulA(ACumul, AX, ACellule, Zone) < 0)
    return false;
  if (Zone != FRectCumulSurvole) {
    EffacerDessinsTemporaires();
    FRectCumulSurvole = Zone;
    AjouterDessinSurvol([this, Zone](TCanvas& ACanvas) {
      RemplirRectTransparent(ACanvas, OpaciteSurvol, Zone, GetCouleurSelection(), GetCouleurSelection());
    });
    MarquerDessinTemporaire();
  }
  ChangerCurseurSurvol(crCurseurClic);
  FDrapeauxSurvol = SurvolCumul;
  return true;
}

void TNorvikListe::SurvolerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                                   const TListKivDrawInfo& ADrawInfo, Integer AX, Integer AY) {
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : FDrawControls->Liste(Numero))
      if (Controle->EstChaud()) Controle->SourisSortie();
  Byte Drapeaux = 0;
  const TypeCellSelectKind Genre = FProprietaire.SurSelectKind(ACell, FOptions.Contient(TListOption::goCellSelect));
  const bool Creation = EstLigneCreation(ACell);
  if (Genre != TypeCellSelectKind::ctkNoSelection && (Creation || EstCelluleSelectionnableSansRequete(ACell, false)))
    Drapeaux |= SurvolSurbrillance;
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACell.X);
  if (Colonne != nullptr && (ACell.Y >= FFixedRows || Creation)) {
    bool Dessine = false;
    Colonne->DessinerCelluleOverlay(ACell.X, ACell.Y, ARect, &Canvas(), Creation, Dessine);
    if (Dessine) Drapeaux |= SurvolColonne;
  }
  if (AvecDrawControlsSurvolables()) Drapeaux |= SurvolControles;
  if (Drapeaux != 0) EffacerDessinsTemporaires();
  if ((Drapeaux & SurvolColonne) != 0)
    AjouterDessinSurvol([Colonne, ACell, ARect, Creation](TCanvas& ACanvas) {
      bool Dessine = false;
      Colonne->DessinerCelluleOverlay(ACell.X, ACell.Y, ARect, &ACanvas, Creation, Dessine);
    });
  if ((Drapeaux & SurvolSurbrillance) != 0 && FEtatGrille == TypeEtatGrille::egNormal &&
      !SurlignerCellule(ACell, ARect, ACumul, Genre, Creation, ADrawInfo))
    Drapeaux &= Byte(~SurvolSurbrillance);
  if ((Drapeaux & SurvolControles) != 0) SurvolerDrawControls({AX, AY});
  FDrapeauxSurvol = Drapeaux;
  if (Drapeaux != 0) MarquerDessinTemporaire();
}

bool TNorvikListe::SurlignerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                                    TypeCellSelectKind AGenre, bool ACreation, const TListKivDrawInfo& ADrawInfo) {
  const Integer Ligne = ADrawInfo.EffectiveHorzLineWidth;
  const Integer LargeurListe = std::min(ADrawInfo.ListBoundaryX, Width());
  const Integer HauteurListe = std::min(ADrawInfo.ListBoundaryY, Height());
  TRect Cellule = Rect(ARect.Left, ARect.Top, ARect.Right + ADrawInfo.EffectiveHorzLineWidth,
                       ARect.Bottom + ADrawInfo.EffectiveVertLineWidth);
  Cellule = Rect(std::max(Cellule.Left, Integer(0)), std::max(Cellule.Top, Integer(0)),
                 std::min(Cellule.Right, LargeurListe), std::min(Cellule.Bottom, HauteurListe));
  TRect Zone;
  if (ACreation)
    Zone = FStructPaint.FRectClickCreation;
  else if (AGenre == TypeCellSelectKind::ctkRow)
    Zone = Rect(0, Cellule.Top, LargeurListe - Ligne, Cellule.Bottom);
  else if (AGenre == TypeCellSelectKind::ctkCol)
    Zone = Rect(Cellule.Left, 0, Cellule.Right, HauteurListe - Ligne);
  else
    Zone = Cellule;
  FProprietaire.SurSelectCustomRect(ACell, AGenre, TypeSelectRectDrawing::srdCellOverlay, Zone);
  if (Zone.IsEmpty()) return false;
  const bool AvecCumul = ACumul.Initialized && ACumul.FLevel > 0;
  bool CumulPropre = false;
  if (AvecCumul && !ACreation) {
    const bool Selectionnable = ACumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
    if (!Selectionnable && ACumul.FLevel != ACumul.FLevelMax) return false;
    if (ACumul.DessinCumul == TypeDessinCumul::dcCellule || ACumul.DessinCumul == TypeDessinCumul::dcCustom) {
      // The highlight leaves the cumul's arrow and buttons alone.
      Zone.Left = std::max(Zone.Left, GetXFinBoutonsCumul(ACumul));
      CumulPropre = true;
    }
  }
  AjouterDessinSurvol([this, Zone](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Zone); });
  if (AGenre != TypeCellSelectKind::ctkCol && Zone.Left > 0 && !CumulPropre && !ACreation) {
    TRect Fixe = GetRectLigneFixe(ACell.Y);
    FProprietaire.SurSelectCustomRect(ACell, AGenre, TypeSelectRectDrawing::srdLeftColOverlay, Fixe);
    if (!Fixe.IsEmpty()) AjouterDessinSurvol([this, Fixe](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Fixe); });
  }
  if (ACreation && FKivOptions.Contient(TKivOption::AvecModification)) {
    const TRect Creation = FStructPaint.FRectClickCreation;
    AjouterDessinSurvol([this, Creation](TCanvas& ACanvas) {
      ACanvas.Brush().SetColor(FCouleurCadreCreation);
      ACanvas.FrameRect(Creation);
    });
  }
  return true;
}

void TNorvikListe::SurvolerTitre(const TListCoord& ACell, const TRect& ARect, const TListKivDrawInfo& ADrawInfo,
                                 Integer AX, Integer AY) {
  bool Triable = FProprietaire.NombreTris() > 0 && !(ACell.X == 0 && FProprietaire.ModeColonnesFixes());
  const bool Deplacable = ACell.X >= FFixedCols && FOptions.Contient(TListOption::goColMoving) &&
                          FProprietaire.SurAutoriserDeplacementColonne(ACell.X, -1);
  EffacerDessinsTemporaires();
  if (!Triable && !Deplacable) return;
  const TAbstractInfoColonneBase* const Colonne = GetColonneA(AX);
  Integer Curseur = 0;
  if (Triable && Colonne != nullptr) {
    Triable = FProprietaire.SurAutoriserTri(AX, AY, Colonne->Nom);
    for (Integer I = 1; I <= FProprietaire.NombreTris() && Curseur == 0; ++I)
      if (FProprietaire.NumeroColonneTri(I) == Colonne->Numero) Curseur = I;
    // Without a display table the rows cannot be sorted again on the one criterion.
    if (!FInterfaceur && FProprietaire.NombreTris() == 1 && Curseur == 1) Triable = false;
  }
  const TRect Titre = Rect(ARect.Left, 0, ARect.Right, GetHauteurTitres(ADrawInfo));
  const TColor Selection = GetCouleurSelection();
  if (Deplacable) {
    AjouterDessinSurvol([Titre, Selection](TCanvas& ACanvas) {
      RemplirRectTransparent(ACanvas, OpaciteSurvol, Titre, Selection, Selection);
    });
  } else if (Triable) {
    AjouterDessinSurvol([this, Titre](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Titre); });
  } else {
    FDrapeauxSurvol = 0;
    ReinitialiserCelluleSurvolee();
    return;
  }
  FDrapeauxSurvol = Triable ? SurvolFlecheTri : 0;
  if (Triable) {
    Integer Y = 0;
    const Integer Taille = GetTailleFlecheTri(Titre, Y);
    const Integer X = Titre.Left + (Titre.Width() - Taille) / 2;
    const TypeSensTri Sens = FInterfaceur ? FInterfaceur->GetSensTri() : TypeSensTri{1, 1};
    const bool Decroissant = Curseur > 0 && Sens[std::size_t(Curseur - 1)] < 0;
    AjouterDessinSurvol([X, Y, Taille, Decroissant, Selection](TCanvas& ACanvas) {
      DessinerFleche(ACanvas, X, Y, Taille, Decroissant ? 3 : 2, Selection, Selection);
    });
  }
  MarquerDessinTemporaire();
}
