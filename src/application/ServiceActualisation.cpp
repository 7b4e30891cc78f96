/*
 * Two subscriber lists are walked either when an idle pass finds the deadline reached or when
 * Actualiser is called directly. The active flag gates both the idle passes and each step of a
 * walk, so a forced refresh on an inactive service reaches nobody. Retirer empties the lists and
 * takes the service off TServicesApplication; Terminer and the destructor both go through it.
 */
#include "application/ServiceActualisation.h"

#include "application/I_ControleActif.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include <algorithm>

// A period of 30 s is kept as 30000 ms; widening before the multiplication keeps a long period
// from overflowing Integer.
TServiceNorvikActualisation::TServiceNorvikActualisation(Integer APeriodeSecondes)
    : TImplemente(false), FPeriodeMs(Int64(APeriodeSecondes) * 1000) {
  TServicesApplication::Ajouter(this, TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, false);
}

TServiceNorvikActualisation::~TServiceNorvikActualisation() { Retirer(); }

void TServiceNorvikActualisation::SetActif(bool AActif) {
  // Zero means due now. Setting the state it already has leaves the running period alone.
  if (AActif != FActif) FProchaineEcheance = 0;
  FActif = AActif;
}

bool TServiceNorvikActualisation::Executer() {
  const Int64 LMaintenant = THorlogeApplication::Maintenant();
  if (FProchaineEcheance == 0 || LMaintenant >= FProchaineEcheance) {
    // Counted from this pass, not from the missed deadline: with a period of 30000, a pass at
    // 100000 that was due at 95000 sets 130000. Being set before the refresh, it also holds when
    // an open list makes Actualiser return early.
    FProchaineEcheance = LMaintenant + FPeriodeMs;
    Actualiser(true);
  }
  return true;
}

bool TServiceNorvikActualisation::DebuterExecution() {
  if (FCompteurReentrance != 0) return false;
  FCompteurReentrance = 1;
  return true;
}

void TServiceNorvikActualisation::Abonner(IActualisable* AAbonne, bool APeriodiqueSeulement) {
  TAbonnes& LListe = APeriodiqueSeulement ? FAbonnesPeriodiques : FAbonnes;
  if (std::find(LListe.begin(), LListe.end(), AAbonne) == LListe.end()) LListe.emplace_back(AAbonne);
}

void TServiceNorvikActualisation::Desabonner(IActualisable* AAbonne, bool APeriodiqueSeulement) {
  TAbonnes& LListe = APeriodiqueSeulement ? FAbonnesPeriodiques : FAbonnes;
  const auto Position = std::find(LListe.begin(), LListe.end(), AAbonne);
  if (Position != LListe.end()) LListe.erase(Position);
}

void TServiceNorvikActualisation::Actualiser(bool APeriodiqueSeulement) {
  // A refresh would close the list.
  IRef<IControleActif> ControleActif;
  if (TSingletonDictionnaireExtensions::TryGet(ControleActif) && ControleActif->EstListeDerouleeOuverte()) return;
  if (APeriodiqueSeulement) ActualiserListe(FAbonnesPeriodiques);
  ActualiserListe(FAbonnes);
}

// By index on the live list: a subscriber may unsubscribe while it refreshes.
void TServiceNorvikActualisation::ActualiserListe(const TAbonnes& AAbonnes) {
  for (std::size_t I = 0; I < AAbonnes.size() && FActif; ++I) {
    try {
      // A reference of its own, because the subscriber's Desabonner may erase or shift this slot
      // during the call.
      const IRef<IActualisable> Abonne = AAbonnes[I];
      Abonne->Actualiser();
    } catch (const EAbort&) {
      return;
    } catch (const Exception&) {
    }
  }
}

void TServiceNorvikActualisation::Terminer() {
  Retirer();
  Liberer();
}

void TServiceNorvikActualisation::Retirer() {
  FAbonnesPeriodiques.clear();
  FAbonnes.clear();
  FActif = false;
  TServicesApplication::Enlever(this);
}
