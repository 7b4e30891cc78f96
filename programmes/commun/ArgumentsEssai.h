#pragma once
// The "--name [value]" arguments of the stand-in programs, read in one way by all of them.

#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <functional>
#include <limits>

inline constexpr TChaineRessource ArgumentsEssai_RS_ParametreInconnu{u"Paramètre inconnu : %s",
                                                                     u"ArgumentsEssai_RS_ParametreInconnu"};
inline constexpr TChaineRessource ArgumentsEssai_RS_ValeurIncorrecte_SS{u"Valeur incorrecte pour %s : \"%s\"",
                                                                        u"ArgumentsEssai_RS_ValeurIncorrecte_SS"};

// AValeur, given to AParametre, as a whole number from 0 to AMaximum; EConvertError otherwise.
inline Integer LireEntierArgument(const String& AParametre, const String& AValeur,
                                  Integer AMaximum = std::numeric_limits<Integer>::max()) {
  bool Correct = false;
  const Integer Valeur = AValeur.toInt(&Correct);
  if (!Correct || Valeur < 0 || Valeur > AMaximum)
    throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {AParametre, AValeur});
  return Valeur;
}

// ALire gets each argument's name and a reader of its value, the next argument (EConvertError when there is
// none), and answers whether it knew the name; an unknown one raises EConvertError.
inline void ParcourirArguments(
    const std::function<bool(const String& AParametre, const std::function<String()>& AValeur)>& ALire) {
  for (Integer I = 1; I <= TLigneDeCommande::ParamCount(); ++I) {
    const String Parametre = TLigneDeCommande::ParamStr(I);
    const std::function<String()> Valeur = [&] {
      if (I == TLigneDeCommande::ParamCount())
        throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {Parametre, String()});
      return TLigneDeCommande::ParamStr(++I);
    };
    if (!ALire(Parametre, Valeur)) throw EConvertError(ArgumentsEssai_RS_ParametreInconnu, {Parametre});
  }
}
