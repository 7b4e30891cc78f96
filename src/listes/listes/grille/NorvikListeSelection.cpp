#include "listes/listes/grille/NorvikListe.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/collections/IndexXi.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

bool AvantParLigne(const TListCoord& A, const TListCoord& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; }

}  // namespace

// The grid as the display table sees its selection: articles in, articles out. The grid cuts the link as it
// detaches or goes.
class TGestionSelectionGrille final : public TImplemente<TObjetInterfacable, ISelectionManagerListe> {
  NORVIK_CLASSE(TGestionSelectionGrille, TObjetInterfacable);

public:
  explicit TGestionSelectionGrille(TRefFaible<TNorvikListe> AGrille) : TImplemente(true), FGrille(std::move(AGrille)) {}

  void SetNumerosSelectionnes(const QList<Cardinal>& ANumeros) override {
    if (TNorvikListe* const Grille = FGrille.Get()) Grille->AffecterArticlesSelectionnes(ANumeros);
  }
  QList<Cardinal> GetNumerosSelectionnes() override {
    TNorvikListe* const Grille = FGrille.Get();
    return Grille ? Grille->GetArticlesSelectionnes() : QList<Cardinal>();
  }

private:
  const TRefFaible<TNorvikListe> FGrille;
};

IRef<ISelectionManagerListe> TNorvikListe::CreerGestionSelection() {
  // A new target: the manager of an earlier attachment stays cut.
  FCibleGestionSelection.emplace(this);
  return IRef<ISelectionManagerListe>(Creer<TGestionSelectionGrille>(FCibleGestionSelection->Ref()));
}

void TNorvikListe::OublierGestionSelection() { FCibleGestionSelection.reset(); }

void TNorvikListe::AffecterArticlesSelectionnes(const QList<Cardinal>& ANumeros) {
  TIndexComparaison_* const Index = FInterfaceur ? FInterfaceur->GetIndexComparaison() : nullptr;
  FLignesSelectionnees.Vider();
  if (Index == nullptr) return;
  for (const Cardinal Numero : ANumeros)
    if (const Integer Position = Index->PositionDeNumero(Numero); Position > 0)
      FLignesSelectionnees.Inclure(Cardinal(Position));
}

QList<Cardinal> TNorvikListe::GetArticlesSelectionnes() {
  QList<Cardinal> Resultat;
  TIndexComparaison_* const Index = FInterfaceur ? FInterfaceur->GetIndexComparaison() : nullptr;
  if (Index == nullptr) return Resultat;
  for (const Cardinal Ligne : FLignesSelectionnees)
    if (Integer(Ligne) <= Index->GetNombre()) Resultat.append(Index->NumeroEnPosition(Integer(Ligne)));
  return Resultat;
}

bool TNorvikListe::EstCelluleSelectionnable(const TListCoord& ACell, bool AFixes) {
  if (!EstCelluleSelectionnableSansRequete(ACell, AFixes)) return false;
  if (FProprietaire.ModeTableur()) return true;
  TypeInfoCumul Cumul;
  if (GetInfoCumulLigne(ACell.Y, Cumul) && Cumul.FLevel > 0) return true;
  return FProprietaire.SurRequeteSelection(ACell);
}

bool TNorvikListe::EstCelluleSelectionnableSansRequete(const TListCoord& ACell, bool AFixes) {
  if (ACell.Y < 0 || ACell.Y >= FRowCount) return false;
  if (FProprietaire.ModeTableur()) return GetHauteurLigne(ACell.Y) > 0;
  if (FKivOptions.Contient(TKivOption::SansSelection) || ACell.Y < FFixedRows || GetHauteurLigne(ACell.Y) == 0)
    return false;
  if (AFixes && ACell.X < FFixedCols && !FKivOptions.Contient(TKivOption::AvecSelectionFixedCol)) return false;
  TypeInfoCumul Cumul;
  if (GetInfoCumulLigne(ACell.Y, Cumul) && Cumul.FLevel > 0)
    return Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
  return true;
}

bool TNorvikListe::LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow) {
  return std::any_of(ACellules.cbegin(), ACellules.cend(), [ARow](const TListCoord& C) { return C.Y == ARow; });
}

