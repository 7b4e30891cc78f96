#pragma once
// Reading the stand-in relay's JSON state file: a missing key leaves the value as it is; a value of the
// wrong kind raises (boost's exceptions, which the reader of the file turns into its own message).

#include "communication/adresses/AdressesIp.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

#include <boost/json.hpp>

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
