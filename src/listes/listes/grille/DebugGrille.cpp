/*
 * Builds HTML tables and a list of commands from the live state of a grid, for a developer
 * inspecting it. The free functions at the top produce table rows and cells; the members read the
 * grid's geometry, columns, row interface and painting part through FGrille and put those pieces
 * together. Two members go further and have cells drawn: MontrerPireCellule to find the cell
 * painted by the most procedures, CollecterProceduresPeinture to list the procedures that paint
 * one cell. Both read a trace kept by the cell drawing part, which fills it only while its spy is
 * on.
 */
#include "listes/listes/grille/DebugGrille.h"

#include "controles/controlesdessines/ZvDrawButton.h"
#include "controles/controlesdessines/ZvDrawControls.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <QTemporaryFile>

#include <boost/describe/enum_to_string.hpp>

namespace {

template <class E>
String NomEnum(E AValeur) {
  return String::fromLatin1(boost::describe::enum_to_string(AValeur, ""));
}

String Ligne(const String& ALibelle, const String& AValeur) {
  return Format(u"<tr>%s</tr>"_s, {Format(u"<td>%s</td><td>%s</td>"_s, {ALibelle, AValeur})});
}

String Section(const String& ATitre) {
  return Format(
      u"<tr>%s</tr>"_s,
      {Format(u"<th colspan=\"2\" style=\"font-weight: bold; background-color: gray; color: white;\">%s</th>"_s,
              {ATitre})});
}

// The glyph's code and its name in the icon font, joined by ":".
String DecrireGlyphe(const TypeInfoChar& AInfoChar) {
  String Nom;
  // The search goes on after a match, so the last glyph listed with the code gives the name. With
  // no match the text ends at the colon.
  for (const TypeGlyphePelmFont& Glyphe : ListeGlyphesPelmFont())
    if (Glyphe.Code == AInfoChar.FCodeChar) Nom = Glyphe.Nom;
  return String::number(AInfoChar.FCodeChar, 16) + u':' + Nom;
}

// Each element adds a ", " after itself, even one with nothing to describe. A list holding a
// single pkEmpty therefore gives exactly ", ", which AjouterTableDebugHint compares against to
// leave the row out; a change of separator here must be made there too.
String DecrireElements(const std::vector<TElementInfo>& AElements) {
  String Resultat;
  for (const TElementInfo& Element : AElements) {
    switch (Element.FKind) {
    case TElementInfoKind::pkPelm: Resultat += DecrireGlyphe(Element.FInfoChar); break;
    case TElementInfoKind::pkShapeEF:
      Resultat += String::number(Integer(Element.FInfoShape.FShape)) + u' ' + DecrireGlyphe(Element.FInfoChar);
      break;
    case TElementInfoKind::pkShapeTxt:
      Resultat += String::number(Integer(Element.FInfoShape.FShape)) + u' ' + Element.FInfoShape.FText;
      break;
    case TElementInfoKind::pkPng: Resultat += Element.FText; break;
    case TElementInfoKind::pkDrawCtrl:
      if (Element.FDrawCtrl != nullptr) Resultat += Element.FDrawCtrl->ClassName();
      break;
    case TElementInfoKind::pkEmpty: break;
    }
    Resultat += u", "_s;
  }
  return Resultat;
}

String TitreDebug(const String& ATitre) {
  return Format(u"<div style=\"font-weight: bold; font-size: 11pt; margin-bottom: 3px;\">%s</div>"_s, {ATitre});
}

// A missing button still gives a cell, so that the cells after it stay under their headings.
String CelluleBouton(const TDrawButton* ABouton) {
  if (ABouton == nullptr) return u"<td></td>"_s;
  return Format(u"<td>%s</td>"_s, {GlyphePelmFontVersHtml(ABouton->GetInfoChar(), String(), 0, String(), String())});
}

// The popup, action and settings buttons of a column's title; a column without title buttons has none.
String CellulesBoutonsTitre(const TAbstractInfoColonneBase* AColonne) {
  const auto* const Colonne = dynamic_cast<const TAbstractInfoColonne*>(AColonne);
  if (Colonne == nullptr) return u"<td></td><td></td><td></td>"_s;
  return CelluleBouton(Colonne->BtnTitlePopupMenu()) + CelluleBouton(Colonne->BtnTitleAction()) +
         CelluleBouton(Colonne->BtnTitleParametre());
}

}  // namespace

