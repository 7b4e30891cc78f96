#pragma once
// The application services: small steps of background work run on the main thread between messages.
// Each is registered in TServicesApplication under a trigger and a priority; the message loop and the
// waits invoke a trigger's services and block only when every one reports that it has nothing more to do.
// Main thread only, no lock.

#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/interfaces/DeclenchementServiceNorvik.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

#include <memory>

inline constexpr TChaineRessource RS_ArretApplicationEnCours{u"Arrêt de l'application en cours...",
                                                             u"RS_ArretApplicationEnCours"};

enum class TypePrioriteServiceNorvik : Byte { psiEnPremier, psiIndifferent, psiEnDernier };

struct IServiceNorvik : IInterface {
  static constexpr TGUID IID = TGUID::De("{E528A5A9-4503-47F3-8A7B-B0DDD6C4DDB2}");

  // An inactive service is skipped.
  virtual bool EstActif() = 0;
  virtual void SetActif(bool AActif) = 0;
  // One step of work; true when nothing more is to be done for now.
  virtual bool Executer() = 0;
  // True when the service may run now (it is not running further up the stack); each true answer is
  // matched by one TerminerExecution.
  virtual bool DebuterExecution() = 0;
  virtual void TerminerExecution() = 0;

protected:
  ~IServiceNorvik() = default;
};

class TServicesApplication final : public TClasseFinalisable {
public:
  // Registers the service (moving it when it already is), activating it when asked; true when it was not
  // registered before. Raises RS_ArretApplicationEnCours when the trigger given is stopping.
  static bool Ajouter(IServiceNorvik* AServiceNorvik, TypeDeclenchementServiceNorvik ADeclenchement,
                      TypePrioriteServiceNorvik APriorite, bool AActiverService);
  // Allowed during a stop; the active flag is left as it is.
  static bool Enlever(IServiceNorvik* AServiceNorvik);
  // Runs every eligible service of the trigger once; true when all that ran report done. Exception
  // descendants raised by a service are swallowed.
  static bool Invoquer(TypeDeclenchementServiceNorvik ADeclenchement);
  // How many passes (Invoquer, of any trigger, nested ones included) have begun: a service that waited on the
  // main thread tells by it whether the loop has had its hand back since.
  static Cardinal GetNombrePassages();
  // Deactivates and removes the trigger's services; the trigger refuses new ones from then on.
  static void Arreter(TypeDeclenchementServiceNorvik ADeclenchement);
  static bool GetArretEnCours(TypeDeclenchementServiceNorvik ADeclenchement);

  // Set while the main message loop exists; without it the main-loop trigger is served as idle time.
  static void SetBouclePrincipaleDisponible(bool ADisponible);
  static bool GetBouclePrincipaleDisponible();

  // Early finalisation: frees the lists and forgets the stops (the process is ending).
  static void Finaliser();

private:
  struct TTableServices;
  static TTableServices& Listes();

  static std::unique_ptr<TTableServices> FServices;
};

// Base of most services: an active flag and a guard against running inside itself.
class TServiceNorvikNonReentrant : public TImplemente<TObjetInterfacable, IServiceNorvik> {
  NORVIK_CLASSE(TServiceNorvikNonReentrant, TObjetInterfacable);

  explicit TServiceNorvikNonReentrant(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}

  bool EstActif() override { return FActif; }
  void SetActif(bool AActif) override { FActif = AActif; }
  bool DebuterExecution() override;
  void TerminerExecution() override { --FCompteurReentrance; }

private:
  bool FActif = false;
  Integer FCompteurReentrance = 0;
};
