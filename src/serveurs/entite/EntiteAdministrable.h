#pragma once
// An entry of the server bar: an administered server, or the entry that holds the list of remote servers. It
// carries what the main window shows of the entry (label, description, identifier, icons), its own refresh
// service, the objects that live as long as the entry (by class), and the deferred treatments bound to it,
// dropped when it goes. The pages and the tab control that shows them belong to the window level. Main thread.

#include "application/GestionTraitementDiffere.h"
#include "application/I_InformationApplication.h"
#include "application/ServiceActualisation.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "objets/metainfo/DictionnaireObjetParClasse.h"
#include "plateforme/Possession.h"
#include "serveurs/entite/I_VerrouillageAdministration.h"

NORVIK_INTERFACE_INVOCABLE(IAbonneAvantDestructionEntiteAdministrable, "{99791715-CC80-4113-80E5-7F5E40B4EA96}",
                           (void, AvantDestruction, ));

// What the windows ask of an entry, by its unique identifier.
NORVIK_INTERFACE_INVOCABLE(IAbonneDemandeActionSurEntiteAdministrable, "{79C43846-3EED-42BA-9177-4F5D3A0A22AD}",
                           (void, BasculerVers, (const String&, AIdentifiantUnique))  //
                           (void, Actualiser, (const String&, AIdentifiantUnique)));

// The kind of entry in the server bar.
inline constexpr Integer GenreEntreeListeDistante = 1;
inline constexpr Integer GenreEntreeServeurDistant = 2;
inline constexpr Integer GenreEntreeServeurLocal = 3;

// Created without automatic freeing: its owner (the set of servers) frees it.
class TEntiteAdministrable : public TObjetInterfacable {
  NORVIK_CLASSE(TEntiteAdministrable, TObjetInterfacable);

  // AVerrouillage may be nil (no console lock); AGestionTraitementDiffere may not.
  TEntiteAdministrable(const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                       const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere, const String& AIcone,
                       const String& AIcone64);

  virtual void SetVerrouille(bool AVerrouille) = 0;
  virtual Integer GetGenreEntree() = 0;
  // The label, then "\r\n" and the description when there is one.
  virtual String GetDescription();
  // The title of the entry's application information.
  virtual String GetLibelleBarre();
  virtual bool EstCanalConnecte() { return false; }
  virtual bool EstAccessible() = 0;
  // A full forced refresh.
  virtual void Actualiser();
  // Once a forced refresh is over: an entity whose state comes from what it read announces it, so that an
  // entry nobody shows (a server the bar lists but the window does not) follows it too.
  virtual void AnnoncerEtatActualise() {}
  // HTML; empty for none.
  virtual String GetPageErreur() = 0;
  // True when the console may use the entry (logged in).
  virtual bool SeLoguer() = 0;
  // The main window shows its lock button only when true.
  virtual bool EstVerrouillable() { return EstAccessible(); }

  // With AAbonner and an object that is IActualisable, it joins the full-refresh list (AComplet) or the
  // every-refresh list; with APosseder, the entity frees it when it goes. A class already registered raises.
  template <class T>
  void EnregistrerObjet(T* AObjet, bool AAbonner, bool AComplet, bool APosseder) {
    FObjets->Enregistrer<T>(AObjet, APosseder);
    if constexpr (std::is_base_of_v<IActualisable, T>)
      if (AAbonner) AbonnerActualisation(AObjet, AComplet);
  }
  // Nil when none is registered.
  template <class T>
  T* GetObjet() const {
    return FObjets->Get<T>(true);
  }
  void AbonnerActualisation(IActualisable* AAbonne, bool AComplet) { FActualisation->Abonner(AAbonne, AComplet); }
  void DesabonnerActualisation(IActualisable* AAbonne, bool AComplet) {
    if (FActualisation) FActualisation->Desabonner(AAbonne, AComplet);
  }
  void SetActualisationActive(bool AActive) {
    if (FActualisation) FActualisation->SetActif(AActive);
  }
  bool EstActualisationActive() { return FActualisation && FActualisation->EstActif(); }
  // Queues a refresh: AComplet also refreshes the full-refresh list; until AFin (a tick of
  // THorlogeApplication, 0 for a single refresh) it runs again every AIntervalle ms.
  void ForcerActualisation(bool AComplet, Int64 AFin, Integer AIntervalle);
  // At once, then every AIntervalle ms during ADuree ms.
  void ForcerActualisationPendant(Integer ADuree, Integer AIntervalle);
  // When either differs, both are replaced and AnnoncerModificationLibelles runs.
  void ChangerLibelles(const String& ANom, const String& ADescriptif);

