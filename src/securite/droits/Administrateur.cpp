/*
 * Asks the system at each call, so a changed effective uid shows at once.
 */
#include "securite/droits/Administrateur.h"

#include <unistd.h>

bool EstMembreAdministrateurs() { return geteuid() == 0; }
