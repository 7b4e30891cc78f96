/*
 * Finds a row from characters typed over the grid, selects it and draws the typed text beside its
 * column. Each keystroke goes through Frapper, which updates the text, asks the owner's own search
 * first, then may search the sort column itself, and rearms the timer that bounds the pause
 * between keys. The column search reads the cells once into a cache kept between keystrokes; their
 * texts live in separate blocks that the cached records only point to, so records and blocks are
 * reset together. The match and display mode left by a keystroke are what the frame drawing reads
 * later.
 */
#include "listes/listes/grille/RechercheClavierGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NavigationClavierGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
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

// The cells' texts are kept in blocks of this many characters, each text whole in one block.
constexpr qsizetype TailleBlocTextesParseur = 16384;
// A text cut to LongueurTexteParseur must fit in an empty block, because PlaceTexteParseur moves
// to a new block at most once per text.
static_assert(TailleBlocTextesParseur >= LongueurTexteParseur);

using TNombresGenresParseur = std::array<Integer, 256>;

// Empty texts and undescribed cells do not count.
void CompterGenreCelluleParseur(TNombresGenresParseur& ANombres, const TypeCelluleParseur& ACellule) {
  if (ACellule.Genre == TypeDrawCell::dwDefault) return;
  if (ACellule.Genre == TypeDrawCell::dwTexte && ACellule.Texte.isEmpty()) return;
  ++ANombres[std::size_t(ACellule.Genre)];
}

// On a tie max_element keeps the first maximum, so the kind with the lowest enum value wins. When
// nothing was counted the answer is dwDefault, which the column search takes as nothing to
// compare.
TypeDrawCell GenreMajoritaireParseur(const TNombresGenresParseur& ANombres) {
  const auto Max = std::max_element(ANombres.cbegin(), ANombres.cend());
  return *Max == 0 ? TypeDrawCell::dwDefault : TypeDrawCell(Max - ANombres.cbegin());
}

}  // namespace

