#pragma once
// Developer views of a collection: its field names and the texts of its articles, as lists or stored in the
// debugger evaluation buffer for reading from a debugger.

#include "objets/metainfo/ChampsRTTI.h"
#include "plateforme/Types.h"

#include <QList>
#include <QStringList>

#include <span>

class TCustomXi;
class TIndexXi;

class TDbgXi final {
public:
  TDbgXi() = delete;

  // "Numero @0 : tkInteger", then "name @offset : tkKind" for each field.
  static QStringList NomsChamps(const TCustomXi* AXi);
  // Per number: the number, then the displayable value of each field, or "<>" without a value for each field
  // when the number designates no article.
  static QList<QList<TValueAffichable>> ValeursArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros);
  // Per number: the number as text, then the simple text of each field, or "<>" for each field when the
  // number designates no article.
  static QList<QStringList> TextesArticles(const TCustomXi* AXi, std::span<const Cardinal> ANumeros);
  // Store the field names, or the articles at positions APremiere .. APremiere + ANombre - 1 of the index
  // (the creation index when nil), one article a line, its texts joined by ";" with ";" and "\" escaped
  // by "\". The evaluation number; 0 for no collection or nothing to store. A failure midway keeps what
  // was done.
  static Integer EvaluerNomsChamps(const TCustomXi* AXi);
  static Integer EvaluerArticles(const TCustomXi* AXi, TIndexXi* AIndex, Integer APremiere, Integer ANombre);
};
