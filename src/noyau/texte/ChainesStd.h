#pragma once
// Standard French labels of dialogs and buttons; "&" marks the accelerator.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RS_VoirDonnees{u"Voir les données concernées"};
inline constexpr TChaineRessource RS_ExtraireDonnees{u"Extraire les données concernées"};
inline constexpr TChaineRessource RS_ConfirmerSuppression{u"&Confirmer la suppression"};
inline constexpr TChaineRessource RS_AppliquerCorrection{u"Appliquer la correction"};
inline constexpr TChaineRessource RS_Vide{u""};
inline constexpr TChaineRessource Rs_Du{u"Du"};
inline constexpr TChaineRessource Rs_Au{u"Au"};
inline constexpr TChaineRessource RS_CreationImpossible{u"Création impossible !"};
inline constexpr TChaineRessource RS_Libelle_S{u"%s :"};
inline constexpr TChaineRessource RS_Fermer{u"Fermer"};
inline constexpr TChaineRessource RS_Interrompre{u"&Interrompre"};
inline constexpr TChaineRessource RS_Annuler{u"&Annuler"};
inline constexpr TChaineRessource RS_Valider{u"&Valider"};
inline constexpr TChaineRessource RS_Reessayer{u"&Réessayer"};
inline constexpr TChaineRessource RS_Creer{u"&Créer"};
inline constexpr TChaineRessource RS_OuiTous{u"Oui pour tous"};
inline constexpr TChaineRessource RS_NonTous{u"Non pour tous"};
inline constexpr TChaineRessource RS_Exporter{u"&Exporter"};
inline constexpr TChaineRessource RS_RappErr{u"&Envoyer le rapport"};

// "Nom :", with the French blank before the colon.
String FormaterLibelleDeuxPoints(const String& ALibelle);
