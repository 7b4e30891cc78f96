/*
 * Reads the grid row by row to give delimited text, plain row texts, single cell records and the
 * best width of a column. A cell described by its column gives its text from that record; a cell
 * that is only painted is drawn into FCanvasExport, which catches text or width. That canvas
 * exists only between OuvrirCanvasExport and FermerCanvasExport, and FMetaInfosCell is one record
 * used again for cell after cell. ExporterLignes is the centre: CopierLignes and GetTextesLignes
 * both go through it, and it moves the owner's data pointers along with the rows, then restores
 * them.
 */
#include "listes/listes/grille/ExportGrille.h"

#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"
#include "vcl/systeme/Clipboard.h"

#include <QMap>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace {

// How a field goes into a delimited line: quoted when it holds the delimiter, a quote, a blank or a control
// character, its quotes doubled.
struct TMesureChampCopie {
  // The exact number of characters EcrireChampDelimite will write; the text is resized by it
  // before the writing.
  qsizetype Longueur = 0;  // as written, quotes included
  bool Citer = false;
};

TMesureChampCopie MesurerChampDelimite(QStringView AChamp, QChar ADelimiteur) {
  qsizetype Guillemets = 0;
  bool Citer = false;
  for (const QChar C : AChamp) {
    if (C == QChar(u'"'))
      ++Guillemets;
    else if (C == ADelimiteur || C.unicode() <= u' ')
      Citer = true;
  }
  // A quote forces the quoting even without a blank or a delimiter, since a reader would take a
  // bare one for an opening quote.
  Citer = Citer || Guillemets > 0;
  // Two quotes around the field and one more for each quote inside: a field of 5 characters with
  // one quote and one blank takes 5 + 1 + 2 = 8.
  return {AChamp.size() + (Citer ? Guillemets + 2 : 0), Citer};
}

// Writes without checking for room: the caller must have sized the target with
// MesurerChampDelimite and pass on its Citer. Returns the place just after the field, where the
// next character goes.
QChar* EcrireChampDelimite(QChar* ACible, QStringView AChamp, bool ACiter) {
  if (!ACiter) return std::copy(AChamp.begin(), AChamp.end(), ACible);
  *ACible++ = u'"';
  for (const QChar C : AChamp) {
    if (C == QChar(u'"')) *ACible++ = u'"';
    *ACible++ = C;
  }
  *ACible++ = u'"';
  return ACible;
}

void AjouterChampDelimite(String& ALigne, const String& AChamp, QChar ADelimiteur) {
  const TMesureChampCopie Mesure = MesurerChampDelimite(AChamp, ADelimiteur);
  const qsizetype Position = ALigne.size();
  // The text is resized before its data pointer is taken, because growing it may move the
  // characters elsewhere.
  ALigne.resize(Position + Mesure.Longueur);
  EcrireChampDelimite(ALigne.data() + Position, AChamp, Mesure.Citer);
}

// An empty field stays empty here, unlike a whole line made of one empty field, since the caller
// writes a TAB before it.
String ChampDelimite(const String& AChamp, QChar ADelimiteur) {
  String Resultat;
  AjouterChampDelimite(Resultat, AChamp, ADelimiteur);
  return Resultat;
}

// The fields of a line, then AFin. The fields are measured first, so that the text grows once per line and
// the line is written in place: a copy writes every cell of the list.
void AjouterTexteDelimite(String& ALigne, const QStringList& AChamps, QChar ADelimiteur, QStringView AFin = {}) {
  // A line whose one field is empty is written as a pair of quotes; otherwise it would look like a
  // line without fields.
  if (AChamps.size() == 1 && AChamps.first().isEmpty()) {
    ALigne += u"\"\""_s;
    ALigne += AFin;
    return;
  }
  // The quoting found while measuring is kept for the writing, so that each field is examined
  // once. Up to 32 fields fit without an allocation.
  QVarLengthArray<bool, 32> Citer(AChamps.size());
  // One delimiter fewer than there are fields, and never below 0 for an empty list. Three plain
  // fields of 2, 0 and 5 characters ending in CR LF take 2 + 2 + 7 = 11.
  qsizetype Longueur = std::max<qsizetype>(AChamps.size() - 1, 0) + AFin.size();
  for (qsizetype I = 0; I < AChamps.size(); ++I) {
    const TMesureChampCopie Mesure = MesurerChampDelimite(AChamps.at(I), ADelimiteur);
    Citer[I] = Mesure.Citer;
    Longueur += Mesure.Longueur;
  }
  const qsizetype Position = ALigne.size();
  ALigne.resize(Position + Longueur);
  QChar* Cible = ALigne.data() + Position;
  for (qsizetype I = 0; I < AChamps.size(); ++I) {
    if (I > 0) *Cible++ = ADelimiteur;
    Cible = EcrireChampDelimite(Cible, AChamps.at(I), Citer[I]);
  }
  // The measure and the writing must agree to the character: AFin ends exactly where the resized
  // text does.
  std::copy(AFin.begin(), AFin.end(), Cible);
}

// The lines written into the text before it takes room for the rest at their mean length.
constexpr qsizetype LignesAvantReserveCopie = 64;

}  // namespace

struct TExportGrille::TLigneExportee {
  Integer Ligne = 0;   // the grid row
  qsizetype Rang = 0;  // its line in the result
  // 0 when the row has no record number; its cells are then read as those of an ordinary row.
  Cardinal Article = 0;
  TypeInfoCumul Cumul;
};

String TExportGrille::TexteDelimite(const QStringList& AChamps, QChar ADelimiteur) {
  // An estimate that saves allocations: the delimiters and a pair of quotes per field. Doubled
  // quotes inside a field are not counted, and the string grows for them if need be.
  qsizetype Longueur = AChamps.size();
  for (const String& Champ : AChamps)
    Longueur += Champ.size() + 2;
  String Resultat;
  Resultat.reserve(Longueur);
  AjouterTexteDelimite(Resultat, AChamps, ADelimiteur);
  return Resultat;
}