  String GetLibelle() const { return FLibelle; }
  String GetDescriptif() const { return FDescriptif; }
  String GetIdentifiantUnique() const { return FIdentifiantUnique; }
  void SetIdentifiantUnique(const String& AIdentifiant) { FIdentifiantUnique = AIdentifiant; }
  bool EstLocal() const { return FLocal; }
  bool EstVerrouille() const { return FVerrouille; }
  String GetIcone() const { return FIcone; }
  String GetIcone64() const { return FIcone64; }
  IRef<IInformationApplication> GetInformationApplication() const { return FInformationApplication; }
  // The entry's own special folders and execution context, nil when it has none: a server's, from its
  // identifier, are those the server computes for itself; the folder of that context holds a local server's
  // configuration files.
  IRef<IDossierSpecial> GetDossierSpecial() const { return FDossierSpecial; }
  IRef<IContexteExecution> GetContexteExecution() const { return FContexteExecution; }
  IRef<IGestionTraitementDiffere> GetGestionTraitementDiffere() const { return FGestionTraitementDiffere; }
  IRef<IVerrouillageAdministrationAuthentification> GetVerrouillage() const { return FVerrouillage; }
  TInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable> GetInvocateurDemandes() const {
    return FInvocateurDemandes;
  }
  TInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable> GetInvocateurAvantDestruction() const {
    return FInvocateurAvantDestruction;
  }
  TServiceNorvikActualisation& GetServiceActualisation() { return *FActualisation; }

protected:
  ~TEntiteAdministrable() override { Demanteler(); }
  virtual void AnnoncerModificationLibelles() {}
  // Tells the before-destruction subscribers, ends the refresh and frees the objects it owns, once: a
  // descendant whose objects need its own fields calls it first in its destructor.
  void Demanteler();

  String FLibelle;
  String FDescriptif;
  String FIdentifiantUnique;
  bool FLocal = false;
  bool FVerrouille = true;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IDossierSpecial> FDossierSpecial;
  IRef<IContexteExecution> FContexteExecution;

private:
  IRef<IVerrouillageAdministrationAuthentification> FVerrouillage;
  IRef<IGestionTraitementDiffere> FGestionTraitementDiffere;
  String FIcone;
  String FIcone64;
  TPossede<TDictionnaireObjetParClasse> FObjets;
  TServiceNorvikActualisation* FActualisation;
  TInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable> FInvocateurDemandes;
  TInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable> FInvocateurAvantDestruction;
};

// A deferred treatment bound to one entity: unbound, and so dropped, once the entity goes.
class TTraitementDiffereAbonneEntiteAdministrable
    : public TImplemente<TTraitementDiffere, IAbonneAvantDestructionEntiteAdministrable> {
  NORVIK_CLASSE(TTraitementDiffereAbonneEntiteAdministrable, TTraitementDiffere);

  explicit TTraitementDiffereAbonneEntiteAdministrable(TEntiteAdministrable* AEntite);

  void AvantDestruction() override;
  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override;

protected:
  ~TTraitementDiffereAbonneEntiteAdministrable() override;
  // Nil once unbound.
  TEntiteAdministrable* GetEntite() const { return FEntite; }
  // Leaves the entity's subscribers, which hold the treatment: done once the treatment is over.
  void Delier();

private:
  TEntiteAdministrable* FEntite;
};

class TTraitementDiffereForcerActualisation final : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereForcerActualisation, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereForcerActualisation(TEntiteAdministrable* AEntite, bool AComplet, Int64 AFin, Integer AIntervalle);

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override;
  bool Executer() override;

private:
  bool FComplet;
  Int64 FProchaineEcheance;
  Int64 FFin;
  Integer FIntervalle;
};

// The library's invocable interfaces, after those of communication.
void DeclarerMetaInfosEntiteAdministrable();
