#pragma once
// The names of the values of an enumeration described by BOOST_DESCRIBE_ENUM, as Delphi's GetEnumName and
// GetEnumValue give them.

#include "plateforme/Types.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

// The enumeration value named ANom, without regard to the case of ASCII letters, the name standing alone
// or after the type's name and a point.
template <class E>
bool EnumDepuisNom(const String& ANom, const char* ANomType, E& AValeur) {
  String Nom = ANom;
  const String Prefixe = QString::fromLatin1(ANomType) + u'.';
  if (Nom.startsWith(Prefixe, Qt::CaseInsensitive)) Nom = Nom.mid(Prefixe.size());
  bool Trouve = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (!Trouve && Nom.compare(QLatin1String(D.name), Qt::CaseInsensitive) == 0) {
      AValeur = D.value;
      Trouve = true;
    }
  });
  return Trouve;
}

template <class E>
String NomDeEnum(E AValeur) {
  return QString::fromLatin1(boost::describe::enum_to_string(AValeur, ""));
}
