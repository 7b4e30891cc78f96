#pragma once
// The caller's preferred user-interface languages travel with every remote call, so that the serving
// thread answers in the caller's language for the call's duration. On the wire: a count, then that many
// 16-bit language identifiers, in preference order.

#include "noyau/traduction/LanguesPreferees.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/GestionDonneesAnnexes.h"

// Notifications carry no language preferences.
inline constexpr Integer CAutorisationSansPreferencesLinguistiques = CMessageNotification;

inline constexpr TChaineRessource RS_NombreLanguesIncorrect_D{
    u"Données annexes des préférences linguistiques : nombre de langues incorrect (%d).",
    u"RS_NombreLanguesIncorrect_D"};

// While the served call runs, the thread's languages are the caller's; its own come back at the end.
class TTransactionBackendServicesPreferencesLinguistiques final
    : public TImplemente<TObjetInterfacable, ITransactionBackendServices> {
  NORVIK_CLASSE(TTransactionBackendServicesPreferencesLinguistiques, TObjetInterfacable);

  explicit TTransactionBackendServicesPreferencesLinguistiques(TypeLangues ALangues)
      : TImplemente(true), FLangues(std::move(ALangues)) {}

  void Debuter(const IRef<IJournalInvocationsServices>& AJournal) override;
  void Terminer(bool ASucces) override;

private:
  const TypeLangues FLangues;
  TypeLangues FLanguesThread;
};

class TGestionDonneesAnnexesPreferencesLinguistiques final
    : public TImplemente<TObjetSerialisable, IGestionDonneesAnnexes> {
  NORVIK_CLASSE_SERIALISABLE(TGestionDonneesAnnexesPreferencesLinguistiques, TObjetSerialisable);

  // The manager lives in interface references.
  TGestionDonneesAnnexesPreferencesLinguistiques() : TImplemente(true) {}

  // The calling thread's languages with their fallbacks.
  void EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;
  // A count that is negative or beyond the bytes left raises RS_NombreLanguesIncorrect_D.
  IRef<ITransactionBackendServices> LireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;
};
