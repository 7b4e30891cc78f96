#pragma once
// Typing into the forms that create and log in an administrator, key by key, as the user would.

#include "gui/authentification/FicheCreationNouvelUtilisateur.h"
#include "controles/controles/editions/ZvEditPassword.h"

#include "support/SaisieEssai.h"

// Each field of the creation form emptied, then typed.
inline void RemplirNouvelUtilisateur(TFicheCreationNouvelUtilisateur& AFiche, const String& ANom, const String& APrenom,
                                     const String& ALogin, const String& AMotDePasse, const String& AConfirmation) {
  const std::pair<TWinControl*, const String*> Champs[] = {{&AFiche.EditNom(), &ANom},
                                                           {&AFiche.EditPrenom(), &APrenom},
                                                           {&AFiche.EditLogin(), &ALogin},
                                                           {&AFiche.EditMotDePasse(), &AMotDePasse},
                                                           {&AFiche.EditMotDePasseConf(), &AConfirmation}};
  for (const auto& [Edit, Texte] : Champs) {
    Editeur(*Edit)->selectAll();
    EnvoyerTouche(Editeur(*Edit), Qt::Key_Delete);
    Taper(Editeur(*Edit), *Texte);
  }
}
