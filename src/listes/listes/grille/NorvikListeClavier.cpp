#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/types/Couleurs.h"
#include "objets/collections/IndexXi.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// The type-ahead search ends after this pause, longer by each typed character up to five.
constexpr Integer DelaiRecherche = 1000;
constexpr Integer DelaiParCaractere = 300;
constexpr Integer CaracteresComptes = 5;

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
  const bool Retour = AKey == QChar(u'\b');
  const bool Echap = AKey == QChar(char16_t(VK_ESCAPE));
  if (!(AKey.isLetterOrNumber() || AKey.isPunct() || AKey.isSymbol() || AKey == QChar(u' ') || Retour || Echap)) return;
  if (FFixedRows >= FRowCount) return;
  if (Echap) {
    DefinirRectanglesAnimes({});
    if (!FTexteRecherche.isEmpty()) ReinitialiserRecherche();
    AKey = QChar();
    return;
  }
  // A pause longer than the delay ended the search, even if the timer has not come yet.
  if (!FTexteRecherche.isEmpty() && THorlogeApplication::Maintenant() >= FFinRecherche) ReinitialiserRecherche();
  if (Retour) {
    if (FTexteRecherche.isEmpty()) return;
    FTexteRecherche.chop(1);
    if (FTexteRecherche.isEmpty()) {
      ReinitialiserRecherche();
      return;
    }
  } else {
    FTexteRecherche.append(AKey);
  }
  KillTimer(TimerRecherche);
  Integer Depart = -1;
  Integer ColonneDepart = FCelluleCourante.X;
  if (FOptions.Contient(TListOption::goCellSelect) && !FCellulesSelectionnees.isEmpty()) {
    Depart = FCellulesSelectionnees.first().Y;
    ColonneDepart = FCellulesSelectionnees.first().X;
  } else if (FLignesSelectionnees.Nombre > 0) {
    Depart = Integer(FLignesSelectionnees.GetElement(0)) + FFixedRows - 1;
  }
  const bool AvecSelection = Depart >= 0;
  FCorrespondance = TMatchParse();
  Integer Ligne = -1;
  if (!OptionsLibrairies().ForcerParseurListeAutomatique && FProprietaire.SurParseur(FTexteRecherche, Ligne)) {
    FModeAffichageRecherche = 2;
    if (Ligne >= 0) {
      FCorrespondance.Index = Ligne + FFixedRows - 1;
      FCorrespondance.Methode = TypeMethodeParseur::apValeur;
      FCorrespondance.Ponderation = 4;
    }
  }
  if (FCorrespondance.Index < 0 && OptionsLibrairies().AutoriserParseurListeAutomatique)
    RechercherParColonne(Depart, AvecSelection);
  if (FCorrespondance.Index >= 0) {
    const Integer Row = std::clamp(FCorrespondance.Index, FFixedRows, FRowCount - 1);
    FCorrespondance.Index = Row;
    if (Row != Depart || !AvecSelection) {
      if (FOptions.Contient(TListOption::goCellSelect))
        SelectionnerCellule({ColonneDepart, Row});
      else
        SelectionnerLigneSeule({FCelluleCourante.X, Row});
      ClampInView({ColonneDepart, Row});
      SelectionnerEtCliquer(ColonneDepart, Row);
      DonnerFocusSiPossible(this);
    }
  }
  const Integer Delai = DelaiRecherche +
                        DelaiParCaractere * std::min(Integer(FTexteRecherche.size()), CaracteresComptes);
  FFinRecherche = THorlogeApplication::Maintenant() + Delai;
  SetTimer(TimerRecherche, Delai);
  PresenterBitmap();
}