bool TNorvikListe::SelectionnerSurClic(TListCoord ACell, TShiftState AShift) {
  if (ACell.Y < FFixedRows || (ACell.X < FFixedCols && !FKivOptions.Contient(TKivOption::AvecSelectionFixedCol)))
    return false;
  SetCelluleCourante(ACell.X, ACell.Y);
  const bool Multi = FKivOptions.Contient(TKivOption::AvecMultiSelec);
  const bool DragMulti = FKivOptions.Contient(TKivOption::AvecDragMulti);
  const bool Shift = AShift.Contient(TShiftStateItem::ssShift);
  const bool Ctrl = AShift.Contient(TShiftStateItem::ssCtrl);
  if (!FOptions.Contient(TListOption::goCellSelect)) {
    const bool Selectionnee = EstLigneSelectionnee(Cardinal(ACell.Y - FFixedRows + 1));
    if (Shift && Multi)
      EtendreSelectionLignes(ACell);
    else if (Ctrl && (Multi || Selectionnee))
      BasculerLigne(ACell);
    else if (!(DragMulti && Selectionnee))
      SelectionnerLigneSeule(ACell);
    return true;
  }
  ACell = GetDebutSpan(ACell);
  if (Multi) {
    if (Shift) {
      if (FCellulesSelectionnees.isEmpty())
        SelectionnerCellule(ACell);
      else
        SelectionnerBlocCellules(FCellulesSelectionnees.first(), ACell);
    } else if (Ctrl) {
      if (FCellulesSelectionnees.removeOne(ACell)) {
        SignalerSelection();
      } else if (EstCelluleSelectionnable(ACell, true)) {
        FCellulesSelectionnees.append(ACell);
        SignalerSelection();
      }
    } else if (!(DragMulti && CelluleDansSelection(ACell))) {
      SelectionnerCellule(ACell);
    }
  } else if (Ctrl) {
    FCellulesSelectionnees.clear();
    SignalerSelection();
  } else {
    SelectionnerCellule(ACell);
  }
  return true;
}

void TNorvikListe::BasculerLigne(const TListCoord& ACell) {
  if (ACell.Y < FFixedRows || ACell.Y >= FRowCount) return;
  const Cardinal Ligne = Cardinal(ACell.Y - FFixedRows + 1);
  TypeEnsemble<Cardinal> Copie = FLignesSelectionnees;
  if (!Copie.Exclure(Ligne)) {
    Copie.Vider();
    if (EstCelluleSelectionnable(ACell, true)) {
      Copie.Inclure(Ligne);
      FLigneAncre = Integer(Ligne);
    }
    Copie = TypeEnsemble<Cardinal>::CreerUnion(Copie, FLignesSelectionnees);
  }
  AffecterLignesSelectionnees(Copie);
}

void TNorvikListe::SelectionnerLigneSeule(const TListCoord& ACell) {
  if (ACell.Y < FFixedRows || ACell.Y >= FRowCount || !EstCelluleSelectionnable(ACell, true)) return;
  AffecterLignesSelectionnees(TypeEnsemble<Cardinal>::CreerDepuisTableau({Cardinal(ACell.Y - FFixedRows + 1)}));
  SetCelluleCourante(FCelluleCourante.X, ACell.Y);
}

void TNorvikListe::SelectionnerCellule(TListCoord ACell) {
  ViderLignesSelectionnees();
  DeselectionnerColonnes();
  ACell = GetDebutSpan(ACell);
  const Integer PremiereColonne = FKivOptions.Contient(TKivOption::AvecSelectionFixedCol) ? 0 : FFixedCols;
  if (ACell.X < PremiereColonne || ACell.Y < FFixedRows) return;
  if (!EstCelluleSelectionnable(ACell, true)) return;
  if (FCellulesSelectionnees.size() != 1 || !CelluleDansSelection(ACell)) {
    FCellulesSelectionnees.clear();
    FCellulesSelectionnees.append(ACell);
  }
  SetCelluleCourante(ACell.X, ACell.Y);
  SignalerSelection();
}

void TNorvikListe::EtendreSelectionLignes(const TListCoord& ACell) {
  if (FLignesSelectionnees.Nombre == 0 || ACell.Y < FFixedRows) return;
  if (FLigneAncre == 0 || !FLignesSelectionnees.Contient(Cardinal(FLigneAncre)))
    FLigneAncre = Integer(FLignesSelectionnees.GetElement(0));
  const Integer Cliquee = ACell.Y - FFixedRows + 1;
  const Integer Debut = std::min(FLigneAncre, Cliquee);
  const Integer Fin = std::max(FLigneAncre, Cliquee);
  TypeEnsemble<Cardinal> Plage;
  for (Integer Ligne = Debut; Ligne <= Fin; ++Ligne)
    if (EstCelluleSelectionnable({ACell.X, Ligne + FFixedRows - 1}, true)) Plage.Inclure(Cardinal(Ligne));
  if (Plage.EstEgal(FLignesSelectionnees)) return;
  AffecterLignesSelectionnees(Plage);
  if (!FProprietaire.ModeTableur()) FProprietaire.SurRequeteSelectionBloc();
}

