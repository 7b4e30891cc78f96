#pragma once
// The application object: one per process, built by the entry point, run once by Execute and freed.
// TApplicationNorvik fixes the life cycle (initialise, run, finalise, each step guarded by its own
// failure handler) and the base services; each level above calls its parent's Initialiser first and its
// parent's Finaliser last. Main thread only: the thread that creates it owns the extension registry.

#include "application/I_InformationApplication.h"
#include "noyau/modele/DictionnaireExtensions.h"
#include "noyau/interfaces/I_ContexteExecution.h"
#include "plateforme/Objet.h"

class TApplicationNorvik : public TObject {
  NORVIK_CLASSE(TApplicationNorvik, TObject);

  // Registers the information object and, only with it, the execution context (either may be nil), and
  // the folder overrides.
  TApplicationNorvik(const IRef<IInformationApplication>& AInformationApplication,
                     const IRef<IContexteExecution>& AContexteExecution);

  // Initialiser, then Derouler unless Initialiser failed, then always Finaliser. An Exception descendant
  // leaving a step goes to that step's handler; anything else propagates once Finaliser has run. Once only.
  void Execute();

protected:
  // Removes what the constructor registered, then runs the early finalisation list (the registry with it).
  ~TApplicationNorvik() override;

  // Runs the one-time start-up hook (the libraries' start-up routines, once per process), names the main
  // thread, gives the process its desktop identity, registers the collation, global events, special
  // folders (with an information object) and parameter files services and the libraries' extensions, and
  // declares the meta-information of the libraries below.
  virtual void Initialiser();
  virtual void Derouler() = 0;
  // Removes what Initialiser registered, firing the application-closing event before the global events
  // service goes. Tolerates what Initialiser did not register: it also runs after a failed initialisation.
  virtual void Finaliser();
  // AClasse: the class name of the exception that ended the step; AMessage: its message.
  virtual void SurEchecInitialisation(const String& AClasse, const String& AMessage) = 0;
  virtual void SurEchecDeroulement(const String& AClasse, const String& AMessage) = 0;
  virtual void SurEchecFinalisation(const String& AClasse, const String& AMessage) = 0;
  // Help hooks by help identifier; this program shows no help and has no help titles.
  virtual void AfficherAide(const String& /*AIdentifiant*/) {}
  virtual String TitreAide(const String& /*AIdentifiant*/) { return {}; }

  // Nil is ignored; a GUID already registered raises.
  void AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
    FDictionnaireExtensions->AjouterExtension(AGuid, AExtension);
  }
  // One object under several GUIDs: one registration, removed whole by any of them.
  void AjouterExtensions(std::initializer_list<TGUID> AGuids, const IRef<IInterface>& AExtension) {
    FDictionnaireExtensions->AjouterExtensions(AGuids, AExtension);
  }
  // Removes the object under every GUID it is registered under; an absent GUID is ignored.
  void SupprimerExtension(const TGUID& AGuid) { FDictionnaireExtensions->SupprimerExtension(AGuid); }
  // Nil when absent and AAutoriserNil, else EExtensionNonSupportee_GraveNePasIgnorer.
  template <Interface I>
  IRef<I> Extension(bool AAutoriserNil) const {
    return FDictionnaireExtensions->Get<I>(AAutoriserNil);
  }

private:
  // The process-wide registry; not owned.
  TDictionnaireExtensions* FDictionnaireExtensions;
};
