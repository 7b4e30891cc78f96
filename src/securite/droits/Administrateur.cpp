#include "securite/Administrateur.h"

#include <unistd.h>

bool EstMembreAdministrateurs() { return geteuid() == 0; }