void TNorvikListe::SelectionnerBlocCellules(TListCoord ADe, TListCoord AA) {
  if (ADe.X < 0 || ADe.Y < 0 || AA.X < 0 || AA.Y < 0) return;
  ViderLignesSelectionnees();
  DeselectionnerColonnes();
  const Integer PasLigne = AA.Y >= ADe.Y ? 1 : -1;
  const Integer PasColonne = AA.X >= ADe.X ? 1 : -1;
  QList<TListCoord> Bloc;
  for (Integer Ligne = ADe.Y;; Ligne += PasLigne) {
    for (Integer Col = ADe.X;; Col += PasColonne) {
      const TListCoord Cellule = GetDebutSpan({Col, Ligne});
      if (!Bloc.contains(Cellule) && EstCelluleSelectionnable(Cellule, true)) Bloc.append(Cellule);
      if (Col == AA.X) break;
    }
    if (Ligne == AA.Y) break;
  }
  if (Bloc == FCellulesSelectionnees) return;
  FCellulesSelectionnees = Bloc;
  SignalerSelection();
  if (!FProprietaire.ModeTableur()) FProprietaire.SurRequeteSelectionBloc();
}

void TNorvikListe::AffecterLignesSelectionnees(const TypeEnsemble<Cardinal>& ALignes) {
  TypeEnsemble<Cardinal> Copie;
  for (const Cardinal Ligne : ALignes)
    if (Integer(Ligne) + FFixedRows - 1 < FRowCount && GetHauteurLigne(Integer(Ligne) + FFixedRows - 1) > 0)
      Copie.Inclure(Ligne);
  if (Copie.EstDifferent(FLignesSelectionnees)) {
    FLignesSelectionnees = Copie;
    MemoriserSelectionTable();
  }
  DeselectionnerColonnes();
  FCellulesSelectionnees.clear();
  SignalerSelection();
}

void TNorvikListe::MemoriserSelectionTable() {
  if (!FInterfaceur || !FInterfaceur->AvecReferences()) return;
  const QList<Cardinal> Lignes = FLignesSelectionnees.GetCopieTableau();
  FInterfaceur->MemoriserSelection(std::span<const Cardinal>(Lignes.constData(), Lignes.size()));
}

bool TNorvikListe::SelectionnerLigne(Cardinal ALigne) {
  const Integer Row = Integer(ALigne) + FFixedRows - 1;
  if (ALigne == 0 || !EstCelluleSelectionnable({0, Row}, false)) return false;
  const bool Insere = FLignesSelectionnees.Inclure(ALigne);
  if (Insere && FInterfaceur && FInterfaceur->AvecReferences()) FInterfaceur->AjouterLigneSelection(ALigne);
  SetCelluleCourante(FCelluleCourante.X, Row);
  return Insere;
}

bool TNorvikListe::DeselectionnerLigne(Cardinal ALigne) {
  if (!FLignesSelectionnees.Exclure(ALigne)) return false;
  if (FInterfaceur && FInterfaceur->AvecReferences()) FInterfaceur->RetirerLigneSelection(ALigne);
  return true;
}

Cardinal TNorvikListe::GetLigneSelectionnee(Integer APosition) const {
  if (APosition <= 0 || APosition > FLignesSelectionnees.Nombre) return 0;
  return FLignesSelectionnees.GetElement(APosition - 1);
}

void TNorvikListe::SetLignesSelectionnees(const QList<Cardinal>& ALignes) {
  ViderLignesSelectionnees();
  for (const Cardinal Ligne : ALignes)
    if (Ligne > 0) SelectionnerLigne(Ligne);
  MemoriserSelectionTable();
  Invalidate();
}

void TNorvikListe::ViderLignesSelectionnees() {
  if (FInterfaceur && FInterfaceur->AvecReferences()) FInterfaceur->MemoriserSelection({});
  FLignesSelectionnees.Vider();
}

void TNorvikListe::DeselectionnerTout() {
  AffecterLignesSelectionnees({});
  SetCelluleCourante(FCelluleCourante.X, FFixedRows - 1);
}

