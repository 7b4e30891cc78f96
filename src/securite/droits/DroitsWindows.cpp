#include "securite/droits/DroitsWindows.h"

#include "plateforme/Exceptions.h"

#include <cerrno>

TDroitsWindows::TDroitsWindows(const String& ASddl, bool AHeritable) : TImplemente(true) {
  String erreur;
  if (!AnalyserSddl(ASddl, FDescripteur, erreur))
    throw Exception(DroitsWindows_RS_DescripteurImpossible.Chaine(), {EINVAL, erreur});
  FAttributs.Descripteur = &FDescripteur;
  FAttributs.HeritageHandle = AHeritable;
}

IRef<IDroitsWindows> CreerDroitsWindows(const String& ASddl, bool AHeritable) {
  return IRef<IDroitsWindows>(Creer<TDroitsWindows>(ASddl, AHeritable));
}
