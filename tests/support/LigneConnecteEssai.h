#pragma once
// A connected-user line with a value off its default in the fields whose encoding can go wrong (sign,
// full 32 bits, GUIDs, enumerations, accents, the column texts, the version), and what a copy read back
// must hold.

#include "application/sessions/AffUtilisateurConnecte.h"

#include <gtest/gtest.h>

inline TypeAffUtilisateurConnecte LigneConnecteEssai() {
  TypeAffUtilisateurConnecte Ligne;
  Ligne.ValeurTri = -3;
  Ligne.Visible = true;
  Ligne.Pere = 4000000000u;
  Ligne.IdentifiantPasserelle = CreateGUID();
  Ligne.IdSession = CreateGUID();
  Ligne.IdentUtilisateur = 42;
  Ligne.GenreClient = TypeGenreApplicationNorvik::GAN_Client;
  Ligne.Statut = TypeStatutConnexion::DemandeAutomatique;
  Ligne.Produit = TypeProduitNorvik::PZV_KIV;
  Ligne.Poste = u"poste-12"_s;
  Ligne.StrIdentite = u"Léa Durand"_s;
  Ligne.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BaseSnapshot;
  Ligne.HeureConnexion = TDateTime(45678.25);
  Ligne.ModeExclusifVerrouille = true;
  Ligne.StrAffiche[6] = u"Client"_s;
  Ligne.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_mode;
  Ligne.Version = TypeVersion::Create({2024, 1, 7});
  return Ligne;
}

inline void VerifierLigneConnecteLue(const TypeAffUtilisateurConnecte& ALue, const TypeAffUtilisateurConnecte& ALigne) {
  EXPECT_EQ(ALue.Pere, 4000000000u);
  EXPECT_EQ(ALue.IdSession, ALigne.IdSession);
  EXPECT_EQ(ALue.Statut, TypeStatutConnexion::DemandeAutomatique);
  EXPECT_EQ(ALue.StrIdentite, u"Léa Durand"_s);
  EXPECT_EQ(ALue.StrAffiche[6], u"Client"_s);
  EXPECT_EQ(ALue.Version.Numeros, (QList<Cardinal>{2024, 1, 7}));
}
