/*
 * Starts the wizard with the services the launcher holds, two null arguments and the option for no
 * joined database.
 */
#include "assistance/assistant/LanceurCourrierAssistance.h"

#include "assistance/assistant/CourrierAssistanceUtile.h"

bool TLanceurCourrierAssistance::Lancer(const TypePiecesJointesCourrierAssistance& APiecesJointes) {
  return TCourrierAssistanceUtile::Lancer(FInformationApplication, FSessionsHttp, FAttente, nullptr, nullptr,
                                          APiecesJointes, TypeOptionBaseJointe::objSansBaseJointe);
}