String TDebugGrille::AjouterTableDebugHint(const String& AHint, Integer AX, Integer AY) {
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  Integer Largeur = 0;
  // The HTML mark is taken off here because the whole text is marked again at the end, once the
  // table has been appended; the result then carries one mark rather than two.
  String Texte = EstHtmlNorvik(AHint) ? RetirerMarqueHtmlNorvik(AHint, Largeur, 0) : AHint;
  if (Texte.isEmpty()) Texte = u"<i>Pas de hint sur place suffisante</i>"_s;
  String Table = u"<table style=\"border: 1px black solid; font-family: courier new; margin-top: 12px;\">"_s;
  TAbstractInfoColonneBase* const Colonne = FGrille.Geometrie().GetColonneA(AX);
  if (Colonne != nullptr) {
    Table += Section(u"Info colonne"_s) + Ligne(u"ClassName"_s, Colonne->ClassName()) + Ligne(u"Nom"_s, Colonne->Nom) +
             Ligne(u"Titre Long"_s, Colonne->TitreLong) + Ligne(u"Titrel Court"_s, Colonne->TitreCourt);
    // Rang counts from 1 at the first row below the fixed ones: with 2 fixed rows, row 2 has rank
    // 1 and row 0 has rank -1.
    Table += Section(u"DrawCell"_s) + Ligne(u"Coord"_s, Format(u"Col %d, Row %d"_s, {Cellule.X, Cellule.Y})) +
             Ligne(u"Rang"_s, String::number(Cellule.Y - FGrille.FixedRows() + 1));
    if (IInterfaceurListe* const Interfaceur = FGrille.Interfaceur()) {
      Table += Section(u"Interfaceur liste"_s);
      Cardinal Numero = 0;
      if (Interfaceur->GetIndexComparaison() != nullptr) {
        FGrille.GetNumeroArticleLigne(Cellule.Y, Numero, false);
        Table += Ligne(u"Numero"_s, String::number(Numero)) +
                 Ligne(u"GestionParente"_s, Interfaceur->GetAvecArborescence() ? u"True"_s : u"False"_s);
      } else {
        Table += u"<tr><td colspan=\"2\" style=\"color: red;\">Pas de table d'affichage</td></tr>"_s;
      }
    }
    // Infos has two possible sources, tried in this order: the row's grouping record, then the
    // column. The column is asked only if the first left Infos uninitialised, so a grouped row is
    // described by its own record.
    TypeInfoCumul Cumul;
    TypeInfosCell Infos;
    if (FGrille.GetInfoCumulLigne(Cellule.Y, Cumul)) {
      FGrille.GetInfosCellEtCumul(Cellule.X, Cellule.Y, Cumul, Infos);
      Table += Section(u"Info cumuls"_s) +
               Ligne(u"Level/LevelMax"_s, Format(u"%d/%d"_s, {Cumul.FLevel, Cumul.FLevelMax})) +
               Ligne(u"DessinCumul"_s, NomEnum(Cumul.DessinCumul));
      if (!Cumul.Texte.isEmpty())
        Table += Infos.Initialized() ? Ligne(u"<span style=\"color: red;\">Texte + InfosCell ???"_s, Cumul.Texte)
                                     : Ligne(u"Texte"_s, Cumul.Texte);
    }
    // A false answer means that the column supplies no record and draws the cell through its own
    // method, as in DessinerCelluleNormale; the line added names that method. A true answer with
    // an empty record adds nothing.
    if (!Infos.Initialized() &&
        !FGrille.GetInfosCellColonne(Cellule.X, Cellule.Y, FGrille.Geometrie().CellRect(Cellule.X, Cellule.Y, false),
                                     Infos))
      Table += Ligne(u"DessinerCellule"_s, String());
    if (Infos.Initialized()) {
      Table += Section(u"Info Cells"_s) + Ligne(u"TypeInfoCell"_s, NomEnum(Infos.FDrawCell)) +
               Ligne(u"ToString"_s, Infos.ToString(TypeInfoCellExport::iceDefault));
      const std::pair<const char16_t*, String> Elements[] = {
          {u"ElementInfo", DecrireElements({Infos.FSingleElementInfo})},
          {u"EltsInfosLeft", DecrireElements(Infos.FLeftElementInfos)},
          {u"EltsInfosCenter", DecrireElements(Infos.FCenterElementInfos)},
          {u"EltsInfosRight", DecrireElements(Infos.FRightElementInfos)}};
      for (const auto& [Libelle, Valeur] : Elements)
        if (!Valeur.isEmpty() && Valeur != u", "_s) Table += Ligne(String::fromUtf16(Libelle), Valeur);
      Table += Infos.CustomExportCSV.isEmpty() ? Ligne(u"ExportCSV"_s, Infos.ToString(TypeInfoCellExport::iceCsv))
                                               : Ligne(u"CustomExportCSV"_s, Infos.CustomExportCSV);
    }
  }
  return MarquerHtmlNorvik(Texte + Table + u"</table>"_s, 0);
}

