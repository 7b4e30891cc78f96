/*
 * Moves option values along one path: record fields go into a current and a default property
 * store, the current store goes to and from XML, and a second pass brings it back into the record.
 * A single virtual, DeclarerOptions, drives both directions through its flag, so each declaring
 * method here has a write half and a read half. The methods taking a position walk the current
 * store to find a path, then use that path to reach the default store or the descriptive
 * information. Actualiser must have filled the stores before options are listed or saved, whereas
 * loading can start from empty stores.
 */
#include "objets/options/OptionsWrapper.h"

#include "noyau/conteneurs/EncodageSetOf.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "objets/proprietes/SauvegardeurXML.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

#include <QDir>
#include <QFile>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;
using enum TProprietes::TypeTypeProp;

// Held in a function-local static, so it is constructed on first use and one question serves all
// wrappers of the process.
TOptionsWrapper::TQuestion& QuestionLecture() {
  static TOptionsWrapper::TQuestion Question;
  return Question;
}

// Built on first use, so a registration made during static initialisation of another source file
// already finds a constructed list.
QList<TFabriqueOptionsWrapper>& WrappersRecenses() {
  static QList<TFabriqueOptionsWrapper> LListe;
  return LListe;
}

TAutreInfo InfoEnum(const String& ADescription, PTypeInfo ATypeEnum) {
  TAutreInfo Info{ADescription, {}, {}, 0};
  // Without type information only the description is filled; the empty name list then makes the
  // display fall back on numbers.
  if (!ATypeEnum) return Info;
  Info.StrDuType = NomType(ATypeEnum);
  // The names are stored from index 0, so MinEnum is what turns a value into an index: with a
  // lowest value of 2, value 3 is at index 1.
  Info.MinEnum = Integer(ATypeEnum->MinValue);
  for (const char* Nom : ATypeEnum->NomsEnum)
    Info.ListeEnum.append(String::fromUtf8(Nom));
  return Info;
}

}  // namespace

// Common path of the simple kinds. The current store is bound in both passes, in the direction
// given by ARelire; the default store and the information belong to the first pass alone.
template <class T>
void TOptionsWrapper::Declarer(const String& APathProp, T& AVal, T& AValDefaut, TAutreInfo AInfo, bool ARelire) {
  FCourant.Lier(APathProp, AVal, ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire);
  // A read pass must stop here: going on would bind the defaults a second time and append a
  // duplicate entry to FInfos on every RelierOptions.
  if (ARelire) return;
  FDefaut.Lier(APathProp, AValDefaut, TProprietes::TypeSensLiaison::sEcrire);
  FInfos.append({APathProp, std::move(AInfo)});
}

template <class T>
requires TypeOptionSimple<T>
void TOptionsWrapper::DeclarerOption(const String& APathProp, T& AVal, T& AValDefaut, const String& ADescription,
                                     bool ARelire) {
  Declarer(APathProp, AVal, AValDefaut, {ADescription, {}, {}, 0}, ARelire);
}

// The template's body is in this source file, so other files can link only against the
// instantiations listed here. They match the types of TypeOptionSimple; a type added to the
// concept needs its line here too.
template void TOptionsWrapper::DeclarerOption(const String&, Integer&, Integer&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, Cardinal&, Cardinal&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, Int64&, Int64&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, double&, double&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, TDateTime&, TDateTime&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, String&, String&, const String&, bool);
template void TOptionsWrapper::DeclarerOption(const String&, bool&, bool&, const String&, bool);

// Same two passes as Declarer, but bound through LierEnum on the underlying byte, with the names
// taken from ATypeEnum kept for display.
void TOptionsWrapper::DeclarerOptionEnum(const String& APathProp, Byte& AVal, Byte& AValDefaut,
                                         const String& ADescription, PTypeInfo ATypeEnum, bool ARelire) {
  const auto Mode = ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire;
  FCourant.LierEnum(APathProp, AVal, Mode);
  if (ARelire) return;
  FDefaut.LierEnum(APathProp, AValDefaut, Mode);
  FInfos.append({APathProp, InfoEnum(ADescription, ATypeEnum)});
}

