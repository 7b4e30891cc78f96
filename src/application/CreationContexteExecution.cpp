/*
 * Settles which identifier a process runs under, from the caller, the command line or a computed
 * default, and wraps it with the given kind in a new execution context.
 */
#include "application/CreationContexteExecution.h"

#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Hachage.h"

IRef<IContexteExecution> CreerContexteExecution(const String& ANomCommutateur, TypeGenreContexteExecution AGenre,
                                                const String& AIdentifiant, bool ADefautCalcule, bool AOptionnel) {
  String Identifiant = AIdentifiant;
  String Valeur;
  // A switch followed by another switch has no value: it counts as absent.
  if (Identifiant.isEmpty() && TLigneDeCommande::ValeurParam(ANomCommutateur, Valeur)) Identifiant = Valeur;
  if (Identifiant.isEmpty()) {
    if (ADefautCalcule)
      Identifiant = IdentifiantParDefautExecutable();
    else if (AOptionnel)
      return nullptr;
    else
      throw Exception(CreationContexteExecution_RS_ParametresManquants);
  }
  return Creer<TContexteExecution>(AGenre, Identifiant);
}

String IdentifiantParDefautExecutable() {
  // Upper-casing before hashing makes spellings of the path that differ only in case give the same
  // identifier.
  return GUIDToString(TGUID::Create(HacherMd5Chaine(TLigneDeCommande::ParamStr(0).toUpper())));
}
