#pragma once
// Addresses of displays in the tab bar: the identifiers of the work group, the tab, the display and of
// deeper displays, in that order, separated by ".".

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

#include <QStringList>

#include <optional>

class TFabriqueurAdresseCollection final : TClasseNonInstanciable {
public:
  // No list for an empty address; otherwise its parts split at every ".", in order.
  static std::optional<QStringList> SplitAdresse(const String& AAdresse);

  // The composed address always splits back into the parts given, so an identifier must be neither empty
  // nor hold a "." (EArgumentException otherwise).
  static String FabriqueAdresse(const String& AAdresse, const String& AID);
  static String FabriqueAdresse(const QStringList& ATokens);
  static String GTOngletAff(const String& AIDGroupeDeTravail, const String& AIDOnglet, const String& AIDAffichage);
};