void TOptionsWrapper::DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut,
                                        const String& ADescription, Integer ATaille, PTypeInfo ATypeSet, bool ARelire) {
  const auto Mode = ARelire ? TProprietes::TypeSensLiaison::sLire : TProprietes::TypeSensLiaison::sEcrire;
  FCourant.LierSet(APathProp, AVal, ATaille, Mode);
  if (ARelire) return;
  FDefaut.LierSet(APathProp, AValDefaut, ATaille, Mode);
  // The member names come from the element type, so InfoEnum first records the element type's
  // name; the next line replaces it with the name of the set type itself.
  TAutreInfo Info = InfoEnum(ADescription, ATypeSet ? ATypeSet->TypeElement : nullptr);
  if (ATypeSet) Info.StrDuType = NomType(ATypeSet);
  FInfos.append({APathProp, std::move(Info)});
}

// Works on byte copies of the two sets and hands them to the overload taking a size. ATypeSet is
// dereferenced at once and must not be null here, unlike in that overload.
void TOptionsWrapper::DeclarerOptionSet(const String& APathProp, void* AVal, void* AValDefaut,
                                        const String& ADescription, PTypeInfo ATypeSet, bool ARelire) {
  TBytes Octets = ATypeSet->OctetsEnsemble(AVal);
  TBytes OctetsDefaut = ATypeSet->OctetsEnsemble(AValDefaut);
  // A set type without element type is passed on as null, which leaves the type name and the
  // member names empty.
  DeclarerOptionSet(APathProp, Octets.data(), OctetsDefaut.data(), ADescription, Integer(Octets.size()),
                    ATypeSet->TypeElement ? ATypeSet : nullptr, ARelire);
  // The read pass has changed only the local copy, so it must be written back. If the path was
  // absent from the store, the copy still holds the set's present bytes and the set keeps its
  // value.
  if (ARelire) ATypeSet->AffecterOctetsEnsemble(AVal, Octets);
}

