/*
 * Keeps overrides in a list for their order and in a hash for lookup by name, and notes when they
 * are first read.
 */
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

bool TSurchargeRepertoireWindows::AjouterSurcharge(const String& ANom, const String& AChemin) {
  // Testing before both insertions keeps the list and the hash holding the same names.
  if (FChemins.contains(ANom)) return false;
  FNoms.append(ANom);
  FChemins.insert(ANom, AChemin);
  return true;
}

QStringList TSurchargeRepertoireWindows::GetNomsSurcharges() {
  FConsultee = true;
  return FNoms;
}

String TSurchargeRepertoireWindows::GetSurcharge(const String& ANom) {
  // Set before the lookup, so a failed one counts as a reading too.
  FConsultee = true;
  const auto Chemin = FChemins.constFind(ANom);
  if (Chemin == FChemins.constEnd()) throw EListError(SGenericItemNotFound);
  return *Chemin;
}
