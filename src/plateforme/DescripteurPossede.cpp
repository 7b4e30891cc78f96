/*
 * Empties the owner before close(), so a second call closes nothing.
 */
#include "plateforme/DescripteurPossede.h"

#include <unistd.h>

void TDescripteurPossede::Fermer() noexcept {
  if (const int LDescripteur = Detacher(); LDescripteur >= 0) ::close(LDescripteur);
}
