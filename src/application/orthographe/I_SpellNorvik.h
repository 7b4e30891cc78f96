#pragma once
// The application's one spell checker, reached only through TSpellNorvik as an INorvikSpellChecker, asked
// for afresh each time it is needed; the user dictionaries it lists (TFileDicObj); the message built when a
// language cannot be checked. Main thread only.

#include "noyau/modele/ClasseFinalisable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"
#include "plateforme/Possession.h"

#include <QStringList>

#include <vector>

inline constexpr TChaineRessource I_SpellNorvik_RS_ChargementEchoue_S{
    u"Le chargement du correcteur pour la langue « %s » a échoué.", u"I_SpellNorvik_RS_ChargementEchoue_S"};
inline constexpr TChaineRessource I_SpellNorvik_RS_ModuleAbsent{
    u"Soit la langue a été installée sans son module de correcteur orthographique soit des mises à jour sont en "
    u"attente.",
    u"I_SpellNorvik_RS_ModuleAbsent"};
// Linux has no system page of language settings to link to: the message names the Hunspell dictionary
// package that brings the missing language.
inline constexpr TChaineRessource I_SpellNorvik_RS_InstallerDictionnaire_S{
    u"Installez le dictionnaire Hunspell « %s » pour régler le problème.", u"I_SpellNorvik_RS_InstallerDictionnaire_S"};

inline constexpr TChaineRessource I_SpellNorvik_RS_MotNonEncodable{
    u"un mot ne peut pas s'écrire dans l'encodage du fichier.", u"I_SpellNorvik_RS_MotNonEncodable"};
inline constexpr TChaineRessource I_SpellNorvik_RS_FichierIllisible{
    u"le fichier n'a pas pu être lu, ses mots seraient perdus.", u"I_SpellNorvik_RS_FichierIllisible"};

// What the checker proposes for an error.
enum class TypeCorrectiveAction : Cardinal {
  CORRECTIVE_ACTION_NONE,
  CORRECTIVE_ACTION_GET_SUGGESTIONS,
  CORRECTIVE_ACTION_REPLACE,
  CORRECTIVE_ACTION_DELETE
};

struct TSpellingErrorRec {
  // In UTF-16 units of the checked text, a CR LF pair counting one.
  Cardinal Start = 0;
  Cardinal Length = 0;
  TypeCorrectiveAction CorrectiveAction = TypeCorrectiveAction::CORRECTIVE_ACTION_NONE;
  // The erroneous characters, lower-cased.
  String Word;
};

using TListeErreursOrthographe = std::vector<TSpellingErrorRec>;

// One language's user dictionary, "default.dic" in the language's folder: one word a line, an optional first
// line holding "#LID" kept apart in DicFileHeaderLangID. The file is written back in the encoding and with the
// line breaks it was read with (UTF-8 and LF for a new one).
class TFileDicObj final : public TObject {
  NORVIK_CLASSE(TFileDicObj, TObject);

  TFileDicObj() = default;

  String DicFileHeaderLangID;
  String DictLangName;
  String UIName;
  String FilePath;
  QStringList FileLines;
  bool Modified = false;
  bool Default = false;
  bool RepertoireDicoIdentifie = true;

  // The file exists and was not refused at the last reading.
  bool DicIsPresent() const;
  bool IsALang() const { return !UIName.isEmpty(); }
  // Reads the file when it exists; a file that cannot be read leaves the words as they were and is no longer
  // present, so that it is never overwritten.
  void LoadDic();
  // Writes the header, when there is one, then FileLines, through a temporary file and a rename; raises
  // EFCreateError, the old file kept, when that fails.
  void SaveDic();
  // The word is held, case ignored.
  bool ContientMot(const String& AMot) const;

  enum class TypeEncodageDic : Byte { edUtf8, edUtf8Bom, edUtf16LE, edUtf16BE, edLatin1 };

private:
  ~TFileDicObj() override = default;

  TypeEncodageDic FEncodage = TypeEncodageDic::edUtf8;
  String FSautLigne = u"\n"_s;
  bool FIllisible = false;
};

using TListeDictionnaires = std::vector<TPossede<TFileDicObj>>;

// Where the active state of a checker is kept; none is attached in this program.
struct IPersistanceActifCorrecteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{5E0A3C1B-7D4F-4B8E-A2C6-91F3D0B4E857}");

  virtual void EnregistrerActif(bool AActif) = 0;
  virtual bool LireActif() = 0;

protected:
  ~IPersistanceActifCorrecteur() = default;
};

struct INorvikSpellChecker : IInterface {
  static constexpr TGUID IID = TGUID::De("{2CD1C397-CB5B-4A25-9CCE-0CBAB7FCD836}");

  virtual void SetActif(bool AActif) = 0;
  virtual bool GetActif() = 0;
  // The active language's display name; empty when none.
  virtual String GetNomLangue() = 0;
  // Activates the first dictionary whose tag is exactly ALangue; the caller reads GetLangue to learn whether
  // it changed.
  virtual void SetLangue(const String& ALangue) = 0;
  virtual String GetLangue() = 0;
  virtual bool EstDisponible() = 0;
  // The list stays the checker's.
  virtual bool GetDictionnaires(TListeDictionnaires*& ADictionnaires) = 0;
  virtual void AjouterMot(const String& AMot) = 0;
  virtual bool Suggerer(const String& AMot, QStringList& ASuggestions) = 0;
  // Fills AErreurs; false when no checker is loaded.
  virtual bool Verifier(const String& ATexte, TListeErreursOrthographe& AErreurs) = 0;
  virtual void IgnorerMots(const QStringList& AMots) = 0;
  // 0 rescans the dictionaries, 1 reloads their files first, 2 forgets the ignored words.
  virtual void Actualiser(Byte AMode) = 0;
  virtual void SetPersistanceActif(const IRef<IPersistanceActifCorrecteur>& APersistance) = 0;

protected:
  ~INorvikSpellChecker() = default;
};

class TSpellNorvik final : public TClasseFinalisable {
public:
  static void Init(IRef<INorvikSpellChecker> ACorrecteur);
  static void SetNil();
  static bool TryGet(IRef<INorvikSpellChecker>& ACorrecteur);
  static void Finaliser() { SetNil(); }

private:
  static inline IRef<INorvikSpellChecker> FCorrecteur;
};

class TGenHTML final {
public:
  TGenHTML() = delete;

  // Three lines: the language ALangue failed to load, why, and the package ADictionnaire of the Hunspell
  // dictionary to install.
  static String SpellCheckerNotSupported(const String& ALangue, const String& ADictionnaire);
};
