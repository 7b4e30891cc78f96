#include "gui/serveurs/PatienceInterlocuteurAS.h"

bool TPatienceInterlocuteurAS::PeutAfficherPatience() { return !FProgressions->UneFenetreAffichee(); }