// ARang is read and written: a caller that passes the same variable to a second call continues the
// numbering. With an empty list it is left as it was.
String TDebugGrille::TableColonnesDebug(const QList<TAbstractInfoColonneBase*>& AColonnes, Integer& ARang) {
  NORVIK_VERIFIER(ARang >= 0);
  if (AColonnes.isEmpty()) return String();
  String Resultat =
      u"<table border=\"1\"><tr><th>Rang</th><th>TInfoColonne</th><th>Numero</th><th>Nom</th><th>Long</th>"
      "<th>Court</th><th>DPI96</th><th>Largeur</th><th>LuePersistance</th><th>BtnPop</th><th>BtnAct</th>"
      "<th>BtnPrm</th><th>Rect</th></tr>"_s;
  const String FondFixe = CouleurVersHtml(FGrille.GetCouleurFond({TKivDrawState::gdFixed}));
  const String TexteFixe = CouleurVersHtml(AdapterCouleurListe({TKivDrawState::gdFixed}, clNone));
  const String Fond = CouleurVersHtml(FGrille.GetCouleurFond({}));
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
  for (TAbstractInfoColonneBase* Colonne : AColonnes) {
    NORVIK_VERIFIER(Colonne != nullptr);
    ++ARang;
    // Ranks start at 1, so with 2 fixed columns ranks 1 and 2 take the fixed colours and rank 3
    // does not. The test relies on the fixed columns coming first in the numbering.
    const bool Fixe = ARang <= FGrille.FixedCols();
    // The order gives red priority: a fixed column that is also always visible keeps red text on
    // the fixed background.
    String Style = Colonne->ToujoursVisible ? u"color: red;"_s : String();
    if (Fixe && Style.isEmpty()) Style = Format(u"color: %s;"_s, {TexteFixe});
    String Classe = Colonne->ClassName();
    Classe.remove(u"TInfoColonne"_s, Qt::CaseInsensitive);
    const bool Visible = Visibles.contains(Colonne);
    Resultat +=
        Format(u"<tr style=\"%sbackground-color: %s;\">"_s, {Style, Fixe ? FondFixe : Fond}) +
        Format(u"<td>%d</td><td>%s</td><td>%d</td>"_s, {ARang, Classe, Colonne->Numero}) +
        Format(u"<td>%s</td><td>%s</td><td>%s</td>"_s, {Colonne->Nom, Colonne->TitreLong, Colonne->TitreCourt}) +
        Format(u"<td>%d</td><td>%d</td><td>%s</td>"_s, {Colonne->LargeurDefautDPI96(), Colonne->Largeur,
                                                        Colonne->LargeurLuePersistance() ? u"True"_s : u"False"_s}) +
        CellulesBoutonsTitre(Colonne) +
        (Visible ? Format(u"<td>%s</td>"_s, {RectEnTexteDebug(Colonne->DisplayRect())}) : u"<td>Null</td>"_s) +
        u"</tr>"_s;
  }
  return Resultat + u"</table>"_s;
}

String TDebugGrille::TableGroupesDebug() const {
  String Resultat =
      u"<table border=\"1\"><caption>Groupes de colonnes</caption><tr><th>ID</th><th>Titre</th>"
      "<th>Rect</th><th>BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>NomsColonnes</th><th>Row</th></tr>"_s;
  for (const TGroupeColonne& Groupe : FGrille.ColonnesGrille().GroupesColonnes()) {
    String Style;
    String Zone = RectEnTexteDebug(Groupe.Rect);
    // PeintureOk at false turns the row red and adds a reason, chosen by the width of the
    // rectangle: above 0 the rectangle is kept with a note after it, otherwise the note replaces
    // it.
    if (!Groupe.PeintureOk) {
      Style = u"color: red; font-weight: bold;"_s;
      Zone = Groupe.Rect.Width() > 0 ? Zone + u"<br/>DessinerCelluleTitre à éradiquer"_s
                                     : u"Groupe non appliqué<br/>peinture écrasée"_s;
    }
    String Noms;
    for (const String& Nom : Groupe.NomsColonnes)
      Noms += Nom + u"<br />"_s;
    const String Boutons = CelluleBouton(Groupe.BtnPopup) + CelluleBouton(Groupe.BtnAction) +
                           CelluleBouton(Groupe.BtnParametres);
    Resultat += Format(u"<tr style=\"%s\"><td>%d</td><td>%s</td><td>%s</td>%s<td>%s</td><td>%d</td></tr>"_s,
                       {Style, Groupe.ID, Groupe.Titre, Zone, Boutons, Noms, Groupe.Row});
  }
  return Resultat + u"</table>"_s;
}

