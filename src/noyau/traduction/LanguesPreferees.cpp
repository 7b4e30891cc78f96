/*
 * Gathers the user's languages from three sources and converts between locale names, language
 * identifiers and display names. Identifiers come from one table of known languages, which the
 * conversions and the search for installed locales all scan. The process's list is shared under a
 * mutex, each thread's list is its own, and the environment is read again at each request.
 * GetLanguesPreferees merges the three in that order, and the first occurrence of a language fixes
 * its rank.
 */
#include "noyau/traduction/LanguesPreferees.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

#include <locale.h>

namespace {

// AnyTerritory marks the neutral entry of a language. For example 0x080C is sub-language 2 of
// primary language 0x0C, and clearing the sub-language bits gives the neutral 0x000C.
struct TypeLangueConnue {
  Word Id;
  QLocale::Language Langue;
  QLocale::Territory Pays;
};

// The languages the products are translated into, and their usual countries.
constexpr TypeLangueConnue CLanguesConnues[] = {
    {0x000C, QLocale::French, QLocale::AnyTerritory},   {0x040C, QLocale::French, QLocale::France},
    {0x080C, QLocale::French, QLocale::Belgium},        {0x0C0C, QLocale::French, QLocale::Canada},
    {0x100C, QLocale::French, QLocale::Switzerland},    {0x180C, QLocale::French, QLocale::Monaco},
    {0x0009, QLocale::English, QLocale::AnyTerritory},  {0x0409, QLocale::English, QLocale::UnitedStates},
    {0x0809, QLocale::English, QLocale::UnitedKingdom}, {0x1009, QLocale::English, QLocale::Canada},
    {0x0007, QLocale::German, QLocale::AnyTerritory},   {0x0407, QLocale::German, QLocale::Germany},
    {0x0807, QLocale::German, QLocale::Switzerland},    {0x0010, QLocale::Italian, QLocale::AnyTerritory},
    {0x0410, QLocale::Italian, QLocale::Italy},         {0x0810, QLocale::Italian, QLocale::Switzerland},
    {0x0013, QLocale::Dutch, QLocale::AnyTerritory},    {0x0413, QLocale::Dutch, QLocale::Netherlands},
    {0x0813, QLocale::Dutch, QLocale::Belgium},         {0x000A, QLocale::Spanish, QLocale::AnyTerritory},
    {0x0C0A, QLocale::Spanish, QLocale::Spain},         {0x0016, QLocale::Portuguese, QLocale::AnyTerritory},
    {0x0816, QLocale::Portuguese, QLocale::Portugal},   {0x0001, QLocale::Arabic, QLocale::AnyTerritory},
    {0x1801, QLocale::Arabic, QLocale::Morocco},
};

// The language's own name, without the variant that Qt's locale data gives ("American English").
String NomNatif(QLocale::Language ALangue) {
  switch (ALangue) {
  case QLocale::French: return u"Français"_s;
  case QLocale::English: return u"English"_s;
  case QLocale::German: return u"Deutsch"_s;
  case QLocale::Italian: return u"Italiano"_s;
  case QLocale::Dutch: return u"Nederlands"_s;
  case QLocale::Spanish: return u"Español"_s;
  case QLocale::Portuguese: return u"Português"_s;
  // Reached by a known language without a case above, such as Arabic; Qt then supplies the name.
  default: return QLocale(ALangue).nativeLanguageName();
  }
}

// Guards the process's list only; the thread's list is thread_local and needs no lock.
std::mutex GVerrou;
TypeLangues GLanguesProcessus;
thread_local TypeLangues GLanguesThread;

// From an empty list, 0x040C adds 0x040C then 0x000C; a following 0x080C adds only itself, since
// 0x000C is already there. An identifier whose neutral part is 0, such as the result for an
// unknown locale name, adds nothing.
void AjouterAvecNeutre(TypeLangues& AListe, Word ALangue) {
  for (const Word Langue : {ALangue, LangueNeutre(ALangue)})
    if (LangueNeutre(Langue) != 0 && std::find(AListe.begin(), AListe.end(), Langue) == AListe.end())
      AListe.push_back(Langue);
}

TypeLangues LanguesEnvironnement() {
  // With LANGUAGE "fr:en" and LANG "de_CH.UTF-8" the names become "fr:en:de_CH.UTF-8" and the list
  // 0x000C, 0x0009, 0x0807, 0x0007. An empty LANGUAGE leaves a leading colon, which the split
  // skips. The name "C" is too short for the locale pattern, gives 0 and is dropped.
  String Noms = qEnvironmentVariable("LANGUAGE");
  for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const String Valeur = qEnvironmentVariable(Variable);
    if (!Valeur.isEmpty()) Noms += u':' + Valeur;
  }
  TypeLangues Langues;
  for (const String& Nom : Noms.split(u':', Qt::SkipEmptyParts))
    AjouterAvecNeutre(Langues, LangueDepuisNomLocale(Nom));
  return Langues;
}

}  // namespace

