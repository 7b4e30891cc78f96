/*
 * Checks French-style word lists against Hunspell, completed by the user's own words and the
 * ignored ones. A scan of the user folders fills FDictionnaires, then one entry is activated:
 * FDicoCourant points to it and FSpellChecker shares the Hunspell object of its language.
 * FDictionnaires owns the entries, so FDicoCourant must point into it or be null. Verifier cuts
 * the text into words and reports repeated words first, then those that MotAccepte refuses.
 * Without a loaded FSpellChecker, checking, suggesting and adding words do nothing.
 */
#include "application/orthographe/ZvMSNorvikSpellChecker.h"

#include "application/orthographe/DecoupageMots.h"

#include "noyau/traduction/LanguesPreferees.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>
#include <unicode/uloc.h>

#include <map>
#include <set>

namespace {

const String DossierHunspell = u"/usr/share/hunspell/"_s;

// Hunspell's dictionaries are read once per process: loading the French one takes a good part of a second,
// and nothing here changes them (user words and ignored words are kept apart).
std::shared_ptr<Hunspell> ChargerHunspell(const String& ANom) {
  static std::map<String, std::shared_ptr<Hunspell>> Charges;
  if (const auto Existant = Charges.find(ANom); Existant != Charges.end()) return Existant->second;
  const String Aff = DossierHunspell + ANom + u".aff"_s;
  const String Dic = DossierHunspell + ANom + u".dic"_s;
  // A failure is not cached, so a dictionary installed while the program runs is found at the next
  // attempt.
  if (!QFileInfo(Aff).isReadable() || !QFileInfo(Dic).isReadable()) return nullptr;
  auto Nouveau = std::make_shared<Hunspell>(QFile::encodeName(Aff).constData(), QFile::encodeName(Dic).constData());
  Charges[ANom] = Nouveau;
  return Nouveau;
}

bool HunspellSaitLangue(const String& ALangue) {
  return QFileInfo::exists(DossierHunspell + NomDictionnaireHunspell(ALangue) + u".aff"_s);
}

std::string VersHunspell(const Hunspell& AHunspell, const String& AMot) {
  if (AHunspell.get_dict_encoding() == "UTF-8") return AMot.toStdString();
  // Hunspell compares bytes in its dictionary's own encoding, so the word must be converted to it;
  // Latin-1 serves when Qt has no converter of that name.
  QStringEncoder Encodeur(AHunspell.get_dict_encoding().c_str());
  return QByteArray(Encodeur.isValid() ? Encodeur(AMot) : AMot.toLatin1()).toStdString();
}

String DepuisHunspell(const Hunspell& AHunspell, const std::string& AMot) {
  if (AHunspell.get_dict_encoding() == "UTF-8") return String::fromStdString(AMot);
  QStringDecoder Decodeur(AHunspell.get_dict_encoding().c_str());
  const QByteArray Octets(AMot.data(), qsizetype(AMot.size()));
  return Decodeur.isValid() ? String(Decodeur(Octets)) : String::fromLatin1(Octets);
}

// The tag of a language identifier, "fr-FR" or "fr" for a neutral one.
String EtiquetteLangue(Word ALangue) {
  // Searches backwards: each locale Qt knows is turned into an identifier until one equals
  // ALangue. The bare language code is tried before the one with a territory, so that a neutral
  // identifier gives "fr" and not "fr-FR".
  for (const QLocale& Locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const String Code = QLocale::languageToCode(Locale.language());
    if (LangueDepuisNomLocale(Code) == ALangue) return Code;
    const String Nom = Code + u'-' + QLocale::territoryToCode(Locale.territory());
    if (LangueDepuisNomLocale(Nom) == ALangue) return Nom;
  }
  return {};
}

String LangueParDefaut() {
  const TypeLangues Langues = GetLanguesPreferees();
  return Langues.empty() ? String() : EtiquetteLangue(Langues.front());
}

String TexteIcu(const UChar* ATampon, int32_t ALongueur) {
  return String(reinterpret_cast<const QChar*>(ATampon), ALongueur);
}

}  // namespace

String DossierOrthographe() {
  String Donnees = qEnvironmentVariable("XDG_DATA_HOME");
  if (Donnees.isEmpty()) Donnees = QDir::homePath() + u"/.local/share"_s;
  return Donnees + u"/norvik/orthographe/"_s;
}