bool TNorvikListe::RechercherParColonne(Integer ADepart, bool AAvecSelection) {
  const Integer Col = FProprietaire.ColonneTriParseur();
  if (Col < 0 || Col >= FColCount) return false;
  if (!AAvecSelection) {
    TListCoord Cellule{Col, FFixedRows};
    if (EstCelluleSelectionnable(Cellule, false))
      ADepart = FFixedRows;
    else if (LigneSelectionnableSuivante(Cellule))
      ADepart = Cellule.Y;
    else
      return false;
  }
  Integer Debut = FFixedRows;
  Integer Fin = FRowCount - 1;
  bool Restreint = false;
  Integer Niveau = 0;
  Cardinal Article = 0;
  if (ADepart >= FFixedRows && GetNumeroArticleLigne(ADepart, Article, true)) {
    TypeInfoCumul Cumul;
    const bool AvecCumul = GetInfoCumulLigne(ADepart, Cumul) && Cumul.FLevel > 0;
    const bool Freres = !AvecCumul || Cumul.FLevel == Cumul.FLevelMax ||
                        Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
    TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison();
    const Cardinal Base = Freres ? FInterfaceur->GetNumeroPere(Article) : Article;
    Restreint = true;
    Niveau = AvecCumul ? Cumul.FLevel + (Freres ? 0 : 1) : 0;
    if (Base != 0) {
      QList<Integer> Lignes;
      for (const Cardinal Fils : FInterfaceur->GetListeFils(Base, true, false))
        if (const Integer Position = Index->PositionDeNumero(Fils); Position > 0)
          Lignes.append(Position + FFixedRows - 1);
      if (Lignes.isEmpty()) {
        Debut = Fin = Freres ? ADepart : ADepart + 1;
      } else {
        Debut = *std::min_element(Lignes.cbegin(), Lignes.cend());
        Fin = *std::max_element(Lignes.cbegin(), Lignes.cend());
      }
      if (!Freres) Debut = std::max(Debut, ADepart + 1);
    }
  }
  if (FCellulesParseur.isEmpty() || FColonneParseur != Col) ChargerCellulesParseur(Col);
  const Integer Lignes = Integer(FCellulesParseur.size());
  if (FFixedRows + Lignes <= Debut) return false;
  Fin = std::min(Fin, FFixedRows + Lignes - 1);
  auto Retenue = [Restreint, Niveau](const TypeCelluleParseur& ACellule) {
    return ACellule.Niveau == (Restreint ? Niveau : 0);
  };
  QList<TypeCelluleParseur> Candidats;
  if (Debut == FFixedRows && Fin == FFixedRows + Lignes - 1 &&
      std::all_of(FCellulesParseur.cbegin(), FCellulesParseur.cend(), Retenue)) {
    // Every row: the kept cells themselves, shared, not a copy of each.
    Candidats = FCellulesParseur;
  } else {
    Candidats.reserve(Fin - Debut + 1);
    for (Integer Row = Debut; Row <= Fin; ++Row)
      if (const TypeCelluleParseur& Source = FCellulesParseur.at(Row - FFixedRows); Retenue(Source))
        Candidats.append(Source);
  }
  const TypeDrawCell Genre = GetTypeDrawCellMajoritaire(Candidats);
  if (Genre == TypeDrawCell::dwDefault || Genre == TypeDrawCell::dwImage || Genre == TypeDrawCell::dwPelmFont ||
      Genre == TypeDrawCell::dwCoche || Candidats.isEmpty())
    return false;
  if (FInterfaceur && FInterfaceur->GetSensTri()[0] < 0) std::reverse(Candidats.begin(), Candidats.end());
  FModeAffichageRecherche = 1;
  FCorrespondance = ParserCellules(FTexteRecherche, Candidats, Genre);
  return FCorrespondance.Index >= 0;
}

void TNorvikListe::ChargerCellulesParseur(Integer ACol) {
  ViderCacheRecherche();
  // A column that raises leaves no partial cache, which the next keystroke would take for the whole column.
  TALaSortie Echec([this] { ViderCacheRecherche(); });
  FColonneParseur = ACol;
  FCellulesParseur.reserve(qsizetype(std::max(FRowCount - FFixedRows, Integer(0))));
  Integer Row = 0;
  ParcourirCellulesColonne(ACol, TypeInfoCellExport::iceParseur, [this, &Row](TypeInfosCell& ACellule) {
    if (Row++ < FFixedRows) return;
    // Each text goes to the buffer after its length; the records view it once the buffer has stopped growing.
    const String Texte = ACellule.ToString(TypeInfoCellExport::iceParseur);
    const qsizetype Longueur = std::min(Texte.size(), qsizetype(LongueurTexteParseur));
    FTextesParseur.push_back(char16_t(Longueur));
    const char16_t* const Debut = reinterpret_cast<const char16_t*>(Texte.constData());
    FTextesParseur.insert(FTextesParseur.end(), Debut, Debut + Longueur);
    FCellulesParseur.append({ACellule.FDrawCell, ACellule.FValue, ACellule.FSuffix, String(), ACellule.Level, Row - 1});
  });
  // Growing by doubling may have left half of the buffer unused: kept for the next search, it would stay so.
  if (FTextesParseur.capacity() > FTextesParseur.size() + FTextesParseur.size() / 2) FTextesParseur.shrink_to_fit();
  const char16_t* Texte = FTextesParseur.data();
  for (TypeCelluleParseur& Cellule : FCellulesParseur) {
    const qsizetype Longueur = *Texte++;
    Cellule.Texte = String::fromRawData(reinterpret_cast<const QChar*>(Texte), Longueur);
    Texte += Longueur;
  }
  Echec.Annuler();
}

