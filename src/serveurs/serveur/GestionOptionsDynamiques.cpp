/*
 * Runs one editing round on a server's dynamic options: read the XML into the option sets, let the
 * caller's editor change them, then write them back. A cancelled editor sends nothing.
 */
#include "serveurs/serveur/GestionOptionsDynamiques.h"

#include "objets/options/OptionsWrapper.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"

TGestionOptionsDynamiques::TGestionOptionsDynamiques(TGestionServeurAdministre& AServeur,
                                                     const QList<TOptionsWrapper*>& AOptions)
    : FGestionServeurAdministre(AServeur), FOptionsWrapper(AOptions) {}

TGestionOptionsDynamiques::~TGestionOptionsDynamiques() {
  // The list holds plain pointers and would not free the sets itself.
  for (TOptionsWrapper* const Options : FOptionsWrapper)
    Options->Free();
}

void TGestionOptionsDynamiques::ChargerOptionsServeur(const TEditionOptionsDynamiques& AEditer) {
  // GetService throws when the service is absent, so the editor never opens on unread options.
  const IRef<IServiceASOptionsDynamiquesServeur> Service =
      FGestionServeurAdministre.GetService<IServiceASOptionsDynamiquesServeur>();
  LireFluxOptionsDynamiques(Service->GetFluxXML(), FOptionsWrapper);
  QStringList ASauvegarder;
  QStringList ASupprimer;
  if (!AEditer(FOptionsWrapper, ASauvegarder, ASupprimer)) return;
  Service->SetFluxXML(ConstruireFluxOptionsDynamiques(FOptionsWrapper, false), ASauvegarder, ASupprimer);
}
