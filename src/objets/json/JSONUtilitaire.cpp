/*
 * Reads and writes members of Boost.JSON objects by dotted path, and converts whole objects to and
 * from text. The path getters resolve their member through Membre and add their own type and range
 * checks, while the setters end in AddPair, which builds the levels that are absent. Pointers
 * given back by the getters point into the caller's tree and last only until that part is changed
 * or destroyed. Text passes through Analyser on the way in and EcrireJson on the way out.
 * TRefJsonObject holds an object behind a counted reference, with a flag saying whether to free
 * it.
 */
#include "objets/json/JSONUtilitaire.h"

#include "noyau/texte/Chaine.h"
#include "noyau/texte/SautsDeLigne.h"
#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <boost/json.hpp>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace json = boost::json;

namespace {

constexpr Integer TailleMaxParDefaut = 10000;

std::string Cle(const String& ANom) { return ANom.toStdString(); }

// The length is passed explicitly, so a NUL character inside the JSON string does not cut the
// text.
String DeJson(json::string_view ATexte) { return QString::fromUtf8(ATexte.data(), qsizetype(ATexte.size())); }

// For "a.b.c" the loop steps into "a" then "b", and the last lookup returns "c" whatever its type.
// Splitting yields at least one component, so last() has something to return; an empty path looks
// up a member with an empty name. A name that itself contains a dot cannot be reached. The path is
// not trimmed here, unlike in AddPair.
const json::value* Membre(const json::object* AJSON, const String& AChemin) {
  if (!AJSON) return nullptr;
  const QStringList Composants = AChemin.split(u'.');
  for (qsizetype I = 0; I + 1 < Composants.size(); ++I) {
    const json::value* Etape = AJSON->if_contains(Cle(Composants[I]));
    if (!Etape || !Etape->is_object()) return nullptr;
    AJSON = &Etape->get_object();
  }
  return AJSON->if_contains(Cle(Composants.last()));
}

const json::object* ObjetMembre(const json::object* AJSON, const String& AChemin) {
  const json::value* Valeur = Membre(AJSON, AChemin);
  return Valeur && Valeur->is_object() ? &Valeur->get_object() : nullptr;
}

// An integer member as Int64; doubles are not integers here, as the RTL's integer conversion refuses
// their text.
bool EntierMembre(const json::value* AValeur, Int64& AEntier) {
  if (!AValeur) return false;
  // Both integer kinds must be accepted: the parser uses the unsigned one only above the Int64
  // range, but SetCardinal stores it even for 5, which must be readable without a trip through
  // text.
  if (AValeur->is_int64())
    AEntier = AValeur->get_int64();
  else if (AValeur->is_uint64() && AValeur->get_uint64() <= UInt64(std::numeric_limits<Int64>::max()))
    AEntier = Int64(AValeur->get_uint64());
  else
    return false;
  return true;
}

bool CardinalDe(const json::value* AValeur, Cardinal& AVal) {
  Int64 Entier;
  AVal = 0;
  if (!EntierMembre(AValeur, Entier) || Entier < 0) return false;
  // Larger values wrap instead of failing: 4294967301, which is 2^32 + 5, gives 5.
  AVal = Cardinal(UInt64(Entier) & 0xFFFFFFFFu);
  return true;
}

// An empty path means AJSON itself. Type is set only when GetTypeVariable succeeds, so the order
// of the two tests keeps it from being read uninitialised; that call also rejects a nil Variable
// before it is dereferenced below.
const json::object* VariableTypee(const json::object* AJSON, const String& AStr, TypeHttpVariable AType) {
  const json::object* Variable = AStr.isEmpty() ? AJSON : ObjetMembre(AJSON, AStr);
  TypeHttpVariable Type;
  if (!TJSONUtilitaire::GetTypeVariable(Variable, Type) || Type != AType) return nullptr;
  return Variable->contains("V") ? Variable : nullptr;
}

// Boost writes an infinite double (a number too large for a double is read as one) as "Infinity",
// which is not JSON: such values are neither read nor written.
bool ToutFini(const json::value& AValeur) {
  switch (AValeur.kind()) {
  case json::kind::double_: return std::isfinite(AValeur.get_double());
  case json::kind::array: return std::all_of(AValeur.get_array().begin(), AValeur.get_array().end(), ToutFini);
  case json::kind::object:
    return std::all_of(AValeur.get_object().begin(), AValeur.get_object().end(),
                       [](const json::key_value_pair& AMembre) { return ToutFini(AMembre.value()); });
  default: return true;
  }
}

// Works on the object directly, since wrapping it in a json::value for the other overload would
// copy the whole tree.
bool ToutFini(const json::object& AObjet) {
  return std::all_of(AObjet.begin(), AObjet.end(),
                     [](const json::key_value_pair& AMembre) { return ToutFini(AMembre.value()); });
}

// Empty when the value cannot be written as JSON.
std::string EcrireJson(const json::value& AValeur) {
  return ToutFini(AValeur) ? json::serialize(AValeur) : std::string();
}
std::string EcrireJson(const json::object& AObjet) {
  return ToutFini(AObjet) ? json::serialize(AObjet) : std::string();
}

String Serialiser(const json::value& AValeur) { return QString::fromStdString(EcrireJson(AValeur)); }

// The JSON value of the text, or a null value with AErreur set.
json::value Analyser(json::string_view ATexte, bool& AErreur) {
  json::error_code Erreur;
  json::value Valeur = json::parse(ATexte, Erreur);
  // A number too large for a double sets the flag although a tree was built, so callers test
  // AErreur before they look at the value.
  AErreur = Erreur || !ToutFini(Valeur);
  return Valeur;
}

}  // namespace

