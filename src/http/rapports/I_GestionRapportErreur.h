#pragma once
// The error-report manager and the providers that add to each report what they know of the program's
// display. The manager is registered by the console level under IGestionRapportErreur.

#include "objets/invocation/InterfaceInvocable.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Objet.h"

#include <QHash>

// The keys a provider may fill; the others are ignored.
inline constexpr char16_t CleAffichageCourant[] = u"AffichageCourant";
inline constexpr char16_t CleFichesOuvertes[] = u"FichesOuvertes";
inline constexpr char16_t CleMoniteurs[] = u"Moniteurs";

// What the providers add to one report, by key. Belongs to the manager that asks them.
class TInformationsRapportErreur final : public TObject {
  NORVIK_CLASSE(TInformationsRapportErreur, TObject);

public:
  TInformationsRapportErreur() = default;

  QHash<String, String> Valeurs;

protected:
  ~TInformationsRapportErreur() override = default;
};

// AFicheEnvoi: the window from which the report is sent, nil when unknown.
NORVIK_INTERFACE_INVOCABLE(IFournisseurInformationsRapportErreur, "{D7CD4D6D-E507-472E-A3E6-D7ACBDB91C2F}",
                           (void, AjouterInformations,
                            (TInformationsRapportErreur*, AInformations)  //
                            (TObject*, AFicheEnvoi)));

struct IGestionRapportErreur : IInterface {
  static constexpr TGUID IID = TGUID::De("{7910B3FD-17AA-4BCD-8508-0893E635466F}");

  // An exception that reached the main loop unhandled; main thread.
  virtual void TraiterException(TObject* ASender, const Exception& AException) = 0;
  virtual void AjouterFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) = 0;
  virtual void RetirerFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) = 0;

protected:
  ~IGestionRapportErreur() = default;
};
