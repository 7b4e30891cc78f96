/*
 * Carries the kind and identifier from which TDossierSpecial::GetDossierContexte builds a
 * context's folder; the label plays no part in that path.
 */
#pragma once
// An execution context: its kind and identifier fixed at creation, its label empty until set.

#include "noyau/interfaces/I_ContexteExecution.h"
#include "noyau/modele/ObjetInterfacable.h"

class TContexteExecution final : public TImplemente<TObjetInterfacable, IContexteExecution> {
  NORVIK_CLASSE(TContexteExecution, TObjetInterfacable);

  // The identifier is stored as given; GetDossierContexte later refuses one that is not a plain
  // folder name, unless the kind is GCE_Application.
  TContexteExecution(TypeGenreContexteExecution AGenre, const String& AIdentifiant)
      : TImplemente(true), FGenre(AGenre), FIdentifiant(AIdentifiant) {}

  String GetIdentifiant() override { return FIdentifiant; }
  String GetLibelle() override { return FLibelle; }
  void SetLibelle(const String& ALibelle) override { FLibelle = ALibelle; }
  TypeGenreContexteExecution GetGenre() override { return FGenre; }

private:
  const TypeGenreContexteExecution FGenre;
  const String FIdentifiant;
  String FLibelle;
};