// Handles one typed character. Characters it does not accept, and any key while the grid has no
// data row, leave the key and the search untouched; Esc sets AKey to null, while a searched
// character stays in it.
void TRechercheClavierGrille::Frapper(QChar& AKey) {
  NORVIK_VERIFIER(!AKey.isNull() && AKey != QChar(u'\r'));
  const bool Retour = AKey == QChar(u'\b');
  const bool Echap = AKey == QChar(char16_t(VK_ESCAPE));
  if (!(AKey.isLetterOrNumber() || AKey.isPunct() || AKey.isSymbol() || AKey == QChar(u' ') || Retour || Echap)) return;
  const Integer FixedRows = FGrille.FixedRows();
  const Integer RowCount = FGrille.RowCount();
  if (FixedRows >= RowCount) return;
  if (Echap) {
    FGrille.Peinture().DefinirRectanglesAnimes({});
    if (!FTexteRecherche.isEmpty()) ReinitialiserRecherche();
    AKey = QChar();
    return;
  }
  // A pause longer than the delay ended the search, even if the timer has not come yet.
  if (!FTexteRecherche.isEmpty() && THorlogeApplication::Maintenant() >= FFinRecherche) ReinitialiserRecherche();
  if (Retour) {
    // Also reached when the pause has just ended the search: Backspace then has nothing left to
    // shorten.
    if (FTexteRecherche.isEmpty()) return;
    FTexteRecherche.chop(1);
    if (FTexteRecherche.isEmpty()) {
      ReinitialiserRecherche();
      return;
    }
  } else {
    FTexteRecherche.append(AKey);
  }
  // The old timer must not end the search while this keystroke is being handled; it is armed again
  // below with a delay that fits the new text.
  FGrille.KillTimer(TNorvikListe::TimerRecherche);
  const TListCoord Courante = FGrille.CelluleCourante();
  const bool Cellules = FGrille.Options().Contient(TListOption::goCellSelect);
  const QList<TListCoord>& CellulesSelectionnees = FGrille.Selection().CellulesSelectionnees();
  Integer Depart = -1;
  Integer ColonneDepart = Courante.X;
  if (Cellules && !CellulesSelectionnees.isEmpty()) {
    Depart = CellulesSelectionnees.first().Y;
    ColonneDepart = CellulesSelectionnees.first().X;
  } else if (FGrille.Selection().LignesSelectionnees().Nombre > 0) {
    // Selected rows are numbered from 1 among the data rows: with 2 fixed rows, element 1 is grid
    // row 2. Depart stays at -1 when nothing is selected.
    Depart = Integer(FGrille.Selection().LignesSelectionnees().GetElement(0)) + FixedRows - 1;
  }
  const bool AvecSelection = Depart >= 0;
  FCorrespondance = TMatchParse();
  Integer Ligne = -1;
  // The owner's search goes first unless the options force the automatic one. An owner that
  // answers without a row still sets the display mode, and the automatic search may then run as
  // well.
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
    // The row is clamped to the data rows and stored back, since DessinerCadreRecherche places the
    // caption from this index.
    const Integer Row = std::clamp(FCorrespondance.Index, FixedRows, RowCount - 1);
    FCorrespondance.Index = Row;
    // When the match is the row where the selection already starts, nothing is selected or clicked
    // again, so further letters that confirm the same row cause no new selection.
    if (Row != Depart || !AvecSelection) {
      if (Cellules)
        FGrille.Selection().SelectionnerCellule({ColonneDepart, Row});
      else
        FGrille.Selection().SelectionnerLigneSeule({Courante.X, Row});
      FGrille.Geometrie().ClampInView({ColonneDepart, Row});
      FGrille.Selection().SelectionnerEtCliquer(ColonneDepart, Row);
      DonnerFocusSiPossible(&FGrille);
    }
  }
  // One character gives 1300 ms, three give 1900, and five or more give 2500.
  const Integer Delai = DelaiFinRechercheClavier +
                        DelaiRechercheClavierParCaractere *
                            std::min(Integer(FTexteRecherche.size()), CaracteresComptesRechercheClavier);
  // The deadline is kept beside the timer because the next keystroke may be handled before a timer
  // that is already due; Frapper compares the clock with it.
  FFinRecherche = THorlogeApplication::Maintenant() + Delai;
  FGrille.SetTimer(TNorvikListe::TimerRecherche, Delai);
  FGrille.Survol().PresenterBitmap();
}