// The list is completed before the lock is taken, so readers wait only for the assignment. It
// replaces the former list.
void DefinirLanguesPrefereesProcessus(const TypeLangues& ALangues) {
  TypeLangues Langues;
  for (const Word Langue : ALangues)
    AjouterAvecNeutre(Langues, Langue);
  const std::lock_guard Verrou(GVerrou);
  GLanguesProcessus = Langues;
}

// Stored as given: unlike the process's list, no neutral languages are added.
void DefinirLanguesPrefereesThread(const TypeLangues& ALangues) { GLanguesThread = ALangues; }

TypeLangues GetLanguesThread() { return GLanguesThread; }

TypeLangues GetLanguesPreferees() {
  TypeLangues Langues;
  const auto Ajouter = [&Langues](const TypeLangues& ASource) {
    for (const Word Langue : ASource)
      if (LangueNeutre(Langue) != 0 && std::find(Langues.begin(), Langues.end(), Langue) == Langues.end())
        Langues.push_back(Langue);
  };
  // With 0x0409 for the thread, 0x040C and 0x000C for the process and LANG "en_US", the result is
  // 0x0409, 0x040C, 0x000C, 0x0009.
  Ajouter(GLanguesThread);
  {
    const std::lock_guard Verrou(GVerrou);
    Ajouter(GLanguesProcessus);
  }
  Ajouter(LanguesEnvironnement());
  return Langues;
}

TypeLangues GetLanguesInstallees() {
  TypeLangues Langues;
  for (const TypeLangueConnue& Connue : CLanguesConnues) {
    if (Connue.Pays == QLocale::AnyTerritory) continue;
    const QByteArray Nom = QLocale(Connue.Langue, Connue.Pays).name().toLatin1();
    // Either spelling is enough; leaving the loop at the first success keeps the identifier from
    // being listed twice.
    for (const QByteArray& Essai : {Nom + ".UTF-8", Nom}) {
      // Loading is only a probe: the locale is freed at once and the process's current locale does
      // not change.
      const locale_t Locale = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, Essai.constData(), locale_t{});
      if (!Locale) continue;
      freelocale(Locale);
      Langues.push_back(Connue.Id);
      break;
    }
  }
  return Langues;
}

Word LangueDepuisNomLocale(const String& ANom) {
  // Not anchored at the end, so the encoding in "de_CH.UTF-8" is ignored.
  static const QRegularExpression Motif(u"^([A-Za-z]{2,3})(?:[-_]([A-Za-z]{2}))?"_s);
  const auto Correspondance = Motif.match(ANom);
  if (!Correspondance.hasMatch()) return 0;
  // "ZZ" fills the place of a missing country. AvecPays is then false, so whatever territory Qt
  // settles on plays no part in the result.
  const QLocale Locale(Correspondance.captured(1) + u'_' +
                       (Correspondance.captured(2).isEmpty() ? u"ZZ"_s : Correspondance.captured(2)));
  const bool AvecPays = !Correspondance.captured(2).isEmpty() && Locale.territory() != QLocale::AnyTerritory;
  Word Neutre = 0;
  // "fr_FR" returns 0x040C at once, while a French name with a country absent from the table runs
  // to the end and returns the neutral 0x000C.
  for (const TypeLangueConnue& Connue : CLanguesConnues) {
    if (Connue.Langue != Locale.language()) continue;
    if (Connue.Pays == QLocale::AnyTerritory) Neutre = Connue.Id;
    if (AvecPays && Connue.Pays == Locale.territory()) return Connue.Id;
  }
  return Neutre;
}

String NomNatifLangue(Word ALangue, bool AAvecPays) {
  for (const TypeLangueConnue& Connue : CLanguesConnues) {
    if (Connue.Id != ALangue) continue;
    String Nom = NomNatif(Connue.Langue);
    if (AAvecPays && Connue.Pays != QLocale::AnyTerritory)
      Nom += u" ("_s + QLocale(Connue.Langue, Connue.Pays).nativeTerritoryName() + u')';
    // Qt may give a name in lower case; the test protects the access to the first character.
    if (!Nom.isEmpty()) Nom[0] = Nom[0].toUpper();
    return Nom;
  }
  return {};
}