bool TExportGrille::GetTexteExportInfosCell(TypeInfosCell& AInfosCell, String& ATexte) {
  ATexte.clear();
  // False means there is no record at all; a described cell with nothing to show gives true and an
  // empty text. The right columns rely on this difference to know when the cumul's own text takes
  // over.
  if (!AInfosCell.Initialized()) return false;
  // For HTML the column's own CSV text comes first, then the document already built, and only then
  // is the source parsed.
  if (AInfosCell.FDrawCell == TypeDrawCell::dwHtml && !AInfosCell.CustomExportCSV.isEmpty())
    ATexte = AInfosCell.CustomExportCSV;
  else if (AInfosCell.FDrawCell == TypeDrawCell::dwHtml)
    // Copied and searched as it reads, not as it is written.
    ATexte = AInfosCell.FHtmlDoc ? AInfosCell.FHtmlDoc->ToPlainText(true, true)
                                 : HtmlVersTexteSimple(AInfosCell.ToString(TypeInfoCellExport::iceCsv));
  else
    ATexte = AInfosCell.ToString(TypeInfoCellExport::iceCsv);
  return true;
}

String TExportGrille::GetTexteCelluleDessinee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta, bool AAvecHints,
                                              QStringList* ANomsSansTexte) {
  // The caller must have opened the canvas; this method neither opens nor closes it.
  NORVIK_VERIFIER_DEBOGAGE(FCanvasExport != nullptr);
  const TListCoord Cellule = AMeta.FPositionCell;
  // Preparing, drawing and reading go in this order for each cell, so that the text read back is
  // this cell's alone.
  FCanvasExport->PrepareNextCellExportCSV(AMeta.FCellRect);
  FGrille.DessinCellule().DessinerCelluleListe(ADrawInfo, AMeta);
  String Texte = FCanvasExport->GetTexte();
  TAbstractInfoColonneBase* const Colonne = AMeta.FInfoCol;
  // Empty text without a graphic is a cell that is really empty; only a picture goes on to look
  // for a hint.
  if (!Texte.isEmpty() || FCanvasExport->Graphic() == nullptr || Colonne == nullptr) return Texte;
  // A picture alone: its text is its hint.
  const Integer FixedRows = FGrille.FixedRows();
  // A title asks its column for the hint; a data cell asks the owner, with positions counted from
  // 1 and without the fixed rows. With 2 fixed rows, cell (3, 5) is asked as (4, 4).
  if (Cellule.Y < FixedRows)
    Texte = Colonne->HintCelluleTitre();
  else if (AAvecHints)
    Texte = FProprietaire.SurHintImageExport(Cellule.X + 1, Cellule.Y - FixedRows + 1, Colonne->Nom);
  // Each column is named once, however many of its pictures have no text.
  if (Texte.isEmpty() && ANomsSansTexte && !ANomsSansTexte->contains(Colonne->Nom))
    ANomsSansTexte->append(Colonne->Nom);
  return Texte;
}

// Inline: the copy prepares every cell with it.
inline TMetaInfosCell& TExportGrille::PreparerMetaExport(Integer ACol, Integer ARow, bool AFixe) {
  TMetaInfosCell& Meta = FMetaInfosCell;
  // Invalider already gives the record new borders and drops a grouping that was set.
  Meta.Invalider();
  Meta.FInitialized = true;
  // The rectangle has the cell's size but starts at (0, 0): where the cell stands in the list
  // plays no part in its text.
  Meta.AssignPosCellRect(ACol, ARow, Rect(0, 0, FGrille.GetLargeurColonneBrute(ACol), FGrille.GetHauteurLigne(ARow)));
  Meta.FInfoCol = FGrille.ColonnesGrille().GetInfoColonneGrille(ACol);
  Meta.FCadran = TypeCadran::cCentral;
  Meta.FState = AFixe ? TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable} : TListKivDrawState{};
  return Meta;
}

// Checks its column and works out the fixed state from the row; the loops that already know that
// state call the other form.
TMetaInfosCell& TExportGrille::PreparerMetaExport(Integer ACol, Integer ARow) {
  NORVIK_VERIFIER(ACol >= 0 && ACol < FGrille.ColCount() && ARow >= 0);
  return PreparerMetaExport(ACol, ARow, ARow < FGrille.FixedRows());
}

// Gives the fields of one title row. ATitresVus carries the last text drawn in each column from
// one row to the next, so the rows must be asked for from top to bottom with the same map.
QStringList TExportGrille::ChampsTitre(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AAvecHints,
                                       QStringList* ANomsSansTexte, QMap<Integer, String>& ATitresVus) {
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
  QStringList Champs;
  Integer GroupeCourant = -1;
  for (Integer Col = 0; Col < Visibles.size(); ++Col) {
    TGroupeColonne Groupe;
    TAbstractInfoColonneBase* const Colonne = Visibles[Col];
    if (FGrille.ColonnesGrille().ChercherGroupeColonne(Colonne->Nom, ARow, Groupe)) {
      // A group writes its title over its first column and blanks over the others, so that the
      // fields stay under their columns.
      if (Groupe.ID == GroupeCourant) {
        Champs.append(String());
        continue;
      }
      GroupeCourant = Groupe.ID;
      // A group without a title goes on to the drawing below, for its first column only: what that
      // cell paints stands for the group.
      if (!Groupe.Titre.isEmpty()) {
        Champs.append(Groupe.Titre);
        continue;
      }
    } else {
      // Forgetting the group here makes its title appear again if the same group comes back after
      // a column outside it.
      GroupeCourant = -1;
    }
    PreparerMetaExport(Col, ARow, true);
    const String Texte = GetTexteCelluleDessinee(ADrawInfo, FMetaInfosCell, AAvecHints, ANomsSansTexte);
    // A title drawn the same on two rows is written once: with Date on rows 0 and 1, row 1 gets an
    // empty field. The text is remembered even when it was blanked, so a third equal row stays
    // empty too.
    Champs.append(ATitresVus.value(Col) == Texte ? String() : Texte);
    ATitresVus[Col] = Texte;
  }
  return Champs;
}