std::optional<TypeDicoDebug> TDebugGrille::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  using enum TypeDebugGenerique;
  TypeDicoDebug Dico;
  Dico.AjouterTexte(dgInfos, Format(u"FixedCols: %d"_s, {FGrille.FixedCols()}));
  Dico.AjouterTexte(dgInfos, Format(u"FixedRows: %d"_s, {FGrille.FixedRows()}));
  if (AGenres.Contient(dgSurAccederHint) && FProprietaire.AvecSurAccederHint())
    Dico.AjouterTexte(dgSurAccederHint,
                      TitreDebug(u"Evaluation SurAccederHint"_s) + FProprietaire.RapportSurAccederHint());
  if (!AGenres.Contient(dgInfosColonnes)) return Dico;
  if (FGrille.ColCount() == 0) {
    Dico.AjouterTexte(dgInfos, TitreDebug(u"Aucune colonne"_s));
  } else if (FGrille.ColonnesGrille().Colonnes().isEmpty()) {
    Dico.AjouterTexte(dgRecommande,
                      TitreDebug(u"<div style=\"color: red; font-weight: bold;\">Liste codée sans InfoColonnes !"_s));
  } else {
    Integer Rang = 0;
    const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
    // The second table receives what the first leaves out, not the full list, so a column appears
    // in only one of the two.
    QList<TAbstractInfoColonneBase*> Cachees;
    for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesGrille().Colonnes())
      if (!Visibles.contains(Colonne)) Cachees.append(Colonne);
    // Both calls share Rang and must stay in this order: after 5 visible columns, the hidden ones
    // are numbered from 6.
    Dico.AjouterTexte(dgInfosColonnes, TitreDebug(u"Triées visibles"_s) + TableColonnesDebug(Visibles, Rang));
    Dico.AjouterTexte(dgInfosColonnes, TitreDebug(u"Triées toutes"_s) + TableColonnesDebug(Cachees, Rang));
  }
  if (FGrille.ColonnesGrille().AvecGroupesColonnes()) Dico.AjouterTexte(dgInfosColonnes, TableGroupesDebug());
  FGrille.Invalidate();
  return Dico;
}

// The actions capture this and run later, when a command is chosen; they use the grid as it is at
// that moment, not as it was when the list was built.
TDbgCommandList TDebugGrille::GetCommandesDebug() {
  TDbgCommandList Liste;
  Liste.AjouterCommande(
      u"Activer espion structure peintures"_s,
      [this](const TDbgCommand&) { FGrille.DessinCellule().SetEspionPeinture(true); }, 0);
  Liste.AjouterCommande(
      u"Désactiver espion structure peintures"_s,
      [this](const TDbgCommand&) { FGrille.DessinCellule().SetEspionPeinture(false); }, 0);
  Liste.AjouterCommande(
      u"ClampInView pire cellule"_s, [this](const TDbgCommand&) { MontrerPireCellule(); }, 0);
  // The classes in the order of the columns' creation, which their numbers follow.
  QStringList Classes;
  // Column numbers start at 1 and the count itself is part of the range. A number without a column
  // is skipped, and a class used by several columns yields one command.
  for (Integer Numero = 1; Numero <= FGrille.ColonnesGrille().GetNombreInfosColonnes(); ++Numero)
    if (TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonne(Numero);
        Colonne != nullptr && !Classes.contains(Colonne->ClassName()))
      Classes.append(Colonne->ClassName());
  for (const String& Classe : Classes)
    Liste.AjouterCommandeClasse(u"Ouvrir unité infocolonne "_s + Classe, Classe);
  if (IInterfaceurListe* const Interfaceur = FGrille.Interfaceur()) {
    const String Table = Interfaceur->GetNomClasseTable();
    Liste.AjouterCommandeClasse(u"Ouvrir unité table affichage "_s + Table, Table);
  }
  if (FProprietaire.AvecSurAccederHint())
    Liste.AjouterCommande(
        u"Exporter le rapport éradication SurAccederHint"_s,
        [this](const TDbgCommand&) { ExporterRapportSurAccederHint(); }, 0);
  return Liste;
}

