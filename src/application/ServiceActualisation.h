#pragma once
// The periodic refresh: at idle time, every period, the subscribers refresh themselves so that pages that
// show a server's state stay current; other code may also force a refresh at once. Main thread only.

#include "application/ServicesApplication.h"
#include "noyau/interfaces/I_Actualisable.h"

#include <vector>

// Created without automatic freeing; its owner ends it with Terminer.
class TServiceNorvikActualisation final : public TImplemente<TObjetInterfacable, IServiceNorvik> {
  NORVIK_CLASSE(TServiceNorvikActualisation, TObjetInterfacable);

  // Registers itself at idle time, inactive.
  explicit TServiceNorvikActualisation(Integer APeriodeSecondes);
  ~TServiceNorvikActualisation() override;

  bool EstActif() override { return FActif; }
  // A change makes the next pass refresh at once.
  void SetActif(bool AActif) override;
  // Refreshes when due; always true: the refresh never keeps the loop awake.
  bool Executer() override;
  bool DebuterExecution() override;
  void TerminerExecution() override { --FCompteurReentrance; }

  // APeriodiqueSeulement: refreshed by the periodic refresh only, not by a forced one.
  void Abonner(IActualisable* AAbonne, bool APeriodiqueSeulement);
  void Desabonner(IActualisable* AAbonne, bool APeriodiqueSeulement);
  // With APeriodiqueSeulement the periodic-only subscribers too, then the others. An EAbort stops the
  // walk of its list; other exceptions are swallowed. Nothing while the active control is a combo box whose
  // list is dropped down (IControleActif).
  void Actualiser(bool APeriodiqueSeulement);
  // Withdraws the service and frees it once nothing references it.
  void Terminer();

private:
  using TAbonnes = std::vector<IRef<IActualisable>>;

  void Retirer();
  void ActualiserListe(const TAbonnes& AAbonnes);

  bool FActif = false;
  Integer FCompteurReentrance = 0;
  Int64 FPeriodeMs;
  Int64 FProchaineEcheance = 0;
  TAbonnes FAbonnesPeriodiques;
  TAbonnes FAbonnes;
};