// Fills AChamps with the fields of one data row from column ADe to AA. Depending on the cell, the
// text comes from the owner, from the cell's record, from the cumul or, failing these, from the
// drawing.
void TExportGrille::ChampsLigneDonnees(Integer ARow, Integer ADe, Integer AA, TLigneMetaInfosCells& ALigne,
                                       const QSet<Integer>* AChoisies, const TListKivDrawInfo& ADrawInfo,
                                       bool AAvecHints, QStringList* ANomsSansTexte, QStringList& AChamps) {
  const Integer FixedRows = FGrille.FixedRows();
  const Integer ColCount = FGrille.ColCount();
  const bool AvecCoche = FGrille.AvecColonneCoche();
  TMetaInfosCell& Meta = FMetaInfosCell;
  AChamps.clear();
  // Col is moved on inside the body, since a cell may cover several columns.
  for (Integer Col = ADe; Col <= AA;) {
    String Indexation;
    const TypeIndexation Genre = FProprietaire.SurIndexationLigne(Col, ARow - FixedRows, Indexation);
    // Added whatever the kind returned, so the owner's text can replace the rest of the row,
    // replace this cell, or stand as a field of its own before it.
    if (!Indexation.isEmpty()) AChamps.append(Indexation);
    if (Genre == TypeIndexation::idxRemplacerLigne) break;
    if (Genre == TypeIndexation::idxRemplacerCellule) {
      ++Col;
      continue;
    }
    // The record must have its column and position before RemplirCellule completes it from the
    // row's data.
    PreparerMetaExport(Col, ARow, ARow < FixedRows);
    FGrille.RemplirCellule(Meta, ALigne);
    // A null set means the whole row is wanted. A cell that is not chosen still gives an empty
    // field, which keeps the chosen ones in their columns.
    const bool Choisie = AChoisies == nullptr || AChoisies->contains(Col);
    const TypeInfoCumul& Cumul = Meta.FInfosCumul;
    // A grouping row has a record number and a level other than the deepest; rows at FLevelMax are
    // details and go the ordinary way.
    const bool LigneCumul =
        Meta.FNumeroArticle != 0 && Cumul.Initialized && Cumul.FLevel != Cumul.FLevelMax &&
        (Cumul.DessinCumul == TypeDessinCumul::dcLigne || Cumul.DessinCumul == TypeDessinCumul::dcTitre);
    String Texte;
    // The call itself fills Texte, and leaves it empty when there is no record; the cumul's text
    // is then enough to enter. With neither, the row goes on to be drawn like a painted cell.
    if (LigneCumul && (GetTexteExportInfosCell(Meta.FInfosCell, Texte) || !Cumul.Texte.isEmpty())) {
      // A grouping row drawn across the list is its one text; in a list with checks, its check comes first.
      if (AvecCoche && Col == 0 && Meta.FInfosCell.FDrawCell == TypeDrawCell::dwCoche) {
        AChamps.append(Texte);
        Col += std::max(Meta.FInfosCell.ColSpan, Integer(1));
        continue;
      }
      AChamps.append(Texte.isEmpty() ? Cumul.Texte : Texte);
      break;
    }
    if (!LigneCumul && Meta.FResultatGetInfosCell) {
      // A span below 1 counts as 1, otherwise the loop would never leave the column.
      const Integer Span = std::max(Meta.FInfosCell.ColSpan, Integer(1));
      GetTexteExportInfosCell(Meta.FInfosCell, Texte);
      AChamps.append(Choisie ? std::move(Texte) : String());
      // A span of 3 at column 1 gives its text and two empty fields, and the next cell read is
      // column 4. The second condition keeps the blanks from taking the row past the number of
      // columns.
      for (Integer I = 1; I < Span && AChamps.size() < ColCount; ++I)
        AChamps.append(String());
      Col += Span;
      continue;
    }
    AChamps.append(Choisie ? GetTexteCelluleDessinee(ADrawInfo, Meta, AAvecHints, ANomsSansTexte) : String());
    ++Col;
  }
}

QStringList TExportGrille::ChampsLigneFixeBas(Integer ARang, Integer APremiere, Integer AHauteur) {
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
  QStringList Champs;
  // One blank short of APremiere, because the row's title takes the field just before the first
  // value: with APremiere at 3 there are two blanks, then the title, then column 3 as the fourth
  // field.
  for (Integer I = 1; I < APremiere; ++I)
    Champs.append(String());
  for (Integer Col = APremiere; Col < Visibles.size();) {
    TAbstractInfoColonneBase* const Colonne = Visibles[Col];
    TListKivDrawState Etat;
    TypeInfosCell Cellule;
    String Texte;
    // When the first value is in column 0 there is no field left before it, so the title is not
    // asked for.
    if (Col == APremiere && APremiere >= 1) {
      Colonne->GetFixedBottomTitleInfosCell(ARang, Etat, Cellule);
      GetTexteExportInfosCell(Cellule, Texte);
      Champs.append(Texte);
      // The same record then receives the value of the column, so nothing of the title may stay in
      // it.
      Cellule.ReinitialiserCellule();
    }
    Integer Span = 1;
    if (Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, ARang, Etat, Cellule)) {
      GetTexteExportInfosCell(Cellule, Texte);
      Span = std::max(Cellule.ColSpan, Integer(1));
    } else {
      // The column only paints this row: its text is caught by the export canvas, over a rectangle
      // of the cell's size.
      const TRect Zone = Rect(0, 0, FGrille.GetLargeurColonneBrute(Col), AHauteur);
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      Colonne->DessinerFixedBottomRow(Col, ARang, Zone, Etat);
      Texte = FCanvasExport->GetTexte();
    }
    Champs.append(Texte);
    for (Integer I = 1; I < Span; ++I)
      Champs.append(String());
    Col += Span;
  }
  return Champs;
}