// Takes no ARelire because it may run in both passes: a path already present is left as it is. The
// nested store is created inside the loop, so the current and default stores never share one.
void TOptionsWrapper::DeclarerSousOptions(const String& APathProp) {
  for (TProprietes* Props : {&FCourant, &FDefaut})
    if (!Props->ProprieteExiste(APathProp))
      Props->Ajouter(APathProp, TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
}

// The three containers describe the same paths and are emptied together; clearing only some would
// leave information without values, or the reverse.
void TOptionsWrapper::Vider() {
  FCourant.Vider();
  FDefaut.Vider();
  FInfos.clear();
}

// Rebuilds the stores from the record. Emptying comes first because the write pass expects its
// paths to be absent; changes made in the current store and not yet carried over by RelierOptions
// are lost.
void TOptionsWrapper::Actualiser() {
  Vider();
  DeclarerOptions(false);
}

String TOptionsWrapper::GetNomFichier() const {
  static const String Dossier = GetRepertoireInterneApplication({});
  // Only the folder is kept between calls; FNom is read each time, so a later SetNom changes the
  // file used.
  return Dossier + FNom + u".xml"_s;
}

void TOptionsWrapper::DefinirQuestionLecture(TQuestion AQuestion) { QuestionLecture() = std::move(AQuestion); }

// Steps run from cheapest to most binding: existence, the user's consent, reading the bytes, then
// parsing. A given AFichier goes through the same question and the same setting aside as the
// wrapper's own file.
bool TOptionsWrapper::ChargerFichier(const String& AFichier) {
  const String Fichier = AFichier.isEmpty() ? GetNomFichier() : AFichier;
  if (!QFileInfo::exists(Fichier)) return false;
  if (TLigneDeCommande::ParamCount() == 0) {
    const TQuestion& Question = QuestionLecture();
    // With no question set, the first test already refuses, so an empty std::function is never
    // called.
    if (!Question || !Question(Format(OptionsWrapper_RS_QuestionRelease_S, {ClassName()}))) return false;
  }
  // Read first: a file that cannot be read is no damaged file and stays.
  QFile Flux(Fichier);
  if (!Flux.open(QIODevice::ReadOnly)) throw EFOpenError(SFOpenErrorEx, {Fichier, Flux.errorString()});
  // The whole content is in memory and the file closed before parsing, so no handle of this method
  // is open on it when it has to be moved aside.
  const TBytes Octets = Flux.readAll();
  Flux.close();
  // Only these four exception types count as a damaged file. Others leave the method as they are,
  // with the file still in place.
  try {
    const IDOMDocument Document = IDOMDocument::DepuisOctets(Octets);
    LireXML(Document.documentElement());
  } catch (const EDOMParseError& E) {
    MettreFichierDeCote(Fichier, E.Message());
    return false;
  } catch (const EExceptionPropriete& E) {
    MettreFichierDeCote(Fichier, E.Message());
    return false;
  } catch (const EConvertError& E) {
    MettreFichierDeCote(Fichier, E.Message());
    return false;
  } catch (const EStringListError& E) {
    MettreFichierDeCote(Fichier, E.Message());
    return false;
  }
  return true;
}

// Writes the current store, not the record: after a direct change to the record's fields,
// Actualiser must run first for the change to reach the file.
void TOptionsWrapper::SauverFichier() {
  try {
    const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
    EcrireXML(Document.documentElement());
    const String Fichier = GetNomFichier();
    // Creates the missing folders above the file; for "/a/b/X.xml" the part before the last slash
    // is "/a/b".
    QDir().mkpath(Fichier.left(Fichier.lastIndexOf(u'/')));
    TXMLUtils::SauverDocument(Document, Fichier);
  } catch (const std::exception&) {
    // Saving the developer options is best effort.
  }
}

void TOptionsWrapper::SupprimerFichier() { QFile::remove(GetNomFichier()); }

void TOptionsWrapper::EcrireXML(const IDOMNode& ANode) { TSauvegardeurXML::EcrireXML(FCourant, ANode); }

void TOptionsWrapper::LireXML(const IDOMNode& ANode) {
  TSauvegardeurXML::LireXML(FCourant, ANode);
  // Reached only when the whole XML was read, so an exception in the line above leaves the record
  // untouched even if the current store was partly changed.
  RelierOptions();
}

// Walks the store at each call, as GetOptionNumero does, so both agree on the order and valid
// positions run from 0 to NbOptions() - 1.
Integer TOptionsWrapper::NbOptions() const {
  Integer Nombre = 0;
  for (TEnumerateurProprietes Enum = FCourant.GetEnumerator(); Enum.MoveNext();)
    ++Nombre;
  return Nombre;
}

void TOptionsWrapper::GetOptionNumero(Integer AIndice, String& APath, TypeValeurProp& AValeur) const {
  Integer Position = 0;
  for (TEnumerateurProprietes Enum = FCourant.GetEnumerator(); Enum.MoveNext(); ++Position)
    if (Position == AIndice) {
      const TProprietes::TypeCoupleEnumere Couple = Enum.Current();
      APath = Couple.PathProp;
      AValeur = Couple.ValeurProp;
      return;
    }
  // A negative position matches nothing either and ends here, with both outputs reset rather than
  // left at the caller's old values.
  APath.clear();
  AValeur = TypeValeurProp();
}

String TOptionsWrapper::GetNomOption(Integer AIndice) const {
  String Path;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, Path, LValeur);
  return Path;
}

// Searches by path because FInfos is in order of declaration, which need not be the store's order.
// Case is ignored, the first match wins, and the pointer is valid only until FInfos next changes.
const TAutreInfo* TOptionsWrapper::TrouverInfo(const String& APath) const {
  for (const auto& [LPath, LInfo] : FInfos)
    if (AnsiSameText(LPath, APath)) return &LInfo;
  return nullptr;
}

String TOptionsWrapper::GetDescriptionOption(Integer AIndice) const {
  const TAutreInfo* const Info = TrouverInfo(GetNomOption(AIndice));
  return Info ? Info->Description : String();
}

String TOptionsWrapper::GetTypeOption(Integer AIndice) const {
  String Path;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, Path, LValeur);
  const TAutreInfo* const Info = TrouverInfo(Path);
  // The declared name takes precedence, since an enumeration is held as a plain number in the
  // store and would otherwise be shown as "Integer".
  if (Info && !Info->StrDuType.isEmpty()) return Info->StrDuType;
  switch (LValeur.TypeProp) {
  case tvInteger: return u"Integer"_s;
  case tvCardinal: return u"Cardinal"_s;
  case tvInt64: return u"Int64"_s;
  case tvDouble: return u"Double"_s;
  case tvString: return u"STRING"_s;
  case tvBoolean: return u"Boolean"_s;
  case tvProprietes: return u"Proprietes"_s;
  case tvSet: return u"Set"_s;
  case tvBlob: return u"Blob"_s;
  case tvTDateTime: return u"TDateTime"_s;
  }
  return {};
}

