#pragma once
// JSON objects of the program, over Boost.JSON (member order kept, exact 64-bit integers): members
// addressed by dotted paths ("a.b.c": every component but the last names a nested object), typed getters
// that answer false instead of raising, and typed variables, objects {"_T": type code, "V": value}.
//
// Nothing here raises for a missing member, a wrong JSON type or invalid text, except
// TRefJsonObject::CreerDepuisOctets on a top value that is not an object.

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/types/Type_HttpVariable.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <boost/json/fwd.hpp>
#include <memory>

class TJSONUtilitaire final {
public:
  TJSONUtilitaire() = delete;

  // Nil when the text is not JSON or its top value is not an object.
  static std::unique_ptr<boost::json::object> Parse(const String& AChaine);
  // Compact JSON text; empty for nil.
  static String ToStr(const boost::json::value* AJSON);
  static String ToStr(const boost::json::object* AJSON);

  // Puts AVal at the path (trimmed of characters up to the space), creating the nested objects on the
  // way; a member on the way that is not an object is replaced by an empty one, a member of the same name
  // at the end is replaced, the new member going last. Returns the object that received it, or nil (and
  // nothing changes) when AJSON is nil or the path is empty.
  static boost::json::object* AddPair(boost::json::object* AJSON, const String& AStr, boost::json::value AVal);
  // The text with its line breaks as LF.
  static boost::json::object* SetString(boost::json::object* AJSON, const String& AStr, const String& AVal);
  static boost::json::object* SetCardinal(boost::json::object* AJSON, const String& AStr, Cardinal AVal);
  // "G" when AGenre >= 0, "L" when ALibelle is not empty, "P" when APosition >= 0.
  static boost::json::object CreerObjet(Integer AGenre, const String& ALibelle, Integer APosition);
  // With a nil array, AJSON unchanged.
  static boost::json::object* AjouterTableau(boost::json::object* AJSON, const String& ANom,
                                             const boost::json::array* ATableau);

  static bool GetObjet(const boost::json::object* AJSON, const String& ANom, const boost::json::object*& AVal);
  static bool GetTableau(const boost::json::object* AJSON, const String& ANom, const boost::json::array*& ATableau);
  // A JSON string only.
  static bool GetStringNative(const boost::json::object* AJSON, const String& AStr, String& AVal);
  // GetStringNative; with ATailleMax not 0 the line breaks become LF and the text is cut to ATailleMax
  // characters (-1: 10000); the result has CR LF line breaks in every case.
  static bool GetString(const boost::json::object* AJSON, const String& AStr, String& AVal, Integer ATailleMax);
  // A JSON integer in the signed 32-bit range; else false and 0.
  static bool GetInteger(const boost::json::object* AJSON, const String& AStr, Integer& AVal);
  // A JSON integer from 0 to the largest Int64, kept to its low 32 bits; else false and 0.
  static bool GetCardinal(const boost::json::object* AJSON, const String& AStr, Cardinal& AVal);

  // "_T" read as by GetCardinal, its low byte being one of the 28 codes.
  static bool GetTypeVariable(const boost::json::object* AJSONVariable, TypeHttpVariable& ATypeVariable);
  // "V", or nil.
  static const boost::json::value* GetValueVariable(const boost::json::object* AJSONVariable);
  // The object at the path (AJSON itself for an empty path) is a typed variable of type AType with a "V".
  static bool GetVariable(const boost::json::object* AJSON, const String& AStr, TypeHttpVariable AType,
                          const boost::json::value*& AJSONValue);
  // The same, giving the text of a "V" that is a JSON string or number.
  static bool GetVariable(const boost::json::object* AJSON, const String& AStr, TypeHttpVariable AType, String& AVal);
  // True when the member is an object; AVal is then its text as a typed variable TypeHttpChaineBrute,
  // empty when it is not one.
  static bool GetStringBrute(const boost::json::object* AJSON, const String& AStr, String& AVal);
};

struct IRefJsonObject : IInterface {
  static constexpr TGUID IID = TGUID::De("{0C9D8977-009F-4F92-AF69-8208908A81A4}");
  virtual boost::json::object& GetJsonObject() = 0;

protected:
  ~IRefJsonObject() = default;
};

// A JSON object passed and released as an interface. Freed at its last release.
class TRefJsonObject final : public TImplemente<TObjetInterfacable, IRefJsonObject> {
  NORVIK_CLASSE(TRefJsonObject, TObjetInterfacable);

  // Owns AJSON when ALiberer; with AJSON nil, a new empty object of its own.
  TRefJsonObject(boost::json::object* AJSON, bool ALiberer);

  boost::json::object& GetJsonObject() override { return *FJson; }

  static IRef<IRefJsonObject> Creer(boost::json::object* AJSON, bool ALiberer);
  // UTF-8 JSON: nil for no bytes, an empty object for bytes that do not parse; a top value that is not an
  // object raises EInvalidCast.
  static IRef<IRefJsonObject> CreerDepuisOctets(const TBytes& AOctets);
  static IRef<IRefJsonObject> CreerDepuisChaine(const String& AChaine);
  // UTF-8 JSON text; empty for nil.
  static TBytes EnOctets(const IRef<IRefJsonObject>& ARef);

protected:
  ~TRefJsonObject() override;

private:
  boost::json::object* FJson;
  bool FLiberer;
};