// Adds to lines already written, so it runs after titles, data rows and bottom rows are all in
// ALignes. Titles are found by their row, data rows by the Rang noted at export, bottom rows by
// counting back from the end.
void TExportGrille::AjouterColonnesFixesDroite(QStringList& ALignes, const QList<TypeColonneFixeDroite>& ADroites,
                                               const QList<TLigneExportee>& AExportees, Integer ATitres,
                                               qsizetype ANombreBas, bool ASelection, QChar ADelimiteur) {
  // Each right column joins its line after a TAB, quoted by the line's rule so that a reader keeps the row.
  if (!ASelection) {
    for (Integer Row = 0; Row < ATitres && Row < ALignes.size(); ++Row) {
      QStringList Champs;
      Integer GroupeCourant = -1;
      for (qsizetype Rang = 0; Rang < ADroites.size(); ++Rang) {
        const TypeColonneFixeDroite& Droite = ADroites[Rang];
        if (Droite.Colonne == nullptr) continue;
        TGroupeColonne Groupe;
        if (FGrille.ColonnesGrille().ChercherGroupeColonne(Droite.Colonne->Nom, Row, Groupe)) {
          // A group's title once, over its columns; an untitled group shows what its title cell draws.
          String Titre;
          if (Groupe.ID != GroupeCourant) {
            Titre = Groupe.Titre;
            if (Titre.isEmpty()) {
              // As in the grid's own titles, only the size of the cell is real; its place is (0,
              // 0).
              TRect Zone = Rect(0, 0, Droite.Largeur, FGrille.GetHauteurLigne(Row));
              FCanvasExport->PrepareNextCellExportCSV(Zone);
              // Right columns are numbered after the grid's own: with 5 columns, the second right
              // one is drawn as column 6.
              FGrille.DessinCellule().DessinerTitreProtege(
                  Droite.Colonne, FGrille.ColCount() + Integer(Rang), Row, Zone,
                  TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable});
              Titre = FCanvasExport->GetTexte();
            }
          }
          GroupeCourant = Groupe.ID;
          Champs.append(Titre);
          continue;
        }
        GroupeCourant = -1;
        // The long title is preferred to the short one, and the title cell's record is read only
        // when both are empty.
        String Titre = !Droite.Colonne->TitreLong.isEmpty() ? Droite.Colonne->TitreLong : Droite.Colonne->TitreCourt;
        if (Titre.isEmpty()) {
          TListKivDrawState Etat;
          TypeInfosCell Cellule;
          if (Droite.Colonne->GetTitleInfosCellAtypique(Row, Etat, Cellule)) GetTexteExportInfosCell(Cellule, Titre);
        }
        Champs.append(Titre);
      }
      // The TAB before the group is fixed, whatever ADelimiteur is; the delimiter serves between
      // the right columns' titles.
      if (!Champs.isEmpty()) ALignes[Row] += u'\t' + TexteDelimite(Champs, ADelimiteur);
    }
  }
  for (const TLigneExportee& Exportee : AExportees) {
    for (const TypeColonneFixeDroite& Droite : ADroites) {
      if (Droite.Colonne == nullptr) continue;
      String Texte;
      TypeInfosCell Cellule;
      // A copy for each column, since CompleterInfosCumul takes the cumul to complete it: the next
      // column must start from the row's own values.
      TypeInfoCumul Cumul = Exportee.Cumul;
      if (Exportee.Article != 0 && Cumul.Initialized && Cumul.FLevel != Cumul.FLevelMax &&
          Droite.Colonne->CompleterInfosCumul(Exportee.Article, Cumul, Cellule)) {
        if (!GetTexteExportInfosCell(Cellule, Texte)) Texte = Cumul.Texte;
      } else {
        TListKivDrawState Etat;
        if (Droite.Colonne->GetFixedInfosCell(Exportee.Article, TypeFixedCellKind::fckFixedRightCol, Exportee.Ligne,
                                              Etat, Cellule))
          GetTexteExportInfosCell(Cellule, Texte);
      }
      // Written even when the text is empty, so that the following right columns keep their place
      // on the line.
      ALignes[Exportee.Rang] += u'\t' + ChampDelimite(Texte, ADelimiteur);
    }
  }
  if (!ASelection) {
    Integer Pieds = 0;
    for (const TypeColonneFixeDroite& Droite : ADroites)
      Pieds = std::max(Pieds, Droite.NombreCellulesPied);
    // Limited to the bottom rows present; a longer footer would have no line to join.
    Pieds = std::min(Pieds, Integer(ANombreBas));
    const qsizetype PremierPied = ALignes.size() - ANombreBas;
    for (Integer Rang = 0; Rang < Pieds; ++Rang) {
      for (const TypeColonneFixeDroite& Droite : ADroites) {
        String Texte;
        // A column with fewer footer cells than the others still adds an empty field, for the sake
        // of the columns after it.
        if (Droite.Colonne != nullptr && Rang < Droite.NombreCellulesPied) {
          TListKivDrawState Etat;
          TypeInfosCell Cellule;
          if (Droite.Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFooter, FGrille.RowCount() + Rang, Etat,
                                                Cellule))
            GetTexteExportInfosCell(Cellule, Texte);
        }
        ALignes[PremierPied + Rang] += u'\t' + ChampDelimite(Texte, ADelimiteur);
      }
    }
  }
}