void TNorvikListe::SelectionnerTout() {
  if (FKivOptions.Contient(TKivOption::SansSelection) || !FKivOptions.Contient(TKivOption::AvecMultiSelec)) return;
  FLignesSelectionnees.Vider();
  FCellulesSelectionnees.clear();
  const bool Cellules = FOptions.Contient(TListOption::goCellSelect);
  for (Integer Row = FFixedRows; Row < FRowCount; ++Row) {
    if (Cellules) {
      for (Integer Col = 0; Col < FColCount; ++Col) {
        const TypeCellSelectKind Genre = FProprietaire.SurSelectKind({Col, Row}, true);
        if (Genre == TypeCellSelectKind::ctkCol || Genre == TypeCellSelectKind::ctkCell)
          FCellulesSelectionnees.append({Col, Row});
      }
    } else if (EstCelluleSelectionnable({FFixedCols, Row}, true)) {
      FLignesSelectionnees.Inclure(Cardinal(Row - FFixedRows + 1));
    }
  }
  MemoriserSelectionTable();
  SignalerSelection();
}

void TNorvikListe::DeselectionnerColonnes() {
  bool Marquee = false;
  for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles)
    Marquee = std::exchange(Colonne->Selected, false) || Marquee;
  if (Marquee) FCellulesSelectionnees.clear();
}

void TNorvikListe::SelectionnerColonne(Integer APosition, bool ASelectionner) {
  if (APosition < 0 || APosition >= FColonnesVisibles.size()) return;
  TAbstractInfoColonneBase* const Colonne = FColonnesVisibles[APosition];
  if (Colonne->Selected == ASelectionner) return;
  if (ASelectionner) {
    for (Integer Row = FFixedRows; Row < FRowCount; ++Row)
      if (!CelluleDansSelection({APosition, Row})) FCellulesSelectionnees.append({APosition, Row});
  } else {
    FCellulesSelectionnees.removeIf([APosition](const TListCoord& C) { return C.X == APosition; });
  }
  Colonne->Selected = ASelectionner;
}

void TNorvikListe::SelectionnerColonneSeule(Integer APosition) {
  FCellulesSelectionnees.clear();
  ViderLignesSelectionnees();
  for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles)
    Colonne->Selected = false;
  SelectionnerColonne(APosition, true);
  SignalerSelection();
}

void TNorvikListe::SelectionnerColonnes(Integer ADe, Integer AA) {
  ViderLignesSelectionnees();
  const Integer Debut = std::min(ADe, AA);
  const Integer Fin = std::max(ADe, AA);
  for (Integer Position = 0; Position < FColonnesVisibles.size(); ++Position)
    SelectionnerColonne(Position, Position >= Debut && Position <= Fin);
  SignalerSelection();
}

void TNorvikListe::RendreLignesSelectionneesVisibles() {
  if (FLignesSelectionnees.Nombre == 0) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const Integer Derniere = DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  for (const Cardinal Ligne : FLignesSelectionnees) {
    const Integer Row = Integer(Ligne) + FFixedRows - 1;
    if (Row >= FHautGauche.Y && Row <= Derniere) return;
  }
  ClampInView({FCelluleCourante.X, Integer(FLignesSelectionnees.GetElement(0)) + FFixedRows - 1});
}

void TNorvikListe::RendreCellulesSelectionneesVisibles() {
  if (FCellulesSelectionnees.isEmpty()) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const Integer DerniereLigne = DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  const Integer DerniereCol = DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  for (const TListCoord& Cellule : FCellulesSelectionnees)
    if (Cellule.Y >= FHautGauche.Y && Cellule.Y <= DerniereLigne && Cellule.X >= FHautGauche.X &&
        Cellule.X <= DerniereCol)
      return;
  ClampInView(FCellulesSelectionnees.first());
}

QList<TypeInfosCell> TNorvikListe::GetInfosCellsSelection(TypeInfoCellExport AUsage) {
  QList<TypeInfosCell> Resultat;
  const bool Ouvert = !EstEnExport();
  if (Ouvert) OuvrirCanvasExport(TModeExport::meCalcInfoCell);
  const TALaSortie Fermer([this, Ouvert] {
    if (Ouvert) FermerCanvasExport();
  });
  auto Ajouter = [&](const TListCoord& ACell) {
    Resultat.append(TypeInfosCell());
    GetInfosCellExport(Resultat.last(), ACell, AUsage);
  };
  if (AUsage == TypeInfoCellExport::iceStat || AUsage == TypeInfoCellExport::iceParseur) {
    for (const TListCoord& Cellule : FCellulesSelectionnees)
      Ajouter(Cellule);
  } else if (FLignesSelectionnees.Nombre == 0) {
    QList<TListCoord> Cellules = FCellulesSelectionnees;
    std::stable_sort(Cellules.begin(), Cellules.end(), AvantParLigne);
    for (const TListCoord& Cellule : Cellules)
      Ajouter(Cellule);
  } else {
    for (const Cardinal Ligne : FLignesSelectionnees)
      for (Integer Col = 0; Col < FColCount; ++Col)
        Ajouter({Col, Integer(Ligne) + FFixedRows - 1});
  }
  return Resultat;
}

