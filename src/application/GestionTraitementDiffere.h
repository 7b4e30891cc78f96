#pragma once
// Deferred treatments: work that must not run inside the code that asks for it (a notification, a
// display change during an entry) is queued and run later on the main thread, one at a time, between
// messages. Two queues: one served at idle time with first priority, one from the main loop just before
// it would block. Each treatment is asked its state before it runs, and may wait or be dropped. A 500 ms
// timer stays enabled while anything is queued, so that treatments that are not ready yet are asked again.
// Main thread only.

#include "application/ServicesApplication.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Exception;
class QTimer;

enum class TypeEtatTraitementDiffere : Byte {
  etdPret,       // run it now
  etdPasEncore,  // stays queued, asked again later
  etdAbandonner  // removed without running
};

enum class TypePhaseExceptionTraitementDiffere : Byte { ptdEtat, ptdExecution };

struct ITraitementDiffere : IInterface {
  static constexpr TGUID IID = TGUID::De("{12E81B21-BC36-459F-B4FE-560C384B2A32}");

  // Lets callers test whether a treatment of their kind is queued; empty unless the treatment sets one.
  virtual String GetIdentifiant() = 0;
  // The result is not used by the manager.
  virtual bool Executer() = 0;
  virtual TypeEtatTraitementDiffere GetEtat(bool ATerminee) = 0;
  // Told about an Exception the treatment raised; true when it handled it.
  virtual bool SurException(TypePhaseExceptionTraitementDiffere APhase, const Exception& AException) = 0;
  // True when other deferred treatments may run while this one runs (inside a modal window it opens).
  virtual bool AutoriserImbrication() = 0;

protected:
  ~ITraitementDiffere() = default;
};

struct IGestionTraitementDiffere : IInterface {
  static constexpr TGUID IID = TGUID::De("{665CD5E6-0F71-4A23-B1B2-4767DF765976}");

  // AFileBouclePrincipale chooses the main-loop queue, else the idle queue. Always true.
  virtual bool AjouterNotifyEvent(std::function<void(TObject*)> AEvenement, TObject* ASender, bool ALibererSender,
                                  bool AFileBouclePrincipale) = 0;
  virtual bool AjouterTraitement(ITraitementDiffere* ATraitement, bool AFileBouclePrincipale) = 0;
  virtual bool AjouterCallback(std::function<void()> ACallback, bool AFileBouclePrincipale) = 0;
  virtual bool ContientTraitements() = 0;
  virtual bool ContientTraitement(const String& AIdentifiant) = 0;
  // Withdraws both services and discards what is queued, unrun.
  virtual void Arreter() = 0;

protected:
  ~IGestionTraitementDiffere() = default;
};

// Base of every treatment: ready unless the application terminates (then dropped), exceptions not handled,
// no nesting.
class TTraitementDiffere : public TImplemente<TObjetInterfacable, ITraitementDiffere> {
  NORVIK_CLASSE(TTraitementDiffere, TObjetInterfacable);

  explicit TTraitementDiffere(String AIdentifiant = {}) : TImplemente(true), FIdentifiant(std::move(AIdentifiant)) {}

  String GetIdentifiant() override { return FIdentifiant; }
  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override;
  bool SurException(TypePhaseExceptionTraitementDiffere, const Exception&) override { return false; }
  bool AutoriserImbrication() override { return false; }

private:
  String FIdentifiant;
};

class TGestionTraitementDiffere final : public TImplemente<TObjetInterfacable, IGestionTraitementDiffere> {
  NORVIK_CLASSE(TGestionTraitementDiffere, TObjetInterfacable);

  // Registers both services; AApplicationTerminee is what the treatments' GetEtat is given.
  explicit TGestionTraitementDiffere(std::function<bool()> AApplicationTerminee);
  ~TGestionTraitementDiffere() override;

  bool AjouterNotifyEvent(std::function<void(TObject*)> AEvenement, TObject* ASender, bool ALibererSender,
                          bool AFileBouclePrincipale) override;
  bool AjouterTraitement(ITraitementDiffere* ATraitement, bool AFileBouclePrincipale) override;
  bool AjouterCallback(std::function<void()> ACallback, bool AFileBouclePrincipale) override;
  bool ContientTraitements() override;
  bool ContientTraitement(const String& AIdentifiant) override;
  void Arreter() override;

  // One pass of a queue: at most one treatment runs; true when the queue holds nothing runnable.
  bool ExecuterFile(int AFile);
  // Shared by both queues' services: no deferred treatment runs inside another, unless it allows nesting.
  bool DebuterExecution();
  void TerminerExecution() { --FCompteurReentrance; }
  bool EstTimerActif() const;

private:
  using TFile = std::vector<IRef<ITraitementDiffere>>;

  void MettreAJourTimer();
  void ExecuterTraitement(ITraitementDiffere* ATraitement);

  std::function<bool()> FApplicationTerminee;
  Integer FCompteurReentrance = 0;
  std::array<TFile, 2> FFiles;
  std::array<IRef<IServiceNorvik>, 2> FServices;
  std::unique_ptr<QTimer> FTimer;
};
