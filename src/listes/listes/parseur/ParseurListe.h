#pragma once
// The type-ahead search of a list: which row best matches what the user typed, among the cells of one
// column. Cells are compared as values (numbers, times, durations, dates, values with a text) or as texts
// (prefix, else the closest text by its first differing character), each candidate scored by how it matched.
// Any text is taken without raising. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <QList>

enum class TypeMethodeParseur : Byte {
  apValeur,
  apValeurPresque,
  apValeurTexte,
  apValeurTextePresque,
  apStartsWith,
  apOrd,
  apPire
};

struct TMatchParse {
  TypeMethodeParseur Methode = TypeMethodeParseur::apPire;
  Byte Ponderation = 0;
  Integer Index = -1;  // the row of the cell; -1 for none
  double Distance = 0;
  Integer Profondeur = 0;  // apOrd: the first differing position, from 1
  bool Avant = true;       // the searched text or value sorts before the cell
  TypeDrawCell TypeCell = TypeDrawCell::dwDefault;
};

// The search compares at most this many characters: the typed text is cut to it, so a cell's text may be too.
inline constexpr Integer LongueurTexteParseur = 20;

// What the search reads of one cell; a column's cells are read once and searched at each keystroke.
struct TypeCelluleParseur {
  TypeDrawCell Genre = TypeDrawCell::dwDefault;
  double Valeur = 0;
  String Suffixe;
  String Texte;  // the cell's text for the search: lower case, without diacritics
  Integer Niveau = 0;
  Integer Ligne = -1;  // the grid row
};

// ACellules in display order, values ascending for the value kinds; AKind the kind that dominates among them.
// Index -1 when nothing fits.
TMatchParse ParserCellules(const String& ATexte, const QList<TypeCelluleParseur>& ACellules, TypeDrawCell AKind);