std::unique_ptr<json::object> TJSONUtilitaire::Parse(const String& AChaine) {
  bool Erreur;
  const std::string Texte = AChaine.toStdString();
  json::value Valeur = Analyser(Texte, Erreur);
  if (Erreur || !Valeur.is_object()) return nullptr;
  return std::make_unique<json::object>(std::move(Valeur.get_object()));
}

String TJSONUtilitaire::ToStr(const json::value* AJSON) { return AJSON ? Serialiser(*AJSON) : String(); }

String TJSONUtilitaire::ToStr(const json::object* AJSON) {
  return AJSON ? QString::fromStdString(EcrireJson(*AJSON)) : String();
}

json::object* TJSONUtilitaire::AddPair(json::object* AJSON, const String& AStr, json::value AVal) {
  const String Chemin = Rogner(AStr);
  if (!AJSON || Chemin.isEmpty()) return nullptr;
  const QStringList Composants = Chemin.split(u'.');
  for (qsizetype I = 0; I + 1 < Composants.size(); ++I) {
    const std::string Nom = Cle(Composants[I]);
    json::value* Etape = AJSON->if_contains(Nom);
    if (!Etape || !Etape->is_object()) {
      // emplace leaves an existing member alone, so the old one must go first, and stable_erase
      // keeps the order of the others where erase would move the last one into the gap. With
      // {"a":1,"x":2}, path "a.b" and value 5, the result is {"x":2,"a":{"b":5}}.
      AJSON->stable_erase(Nom);
      Etape = &AJSON->emplace(Nom, json::object()).first->value();
    }
    AJSON = &Etape->get_object();
  }
  const std::string Nom = Cle(Composants.last());
  AJSON->stable_erase(Nom);
  AJSON->emplace(Nom, std::move(AVal));
  // This is the innermost object, not the root: after "a.b", a call on the result with "c" adds
  // "a.c".
  return AJSON;
}

json::object* TJSONUtilitaire::SetString(json::object* AJSON, const String& AStr, const String& AVal) {
  return AddPair(AJSON, AStr, json::string(AjusterFinsDeLigne(AVal, TTextLineBreakStyle::tlbsLF).toStdString()));
}