String NomLocaliseLangue(const String& ALangue) {
  // Keeps out folder names that cannot be tags: "fr-FR" passes, "default" does not, having seven
  // letters and no separator. What passes is plain ASCII, so the Latin-1 conversion below loses
  // nothing.
  static const QRegularExpression Motif(u"^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*$"_s);
  if (!Motif.match(ALangue).hasMatch()) return {};
  const QByteArray Id = ALangue.toLatin1().replace('-', '_');
  UErrorCode Erreur = U_ZERO_ERROR;
  char Langue[16] = {};
  // ICU calls return at once when Erreur already holds a failure, so one test after the second
  // call covers both. For "fr-FR" the code "fr" differs from the name "français", hence the
  // language is known.
  uloc_getLanguage(Id.constData(), Langue, sizeof Langue - 1, &Erreur);
  UChar Tampon[256];
  const int32_t LongueurLangue = uloc_getDisplayLanguage(Id.constData(), "fr", Tampon, 255, &Erreur);
  // ICU names an unknown language by its code.
  if (U_FAILURE(Erreur) || LongueurLangue <= 0 ||
      TexteIcu(Tampon, LongueurLangue).compare(String::fromLatin1(Langue), Qt::CaseInsensitive) == 0)
    return {};
  const int32_t Longueur = uloc_getDisplayName(Id.constData(), "fr", Tampon, 255, &Erreur);
  return U_FAILURE(Erreur) ? String() : TexteIcu(Tampon, Longueur).trimmed();
}

String NomDictionnaireHunspell(const String& ALangue) {
  // The copy is needed because replace works in place. split gives at least one part, even for an
  // empty tag, so Parties[0] exists.
  QStringList Parties = String(ALangue).replace(u'_', u'-').split(u'-');
  Parties[0] = Parties[0].toLower();
  if (Parties.size() > 1) Parties[1] = Parties[1].toUpper();
  return Parties.join(u'_');
}

String PaquetDictionnaireHunspell(const String& ALangue) {
  const QStringList Parties = NomDictionnaireHunspell(ALangue).toLower().split(u'_');
  // These languages have one package per country; the others one for all their countries.
  static const QStringList ParPays{u"de"_s, u"en"_s, u"pt"_s};
  const bool AvecPays = Parties.size() > 1 && ParPays.contains(Parties[0]);
  return u"hunspell-"_s + (AvecPays ? Parties[0] + u'-' + Parties[1] : Parties[0]);
}

bool HunspellDisponible() { return !QDir(DossierHunspell).entryList({u"*.aff"_s}, QDir::Files).isEmpty(); }

TMSNorvikSpellChecker::TMSNorvikSpellChecker() : TImplemente(true) {
  RecenserDictionnaires({});
  ChoisirDicoParDefaut();
}

TMSNorvikSpellChecker::~TMSNorvikSpellChecker() = default;

void TMSNorvikSpellChecker::SetActif(bool AActif) {
  FActif = AActif;
  if (FPersistanceActif) FPersistanceActif->EnregistrerActif(AActif);
}

String TMSNorvikSpellChecker::GetNomLangue() { return FDicoCourant ? FDicoCourant->UIName : String(); }

String TMSNorvikSpellChecker::GetLangue() { return FDicoCourant ? FDicoCourant->DictLangName : String(); }

void TMSNorvikSpellChecker::SetLangue(const String& ALangue) {
  for (const TPossede<TFileDicObj>& Dico : FDictionnaires)
    if (Dico->DictLangName == ALangue) {
      ActiverDico(Dico.Get());
      return;
    }
}

bool TMSNorvikSpellChecker::GetDictionnaires(TListeDictionnaires*& ADictionnaires) {
  ADictionnaires = &FDictionnaires;
  return true;
}

void TMSNorvikSpellChecker::AjouterMot(const String& AMot) {
  const String Mot = AMot.trimmed();
  if (!FSpellChecker || !FDicoCourant || Mot.isEmpty() || FDicoCourant->ContientMot(Mot)) return;
  // A dictionary made by ChoisirDicoParDefaut has no file yet; its path is set at the first word
  // added, and SaveDic creates the folder.
  if (FDicoCourant->FilePath.isEmpty())
    FDicoCourant->FilePath = DossierOrthographe() + FDicoCourant->DictLangName + u"/default.dic"_s;
  // The word goes in before the save because SaveDic writes FileLines; a failure takes it out
  // again, so memory and file agree.
  FDicoCourant->FileLines << Mot;
  try {
    FDicoCourant->SaveDic();
  } catch (...) {
    FDicoCourant->FileLines.removeLast();
    throw;
  }
}

bool TMSNorvikSpellChecker::Suggerer(const String& AMot, QStringList& ASuggestions) {
  ASuggestions.clear();
  if (!FSpellChecker) return false;
  for (const std::string& Suggestion : FSpellChecker->suggest(VersHunspell(*FSpellChecker, AMot)))
    ASuggestions << DepuisHunspell(*FSpellChecker, Suggestion);
  return !ASuggestions.isEmpty();
}

