#pragma once
// The product level: the console of the Kiv relay servers, its look, its relay server objects and the UDP
// discovery parameters. Main thread only.

#include "console/application/ApplicationAdminServeur.h"

// The TCP ports of the product's other servers, which the remote-server list refuses.
inline const QList<Word> PortsInterditsRelaisKiv{49300, 49400, 49500, 49600};

class TApplicationAdminRelaisKiv : public TApplicationAdminServeur {
  NORVIK_CLASSE(TApplicationAdminRelaisKiv, TApplicationAdminServeur);

  using TApplicationAdminServeur::TApplicationAdminServeur;

protected:
  ~TApplicationAdminRelaisKiv() override = default;

  void Initialiser() override;
  void Finaliser() override;
  void PersonnaliserAffichage(bool AADistance, TypePersonnalisationAffichage& APersonnalisation,
                              TypePersonnalisationInstanciationServeursAdministres& AInstanciation) override;
  // In the remote modes, the entry of the remote-server list.
  TPossede<TEntiteAdministrable> PersonnaliserInstanciateurServeurs(bool AADistance) override;
};
