/*
 * Pairs fixed interface texts with their resource names, as inline constants that several sources
 * can include without duplicate definitions.
 */
#pragma once
// Standard French labels of dialogs and buttons; "&" marks the accelerator.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

// In each entry the second string repeats the constant's identifier; keep the two identical when
// adding or renaming one.
inline constexpr TChaineRessource RS_VoirDonnees{u"Voir les données concernées", u"RS_VoirDonnees"};
inline constexpr TChaineRessource RS_ExtraireDonnees{u"Extraire les données concernées", u"RS_ExtraireDonnees"};
inline constexpr TChaineRessource RS_ConfirmerSuppression{u"&Confirmer la suppression", u"RS_ConfirmerSuppression"};
inline constexpr TChaineRessource RS_AppliquerCorrection{u"Appliquer la correction", u"RS_AppliquerCorrection"};
inline constexpr TChaineRessource RS_Vide{u"", u"RS_Vide"};
// This name and the next start with "Rs_", unlike the others, in the identifier and the string
// alike.
inline constexpr TChaineRessource Rs_Du{u"Du", u"Rs_Du"};
inline constexpr TChaineRessource Rs_Au{u"Au", u"Rs_Au"};
inline constexpr TChaineRessource RS_CreationImpossible{u"Création impossible !", u"RS_CreationImpossible"};
// FormaterLibelleDeuxPoints passes exactly one argument, so the text must keep a single %s.
inline constexpr TChaineRessource RS_Libelle_S{u"%s :", u"RS_Libelle_S"};
inline constexpr TChaineRessource RS_Fermer{u"Fermer", u"RS_Fermer"};
inline constexpr TChaineRessource RS_Interrompre{u"&Interrompre", u"RS_Interrompre"};
inline constexpr TChaineRessource RS_Annuler{u"&Annuler", u"RS_Annuler"};
inline constexpr TChaineRessource RS_Valider{u"&Valider", u"RS_Valider"};
inline constexpr TChaineRessource RS_Reessayer{u"&Réessayer", u"RS_Reessayer"};
inline constexpr TChaineRessource RS_Creer{u"&Créer", u"RS_Creer"};
inline constexpr TChaineRessource RS_OuiTous{u"Oui pour tous", u"RS_OuiTous"};
inline constexpr TChaineRessource RS_NonTous{u"Non pour tous", u"RS_NonTous"};
inline constexpr TChaineRessource RS_Exporter{u"&Exporter", u"RS_Exporter"};
// RS_Exporter also uses E as its accelerator, as RS_ConfirmerSuppression and RS_Creer both use C;
// shown in one window, such a pair would share a key.
inline constexpr TChaineRessource RS_RappErr{u"&Envoyer le rapport", u"RS_RappErr"};

// "Nom :", with the French blank before the colon.
String FormaterLibelleDeuxPoints(const String& ALibelle);
