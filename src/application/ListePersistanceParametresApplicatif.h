#pragma once
// The application's parameter files, one per folder level, registered by the levels that open them.

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <map>

struct IListePersistanceParametresApplicatif : IInterface {
  static constexpr TGUID IID = TGUID::De("{5F0B7E52-8C3D-4A61-9E27-D14A6B0C83F9}");

  // The file registered for that level, nil when none.
  virtual IRef<IPersistanceParametresApplicatif> GetPersistance(TypeNiveauDossierSpecial ANiveau) = 0;
  // Under the level the file reports; EListError (SGenericDuplicateItem) when that level already has one.
  virtual void Ajouter(const IRef<IPersistanceParametresApplicatif>& APersistance) = 0;

protected:
  ~IListePersistanceParametresApplicatif() = default;
};

class TListePersistanceParametresApplicatif final
    : public TImplemente<TObjetInterfacable, IListePersistanceParametresApplicatif> {
  NORVIK_CLASSE(TListePersistanceParametresApplicatif, TObjetInterfacable);

  TListePersistanceParametresApplicatif() : TImplemente(true) {}

  IRef<IPersistanceParametresApplicatif> GetPersistance(TypeNiveauDossierSpecial ANiveau) override;
  void Ajouter(const IRef<IPersistanceParametresApplicatif>& APersistance) override;

private:
  std::map<TypeNiveauDossierSpecial, IRef<IPersistanceParametresApplicatif>> FPersistances;
};
