/*
 * Builds the security settings of a named object from an SDDL text, or raises an exception if the
 * text does not read.
 */
#include "securite/droits/DroitsWindows.h"

#include "plateforme/Exceptions.h"

#include <cerrno>

TDroitsWindows::TDroitsWindows(const String& ASddl, bool AHeritable) : TImplemente(true) {
  String Erreur;
  if (!AnalyserSddl(ASddl, FDescripteur, Erreur))
    throw Exception(DroitsWindows_RS_DescripteurImpossible.Chaine(), {EINVAL, Erreur});
  // Points into this object, so the attributes are valid only while it lives.
  FAttributs.Descripteur = &FDescripteur;
  FAttributs.HeritageHandle = AHeritable;
}

IRef<IDroitsWindows> CreerDroitsWindows(const String& ASddl, bool AHeritable) {
  return IRef<IDroitsWindows>(Creer<TDroitsWindows>(ASddl, AHeritable));
}
