#pragma once
// The translation dictionary: every resource text by its key, and by its module and resource identifier, as
// a multilingual string holding one text per language of the language module. A text is looked up in the
// calling thread's preferred languages, else in French (language 12). Built once on the main thread from the
// language module's text tables and the modules' key maps, then read from any thread under its lock.
//
// Text table of a language ("CHAINES"), UTF-8: elements <chaine numero="N" ... cle="KEY">text</chaine>, or
// closed by "/>" for an empty text; keys and texts may hold named entities.
// Key map of a module ("DRC"), code page 1252: lines "#define KEY NNNNN", then, in the same order, lines
// TAB KEY "," TAB L"French text" with the C escapes \r \n \t, \xHHHH and a backslash before any other
// character (scripts/cles-ressources writes the program's).

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/traduction/LanguesPreferees.h"
#include "plateforme/Format.h"

#include <QHash>

#include <map>
#include <memory>
#include <mutex>

inline constexpr TChaineRessource Traduction_RS_ModuleIntrouvable{
    u"Installation incorrecte : impossible de charger le module de ressources.", u"Traduction_RS_ModuleIntrouvable"};
inline constexpr TChaineRessource Traduction_RS_CleEnDoublon{u"La clé de traduction %s est en doublon.",
                                                             u"Traduction_RS_CleEnDoublon"};
inline constexpr TChaineRessource Traduction_RS_RessourceEnDoublon{
    u"La ressource %d du module %d est déclarée deux fois dans les tables de clés.",
    u"Traduction_RS_RessourceEnDoublon"};

struct TypeModuleEtIdRessource {
  Int64 Module = 0;
  Integer IdRessource = 0;
  friend bool operator==(const TypeModuleEtIdRessource&, const TypeModuleEtIdRessource&) = default;
  friend auto operator<=>(const TypeModuleEtIdRessource&, const TypeModuleEtIdRessource&) = default;
};

struct IPersonnalisationTraductions : IInterface {
  static constexpr TGUID IID = TGUID::De("{6A0F1E4C-3B52-4C1B-9C7D-2E8B51A7D460}");
  // Changes in place the text of one key in one language.
  virtual void Personnaliser(String& ATexte, Word AIdLangue) = 0;

protected:
  ~IPersonnalisationTraductions() = default;
};

struct IDictionnaireTraductions : IInterface {
  static constexpr TGUID IID = TGUID::De("{0E4A8C1D-5F27-4B9E-A6D3-7C1B2F9E8A54}");
  virtual TypeLangues GetLangues() = 0;
  virtual TypeLangues GetLanguesEvaluees() = 0;
  // A key not known yet is entered without text and gives an empty text.
  virtual String GetTraductionDeCle(const String& ACle) = 0;
  // Empty when the pair is in no key map.
  virtual String GetTraductionRessource(Int64 AModule, Integer AIdRessource) = 0;
  virtual void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, Word AIdLangue) = 0;
  virtual bool EstCharge() = 0;

protected:
  ~IDictionnaireTraductions() = default;
};

// What the dictionary is built from.
struct TypeSourceTraductions {
  // The text table of each language of the language module, in the module's order.
  std::vector<std::pair<Word, QByteArray>> Chaines;
  // The key map of each module that has resource texts.
  std::vector<std::pair<Int64, QByteArray>> TablesCles;
  // Each text preceded by its number and a blank ("-NumerosClesTraduction").
  bool AjouterPrefixe = false;
};

class TChaineMultilingue final {
public:
  explicit TChaineMultilingue(std::size_t ANombreLangues);

  bool GetTraductionDeLangue(std::size_t AIndiceLangue, String& AValeur) const;
  void SetTraductionDeLangue(std::size_t AIndiceLangue, const String& AValeur);
  String GetTraduction(const TypeLangues& ALangues, std::size_t AIndiceLangueParDefaut, bool AAjouterPrefixe) const;
  static TypeLangues LanguesEvaluees(const TypeLangues& ALangues, std::size_t AIndiceLangueParDefaut);
  // True the first time only.
  bool Referencer();
  // False for a language without text; otherwise the text is back to its initial one, in ATexte, for the
  // personalisation to change and SetTraductionDeLangue to store.
  bool PreparerPersonnalisation(std::size_t AIndiceLangue, String& ATexte);
  const String& GetPrefixe() const { return FPrefixe; }
  void SetPrefixe(const String& APrefixe) { FPrefixe = APrefixe; }

private:
  std::vector<String> FTraductions;
  std::vector<bool> FDefinies;
  std::vector<String> FTraductionsInit;
  std::vector<bool> FPersonnalisees;
  String FPrefixe;
  bool FDejaReferencee = false;
};

class TDictionnaireTraductions final : public TImplemente<TObjetInterfacable, IDictionnaireTraductions> {
  NORVIK_CLASSE(TDictionnaireTraductions, TObjetInterfacable);

  // Exception for a key or a (module, identifier) named twice in the key maps.
  explicit TDictionnaireTraductions(const TypeSourceTraductions& ASource);

  TypeLangues GetLangues() override;
  TypeLangues GetLanguesEvaluees() override;
  String GetTraductionDeCle(const String& ACle) override;
  String GetTraductionRessource(Int64 AModule, Integer AIdRessource) override;
  void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, Word AIdLangue) override;
  bool EstCharge() override;
  // True when French was not among the module's languages and was appended.
  bool GetLangueDevAjoutee() const { return FLangueDevAjoutee; }

protected:
  ~TDictionnaireTraductions() override = default;

private:
  TChaineMultilingue& Trouver(const String& ACle);
  void LireChaines(std::size_t AIndiceLangue, const QByteArray& AContenu);
  void LireTableCles(Int64 AModule, const QByteArray& AContenu);

  std::mutex FSectionCritique;
  TypeLangues FLangues;
  bool FLangueDevAjoutee = false;
  std::size_t FIndiceLangueParDefaut = 0;
  std::map<String, std::unique_ptr<TChaineMultilingue>> FDictParCle;
  std::map<TypeModuleEtIdRessource, TChaineMultilingue*> FDictParModuleEtIdRessource;
  bool FAjouterPrefixe;
};

// The process's dictionary. Installer builds it and Finaliser drops it, on the main thread while no other
// thread reads resource texts; in between, resource texts are read through it in every thread. A failed
// build leaves none, and the French texts stay. GetDictionnaire is for the main thread.
class TSingletonDictionnaireTraductions final {
public:
  TSingletonDictionnaireTraductions() = delete;
  // The dictionary, or nullptr.
  static IRef<IDictionnaireTraductions> GetDictionnaire();
  // Raises what the build raises.
  static void Installer(const TypeSourceTraductions& ASource);
  // Back to the French texts.
  static void Finaliser();
};

// A text of the key map literal: L"..." with its escapes, decoded.
String DecoderLitteralTableCles(const String& ALitteral);
