#pragma once
// Binds the fields of an option record to two property stores, the current values and the defaults, so
// that the options can be loaded from their file ("<Nom>.xml", root "Options", in the application's
// internal folder), listed, changed and reset by the developer options dialog, saved, and exchanged with a
// server as XML. Changes by position reach the current store only; RelierOptions carries them into the
// record. Main thread only.

#include "objets/xml/DomXml.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/proprietes/SauvegardeurProprietes.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"

#include <QStringList>

#include <functional>
#include <type_traits>

class TDateTime;

inline constexpr TChaineRessource OptionsWrapper_RS_Modification_SS{u"Modification de %s (%s)",
                                                                    u"OptionsWrapper_RS_Modification_SS"};
inline constexpr TChaineRessource OptionsWrapper_RS_QuestionRelease_S{
    u"Voulez-vous lire le fichier xml (%s) d'options alors que le logiciel a été compilé en mode release\r\n"
    u"et que le fichier xml ne contient pas forcément les options de production ?",
    u"OptionsWrapper_RS_QuestionRelease_S"};

// What the dialog needs to show and edit one option.
struct TAutreInfo {
  String Description;
  // The enumeration's or set's type name; empty for other kinds.
  String StrDuType;
  // The enumeration's names (of a set: its members' type), from its lowest value.
  QStringList ListeEnum;
  Integer MinEnum = 0;
};

// Asks the user for a new value of a non-boolean option; given by the dialog that edits the options.
struct IOptionSaisiesDiverses : IInterface {
  static constexpr TGUID IID = TGUID::De("{32DF87D5-B3FE-4235-A270-3162E2EDA608}");

  // AValeur changed in place; true when the user accepted it.
  virtual bool SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ACaption, TObject* AFiche,
                            const QStringList& AListeEnum, Integer AMinEnum) = 0;

protected:
  ~IOptionSaisiesDiverses() = default;
};

template <class T>
concept TypeOptionSimple = std::is_same_v<T, Integer> || std::is_same_v<T, Cardinal> || std::is_same_v<T, Int64> ||
    std::is_same_v<T, double> || std::is_same_v<T, TDateTime> || std::is_same_v<T, String> || std::is_same_v<T, bool>;

class TOptionsWrapper : public TObject {
  NORVIK_CLASSE(TOptionsWrapper, TObject);

  TOptionsWrapper() = default;

  const String& Nom() const { return FNom; }
  void SetNom(const String& ANom) { FNom = ANom; }
  void SetSaisie(const IRef<IOptionSaisiesDiverses>& ASaisie) { FSaisie = ASaisie; }

  // ARelire false: the stores take the record's values and the defaults, the information is built (the
  // stores must not hold those paths yet); true: the record takes the current store's values, fields absent
  // from it unchanged.
  virtual void DeclarerOptions(bool ARelire) = 0;

  // The simple kinds of options: Integer, Cardinal, Int64, double, TDateTime, String or bool.
  template <class T>
  requires TypeOptionSimple<T>
  void DeclarerOption(const String& APathProp, T& AVal, T& AValDefaut, const String& ADescription, bool ARelire);
  // ATypeEnum may be nil.
  void DeclarerOptionEnum(const String& APathProp, Byte& AVal, Byte& AValDefaut, const String& ADescription,
                          PTypeInfo ATypeEnum, bool ARelire);
  // ATaille bytes (1 to 32); ATypeSet may be nil.
  void DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut, const String& ADescription,
                         Integer ATaille, PTypeInfo ATypeSet, bool ARelire);
  // A set described by ATypeSet (tkSet), bound through its stored bytes; a set without member type gets no
  // type name nor member names.
  void DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut, const String& ADescription,
                         PTypeInfo ATypeSet, bool ARelire);
  void DeclarerSousOptions(const String& APathProp);

  void Vider();
  void Actualiser();
  void RelierOptions() { DeclarerOptions(true); }

  // "<internal folder>/<Nom>.xml"; the folder is asked once per process.
  String GetNomFichier() const;
  // False when there is no file, when the user declines to read it (started without parameters), or when
  // the file is damaged: it is then set aside (noyau/FichierCorrompu.h) and the record keeps its values.
  // A file that cannot be read raises.
  bool ChargerFichier(const String& AFichier = {});
  // Every error ignored.
  void SauverFichier();
  void SupprimerFichier();
  void EcrireXML(const IDOMNode& ANode);
  void LireXML(const IDOMNode& ANode);

  // The current store's leaves, depth first, names in order.
  Integer NbOptions() const;
  // Beyond the last: an empty path and an empty value.
  void GetOptionNumero(Integer AIndice, String& APath, TProprietes::TypeValeurProp& AValeur) const;
  String GetNomOption(Integer AIndice) const;
  String GetDescriptionOption(Integer AIndice) const;
  String GetTypeOption(Integer AIndice) const;
  String GetValeurEnTexte(Integer AIndice) const;
  // EExceptionProprieteInexistante when the path is missing from the default store.
  bool EstValeurParDefaut(Integer AIndice) const;
  // A boolean flips; another kind is asked through the input service (nothing without one). True.
  bool ModifierOption(Integer AIndice, TObject* AFiche);
  bool RetablirValeurParDefaut(Integer AIndice);

  // Asked before reading an option file when the program was started without parameters; the answer
  // "no" (or no question set) leaves the defaults. The GUI sets it.
  using TQuestion = std::function<bool(const String& AQuestion)>;
  static void DefinirQuestionLecture(TQuestion AQuestion);

protected:
  ~TOptionsWrapper() override = default;

private:
  template <class T>
  void Declarer(const String& APathProp, T& AVal, T& AValDefaut, TAutreInfo AInfo, bool ARelire);
  const TAutreInfo* TrouverInfo(const String& APath) const;

  String FNom;
  TProprietes FCourant;
  TProprietes FDefaut;
  QList<std::pair<String, TAutreInfo>> FInfos;
  IRef<IOptionSaisiesDiverses> FSaisie;
};

using TFabriqueOptionsWrapper = TOptionsWrapper* (*)();

// Appends a wrapper class to those loaded by ChargerOptionsAuDemarrage.
void RecenserOptionsWrapper(TFabriqueOptionsWrapper AFabrique);
template <class T>
void RecenserOptionsWrapper() {
  RecenserOptionsWrapper([]() -> TOptionsWrapper* { return new T; });
}
// Once, at start-up before the first window: each registered wrapper loads its file into its record; the
// list is then emptied.
void ChargerOptionsAuDemarrage();
