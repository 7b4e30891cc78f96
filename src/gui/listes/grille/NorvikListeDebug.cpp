/*
 * Builds a diagnostic HTML table and appends it to a hint, for the cell under the mouse. The local
 * helpers format two-cell rows, headings and element lists; AjouterTableDebugHint chains them from
 * the column to the coordinates, the list's interface and the cell's content. That content comes
 * from the row's cumul information first, and from the column only if the first source left it
 * uninitialised.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "gui/controlesdessines/ZvDrawControls.h"
#include "gui/glyphes/ZvPelmFontCodes.h"
#include "gui/html/ZvHTMLUtils.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

template <class E>
String NomEnum(E AValeur) {
  // The empty string is what Boost returns for a value that matches no described enumerator, so
  // the table then shows a blank instead of failing.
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
  // The search runs to the end, so the last entry with this code gives the name; without a match
  // nothing follows the colon.
  for (const TypeGlyphePelmFont& Glyphe : ListeGlyphesPelmFont())
    if (Glyphe.Code == AInfoChar.FCodeChar) Nom = Glyphe.Nom;
  return String::number(AInfoChar.FCodeChar, 16) + u':' + Nom;
}

// Every element adds a trailing separator, even an empty one. A list holding one empty element
// therefore gives ", ", a value the caller filters out.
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

}  // namespace

String TNorvikListe::AjouterTableDebugHint(const String& AHint, Integer AX, Integer AY) {
  const TListCoord Cellule = MouseCoord(AX, AY);
  Integer Largeur = 0;
  // An HTML hint loses its marker here because the complete text is marked again on return; a
  // plain hint is used as it is.
  String Texte = EstHtmlNorvik(AHint) ? RetirerMarqueHtmlNorvik(AHint, Largeur, 0) : AHint;
  if (Texte.isEmpty()) Texte = u"<i>Pas de hint sur place suffisante</i>"_s;
  String Table = u"<table style=\"border: 1px black solid; font-family: courier new; margin-top: 12px;\">"_s;
  TAbstractInfoColonneBase* const Colonne = GetColonneA(AX);
  // Without a column at this place the table stays empty and only the hint's text is left to read.
  if (Colonne != nullptr) {
    Table += Section(u"Info colonne"_s) + Ligne(u"ClassName"_s, Colonne->ClassName()) + Ligne(u"Nom"_s, Colonne->Nom) +
             Ligne(u"Titre Long"_s, Colonne->TitreLong) + Ligne(u"Titrel Court"_s, Colonne->TitreCourt);
    // The rank counts from 1 after the fixed rows: with 2 fixed rows, grid row 5 has rank 4.
    Table += Section(u"DrawCell"_s) + Ligne(u"Coord"_s, Format(u"Col %d, Row %d"_s, {Cellule.X, Cellule.Y})) +
             Ligne(u"Rang"_s, String::number(Cellule.Y - FFixedRows + 1));
    if (FInterfaceur) {
      Table += Section(u"Interfaceur liste"_s);
      Cardinal Numero = 0;
      // The article number is looked up only when a comparison index exists; otherwise a red row
      // reports that there is no display table.
      if (FInterfaceur->GetIndexComparaison() != nullptr) {
        GetNumeroArticleLigne(Cellule.Y, Numero, false);
        Table += Ligne(u"Numero"_s, String::number(Numero)) +
                 Ligne(u"GestionParente"_s, FInterfaceur->GetAvecArborescence() ? u"True"_s : u"False"_s);
      } else {
        Table += u"<tr><td colspan=\"2\" style=\"color: red;\">Pas de table d'affichage</td></tr>"_s;
      }
    }
    TypeInfoCumul Cumul;
    TypeInfosCell Infos;
    if (GetInfoCumulLigne(Cellule.Y, Cumul)) {
      // May fill Infos, in which case the column is not asked below.
      GetInfosCellEtCumul(Cellule.X, Cellule.Y, Cumul, Infos);
      Table += Section(u"Info cumuls"_s) +
               Ligne(u"Level/LevelMax"_s, Format(u"%d/%d"_s, {Cumul.FLevel, Cumul.FLevelMax})) +
               Ligne(u"DessinCumul"_s, NomEnum(Cumul.DessinCumul));
      if (!Cumul.Texte.isEmpty())
        Table += Infos.Initialized() ? Ligne(u"<span style=\"color: red;\">Texte + InfosCell ???"_s, Cumul.Texte)
                                     : Ligne(u"Texte"_s, Cumul.Texte);
    }
    // Reached with Infos still empty for an ordinary row, or for a cumul row that supplied no cell
    // information. If the column supplies none either, the table just names DessinerCellule.
    if (!Infos.Initialized() &&
        !GetInfosCellColonne(Cellule.X, Cellule.Y, CellRect(Cellule.X, Cellule.Y, false), Infos))
      Table += Ligne(u"DessinerCellule"_s, String());
    if (Infos.Initialized()) {
      Table += Section(u"Info Cells"_s) + Ligne(u"TypeInfoCell"_s, NomEnum(Infos.FDrawCell)) +
               Ligne(u"ToString"_s, Infos.ToString(TypeInfoCellExport::iceDefault));
      // The single element is wrapped in a list so that one routine describes all four places.
      const std::pair<const char16_t*, String> Elements[] = {
          {u"ElementInfo", DecrireElements({Infos.FSingleElementInfo})},
          {u"EltsInfosLeft", DecrireElements(Infos.FLeftElementInfos)},
          {u"EltsInfosCenter", DecrireElements(Infos.FCenterElementInfos)},
          {u"EltsInfosRight", DecrireElements(Infos.FRightElementInfos)}};
      // An empty list gives an empty string and a lone empty element gives ", "; neither deserves
      // a row.
      for (const auto& [Libelle, Valeur] : Elements)
        if (!Valeur.isEmpty() && Valeur != u", "_s) Table += Ligne(String::fromUtf16(Libelle), Valeur);
      // A custom CSV text, when set, is shown in place of the one derived from the cell, under its
      // own label.
      Table += Infos.CustomExportCSV.isEmpty() ? Ligne(u"ExportCSV"_s, Infos.ToString(TypeInfoCellExport::iceCsv))
                                               : Ligne(u"CustomExportCSV"_s, Infos.CustomExportCSV);
    }
  }
  return MarquerHtmlNorvik(Texte + Table + u"</table>"_s, 0);
}