bool TMSNorvikSpellChecker::MotAccepte(const String& AMot, const QSet<String>& AMotsUtilisateur) const {
  // FSpellChecker must be loaded and AMotsUtilisateur must hold lower-case words. An ignored word
  // is sought as written and in lower case, so ignoring "mot" also covers "Mot". Hunspell is asked
  // last, only when the sets fail.
  const String Minuscules = AnsiLowerCase(AMot);
  return AMotsUtilisateur.contains(Minuscules) || FMotsIgnores.Contient(AMot) || FMotsIgnores.Contient(Minuscules) ||
         FSpellChecker->spell(VersHunspell(*FSpellChecker, AMot));
}

bool TMSNorvikSpellChecker::Verifier(const String& ATexte, TListeErreursOrthographe& AErreurs) {
  AErreurs.clear();
  if (!FSpellChecker) return false;
  // A paragraph break counts one character, as in the edit's own positions.
  const String Texte = String(ATexte).replace(u"\r\n"_s, u" "_s);
  // Rebuilt at each check, so a word just added counts at once; the trimming is needed because
  // LoadDic keeps surrounding spaces.
  QSet<String> MotsUtilisateur;
  if (FDicoCourant)
    for (const String& Mot : FDicoCourant->FileLines)
      MotsUtilisateur.insert(AnsiLowerCase(Mot.trimmed()));
  String Precedent;
  for (const TMotTexte& Mot : DecouperMots(Texte)) {
    const String Brut = Texte.mid(Mot.Debut, Mot.Longueur);
    const String Minuscules = AnsiLowerCase(Brut);
    TypeCorrectiveAction Action = TypeCorrectiveAction::CORRECTIVE_ACTION_NONE;
    // Repetition is tested before spelling, so a misspelt word repeated is proposed for deletion.
    // In "Le le chat" the second word, at 3 with length 2, equals "le" in lower case and is
    // reported; in "le, le" the comma prevents it.
    if (Mot.SuitMotPrecedent && Minuscules == Precedent)
      Action = TypeCorrectiveAction::CORRECTIVE_ACTION_DELETE;
    else if (!MotAccepte(Brut, MotsUtilisateur))
      Action = TypeCorrectiveAction::CORRECTIVE_ACTION_GET_SUGGESTIONS;
    if (Action != TypeCorrectiveAction::CORRECTIVE_ACTION_NONE)
      AErreurs.push_back({Cardinal(Mot.Debut), Cardinal(Mot.Longueur), Action, Minuscules});
    // Updated for erroneous words too, so three identical words in a row give two deletions.
    Precedent = Minuscules;
  }
  return true;
}

void TMSNorvikSpellChecker::IgnorerMots(const QStringList& AMots) {
  for (const String& Mot : AMots)
    FMotsIgnores.Inclure(Mot);
}

void TMSNorvikSpellChecker::Actualiser(Byte AMode) {
  switch (AMode) {
  case 0:
  case 1: {
    QStringList Connues;
    for (const TPossede<TFileDicObj>& Dico : FDictionnaires) {
      if (AMode == 1) Dico->LoadDic();
      // Upper case, because RecenserDictionnaires looks up folder names in that form.
      Connues << AnsiUpperCase(Dico->DictLangName);
    }
    RecenserDictionnaires(Connues);
    if (FDicoCourant && !FDicoCourant->RepertoireDicoIdentifie) {
      // Cleared first, since ChoisirDicoParDefaut keeps the current dictionary when there is one.
      FDicoCourant = nullptr;
      ChoisirDicoParDefaut();
    }
    break;
  }
  case 2:
    FMotsIgnores.Vider();
    if (FDicoCourant) ActiverDico(FDicoCourant);
    break;
  default: break;
  }
}

void TMSNorvikSpellChecker::SetPersistanceActif(const IRef<IPersistanceActifCorrecteur>& APersistance) {
  FPersistanceActif = APersistance;
  // The stored state replaces the present one; detaching with a null reference leaves FActif as it
  // was.
  if (FPersistanceActif) FActif = FPersistanceActif->LireActif();
}

