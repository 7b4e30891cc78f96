#pragma once
// The window of the administered server's mail journal, fed by TSourceJournalEvenementEnvoiCourrier.
// Main thread only.

#include "application/I_InformationApplication.h"
#include "plateforme/ChaineRessource.h"

#include <QStringList>

class TCustomForm;

inline constexpr TChaineRessource JournalEnvoiCourrier_RS_Titre_S{u"Journal d'envoi d'emails par le serveur %0:s",
                                                                  u"JournalEnvoiCourrier_RS_Titre_S"};

// "HIST" and "SECURITE"; none (the server's choice) with exactly Shift and Ctrl held.
QStringList CategoriesJournalEnvoiCourrier();
// Modal and resizable, over AProprietaire (may be nil); its title names the product.
void AfficherJournalEnvoiCourrier(TCustomForm* AProprietaire, IInformationApplication* AInformationApplication);
