#pragma once
// Reading the stand-in relay's JSON state file: a missing key leaves the value as it is; a value of the
// wrong kind, or a number its field cannot hold, raises (boost's exceptions or EConvertError, which the reader
// of the file turns into its own message).

#include "communication/adresses/AdressesIp.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

#include <boost/describe/enumerators.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

inline constexpr TChaineRessource RelaisEssai_RS_ValeurRefusee_SS{u"« %s » ne peut valoir %s",
                                                                  u"RelaisEssai_RS_ValeurRefusee_SS"};

namespace LectureEtatRelaisEssai {

inline const boost::json::object* Objet(const boost::json::object& AParent, const char* ACle) {
  const boost::json::value* const Valeur = AParent.if_contains(ACle);
  return Valeur && Valeur->is_object() ? &Valeur->as_object() : nullptr;
}

inline String Texte(const boost::json::value& AValeur) {
  return QString::fromUtf8(AValeur.as_string().data(), qsizetype(AValeur.as_string().size()));
}

template <class T>
void Lire(const boost::json::object* AObjet, const char* ACle, T& AValeur) {
  if (!AObjet) return;
  const boost::json::value* const Valeur = AObjet->if_contains(ACle);
  if (!Valeur) return;
  if constexpr (std::is_same_v<T, String>)
    AValeur = Texte(*Valeur);
  else if constexpr (std::is_same_v<T, QStringList>)
    for (const boost::json::value& Element : Valeur->as_array())
      AValeur.append(Texte(Element));
  else if constexpr (std::is_same_v<T, bool>)
    AValeur = Valeur->as_bool();
  else
    AValeur = boost::json::value_to<T>(*Valeur);
}

// A value outside those its field may hold is refused, never cut to fit: the relay would serve another.
inline void RefuserValeur(const char* ACle, const boost::json::value& AValeur) {
  throw EConvertError(RelaisEssai_RS_ValeurRefusee_SS,
                      {QString::fromUtf8(ACle), QString::fromStdString(boost::json::serialize(AValeur))});
}

// A number that T holds exactly.
template <class T>
T Nombre(const boost::json::value& AValeur, const char* ACle) {
  boost::system::error_code Erreur;
  const T Resultat = AValeur.to_number<T>(Erreur);
  if (Erreur) RefuserValeur(ACle, AValeur);
  return Resultat;
}

// An enumeration's ordinal among those it declares.
template <class E>
E Enumeration(const boost::json::value& AValeur, const char* ACle) {
  using TypeOrdinal = std::underlying_type_t<E>;
  const auto Ordinal = Nombre<TypeOrdinal>(AValeur, ACle);
  bool Declare = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto AEnumerateur) {
    if (TypeOrdinal(AEnumerateur.value) == Ordinal) Declare = true;
  });
  if (!Declare) RefuserValeur(ACle, AValeur);
  return E(Ordinal);
}

// "adresse/bits".
inline TypeBlocIp LireBlocIp(const String& ATexte) {
  const qsizetype Barre = ATexte.indexOf(u'/');
  bool Correct = false;
  const Integer Bits = ATexte.mid(Barre + 1).toInt(&Correct);
  if (Barre <= 0 || !Correct) throw EConvertError(RS_ChaineNonAdresseIp, {ATexte});
  TypeBlocIp Bloc;
  Bloc.InitialiserDepuisPrefixe(ChaineEnAdresseIp(ATexte.left(Barre)), Bits);
  return Bloc;
}

}  // namespace LectureEtatRelaisEssai