// Searches the sort column among rows of one tree level around ADepart, and leaves the result in
// FCorrespondance. The early exits leave the match and display mode as the caller set them.
bool TRechercheClavierGrille::RechercherParColonne(Integer ADepart, bool AAvecSelection) {
  NORVIK_VERIFIER(!FTexteRecherche.isEmpty());
  const Integer Col = FProprietaire.ColonneTriParseur();
  const Integer FixedRows = FGrille.FixedRows();
  if (Col < 0 || Col >= FGrille.ColCount()) return false;
  // Without a selection the search starts from the first selectable data row, and gives up when
  // there is none.
  if (!AAvecSelection) {
    TListCoord Cellule{Col, FixedRows};
    if (FGrille.Selection().EstCelluleSelectionnable(Cellule, false))
      ADepart = FixedRows;
    else if (FGrille.Navigation().LigneSelectionnableSuivante(Cellule))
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
    // The search runs among the siblings of the starting row, except from a grouping row that is
    // neither at the deepest level nor selectable: there it goes down to its children. From such a
    // row at level 1 of 3, Niveau becomes 2 and Base is the row's own article.
    const bool Freres = !AvecCumul || Cumul.FLevel == Cumul.FLevelMax ||
                        Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
    TIndexComparaison_* const Index = Interfaceur->GetIndexComparaison();
    const Cardinal Base = Freres ? Interfaceur->GetNumeroPere(Article) : Article;
    Restreint = true;
    Niveau = AvecCumul ? Cumul.FLevel + (Freres ? 0 : 1) : 0;
    // A base of 0 has no parent to list children from: the range stays the whole list and only the
    // level filters it.
    if (Base != 0) {
      QList<Integer> Lignes;
      for (const Cardinal Fils : Interfaceur->GetListeFils(Base, true, false))
        if (const Integer Position = Index->PositionDeNumero(Fils); Position > 0)
          Lignes.append(Position + FixedRows - 1);
      if (Lignes.isEmpty()) {
        // No related row is displayed, so the range shrinks to a single row. The row after ADepart
        // may lie past the end, which the test on Debut below rejects.
        Debut = Fin = Freres ? ADepart : ADepart + 1;
      } else {
        // The children's list need not follow the display order, hence the minimum and maximum.
        // Rows lying between them at another level are dropped when the candidates are gathered.
        Debut = *std::min_element(Lignes.cbegin(), Lignes.cend());
        Fin = *std::max_element(Lignes.cbegin(), Lignes.cend());
      }
      if (!Freres) Debut = std::max(Debut, ADepart + 1);
    }
  }
  // Only an empty cache or another column triggers a reading. A change in the cells' content goes
  // unnoticed here, so ViderCacheRecherche has to be called for it.
  if (FCellulesParseur.isEmpty() || FColonneParseur != Col) ChargerCellulesParseur(Col);
  const Integer Lignes = Integer(FCellulesParseur.size());
  if (FixedRows + Lignes <= Debut) return false;
  // The cache may hold fewer rows than the grid counts; this bound keeps the reads by index below
  // inside it.
  Fin = std::min(Fin, FixedRows + Lignes - 1);
  const Integer NiveauRetenu = Restreint ? Niveau : 0;
  QList<TypeCelluleParseur> Candidats;
  TypeDrawCell Genre = TypeDrawCell::dwDefault;
  if (Debut == FixedRows && Fin == FixedRows + Lignes - 1 && FNiveauMinParseur == NiveauRetenu &&
      FNiveauMaxParseur == NiveauRetenu) {
    // Every row: the kept cells themselves, shared, not a copy of each, and their kinds counted as they were read.
    Candidats = FCellulesParseur;
    Genre = GenreMajoritaireParseur(FGenresParseur);
  } else {
    Candidats.reserve(Fin - Debut + 1);
    for (Integer Row = Debut; Row <= Fin; ++Row)
      if (const TypeCelluleParseur& Source = FCellulesParseur.at(Row - FixedRows); Source.Niveau == NiveauRetenu)
        Candidats.append(Source);
    Genre = GetTypeDrawCellMajoritaire(Candidats);
  }
  if (Genre == TypeDrawCell::dwDefault || Genre == TypeDrawCell::dwImage || Genre == TypeDrawCell::dwPelmFont ||
      Genre == TypeDrawCell::dwCoche || Candidats.isEmpty())
    return false;
  // Under a descending sort the candidates are turned round. Reversing detaches the shared list,
  // so the cache keeps its row order, and each record carries its grid row, so the match still
  // names the right one.
  if (Interfaceur && Interfaceur->GetSensTri()[0] < 0) std::reverse(Candidats.begin(), Candidats.end());
  // Set before the outcome is known, so that the frame and typed text also show when no cell
  // matches.
  FModeAffichage = 1;
  FCorrespondance = ParserCellules(FTexteRecherche, Candidats, Genre);
  return FCorrespondance.Index >= 0;
}