void TNorvikListe::MettreAJourStatistiquesSelection() {
  if (!FProprietaire.ModeTableur()) return;
  QList<TypeInfosCell> Cellules = GetInfosCellsSelection(TypeInfoCellExport::iceStat);
  FProprietaire.SurStatistiquesSelection(Cellules);
}

void TNorvikListe::GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                                      Cardinal ANumero) {
  TypeInfoCumul Cumul;
  bool Vierge = true;
  if (AUsage == TypeInfoCellExport::iceParseur) {
    // Starts from a blank cell itself, and leaves it blank when the row has no cumul record.
    Vierge = !GetInfosCellEtCumul(ACoord.X, ACoord.Y, Cumul, AInfosCell, ANumero);
  } else {
    AInfosCell.ReinitialiserCellule();
    GetInfoCumulLigne(ACoord.Y, Cumul);
  }
  // Only the cell's size matters to an export: placing it would add up every row above it, for each row.
  const TRect Zone = Rect(0, 0, GetLargeurColonneBrute(ACoord.X), GetHauteurLigne(ACoord.Y));
  if (Cumul.FLevel == Cumul.FLevelMax) {
    // A blank record goes to the column as it is and is placed once described: the reset that starts the
    // column's constructor then finds nothing to undo, where a second full reset would cost about as much as
    // reading the cell.
    if (!Vierge) AInfosCell.DefaultInfoCell(Zone, TPoint{ACoord.X, ACoord.Y});
    if (LireCelluleColonne(ACoord.X, ACoord.Y, Zone, AInfosCell, ANumero)) {
      if (FAvecFusionCellules && GetDebutSpan(ACoord).X != ACoord.X) AInfosCell.ReinitialiserCellule();
    } else if (TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACoord.X)) {
      // The column only paints: its text is what it paints into the copy canvas.
      AInfosCell.ReinitialiserCellule();
      const bool Ouvert = !EstEnExport();
      if (Ouvert) OuvrirCanvasExport(TModeExport::meCalcInfoCell);
      const TALaSortie Fermer([this, Ouvert] {
        if (Ouvert) FermerCanvasExport();
      });
      TMetaInfosCell& Meta = FMetaInfosCell;
      Meta.Invalider();
      Meta.FInitialized = true;
      Meta.AssignPosCellRect(ACoord.X, ACoord.Y, Zone);
      Meta.FInfoCol = Colonne;
      Meta.FCadran = TypeCadran::cCentral;
      Meta.FState = {};
      TLigneMetaInfosCells Ligne;
      if (GetNumeroArticleLigne(ACoord.Y, Ligne.NumeroArticle, false))
        FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
      RemplirCellule(Meta, Ligne);
      FCanvasExport->ViderInfos();
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      TListKivDrawInfo DrawInfo;
      CalcDrawInfo(DrawInfo);
      DessinerCelluleListe(DrawInfo, Meta);
      const String Texte = FCanvasExport->GetTexte();
      if (!Texte.isEmpty()) AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, String());
    }
  }
  if (AUsage == TypeInfoCellExport::iceParseur) {
    if (Cumul.Initialized && !AInfosCell.Initialized() && !Cumul.Texte.isEmpty())
      AInfosCell.CreateStd(Cumul.Texte, TAlignment::taLeftJustify, String());
    AInfosCell.PreparerTexteParseur();
  }
  AInfosCell.DefaultsProps(Zone, TPoint{ACoord.X, ACoord.Y});
  AInfosCell.Level = Cumul.FLevel;
}

void TNorvikListe::SupprimerSelection() {
  if (FLignesSelectionnees.Nombre == 0) return;
  if (RequeteSuppression({FFixedCols, Integer(FLignesSelectionnees.GetElement(0)) + FFixedRows - 1})) DoSuppression();
}

void TNorvikListe::SelectionnerEtCliquer(Integer ACol, Integer ARow) {
  SetCelluleCourante(ACol, ARow);
  Click();
}