json::object* TJSONUtilitaire::SetCardinal(json::object* AJSON, const String& AStr, Cardinal AVal) {
  return AddPair(AJSON, AStr, json::value(std::uint64_t(AVal)));
}

// The sign is tested before the cast, because -1 would become 4294967295 as a Cardinal.
json::object TJSONUtilitaire::CreerObjet(Integer AGenre, const String& ALibelle, Integer APosition) {
  json::object Objet;
  if (AGenre >= 0) SetCardinal(&Objet, u"G"_s, Cardinal(AGenre));
  if (!ALibelle.isEmpty()) SetString(&Objet, u"L"_s, ALibelle);
  if (APosition >= 0) SetCardinal(&Objet, u"P"_s, Cardinal(APosition));
  return Objet;
}

// The array is copied into the tree and the caller keeps its own. The result is the innermost
// object as from AddPair, but AJSON itself when there is no array.
json::object* TJSONUtilitaire::AjouterTableau(json::object* AJSON, const String& ANom, const json::array* ATableau) {
  return ATableau ? AddPair(AJSON, ANom, *ATableau) : AJSON;
}

bool TJSONUtilitaire::GetObjet(const json::object* AJSON, const String& ANom, const json::object*& AVal) {
  AVal = ObjetMembre(AJSON, ANom);
  return AVal != nullptr;
}

bool TJSONUtilitaire::GetTableau(const json::object* AJSON, const String& ANom, const json::array*& ATableau) {
  const json::value* Valeur = Membre(AJSON, ANom);
  ATableau = Valeur && Valeur->is_array() ? &Valeur->get_array() : nullptr;
  return ATableau != nullptr;
}

// AVal keeps its previous content on failure, unlike the integer getters, which reset it to 0.
bool TJSONUtilitaire::GetStringNative(const json::object* AJSON, const String& AStr, String& AVal) {
  const json::value* Valeur = Membre(AJSON, AStr);
  if (!Valeur || !Valeur->is_string()) return false;
  AVal = DeJson(Valeur->get_string());
  return true;
}

bool TJSONUtilitaire::GetString(const json::object* AJSON, const String& AStr, String& AVal, Integer ATailleMax) {
  if (!GetStringNative(AJSON, AStr, AVal)) return false;
  if (ATailleMax != 0) {
    // Line breaks become LF before the cut so that each counts as one character. They are widened
    // again afterwards, so the result can exceed the limit: "a", CR LF, "b" with a limit of 3 is
    // not cut and comes back as 4 characters.
    AVal = AjusterFinsDeLigne(AVal, TTextLineBreakStyle::tlbsLF);
    const Integer Limite = ATailleMax == -1 ? TailleMaxParDefaut : ATailleMax;
    // A negative limit other than -1 is taken as 0 and empties the text.
    if (AVal.size() > Limite) AVal.truncate(qMax(Limite, 0));
  }
  AVal = AjusterFinsDeLigneDefaut(AVal);
  return true;
}

bool TJSONUtilitaire::GetInteger(const json::object* AJSON, const String& AStr, Integer& AVal) {
  Int64 Entier;
  AVal = 0;
  // The range is checked on the 64-bit value before narrowing: 2147483648 is refused, not turned
  // into a negative number.
  if (!EntierMembre(Membre(AJSON, AStr), Entier) || Entier < std::numeric_limits<Integer>::min() ||
      Entier > std::numeric_limits<Integer>::max())
    return false;
  AVal = Integer(Entier);
  return true;
}

bool TJSONUtilitaire::GetCardinal(const json::object* AJSON, const String& AStr, Cardinal& AVal) {
  return CardinalDe(Membre(AJSON, AStr), AVal);
}

bool TJSONUtilitaire::GetTypeVariable(const json::object* AJSONVariable, TypeHttpVariable& ATypeVariable) {
  Cardinal Code;
  if (!AJSONVariable || !CardinalDe(AJSONVariable->if_contains("_T"), Code)) return false;
  const Byte Octet = Byte(Code & 0xFF);
  // Only the low byte counts, so 259 is read as 3. This bound relies on TypeHttpHtmlSafe having
  // the highest code: a type added after it would be refused until the test is changed.
  if (Octet > Byte(TypeHttpVariable::TypeHttpHtmlSafe)) return false;
  ATypeVariable = TypeHttpVariable(Octet);
  return true;
}