// Writes titles, data rows, then bottom rows, and adds the right columns at the end. The lines
// come back as a list when ATexte is null; otherwise they go into ATexte, each followed by CR LF,
// and the list returned is empty.
QStringList TExportGrille::ExporterLignes(QChar ADelimiteur, bool AAvecHints, QStringList* ANomsSansTexte,
                                          Integer ANiveau, bool ASelection,
                                          QList<std::pair<Integer, QStringList>>* AChampsDonnees, String* ATexte) {
  NORVIK_VERIFIER(ANiveau >= -1);
  QStringList Resultat;
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
  const Integer ColCount = FGrille.ColCount();
  // The title loops index the visible columns by grid column, so nothing is exported while the two
  // counts differ.
  if (ColCount != Visibles.size()) return Resultat;
  const Integer FixedRows = FGrille.FixedRows();
  // The creation row is the last fixed row and holds no title, so it is left out: 2 fixed rows
  // with creation give 1 title line.
  const Integer Titres = FixedRows - (FGrille.KivOptions().Contient(TKivOption::AvecCreation) ? 1 : 0);
  const bool Cellules = FGrille.Options().Contient(TListOption::goCellSelect);
  OuvrirCanvasExport(TModeExport::meCSV);
  const TALaSortie Fermer([this] { FermerCanvasExport(); });
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  // With a comparison index, records and cumuls are found from the row number, and the owner's
  // pointer need not be moved row by row.
  const bool AvecIndex = FGrille.Interfaceur() && FGrille.Interfaceur()->GetIndexComparaison() != nullptr;

  Integer ColDebut = 0;
  Integer ColFin = ColCount - 1;
  Integer LigneDebut = FixedRows;
  Integer LigneFin = FGrille.RowCount() - 1;
  const QList<TListCoord>& Selection = FGrille.FCellulesSelectionnees;
  const TypeEnsemble<Cardinal>& Lignes = FGrille.FLignesSelectionnees;
  // Cell mode: per row, the columns selected on it.
  QMap<Integer, QSet<Integer>> ColonnesParLigne;
  if (ASelection && Cellules && !Selection.isEmpty()) {
    // Reversed bounds, so that the first selected cell sets all four and the others widen them.
    ColDebut = LigneDebut = std::numeric_limits<Integer>::max();
    ColFin = LigneFin = -1;
    for (const TListCoord& Cellule : Selection) {
      ColonnesParLigne[Cellule.Y].insert(Cellule.X);
      ColDebut = std::min(ColDebut, Cellule.X);
      ColFin = std::max(ColFin, Cellule.X);
      LigneDebut = std::min(LigneDebut, Cellule.Y);
      LigneFin = std::max(LigneFin, Cellule.Y);
    }
  } else if (ASelection && !Cellules && Lignes.Nombre > 0) {
    LigneDebut = Integer(Lignes.GetElement(0)) + FixedRows - 1;
    LigneFin = Integer(Lignes.GetElement(Lignes.Nombre - 1)) + FixedRows - 1;
  } else {
    // An empty selection turns the call into a full export, with titles and bottom rows.
    ASelection = false;
  }
  const bool ParCellules = ASelection && Cellules;
  const QList<TypeColonneFixeDroite> Droites = FDisposition.ColonnesFixesDroite();
  // Only the fixed right columns read the exported rows again.
  const bool AvecDroites = !Cellules && !Droites.isEmpty();
  // Without them, the lines are written straight into the text, not kept one by one. Once the first lines
  // tell the length of a line, and again whenever the room runs short, the text takes room for all the rows
  // left at half again their mean length (later rows often write longer numbers), so that it is not moved into
  // fresh memory as it grows. Room never written costs no memory; when rows left out leave much of it, it is
  // given back at the end.
  const bool Joindre = ATexte != nullptr && !AvecDroites;
  // Text the caller had already put in ATexte must not count in the mean length of a line.
  const qsizetype DebutTexte = Joindre ? ATexte->size() : 0;
  qsizetype LignesJointes = 0;
  Integer LigneCourante = LigneDebut;
  auto AjouterLigne = [&](const QStringList& AChamps) {
    if (!Joindre) {
      Resultat.append(TexteDelimite(AChamps, ADelimiteur));
      return;
    }
    AjouterTexteDelimite(*ATexte, AChamps, ADelimiteur, u"\r\n");
    if (++LignesJointes < LignesAvantReserveCopie) return;
    // For 64 lines that take 6400 characters this gives 101. Nothing is done while room for four
    // such lines, 404 characters, is left; after that, with 1000 rows to go, room is taken for 151
    // * 1008 more characters.
    const qsizetype Longueur = (ATexte->size() - DebutTexte) / LignesJointes + 1;
    if (ATexte->capacity() - ATexte->size() >= 4 * Longueur) return;
    // The 8 extra lines keep the figure above 0 once the last data row is reached.
    const qsizetype Restantes = std::max<qsizetype>(LigneFin - LigneCourante, 0) + 8;
    ATexte->reserve(ATexte->size() + (Longueur + Longueur / 2) * Restantes);
  };

  if (!ASelection) {
    QMap<Integer, String> TitresVus;
    for (Integer Row = 0; Row < Titres; ++Row)
      AjouterLigne(ChampsTitre(Row, DrawInfo, AAvecHints, ANomsSansTexte, TitresVus));
  }

  QList<TLigneExportee> Exportees;
  if (!Joindre) Resultat.reserve(Resultat.size() + LigneFin - LigneDebut + 1);
  bool Donnees = false;
  // Donnees is captured by reference and read when the scope ends: leaving before the pointers
  // were saved restores nothing.
  const TALaSortie Restaurer([this, &Donnees] {
    FProprietaire.MasquerSablier();
    if (Donnees) FProprietaire.SurRestaurerPointeurs();
  });
  FProprietaire.SurSauverPointeurs();
  FProprietaire.SurAccederAuPremier({0, LigneDebut});
  Donnees = true;
  TLigneMetaInfosCells Ligne;
  // One list of fields for every row: cleared, it keeps its room.
  QStringList ChampsLigne;
  ChampsLigne.reserve(ColFin - ColDebut + 1);
  for (Integer Row = LigneDebut; Row <= LigneFin; ++Row) {
    LigneCourante = Row;
    FProprietaire.AfficherSablier(LigneDebut, LigneFin, Row);
    // The owner moves on before any row is skipped: hidden, unselected or filtered rows must be
    // passed too, or its pointer would no longer match Row. The first row was already reached by
    // SurAccederAuPremier.
    if (!AvecIndex && Row > LigneDebut) FProprietaire.SurAvancer({0, Row});
    if (FGrille.GetHauteurLigne(Row) == 0) continue;
    if (ASelection && (ParCellules ? !ColonnesParLigne.contains(Row)
                                   : !FGrille.FLignesSelectionnees.Contient(Cardinal(Row - FixedRows + 1))))
      continue;
    if (ANiveau >= 0 && !FNiveauxExport.isEmpty()) {
      // FNiveauxExport is indexed by grid row; a row beyond its end has no known level, and
      // neither have those after it.
      if (Row >= FNiveauxExport.size()) break;
      if (FNiveauxExport.at(Row) != ANiveau) continue;
    }
    // Emptied for each row, so that a row without a record does not keep the number or the cumul
    // of the row before.
    Ligne.ViderInfosCumul();
    Ligne.NumeroArticle = 0;
    if (AvecIndex && FGrille.GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
      FGrille.Interfaceur()->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
    const QSet<Integer> Choisies = ColonnesParLigne.value(Row);
    ChampsLigneDonnees(Row, ColDebut, ColFin, Ligne, ParCellules ? &Choisies : nullptr, DrawInfo, AAvecHints,
                       ANomsSansTexte, ChampsLigne);
    // Noted before the line is added, while the size of Resultat is still the index that the line
    // will take.
    if (AvecDroites) Exportees.append({Row, Resultat.size(), Ligne.NumeroArticle, Ligne.InfosCumul});
    AjouterLigne(ChampsLigne);
    if (AChampsDonnees) AChampsDonnees->append({Row, ChampsLigne});
  }

  const QList<Integer> HauteursBas = FDisposition.HauteursLignesFixesBas();
  if (!ASelection) {
    const Integer Premiere = FDisposition.PremiereColonneLignesFixesBas();
    for (qsizetype Rang = 0; Rang < HauteursBas.size(); ++Rang)
      AjouterLigne(ChampsLigneFixeBas(Integer(Rang), Premiere, HauteursBas[Rang]));
  }

  if (AvecDroites)
    AjouterColonnesFixesDroite(Resultat, Droites, Exportees, Titres, HauteursBas.size(), ASelection, ADelimiteur);
  // Trimming may copy the whole text, so it is done only when the unused room is over a quarter of
  // it: above 250 characters for a text of 1000.
  if (Joindre && ATexte->capacity() - ATexte->size() > ATexte->size() / 4) ATexte->squeeze();
  if (ATexte == nullptr || Joindre) return Resultat;
  // Here the right columns had to be joined line by line, so the text is put together at the end;
  // the 2 counts the CR LF after each line.
  qsizetype Longueur = 0;
  for (const String& LigneFinie : Resultat)
    Longueur += LigneFinie.size() + 2;
  ATexte->reserve(Longueur);
  for (const String& LigneFinie : Resultat)
    ATexte->append(LigneFinie).append(u"\r\n"_s);
  return QStringList();
}

void TExportGrille::CopierLignes(Integer ANiveau, bool ASelection) {
  NORVIK_VERIFIER(ANiveau >= -1);
  // Used for the final message alone; ExporterLignes decides for itself whether there is a
  // selection to follow.
  const bool AvecSelection = ASelection && (FGrille.Options().Contient(TListOption::goCellSelect)
                                                ? !FGrille.FCellulesSelectionnees.isEmpty()
                                                : FGrille.GetNombreLignesSelectionnees() > 0);
  // Without a data row the clipboard keeps what it holds, even if there are titles to copy.
  if (FGrille.RowCount() <= FGrille.FixedRows()) return;
  // Forgotten however the copy ends: levels left from a column that raised would filter a later export.
  const TALaSortie Oublier([this] { FNiveauxExport.clear(); });
  FNiveauxExport.clear();
  // The level of each row is read from the cells of column 0 before the export, which then filters
  // on it.
  if (ANiveau >= 0 && FGrille.ColCount() > 0)
    FGrille.ParcourirCellulesColonne(0, TypeInfoCellExport::iceStat,
                                     [this](TypeInfosCell& ACellule) { FNiveauxExport.append(ACellule.Level); });
  String Texte;
  ExporterLignes(u'\t', true, nullptr, ANiveau, ASelection, nullptr, &Texte);
  if (Texte.isEmpty()) return;
  Clipboard().SetAsText(Texte);
  const TChaineRessource& Message = AvecSelection   ? NorvikListe_RS_SelectionCopiee
                                    : ANiveau != -1 ? NorvikListe_RS_LignesCopiees
                                                    : NorvikListe_RS_ListeCopiee;
  FProprietaire.AfficherMessageCopie(Message.Chaine());
}

// Pairs each exported grid row with its fields in one string. The texts come from the raw fields
// gathered by ExporterLignes, without quotes or doubling; the delimited lines built along the way
// are dropped.
QList<std::pair<Integer, String>> TExportGrille::GetTextesLignes() {
  QList<std::pair<Integer, QStringList>> Champs;
  ExporterLignes(u' ', false, nullptr, -1, false, &Champs, nullptr);
  QList<std::pair<Integer, String>> Resultat;
  Resultat.reserve(Champs.size());
  for (auto& [Ligne, Textes] : Champs) {
    // The blanks left by spans and empty cells would each add a separator: a, nothing, b must read
    // as "a b" with one space.
    Textes.removeAll(String());
    Resultat.append({Ligne, Textes.join(u' ')});
  }
  return Resultat;
}

void TExportGrille::OuvrirCanvasExport(TModeExport AMode) {
  // The normal font is put back first, because the export canvas is built from the canvas font as
  // it stands and measures with it.
  FGrille.AppliquerPoliceNormale();
  FCanvasExport = std::make_unique<TCanvasExportCSV>(FGrille.CanvasImage()->Font(), FGrille.GetEcart4(),
                                                     FGrille.GetEcart2(), AMode);
}

// Looks for a width in three places, stopping at the first that gives one: the owner, the column's
// sample text, then every row and bottom row measured. The result is bounded, given its margins
// and, if AAppliquer is true, set on the column.
Integer TExportGrille::CalculerLargeurOptimale(Integer ACol, bool AAppliquer) {
  if (ACol < 0 || ACol >= FGrille.ColCount()) return 0;
  Integer Largeur = 0;
  bool Accepter = true;
  FDisposition.SurCalculerLargeurOptimale(ACol, Largeur, Accepter);
  // A refusal gives back the owner's figure as it is, without margins or bounds, and leaves the
  // column alone.
  if (!Accepter) return Largeur;
  TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACol);
  if (Largeur == 0 && Colonne != nullptr && Colonne->ChaineTypeCol.Initialized()) {
    FGrille.AppliquerPoliceNormale();
    // The style is set after the normal font is put back, which would otherwise undo it.
    FGrille.GetCanvasDessin().Font().SetStyle(Colonne->ChaineTypeCol.FFontStyle);
    Largeur = FGrille.GetCanvasDessin().TextWidth(Colonne->ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault));
  }
  // Stays -1 unless the rows are measured; the grid's full width is then used as the room
  // available.
  Integer Place = -1;
  if (Largeur == 0) {
    // Every row drawn as painting would draw it, into a canvas that only measures.
    TListKivDrawInfo Info;
    FGrille.Geometrie().CalcDrawInfo(Info);
    OuvrirCanvasExport(TModeExport::meCalcSize);
    bool Donnees = false;
    // The owner's pointers come back however the measure ends: a column may raise while its cells are read.
    const TALaSortie Fin([this, &Donnees] {
      if (Donnees) FProprietaire.SurRestaurerPointeurs();
      FermerCanvasExport();
    });
    TLigneMetaInfosCells Ligne;
    TMetaInfosCell& Meta = FMetaInfosCell;
    const TListKivDrawState Fixe{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable};
    const Integer RowCount = FGrille.RowCount();
    const Integer FixedRows = FGrille.FixedRows();
    const bool Fusion = FGrille.AvecFusionCellules();
    for (Integer Row = 0; Row < RowCount; ++Row) {
      if (Row >= FixedRows) {
        if (!Donnees) {
          FProprietaire.SurSauverPointeurs();
          FProprietaire.SurAccederAuPremier({ACol, Row});
          Donnees = true;
        } else {
          // Comes before the span test, so that the owner also passes the rows this column does
          // not measure.
          FProprietaire.SurAvancer({ACol, Row});
        }
      }
      TRect Zone = Rect(0, 0, FGrille.GetLargeurColonneBrute(ACol), FGrille.GetHauteurLigne(Row));
      if (Fusion && Row >= FixedRows) {
        // A span is measured once, from its first column, over its whole width.
        TypeSpanCellule Span;
        if (FGrille.Geometrie().GetSpanCellule({ACol, Row}, Span, true)) {
          if (Span.PremiereColonne != ACol) continue;
          // The width of the whole span: edges at 100 and 260 give 160.
          Zone.Right = Span.Droite - Span.Gauche;
        }
      }
      Meta.Invalider();
      Meta.FInitialized = true;
      Meta.FInfosCell.Borders = TypeInfosCell().Borders;
      Meta.AssignPosCellRect(ACol, Row, Zone);
      Meta.FInfoCol = Colonne;
      Meta.FCadran = TypeCadran::cCentral;
      Meta.FState = Row < FixedRows ? Fixe : TListKivDrawState{};
      // Title rows have no record to read; they are drawn from the column and the fixed state
      // alone.
      if (Row >= FixedRows) {
        Ligne.ViderInfosCumul();
        if (FGrille.GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
          FGrille.Interfaceur()->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
        FGrille.RemplirCellule(Meta, Ligne);
      }
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      FGrille.DessinCellule().DessinerCelluleListe(Info, Meta);
      Largeur = std::max(Largeur, FCanvasExport->GetWidth());
    }
    MesurerLignesFixesBas(Colonne, ACol, Largeur);
    Place = FDisposition.LargeurPourColonnes();
  }
  // Nothing was found to measure, so the column keeps its width whatever AAppliquer says.
  if (Largeur <= 0) return Largeur;
  // The column's bounds apply to the content, and the margins come on top: a content of 80 with a
  // margin of 4 gives 88.
  Largeur = FGrille.ColonnesGrille().BornerLargeurColonne(ACol, Largeur) + 2 * FGrille.GetEcart4();
  const Integer Minimum = FGrille.DefaultRowHeight();
  if (!AAppliquer) return std::max(Largeur, Minimum);
  if (Place < 0) Place = FGrille.Width();
  // Leaves at least the minimum for the rest of the list: with 400 available and a minimum of 20,
  // the width stays within 20 and 380. The inner max keeps the bounds in order when the list is
  // very narrow: with 30 available both are 20.
  Largeur = std::clamp(Largeur, Minimum, std::max(Minimum, Place - Minimum));
  if (Largeur == FGrille.GetLargeurColonneBrute(ACol))
    FGrille.Invalidate();
  else
    FGrille.SetColWidths(ACol, Largeur);
  return Largeur;
}

