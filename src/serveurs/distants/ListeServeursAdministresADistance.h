#pragma once
// The remote-server list in the element "LISTESERVEURSADMINADISTANCE" of the console's parameter file, read
// at construction and written back after every change. Entries that do not read are left out and the file is
// written again without them. Main thread.

#include "application/GestionTraitementDiffere.h"
#include "application/PersistanceParametresApplicatif.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"

class TListeServeursAdministresADistance final
    : public TImplemente<TObjetInterfacable, IListeServeursAdministresADistance> {
  NORVIK_CLASSE(TListeServeursAdministresADistance, TObjetInterfacable);

  TListeServeursAdministresADistance(const IRef<IPersistanceParametresApplicatif>& APersistance,
                                     const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                                     const QList<Word>& APortsInterdits);

  QList<TypeServeurAdministreADistance> GetServeurs() override { return FServeurs; }
  TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) override;
  String AjouterServeur(const TypeServeurAdministreADistance& AServeur) override;
  void ModifierServeur(const String& AIdentifiant, const TypeServeurAdministreADistance& AServeur) override;
  void SupprimerServeur(const String& AIdentifiant) override;
  bool GetActive() override { return FActive; }
  void SetActive(bool AActive) override;
  QList<Word> GetPortsInterdits() override { return FPortsInterdits; }
  TInvocateurMultiple<IAbonneListeServeursAdministresADistance> GetAbonnes() override { return FAbonnes; }

private:
  void Lire();
  void Ecrire();
  qsizetype Indice(const String& AIdentifiant) const;

  IRef<IPersistanceParametresApplicatif> FPersistance;
  QList<TypeServeurAdministreADistance> FServeurs;
  bool FActive = false;
  const QList<Word> FPortsInterdits;
  TInvocateurMultiple<IAbonneListeServeursAdministresADistance> FAbonnes;
  IRef<IGestionTraitementDiffere> FTraitementDiffere;
};
