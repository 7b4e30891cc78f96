#include "serveurs/servicesnt/ParametresServiceNTStd.h"

namespace {

// The arguments as one text; one holding a blank between double quotes, as the usual parsing reads it.
String LigneDeCommande(const QStringList& AArguments) {
  String Ligne;
  for (const String& Argument : AArguments)
    Ligne += u' ' + (Argument.contains(u' ') ? u'"' + Argument + u'"' : Argument);
  return Ligne;
}

}  // namespace

TParametresServiceNTStd::TParametresServiceNTStd(const String& AIdentifiant, const String& ATitre,
                                                 const String& ADescription, const String& AExecutable,
                                                 const QStringList& AArguments, const QStringList& ADependances,
                                                 const String& ALogin)
    : TParametresServiceNT(AIdentifiant, ADescription, AExecutable, LigneDeCommande(AArguments), AArguments,
                           ADependances, ALogin),
      FTitre(ATitre) {}