// Widens ALargeur to the widest bottom row of the column and never lowers it. It draws with the
// canvas its caller opened, so that canvas must be in measuring mode.
void TExportGrille::MesurerLignesFixesBas(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer& ALargeur) {
  NORVIK_VERIFIER(FCanvasExport != nullptr);
  if (AColonne == nullptr) return;
  const QList<Integer> Bas = FDisposition.HauteursLignesFixesBas();
  TListKivDrawInfo Info;
  FGrille.Geometrie().CalcDrawInfo(Info);
  const Integer RowCount = FGrille.RowCount();
  TMetaInfosCell& Meta = FMetaInfosCell;
  for (qsizetype Rang = 0; Rang < Bas.size(); ++Rang) {
    // A column covered by its neighbour's span shows nothing of its own on that row, so measuring
    // it would widen it for nothing.
    if (EstCouverteLigneFixeBas(ACol, Integer(Rang))) continue;
    Meta.Invalider();
    Meta.FInitialized = true;
    const TRect Zone = Rect(0, 0, FGrille.GetLargeurColonneBrute(ACol), FGrille.Zoome(Bas[Rang]));
    // Bottom rows are numbered after the grid's rows: with 50 rows, the first one is row 50.
    Meta.AssignPosCellRect(ACol, RowCount + Integer(Rang), Zone);
    Meta.FInfoCol = AColonne;
    Meta.FState = {};
    // The defaults are set before the column describes the cell, and again afterwards, because the
    // column may replace the record and lose its place.
    Meta.FInfosCell.DefaultsProps(Zone, TPoint{ACol, RowCount + Integer(Rang)});
    if (AColonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, Integer(Rang), Meta.FState,
                                    Meta.FInfosCell)) {
      FGrille.DessinCellule().AjouterEtatsCellule(Meta.FInfosCell, Meta.FState);
      Meta.FInfosCell.DefaultsProps(Zone, TPoint{ACol, RowCount + Integer(Rang)});
      Meta.FResultatGetInfosCell = true;
    }
    Meta.FCadran = TypeCadran::cBottom;
    FCanvasExport->PrepareNextCellExportCSV(Zone);
    FGrille.DessinCellule().DessinerCelluleListe(Info, Meta);
    ALargeur = std::max(ALargeur, FCanvasExport->GetWidth());
  }
}

