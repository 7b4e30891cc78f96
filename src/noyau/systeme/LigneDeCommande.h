#pragma once
// Questions about the command line. Parameters from the first one that is exactly "--" on are invisible to
// every method; comparisons are exact and case-sensitive; nothing here raises. Safe from any thread.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

#include <QStringList>

#include <optional>

class TLigneDeCommande : public TClasseNonInstanciable {
public:
  // Number of visible parameters, the program's path (parameter 0) not counted.
  static Integer ParamCount();
  // Parameter AIndice (0: the program's path) when 0 <= AIndice <= ParamCount, else "".
  static String ParamStr(Integer AIndice);
  // True when ParamStr(AIndice) is "-" or "/" followed by ACommutateur (given without its prefix).
  static bool IemeParametreEst(Integer AIndice, const String& ACommutateur);
  // True when some visible parameter, from 0, is the switch ACommutateur.
  static bool ParametrePresent(const String& ACommutateur);
  // At the first occurrence of the switch, AValeur receives the next parameter ("" when there is none) and
  // the result is false when that value is itself a switch. When the switch is absent, returns false and
  // leaves AValeur unchanged.
  static bool ValeurParam(const String& ACommutateur, String& AValeur);
  // True when AParam starts with "/" or "-".
  static bool ParametreEstUneOption(const String& AParam);

  // Replaces the system's parameters (program path first) for tests, or with nullopt goes back to the
  // process's own; forgets the cached count either way.
  static void DefinirParametresSysteme(std::optional<QStringList> AParametres);
};