void TMSNorvikSpellChecker::RecenserDictionnaires(const QStringList& ALanguesConnues) {
  const std::set<String> Connues(ALanguesConnues.begin(), ALanguesConnues.end());
  std::set<String> Vues;
  const QDir Dossier(DossierOrthographe());
  // Without the folder nothing is compared: the list and its RepertoireDicoIdentifie marks stay
  // unchanged.
  if (!Dossier.exists()) return;
  const String Preferee = AnsiUpperCase(LangueParDefaut());
  for (const String& Nom : Dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const String NomMajuscules = AnsiUpperCase(Nom);
    const String NomAffiche = NomLocaliseLangue(Nom);
    const String Fichier = Dossier.filePath(Nom) + u"/default.dic"_s;
    // A folder counts when its name is a known language, even with no file in it, or when it holds
    // a "default.dic" under any name.
    if (!NomAffiche.isEmpty() || QFileInfo::exists(Fichier)) {
      if (Connues.contains(NomMajuscules)) {
        TFileDicObj* const Dico = TrouverDico(Nom);
        if (Dico && !Dico->RepertoireDicoIdentifie) {
          // Compared before the path is overwritten. A folder that came back under the same path
          // keeps the words in memory; one that came back as "fr-fr" instead of "fr-FR" has its
          // file read.
          const bool Deplace = Dico->FilePath != Fichier;
          Dico->FilePath = Fichier;
          if (Deplace) Dico->LoadDic();
        }
        if (Dico) Dico->RepertoireDicoIdentifie = true;
      } else {
        TPossede<TFileDicObj> Dico(new TFileDicObj);
        Dico->FilePath = Fichier;
        Dico->LoadDic();
        Dico->DictLangName = Nom;
        Dico->UIName = NomAffiche;
        Dico->Default = NomMajuscules == Preferee;
        // The preferred language goes to the front of the list. FDicoCourant points to the
        // dictionary object, not to its place in the vector, so the insertion does not disturb it.
        if (Dico->Default)
          FDictionnaires.insert(FDictionnaires.begin(), std::move(Dico));
        else
          FDictionnaires.push_back(std::move(Dico));
      }
    }
    Vues.insert(NomMajuscules);
  }
  // Languages known before whose folder was not met this time are only marked; their entries stay
  // in the list, so pointers to them remain valid.
  for (const String& Connue : Connues)
    if (!Vues.contains(Connue))
      if (TFileDicObj* const Dico = TrouverDico(Connue)) Dico->RepertoireDicoIdentifie = false;
  // Makes equal display names distinct by adding the tag: folders "fr-FR" and "fr_FR" both give
  // "français (France)" and become "français (France) (fr-FR)" and "français (France) (fr_FR)".
  for (const TPossede<TFileDicObj>& Dico : FDictionnaires) {
    if (Dico->UIName.isEmpty()) continue;
    const String Nom = Dico->UIName;
    bool Conflit = false;
    for (const TPossede<TFileDicObj>& Autre : FDictionnaires)
      if (Autre.Get() != Dico.Get() && Autre->UIName == Nom) {
        Autre->UIName = Format(u"%s (%s)"_s, {Nom, Autre->DictLangName});
        Conflit = true;
      }
    if (Conflit) Dico->UIName = Format(u"%s (%s)"_s, {Nom, Dico->DictLangName});
  }
}

TFileDicObj* TMSNorvikSpellChecker::TrouverDico(const String& ALangue) const {
  // Case is ignored and the last match wins; null when there is none.
  const String Cherchee = AnsiUpperCase(ALangue);
  TFileDicObj* Trouve = nullptr;
  for (const TPossede<TFileDicObj>& Dico : FDictionnaires)
    if (AnsiUpperCase(Dico->DictLangName) == Cherchee) Trouve = Dico.Get();
  return Trouve;
}

bool TMSNorvikSpellChecker::ActiverDico(TFileDicObj* ADico) {
  // Tested before FSpellChecker is touched, so a language without a Hunspell dictionary leaves the
  // active checker in place.
  if (!HunspellSaitLangue(ADico->DictLangName)) return false;
  FSpellChecker = ChargerHunspell(NomDictionnaireHunspell(ADico->DictLangName));
  if (!FSpellChecker) return false;
  // Set only after a successful load; ChoisirDicoParDefaut reads it to learn whether an activation
  // worked.
  FDicoCourant = ADico;
  return true;
}

void TMSNorvikSpellChecker::ChoisirDicoParDefaut() {
  FSpellChecker = nullptr;
  if (FDicoCourant)
    ActiverDico(FDicoCourant);
  else
    for (const TPossede<TFileDicObj>& Dico : FDictionnaires)
      if (Dico->Default) ActiverDico(Dico.Get());
  const String Preferee = AnsiUpperCase(LangueParDefaut());
  if (FDicoCourant || Preferee.isEmpty()) return;
  // No user folder serves the preferred language, so an entry is made in memory, without a path.
  // Its tag is in upper case: "FR-FR" is what GetLangue returns, while NomDictionnaireHunspell
  // still turns it into "fr_FR".
  TPossede<TFileDicObj> Dico(new TFileDicObj);
  Dico->Default = true;
  Dico->DictLangName = Preferee;
  Dico->UIName = NomLocaliseLangue(Preferee);
  if (Dico->UIName.isEmpty()) Dico->UIName = Preferee;
  // ActiverDico stores the raw pointer, so the list must take ownership as soon as it succeeds.
  // When it fails, FDicoCourant stays null and the entry is dropped with Dico.
  if (ActiverDico(Dico.Get())) FDictionnaires.push_back(std::move(Dico));
}