QList<TypeInfosCell> TNorvikListe::ChargerCellulesColonne(Integer ACol, TypeInfoCellExport AUsage) {
  QList<TypeInfosCell> Resultat;
  ParcourirCellulesColonne(ACol, AUsage, [&Resultat](TypeInfosCell& ACellule) { Resultat.append(ACellule); });
  return Resultat;
}

void TNorvikListe::ParcourirCellulesColonne(Integer ACol, TypeInfoCellExport AUsage,
                                            const std::function<void(TypeInfosCell&)>& AVisiter) {
  if (ACol < 0 || ACol >= FColCount) return;
  const bool Ouvert = !(FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCalcInfoCell);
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
      GetInfosCellExport(Cellule, {ACol, Row}, AUsage, Curseur.Numero);
    } else {
      Cellule.ReinitialiserCellule();
    }
    AVisiter(Cellule);
  }
}

TypeDrawCell TNorvikListe::GetTypeDrawCellMajoritaire(const QList<TypeCelluleParseur>& ACellules) {
  std::array<Integer, 256> Nombres{};
  for (const TypeCelluleParseur& Cellule : ACellules) {
    if (Cellule.Genre == TypeDrawCell::dwDefault) continue;
    if (Cellule.Genre == TypeDrawCell::dwTexte && Cellule.Texte.isEmpty()) continue;
    ++Nombres[std::size_t(Cellule.Genre)];
  }
  const auto Max = std::max_element(Nombres.cbegin(), Nombres.cend());
  return *Max == 0 ? TypeDrawCell::dwDefault : TypeDrawCell(Max - Nombres.cbegin());
}

void TNorvikListe::ViderCacheRecherche() {
  FCellulesParseur.clear();
  FTextesParseur.clear();
  FColonneParseur = -1;
}

void TNorvikListe::ReinitialiserRecherche() {
  FCorrespondance = TMatchParse();
  if (!FTexteRecherche.isEmpty()) {
    FTexteRecherche.clear();
    if (FModeAffichageRecherche != 0) {
      KillTimer(TimerRecherche);
      PresenterBitmap();
    }
  }
  FModeAffichageRecherche = 0;
}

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

void TNorvikListe::DessinerCadreRecherche(TCanvas& ACanvas) {
  if (FModeAffichageRecherche == 0 || FTexteRecherche.isEmpty()) return;
  const Integer Col = FProprietaire.ColonneTriParseur();
  if (Col < 0 || Col >= FColCount || FRowCount <= FFixedRows) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  if (!EstColonneDessinee(DrawInfo, Col)) return;
  const Integer Derniere =
      std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle), FHautGauche.Y);
  const TRect Haut = CellRect(Col, FHautGauche.Y, false);
  const TRect Bas = CellRect(Col, std::min(Derniere, FRowCount - 1), false);
  const TRect Cadre = Rect(Haut.Left, Haut.Top, Haut.Right, std::min(Bas.Bottom, DrawInfo.ListBoundaryY));
  const TColor Selection = GetCouleurSelection();
  const TBrushStyle Style = ACanvas.Brush().GetStyle();
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Pen().SetColor(Selection);
  ACanvas.Pen().SetWidth(2);
  ACanvas.Rectangle(Cadre);
  ACanvas.Pen().SetWidth(1);
  ACanvas.Pen().SetColor(GetCouleurTexteContrastee(Selection));
  ACanvas.Rectangle(Rect(Cadre.Left - 1, Cadre.Top - 1, Cadre.Right + 1, Cadre.Bottom + 1));
  // The caption follows the row found, or the middle of the frame when it is off screen.
  Integer Milieu = (Cadre.Top + Cadre.Bottom) / 2;
  if (FCorrespondance.Index >= FHautGauche.Y && FCorrespondance.Index <= Derniere) {
    const TRect Trouvee = CellRect(Col, FCorrespondance.Index, false);
    Milieu = (Trouvee.Top + Trouvee.Bottom) / 2;
  }
  TFont& Police = ACanvas.Font();
  Police.SetSize(GetTaillePoliceZoom() + 2);
  Police.SetStyle({TFontStyle::fsBold});
  Police.SetColor(GetCouleurTexteContrastee(Selection));
  const TSize Taille = ACanvas.TextExtent(FTexteRecherche);
  const Integer Marge = GetEcart4();
  TRect Bande = Rect(Cadre.Right + 1, Milieu - Taille.cy / 2 - Marge, Cadre.Right + 1 + Taille.cx + 2 * Marge,
                     Milieu + (Taille.cy + 1) / 2 + Marge);
  if (Bande.Right > Width()) Bande.Offset(Cadre.Left - 1 - Bande.Right, 0);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(Selection);
  ACanvas.FillRect(Bande);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(Bande.Left + Marge, Bande.Top + Marge, FTexteRecherche);
  ACanvas.Brush().SetStyle(Style);
}