String TOptionsWrapper::GetValeurEnTexte(Integer AIndice) const {
  String Path;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, Path, LValeur);
  const TAutreInfo* const Info = TrouverInfo(Path);
  const QStringList Noms = Info ? Info->ListeEnum : QStringList();
  const Integer Min = Info ? Info->MinEnum : 0;
  switch (LValeur.TypeProp) {
  case tvInteger: {
    // Index of the name, computed in 64 bits so that the subtraction cannot overflow. With a
    // lowest value of 2, value 3 gives index 1, the second name. A plain Integer has no names and
    // a minimum of 0, so its own number is shown.
    const Int64 Position = Int64(LValeur.VInteger) - Min;
    if (Position >= 0 && Position < Noms.size()) return Noms[Position];
    return IntToStr(Position);
  }
  case tvCardinal: return String::number(LValeur.VCardinal);
  case tvInt64: return IntToStr(LValeur.VInt64);
  case tvDouble: return FloatToStr(LValeur.VDouble);
  case tvString: return LValeur.EnString();
  case tvBoolean: return LValeur.VBoolean ? u"TRUE"_s : u"FALSE"_s;
  case tvProprietes: return u"..."_s;
  case tvSet: {
    TypeSetOfByte LSet;
    LSet.Octets = LValeur.VSet;
    // Without member names the set is shown in its encoded text form instead of a bracketed list.
    if (Noms.isEmpty()) {
      String Texte;
      TEncodageSetOf::EncoderSetOfEnCHaine(Texte, LSet);
      return Texte;
    }
    // Members are collected in ascending order over the 256 values that 32 bytes can hold; a set
    // with no member gives "[]".
    QStringList Membres;
    for (Integer I = 0; I < 256; ++I)
      if (LSet.Contient(Byte(I))) Membres.append(I < Noms.size() && I - Min >= 0 ? Noms[I - Min] : IntToStr(I));
    return u'[' + Membres.join(u", "_s) + u']';
  }
  case tvBlob: return u"Blob"_s;
  case tvTDateTime: return DateToStr(LValeur.VTDateTime);
  }
  return {};
}

bool TOptionsWrapper::EstValeurParDefaut(Integer AIndice) const {
  String Path;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, Path, LValeur);
  // The default is looked up by path, not by position, so the two stores need not enumerate alike.
  return LValeur == FDefaut.GetAvecException(Path);
}

// Edits a copy of the value and assigns it to the current store only on acceptance, so a cancelled
// entry changes nothing. The record follows at the next RelierOptions.
bool TOptionsWrapper::ModifierOption(Integer AIndice, TObject* AFiche) {
  String Path;
  TypeValeurProp LValeur;
  GetOptionNumero(AIndice, Path, LValeur);
  if (LValeur.TypeProp == tvBoolean) {
    FCourant.Affecter(Path, TypeValeurProp::DepuisBoolean(!LValeur.VBoolean));
    return true;
  }
  if (!FSaisie) return true;
  const TAutreInfo* const Info = TrouverInfo(Path);
  // For path "A.B" of type Integer the caption reads "Modification de A.B (Integer)".
  const String Caption = Format(OptionsWrapper_RS_Modification_SS, {Path, GetTypeOption(AIndice)});
  if (FSaisie->SaisirValeur(LValeur, Caption, AFiche, Info ? Info->ListeEnum : QStringList(), Info ? Info->MinEnum : 0))
    FCourant.Affecter(Path, LValeur);
  return true;
}

// Copies the default into the current store only; the record keeps its value until RelierOptions.
bool TOptionsWrapper::RetablirValeurParDefaut(Integer AIndice) {
  const String Path = GetNomOption(AIndice);
  FCourant.Affecter(Path, FDefaut.GetAvecException(Path));
  return true;
}

void RecenserOptionsWrapper(TFabriqueOptionsWrapper AFabrique) { WrappersRecenses().append(AFabrique); }

void ChargerOptionsAuDemarrage() {
  // The list is taken and emptied before the loop, so a wrapper registered during loading cannot
  // disturb the iteration, and a second call finds only what was registered since.
  const QList<TFabriqueOptionsWrapper> Fabriques = std::exchange(WrappersRecenses(), {});
  for (const TFabriqueOptionsWrapper Fabrique : Fabriques) {
    // The wrapper is needed for one turn only: the loaded values stay in the record it is bound
    // to.
    const TPossede Wrapper(Fabrique());
    Wrapper->ChargerFichier();
  }
}