// Reads the whole column into the cache, one record per data row in grid order, so that the record
// of grid row R is at R - FixedRows.
void TRechercheClavierGrille::ChargerCellulesParseur(Integer ACol) {
  NORVIK_VERIFIER(ACol >= 0 && ACol < FGrille.ColCount());
  ViderCacheRecherche();
  // A column that raises leaves no partial cache, which the next keystroke would take for the whole column.
  TALaSortie Echec([this] { ViderCacheRecherche(); });
  const Integer FixedRows = FGrille.FixedRows();
  FColonneParseur = ACol;
  FCellulesParseur.reserve(qsizetype(std::max(FGrille.RowCount() - FixedRows, Integer(0))));
  Integer Row = 0;
  FGrille.ParcourirCellulesColonne(
      ACol, TypeInfoCellExport::iceParseur, [this, FixedRows, &Row](TypeInfosCell& ACellule) {
        // The walk also passes the fixed rows, which are counted but not kept. With 2 fixed rows
        // the third call raises Row to 3 and stores Row - 1, grid row 2, at index 0.
        if (Row++ < FixedRows) return;
        // Each record views its text, copied into a block that does not move, cut to what the search compares.
        const String& Texte = ACellule.TexteParseur();
        const qsizetype Longueur = std::min(Texte.size(), qsizetype(LongueurTexteParseur));
        char16_t* const Place = PlaceTexteParseur(Longueur);
        std::copy_n(reinterpret_cast<const char16_t*>(Texte.constData()), Longueur, Place);
        // fromRawData neither copies nor owns the characters: the record is valid only while its
        // block stays in place and is not written again.
        const TypeCelluleParseur& Cellule = FCellulesParseur.emplaceBack(TypeCelluleParseur{
            ACellule.FDrawCell, ACellule.FValue, ACellule.FSuffix,
            String::fromRawData(reinterpret_cast<const QChar*>(Place), Longueur), ACellule.Level, Row - 1});
        CompterGenreCelluleParseur(FGenresParseur, Cellule);
        // The first record sets both bounds; starting from 0 would give a column entirely at level
        // 2 a false minimum of 0.
        if (FCellulesParseur.size() == 1) {
          FNiveauMinParseur = FNiveauMaxParseur = Cellule.Niveau;
        } else {
          FNiveauMinParseur = std::min(FNiveauMinParseur, Cellule.Niveau);
          FNiveauMaxParseur = std::max(FNiveauMaxParseur, Cellule.Niveau);
        }
      });
  // The blocks that this column did not need go: a long column read once would keep them for every search.
  FBlocsTextesParseur.resize(std::min(FBlocsTextesParseur.size(), FBlocTexte + 1));
  Echec.Annuler();
}

// Reserves room for ALongueur characters and returns its start. Growing the vector moves only the
// pointers to the blocks, so places already given stay valid.
char16_t* TRechercheClavierGrille::PlaceTexteParseur(qsizetype ALongueur) {
  NORVIK_VERIFIER(ALongueur <= TailleBlocTextesParseur);
  // A text that does not fit goes whole to the next block: at position 16380, 10 characters would
  // reach 16390, so the last 4 places stay unused.
  if (!FBlocsTextesParseur.empty() && FPositionTexte + ALongueur > TailleBlocTextesParseur) {
    ++FBlocTexte;
    FPositionTexte = 0;
  }
  // A block left from an earlier column is written again before a new one is allocated.
  if (FBlocTexte >= FBlocsTextesParseur.size())
    FBlocsTextesParseur.push_back(std::make_unique_for_overwrite<char16_t[]>(TailleBlocTextesParseur));
  char16_t* const Place = FBlocsTextesParseur[FBlocTexte].get() + FPositionTexte;
  FPositionTexte += ALongueur;
  return Place;
}

TypeDrawCell TRechercheClavierGrille::GetTypeDrawCellMajoritaire(const QList<TypeCelluleParseur>& ACellules) {
  TNombresGenresParseur Nombres{};
  for (const TypeCelluleParseur& Cellule : ACellules)
    CompterGenreCelluleParseur(Nombres, Cellule);
  return GenreMajoritaireParseur(Nombres);
}

