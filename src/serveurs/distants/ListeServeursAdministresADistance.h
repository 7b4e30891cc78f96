#pragma once
// The remote-server list in the element "LISTESERVEURSADMINADISTANCE" of the console's parameter file, read
// at construction and written back after every change. An entry that does not read (a port past 65535, say)
// is refused with a message, left out of the list and written back as the user wrote it. Main thread.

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
  QStringList GetEntreesRefusees() override { return FEntreesRefusees; }

private:
  void Lire();
  void Ecrire();
  qsizetype Indice(const String& AIdentifiant) const;

  IRef<IPersistanceParametresApplicatif> FPersistance;
  QList<TypeServeurAdministreADistance> FServeurs;
  // The children (name, text) of each entry refused, in file order.
  QList<QList<std::pair<String, String>>> FTextesRefuses;
  QStringList FEntreesRefusees;
  bool FActive = false;
  const QList<Word> FPortsInterdits;
  TInvocateurMultiple<IAbonneListeServeursAdministresADistance> FAbonnes;
  IRef<IGestionTraitementDiffere> FTraitementDiffere;
};