bool TExportGrille::EstCouverteLigneFixeBas(Integer ACol, Integer ARang) {
  if (!FGrille.AvecFusionCellules()) return false;
  // Only the first cell of a span tells how far it goes, so the walk starts at column 0. With a
  // span of 3 at column 1, column 3 is covered, since 1 + 3 > 3, and column 4 is not. A missing
  // column counts as 1.
  for (Integer Col = 0; Col < ACol;) {
    TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(Col);
    TListKivDrawState Etat;
    TypeInfosCell Cellule;
    const Integer Span =
        Colonne != nullptr && Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, ARang, Etat, Cellule)
            ? std::max(Cellule.ColSpan, Integer(1))
            : 1;
    if (Col + Span > ACol) return true;
    Col += Span;
  }
  return false;
}

// Fills AInfosCell for one cell outside any row loop. On a detail row the column describes it, or
// paints it into the export canvas; on a grouping row the column is not read, and for the parser
// the cumul's text stands in.
void TExportGrille::GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                                       Cardinal ANumero) {
  TypeInfoCumul Cumul;
  bool Vierge = true;
  if (AUsage == TypeInfoCellExport::iceParseur) {
    // Starts from a blank cell itself, and leaves it blank when the row has no cumul record.
    Vierge = !FGrille.GetInfosCellEtCumul(ACoord.X, ACoord.Y, Cumul, AInfosCell, ANumero);
  } else {
    AInfosCell.ReinitialiserCellule();
    FGrille.GetInfoCumulLigne(ACoord.Y, Cumul);
  }
  // Only the cell's size matters to an export: placing it would add up every row above it, for each row.
  const TRect Zone = Rect(0, 0, FGrille.GetLargeurColonneBrute(ACoord.X), FGrille.GetHauteurLigne(ACoord.Y));
  if (Cumul.FLevel == Cumul.FLevelMax) {
    // A blank record goes to the column as it is and is placed once described: the reset that starts the
    // column's constructor then finds nothing to undo, where a second full reset would cost about as much as
    // reading the cell.
    if (!Vierge) AInfosCell.DefaultInfoCell(Zone, TPoint{ACoord.X, ACoord.Y});
    if (FGrille.LireCelluleColonne(ACoord.X, ACoord.Y, Zone, AInfosCell, ANumero)) {
      // A merged cell gives its content once, at the span's first column; the columns it covers
      // come back blank.
      if (FGrille.AvecFusionCellules() && FGrille.Geometrie().GetDebutSpan(ACoord).X != ACoord.X)
        AInfosCell.ReinitialiserCellule();
    } else if (TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACoord.X)) {
      // The column only paints: its text is what it paints into the copy canvas.
      AInfosCell.ReinitialiserCellule();
      // The method may be called while an export already has the canvas open: it opens one only if
      // there is none, and closes only the one it opened.
      const bool Ouvert = !FCanvasExport;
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
      if (FGrille.GetNumeroArticleLigne(ACoord.Y, Ligne.NumeroArticle, false))
        FGrille.Interfaceur()->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
      FGrille.RemplirCellule(Meta, Ligne);
      // A canvas already open may hold what another cell left, so it is emptied before this one is
      // drawn.
      FCanvasExport->ViderInfos();
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      TListKivDrawInfo DrawInfo;
      FGrille.Geometrie().CalcDrawInfo(DrawInfo);
      FGrille.DessinCellule().DessinerCelluleListe(DrawInfo, Meta);
      const String Texte = FCanvasExport->GetTexte();
      // When nothing was painted as text the record stays uninitialised, which lets the cumul's
      // text take its place below.
      if (!Texte.isEmpty()) AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, String());
    }
  }
  if (AUsage == TypeInfoCellExport::iceParseur) {
    if (Cumul.Initialized && !AInfosCell.Initialized() && !Cumul.Texte.isEmpty())
      AInfosCell.CreateStd(Cumul.Texte, TAlignment::taLeftJustify, String());
    AInfosCell.PreparerTexteParseur();
  }
  // Placed last, since the branches above may have reset the record or made it anew.
  AInfosCell.DefaultsProps(Zone, TPoint{ACoord.X, ACoord.Y});
  // Written on every path, so that a cell without content still tells the level of its row.
  AInfosCell.Level = Cumul.FLevel;
}
