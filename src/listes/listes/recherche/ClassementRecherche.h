#pragma once
// The ranking of the smart search: which entries a typed text finds and how well. Texts are compared lowered
// and without diacritics; the typed text is split into words at blanks, a double-quoted group being one word.
// Main thread only.

#include "plateforme/Objet.h"

#include <QList>
#include <QStringList>

#include <utility>

enum class TypeSearchDepth : Byte { sdExactContains, sdPosDependant, sdPosIndependant, sdCustom };
enum class TMatchType : Byte { mtPerfect, mtMediumPos, mtLow };

struct TResultInfo {
  TObject* FObject = nullptr;  // not owned
  String FString;
  Integer FMatchLevel = 0;  // higher is better
  TMatchType FMatchType = TMatchType::mtLow;
  // Per character of the normalised entry, 1 where a searched word matched.
  QList<Integer> FWordMask;
};

using TSearchResults = QList<TResultInfo>;

// Lowered in the user's locale, without diacritics.
String NormaliserRecherche(const String& ATexte);
// The normalised text's words; a double-quoted group is one word.
QStringList MotsRecherche(const String& ANormalise);

// The entries that ATexte (normalised here) finds, best first: equal (100, or 99 when only case or accents
// differ), the words as one phrase inside (50 - its position), every word in order (minus the sum of their
// positions), every word in any order (-50 minus that sum). The second pass runs only below AMaxResults
// results and outside sdExactContains. ANormalises holds AElements normalised, in their order.
TSearchResults ClasserElements(const String& ATexte, const QStringList& AElements, const QList<TObject*>& AObjets,
                               const QStringList& ANormalises, TypeSearchDepth ADepth, Integer AMaxResults);
// The runs of characters that the drop-down highlights in an entry, as (start, length): the runs of 1 of the
// result's word mask, or, without a result, every place of every word in the normalised entry.
QList<std::pair<Integer, Integer>> PlagesSurlignees(const TResultInfo* AResultat, const String& ANormalise,
                                                    const QStringList& AMots);
