#include "listes/listes/grille/RechercheClavierGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/types/Couleurs.h"
#include "objets/collections/IndexXi.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <algorithm>
#include <array>

namespace {

// The type-ahead search ends after this pause, longer by each typed character up to five.
constexpr Integer DelaiFinRechercheClavier = 1000;
constexpr Integer DelaiRechercheClavierParCaractere = 300;
constexpr Integer CaracteresComptesRechercheClavier = 5;

}  // namespace

void TRechercheClavierGrille::Frapper(QChar& AKey) {
  NORVIK_VERIFIER(!AKey.isNull() && AKey != QChar(u'\r'));
  const bool Retour = AKey == QChar(u'\b');
  const bool Echap = AKey == QChar(char16_t(VK_ESCAPE));
  if (!(AKey.isLetterOrNumber() || AKey.isPunct() || AKey.isSymbol() || AKey == QChar(u' ') || Retour || Echap)) return;
  const Integer FixedRows = FGrille.FixedRows();
  const Integer RowCount = FGrille.RowCount();
  if (FixedRows >= RowCount) return;
  if (Echap) {
    FGrille.DefinirRectanglesAnimes({});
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
  FGrille.KillTimer(TNorvikListe::TimerRecherche);
  const TListCoord Courante = FGrille.CelluleCourante();
  const bool Cellules = FGrille.Options().Contient(TListOption::goCellSelect);
  const QList<TListCoord>& CellulesSelectionnees = FGrille.CellulesSelectionnees();
  Integer Depart = -1;
  Integer ColonneDepart = Courante.X;
  if (Cellules && !CellulesSelectionnees.isEmpty()) {
    Depart = CellulesSelectionnees.first().Y;
    ColonneDepart = CellulesSelectionnees.first().X;
  } else if (FGrille.LignesSelectionnees().Nombre > 0) {
    Depart = Integer(FGrille.LignesSelectionnees().GetElement(0)) + FixedRows - 1;
  }
  const bool AvecSelection = Depart >= 0;
  FCorrespondance = TMatchParse();
  Integer Ligne = -1;
  if (!OptionsLibrairies().ForcerParseurListeAutomatique && FProprietaire.SurParseur(FTexteRecherche, Ligne)) {
    FModeAffichage = 2;
    if (Ligne >= 0) {
      FCorrespondance.Index = Ligne + FixedRows - 1;
      FCorrespondance.Methode = TypeMethodeParseur::apValeur;
      FCorrespondance.Ponderation = 4;
    }
  }
  if (FCorrespondance.Index < 0 && OptionsLibrairies().AutoriserParseurListeAutomatique)
    RechercherParColonne(Depart, AvecSelection);
  if (FCorrespondance.Index >= 0) {
    const Integer Row = std::clamp(FCorrespondance.Index, FixedRows, RowCount - 1);
    FCorrespondance.Index = Row;
    if (Row != Depart || !AvecSelection) {
      if (Cellules)
        FGrille.SelectionnerCellule({ColonneDepart, Row});
      else
        FGrille.SelectionnerLigneSeule({Courante.X, Row});
      FGrille.ClampInView({ColonneDepart, Row});
      FGrille.SelectionnerEtCliquer(ColonneDepart, Row);
      DonnerFocusSiPossible(&FGrille);
    }
  }
  const Integer Delai = DelaiFinRechercheClavier +
                        DelaiRechercheClavierParCaractere *
                            std::min(Integer(FTexteRecherche.size()), CaracteresComptesRechercheClavier);
  FFinRecherche = THorlogeApplication::Maintenant() + Delai;
  FGrille.SetTimer(TNorvikListe::TimerRecherche, Delai);
  FGrille.PresenterBitmap();
}

bool TRechercheClavierGrille::RechercherParColonne(Integer ADepart, bool AAvecSelection) {
  NORVIK_VERIFIER(!FTexteRecherche.isEmpty());
  const Integer Col = FProprietaire.ColonneTriParseur();
  const Integer FixedRows = FGrille.FixedRows();
  if (Col < 0 || Col >= FGrille.ColCount()) return false;
  if (!AAvecSelection) {
    TListCoord Cellule{Col, FixedRows};
    if (FGrille.EstCelluleSelectionnable(Cellule, false))
      ADepart = FixedRows;
    else if (FGrille.LigneSelectionnableSuivante(Cellule))
      ADepart = Cellule.Y;
    else
      return false;
  }
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  Integer Debut = FixedRows;
  Integer Fin = FGrille.RowCount() - 1;
  bool Restreint = false;
  Integer Niveau = 0;
  Cardinal Article = 0;
  if (ADepart >= FixedRows && FGrille.GetNumeroArticleLigne(ADepart, Article, true)) {
    TypeInfoCumul Cumul;
    const bool AvecCumul = FGrille.GetInfoCumulLigne(ADepart, Cumul) && Cumul.FLevel > 0;
    const bool Freres = !AvecCumul || Cumul.FLevel == Cumul.FLevelMax ||
                        Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
    TIndexComparaison_* const Index = Interfaceur->GetIndexComparaison();
    const Cardinal Base = Freres ? Interfaceur->GetNumeroPere(Article) : Article;
    Restreint = true;
    Niveau = AvecCumul ? Cumul.FLevel + (Freres ? 0 : 1) : 0;
    if (Base != 0) {
      QList<Integer> Lignes;
      for (const Cardinal Fils : Interfaceur->GetListeFils(Base, true, false))
        if (const Integer Position = Index->PositionDeNumero(Fils); Position > 0)
          Lignes.append(Position + FixedRows - 1);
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
  if (FixedRows + Lignes <= Debut) return false;
  Fin = std::min(Fin, FixedRows + Lignes - 1);
  auto Retenue = [Restreint, Niveau](const TypeCelluleParseur& ACellule) {
    return ACellule.Niveau == (Restreint ? Niveau : 0);
  };
  QList<TypeCelluleParseur> Candidats;
  if (Debut == FixedRows && Fin == FixedRows + Lignes - 1 &&
      std::all_of(FCellulesParseur.cbegin(), FCellulesParseur.cend(), Retenue)) {
    // Every row: the kept cells themselves, shared, not a copy of each.
    Candidats = FCellulesParseur;
  } else {
    Candidats.reserve(Fin - Debut + 1);
    for (Integer Row = Debut; Row <= Fin; ++Row)
      if (const TypeCelluleParseur& Source = FCellulesParseur.at(Row - FixedRows); Retenue(Source))
        Candidats.append(Source);
  }
  const TypeDrawCell Genre = GetTypeDrawCellMajoritaire(Candidats);
  if (Genre == TypeDrawCell::dwDefault || Genre == TypeDrawCell::dwImage || Genre == TypeDrawCell::dwPelmFont ||
      Genre == TypeDrawCell::dwCoche || Candidats.isEmpty())
    return false;
  if (Interfaceur && Interfaceur->GetSensTri()[0] < 0) std::reverse(Candidats.begin(), Candidats.end());
  FModeAffichage = 1;
  FCorrespondance = ParserCellules(FTexteRecherche, Candidats, Genre);
  return FCorrespondance.Index >= 0;
}

void TRechercheClavierGrille::ChargerCellulesParseur(Integer ACol) {
  NORVIK_VERIFIER(ACol >= 0 && ACol < FGrille.ColCount());
  ViderCacheRecherche();
  // A column that raises leaves no partial cache, which the next keystroke would take for the whole column.
  TALaSortie Echec([this] { ViderCacheRecherche(); });
  const Integer FixedRows = FGrille.FixedRows();
  FColonneParseur = ACol;
  FCellulesParseur.reserve(qsizetype(std::max(FGrille.RowCount() - FixedRows, Integer(0))));
  Integer Row = 0;
  FGrille.ParcourirCellulesColonne(ACol, TypeInfoCellExport::iceParseur, [this, FixedRows, &Row](TypeInfosCell& ACellule) {
    if (Row++ < FixedRows) return;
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

TypeDrawCell TRechercheClavierGrille::GetTypeDrawCellMajoritaire(const QList<TypeCelluleParseur>& ACellules) {
  std::array<Integer, 256> Nombres{};
  for (const TypeCelluleParseur& Cellule : ACellules) {
    if (Cellule.Genre == TypeDrawCell::dwDefault) continue;
    if (Cellule.Genre == TypeDrawCell::dwTexte && Cellule.Texte.isEmpty()) continue;
    ++Nombres[std::size_t(Cellule.Genre)];
  }
  const auto Max = std::max_element(Nombres.cbegin(), Nombres.cend());
  return *Max == 0 ? TypeDrawCell::dwDefault : TypeDrawCell(Max - Nombres.cbegin());
}

void TRechercheClavierGrille::ViderCacheRecherche() {
  FCellulesParseur.clear();
  FTextesParseur.clear();
  FColonneParseur = -1;
}

void TRechercheClavierGrille::ReinitialiserRecherche() {
  FCorrespondance = TMatchParse();
  if (!FTexteRecherche.isEmpty()) {
    FTexteRecherche.clear();
    if (FModeAffichage != 0) {
      FGrille.KillTimer(TNorvikListe::TimerRecherche);
      FGrille.PresenterBitmap();
    }
  }
  FModeAffichage = 0;
}

void TRechercheClavierGrille::DessinerCadreRecherche(TCanvas& ACanvas) {
  if (FModeAffichage == 0 || FTexteRecherche.isEmpty()) return;
  const Integer Col = FProprietaire.ColonneTriParseur();
  const Integer RowCount = FGrille.RowCount();
  if (Col < 0 || Col >= FGrille.ColCount() || RowCount <= FGrille.FixedRows()) return;
  TListKivDrawInfo DrawInfo;
  FGrille.CalcDrawInfo(DrawInfo);
  if (!FGrille.EstColonneDessinee(DrawInfo, Col)) return;
  const Integer TopRow = FGrille.TopRow();
  const Integer Derniere =
      std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle), TopRow);
  const TRect Haut = FGrille.CellRect(Col, TopRow, false);
  const TRect Bas = FGrille.CellRect(Col, std::min(Derniere, RowCount - 1), false);
  const TRect Cadre = Rect(Haut.Left, Haut.Top, Haut.Right, std::min(Bas.Bottom, DrawInfo.ListBoundaryY));
  const TColor Selection = FGrille.GetCouleurSelection();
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
  if (FCorrespondance.Index >= TopRow && FCorrespondance.Index <= Derniere) {
    const TRect Trouvee = FGrille.CellRect(Col, FCorrespondance.Index, false);
    Milieu = (Trouvee.Top + Trouvee.Bottom) / 2;
  }
  TFont& Police = ACanvas.Font();
  Police.SetSize(FGrille.GetTaillePoliceZoom() + 2);
  Police.SetStyle({TFontStyle::fsBold});
  Police.SetColor(GetCouleurTexteContrastee(Selection));
  const TSize Taille = ACanvas.TextExtent(FTexteRecherche);
  const Integer Marge = FGrille.GetEcart4();
  TRect Bande = Rect(Cadre.Right + 1, Milieu - Taille.cy / 2 - Marge, Cadre.Right + 1 + Taille.cx + 2 * Marge,
                     Milieu + (Taille.cy + 1) / 2 + Marge);
  if (Bande.Right > FGrille.Width()) Bande.Offset(Cadre.Left - 1 - Bande.Right, 0);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(Selection);
  ACanvas.FillRect(Bande);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(Bande.Left + Marge, Bande.Top + Marge, FTexteRecherche);
  ACanvas.Brush().SetStyle(Style);
}
