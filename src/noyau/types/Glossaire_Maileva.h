/*
 * Pairs each French offer label with its resource key; RS_LettreVerteDetail and RS_StandardDetail
 * hold the same text under separate keys, so changing one leaves the other as it is.
 */
#pragma once
// Texts of the postal-mail service offers.

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource RS_EnvoiRapideDetail{u"Envoi Courant J+3", u"RS_EnvoiRapideDetail"};
inline constexpr TChaineRessource RS_EnvoiEcoDetail{u"Envoi Economique J+4", u"RS_EnvoiEcoDetail"};
inline constexpr TChaineRessource RS_LettreVerteDetail{u"Lettre Verte J+3", u"RS_LettreVerteDetail"};
inline constexpr TChaineRessource RS_SLOWDetail{u"Ecopli Economique J+4", u"RS_SLOWDetail"};
inline constexpr TChaineRessource RS_StandardDetail{u"Lettre Verte J+3", u"RS_StandardDetail"};
