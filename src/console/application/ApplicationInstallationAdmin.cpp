/*
 * Switches on the console's list of remote servers during a standard installation; for the other
 * kinds it returns without touching the parameters.
 */
#include "console/application/ApplicationInstallationAdmin.h"

#include "application/PersistanceParametresApplicatif.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"

void TApplicationInstallationAdmin::InstallerSpecifique(IDossierSpecial* ADossiers,
                                                        IInformationApplication* AInformation,
                                                        TypeGenreInstallation AGenre) {
  if (AGenre != TypeGenreInstallation::GI_Standard) return;
  // The list defers only the replacement of a modified server, which nothing asks here.
  const IRef<IListeServeursAdministresADistance> Liste(Creer<TListeServeursAdministresADistance>(
      TPersistanceParametresApplicatif::CreateApplication(AInformation, ADossiers), nullptr, QList<Word>{}));
  // The list object is released on return; what lasts is the setting in the application parameters
  // it was built on.
  Liste->SetActive(true);
}