String TDebugGrille::ExporterRapportSurAccederHint() {
  // A developer's report, in debug mode only: a new file of this account that nobody else reads.
  if (!OptionsLibrairies().debug) return String();
  const String Dossier = DossierRuntime() + u"/rapports-listes"_s;
  if (CreerDossierPrive(Dossier) != 0) return String();
  String Nom = FGrille.Owner() != nullptr ? FGrille.Owner()->GetName() : String();
  // Keeping only letters and digits means that no path separator from the component's name reaches
  // the file path; Form1.Liste/2 becomes Form1Liste2. A name with nothing left falls back to
  // "liste".
  Nom.removeIf([](QChar ACaractere) { return !ACaractere.isLetterOrNumber(); });
  if (Nom.isEmpty()) Nom = u"liste"_s;
  QTemporaryFile Fichier(Dossier + u"/"_s + Nom + u"-XXXXXX.html"_s);
  // QTemporaryFile deletes its file when destroyed; without this the report would vanish at the
  // return, while the desktop may still be opening it.
  Fichier.setAutoRemove(false);
  if (!Fichier.open()) return String();
  Fichier.write(FProprietaire.RapportSurAccederHint().toUtf8());
  // Closed before the desktop opens it, so that buffered text has been written out by then; the
  // file name stays available afterwards.
  Fichier.close();
  OuvrirAvecShell(Fichier.fileName(), u"open"_s, {}, String());
  return Fichier.fileName();
}

void TDebugGrille::MontrerPireCellule() {
  // The spy starts afresh, then every cell of every column is drawn as a measure would draw it.
  FGrille.DessinCellule().SetEspionPeinture(false);
  // The switch off just before is what clears the counters when the spy was already on, since
  // SetEspionPeinture ignores an unchanged value.
  FGrille.DessinCellule().SetEspionPeinture(true);
  for (Integer Col = 0; Col < FGrille.ColCount(); ++Col)
    FGrille.Export().CalculerLargeurOptimale(Col, false);
  // A fixed bottom row, numbered after the grid's rows, is always in sight.
  const TListCoord Pire = FGrille.DessinCellule().PireCellule();
  // PireCellule stays at -1, -1 when no painting procedure was recorded for a cell, so there is
  // nothing to show.
  if (Pire.X < 0 || Pire.Y < 0 || Pire.X >= FGrille.ColCount() || Pire.Y >= FGrille.RowCount()) return;
  FGrille.Geometrie().ClampInView(Pire);
  // The selection is expressed in ranks from 1, not in rows: with 2 fixed rows, row 5 is rank 4. A
  // title row is scrolled to but not selected.
  if (Pire.Y >= FGrille.FixedRows())
    FGrille.Selection().AffecterLignesSelectionnees(
        TypeEnsemble<Cardinal>::CreerDepuisTableau({Cardinal(Pire.Y - FGrille.FixedRows() + 1)}));
}

QStringList TDebugGrille::CollecterProceduresPeinture(const TListCoord& ACell) {
  if (ACell.X < 0 || ACell.Y < 0 || FGrille.GetInfoColonneGrille(ACell.X) == nullptr) return {};
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  FExport.SurAvancer(ACell);
  TExportGrille& Export = FGrille.Export();
  // When an export is already under way its canvas is reused and left open for whoever opened it;
  // only a canvas opened here is closed here.
  const bool Ouvert = !FGrille.Dessin().EstEnExport();
  if (Ouvert) Export.OuvrirCanvasExport(TModeExport::meInfosCell);
  // Runs on leaving the function by any path, an exception while drawing included, so a canvas
  // opened here does not stay open.
  const TALaSortie Fermer([&Export, Ouvert] {
    if (Ouvert) Export.FermerCanvasExport();
  });
  TMetaInfosCell& Meta = Export.PreparerMetaExport(ACell.X, ACell.Y);
  TLigneMetaInfosCells Ligne;
  if (FGrille.GetNumeroArticleLigne(ACell.Y, Ligne.NumeroArticle, false))
    FGrille.Interfaceur()->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
  FGrille.Peinture().RemplirCellule(Meta, Ligne);
  Export.PreparerCelluleExport(Meta.FCellRect);
  // The trace is emptied before this drawing starts, so the list returned belongs to this cell
  // alone. With the spy off the list is empty, since switching the spy off clears the trace and
  // nothing is added afterwards.
  FGrille.DessinCellule().DessinerCelluleListe(DrawInfo, Meta);
  return FGrille.DessinCellule().TraceDessin().Procedures;
}