const json::value* TJSONUtilitaire::GetValueVariable(const json::object* AJSONVariable) {
  return AJSONVariable ? AJSONVariable->if_contains("V") : nullptr;
}

bool TJSONUtilitaire::GetVariable(const json::object* AJSON, const String& AStr, TypeHttpVariable AType,
                                  const json::value*& AJSONValue) {
  AJSONValue = GetValueVariable(VariableTypee(AJSON, AStr, AType));
  return AJSONValue != nullptr;
}

bool TJSONUtilitaire::GetVariable(const json::object* AJSON, const String& AStr, TypeHttpVariable AType, String& AVal) {
  const json::value* Valeur;
  if (!GetVariable(AJSON, AStr, AType, Valeur)) return false;
  // A number is written back as text by Boost, so a double may be spelled differently from the
  // JSON it came from. Booleans, null, arrays and objects are refused and leave AVal as it was.
  if (Valeur->is_string())
    AVal = DeJson(Valeur->get_string());
  else if (Valeur->is_number())
    AVal = Serialiser(*Valeur);
  else
    return false;
  return true;
}

bool TJSONUtilitaire::GetStringBrute(const json::object* AJSON, const String& AStr, String& AVal) {
  const json::object* Objet = ObjetMembre(AJSON, AStr);
  if (!Objet) return false;
  // The object is already found, so the empty path makes GetVariable examine it directly. The
  // clear is needed because a failed GetVariable leaves the caller's old text in AVal.
  if (!GetVariable(Objet, String(), TypeHttpVariable::TypeHttpChaineBrute, AVal)) AVal.clear();
  return true;
}

// ---- TRefJsonObject

TRefJsonObject::TRefJsonObject(json::object* AJSON, bool ALiberer)
    : TImplemente(true), FJson(AJSON ? AJSON : new json::object), FLiberer(AJSON ? ALiberer : true) {}

// When FLiberer is false the object is only borrowed, and its owner must keep it alive until the
// last reference is gone.
TRefJsonObject::~TRefJsonObject() {
  if (FLiberer) delete FJson;
}

IRef<IRefJsonObject> TRefJsonObject::Creer(json::object* AJSON, bool ALiberer) {
  // The leading :: selects the global template; inside the class, Creer alone would name this
  // function.
  return ::Creer<TRefJsonObject>(AJSON, ALiberer);
}

IRef<IRefJsonObject> TRefJsonObject::CreerDepuisOctets(const TBytes& AOctets) {
  if (AOctets.isEmpty()) return nullptr;
  bool Erreur;
  json::value Valeur = Analyser(json::string_view(AOctets.constData(), std::size_t(AOctets.size())), Erreur);
  if (Erreur) return Creer(nullptr, true);
  if (!Valeur.is_object()) throw EInvalidCast(SInvalidCast);
  auto Objet = std::make_unique<json::object>(std::move(Valeur.get_object()));
  IRef<IRefJsonObject> Resultat = Creer(Objet.get(), true);
  // Ownership is given up only once the reference exists: if Creer raises, Objet still frees the
  // object, and after the release it is not freed twice.
  Objet.release();
  return Resultat;
}

IRef<IRefJsonObject> TRefJsonObject::CreerDepuisChaine(const String& AChaine) {
  return CreerDepuisOctets(AChaine.toUtf8());
}

TBytes TRefJsonObject::EnOctets(const IRef<IRefJsonObject>& ARef) {
  if (!ARef) return {};
  // An object holding an infinite or NaN number also gives no bytes, which CreerDepuisOctets would
  // read back as nil.
  return TBytes::fromStdString(EcrireJson(ARef->GetJsonObject()));
}
