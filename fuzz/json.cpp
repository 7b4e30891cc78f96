// Any bytes as JSON: parsing gives an object or nothing, never a fault; what is read writes back to text
// that parses to the same object (integers exactly; doubles within an ulp, Boost 1.81 parsing them
// without correct rounding), and the typed getters answer without raising.
#include "objets/json/JSONUtilitaire.h"

#include "plateforme/Exceptions.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>

namespace {

bool Pareils(const boost::json::value& A, const boost::json::value& B) {
  if (A.is_double() && B.is_double())
    return A.get_double() == B.get_double() ||
           std::fabs(A.get_double() - B.get_double()) <= std::fabs(A.get_double()) * 1e-15;
  if (A.kind() != B.kind()) return false;
  if (A.is_array()) {
    const auto& TA = A.get_array();
    const auto& TB = B.get_array();
    if (TA.size() != TB.size()) return false;
    for (std::size_t I = 0; I < TA.size(); ++I)
      if (!Pareils(TA[I], TB[I])) return false;
    return true;
  }
  if (A.is_object()) {
    const auto& OA = A.get_object();
    const auto& OB = B.get_object();
    if (OA.size() != OB.size()) return false;
    for (auto IA = OA.begin(), IB = OB.begin(); IA != OA.end(); ++IA, ++IB)
      if (IA->key() != IB->key() || !Pareils(IA->value(), IB->value())) return false;
    return true;
  }
  return A == B;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const TBytes Octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
  try {
    TRefJsonObject::CreerDepuisOctets(Octets);
  } catch (const EInvalidCast&) {
  }
  const auto Objet = TJSONUtilitaire::Parse(QString::fromUtf8(Octets));
  if (!Objet) return 0;
  const auto Relu = TJSONUtilitaire::Parse(TJSONUtilitaire::ToStr(Objet.get()));
  if (!Relu || !Pareils(boost::json::value(*Relu), boost::json::value(*Objet))) std::abort();
  for (const auto& Membre : *Objet) {
    const String Nom = QString::fromUtf8(Membre.key().data(), qsizetype(Membre.key().size()));
    String Texte;
    Integer Entier;
    Cardinal Card;
    TypeHttpVariable Type;
    TJSONUtilitaire::GetString(Objet.get(), Nom, Texte, -1);
    TJSONUtilitaire::GetInteger(Objet.get(), Nom, Entier);
    TJSONUtilitaire::GetCardinal(Objet.get(), Nom, Card);
    TJSONUtilitaire::GetStringBrute(Objet.get(), Nom, Texte);
    if (Membre.value().is_object()) {
      TJSONUtilitaire::GetTypeVariable(&Membre.value().get_object(), Type);
      TJSONUtilitaire::GetVariable(Objet.get(), Nom, TypeHttpVariable::TypeHttpString, Texte);
    }
  }
  return 0;
}