// Forgets the records and rewinds the writing position, but keeps the blocks for the next column.
// The records must go too, as their texts would be overwritten.
void TRechercheClavierGrille::ViderCacheRecherche() {
  FCellulesParseur.clear();
  FBlocTexte = 0;
  FPositionTexte = 0;
  FGenresParseur.fill(0);
  FNiveauMinParseur = FNiveauMaxParseur = 0;
  FColonneParseur = -1;
}

void TRechercheClavierGrille::ReinitialiserRecherche() {
  FCorrespondance = TMatchParse();
  if (!FTexteRecherche.isEmpty()) {
    // The text is emptied before the picture is presented again, because DessinerCadreRecherche
    // draws nothing for an empty text.
    FTexteRecherche.clear();
    if (FModeAffichage != 0) {
      FGrille.KillTimer(TNorvikListe::TimerRecherche);
      FGrille.Survol().PresenterBitmap();
    }
  }
  FModeAffichage = 0;
}

// Outlines the visible part of the sort column and writes the typed text in a band beside it;
// draws nothing when that column is not on screen.
void TRechercheClavierGrille::DessinerCadreRecherche(TCanvas& ACanvas) {
  if (FModeAffichage == 0 || FTexteRecherche.isEmpty()) return;
  const Integer Col = FProprietaire.ColonneTriParseur();
  const Integer RowCount = FGrille.RowCount();
  if (Col < 0 || Col >= FGrille.ColCount() || RowCount <= FGrille.FixedRows()) return;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  if (!FGrille.Geometrie().EstColonneDessinee(DrawInfo, Col)) return;
  const Integer TopRow = FGrille.TopRow();
  // The last row counts even when partly visible, and never comes before TopRow; the frame is then
  // cut at the list's lower boundary.
  const Integer Derniere =
      std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle), TopRow);
  const TRect Haut = FGrille.Geometrie().CellRect(Col, TopRow, false);
  const TRect Bas = FGrille.Geometrie().CellRect(Col, std::min(Derniere, RowCount - 1), false);
  const TRect Cadre = Rect(Haut.Left, Haut.Top, Haut.Right, std::min(Bas.Bottom, DrawInfo.ListBoundaryY));
  const TColor Selection = FGrille.GetCouleurSelection();
  const TBrushStyle Style = ACanvas.Brush().GetStyle();
  // Without a clear brush, the two rectangles would fill over the cells they surround.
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
    const TRect Trouvee = FGrille.Geometrie().CellRect(Col, FCorrespondance.Index, false);
    Milieu = (Trouvee.Top + Trouvee.Bottom) / 2;
  }
  TFont& Police = ACanvas.Font();
  Police.SetSize(FGrille.GetTaillePoliceZoom() + 2);
  Police.SetStyle({TFontStyle::fsBold});
  Police.SetColor(GetCouleurTexteContrastee(Selection));
  const TSize Taille = ACanvas.TextExtent(FTexteRecherche);
  const Integer Marge = FGrille.GetEcart4();
  // The two halves of the height are rounded differently so that an odd one loses no pixel: height
  // 15, margin 4 and middle 100 give 89 to 112, that is 15 + 2 * 4.
  TRect Bande = Rect(Cadre.Right + 1, Milieu - Taille.cy / 2 - Marge, Cadre.Right + 1 + Taille.cx + 2 * Marge,
                     Milieu + (Taille.cy + 1) / 2 + Marge);
  // A band that would pass the grid's right edge moves to the left of the frame. With a frame from
  // 300 to 400 and a width of 450, a band from 401 to 469 moves by -170, to 231 to 299.
  if (Bande.Right > FGrille.Width()) Bande.Offset(Cadre.Left - 1 - Bande.Right, 0);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(Selection);
  ACanvas.FillRect(Bande);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(Bande.Left + Marge, Bande.Top + Marge, FTexteRecherche);
  // Only the brush style is put back; the brush colour, pen and font keep the values set here.
  ACanvas.Brush().SetStyle(Style);
}
