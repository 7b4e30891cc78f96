/*
 * Finds a peer's account by checking the shape of the itinerary recorded for its route, then
 * reading the description held by the last step. Any departure from that shape gives nothing.
 */
#include "communication/interlocuteur/ComptePairTube.h"

#include "objets/json/JSONUtilitaire.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

std::optional<uid_t> ComptePairTubeDirect(IInterlocuteur& AInterlocuteur, const TGUID& AIdentifiant) {
  // Straight: interlocutors of one process (the peer's, joined without channel), its end of the channel, then
  // ours, which this process described.
  const TypeInfoItineraire Itineraire = AInterlocuteur.GetItineraire(AIdentifiant);
  const qsizetype Taille = Itineraire.size();
  // With the minimum of three steps, step 0 is the peer, step 1 its end of the channel and step 2
  // ours. An unknown or provisional route has an empty itinerary and stops here.
  if (Taille < 3 || Itineraire[Taille - 2].EstInterlocuteur || Itineraire[Taille - 1].EstInterlocuteur ||
      !Itineraire[Taille - 1].InfoProtection_)
    return std::nullopt;
  for (qsizetype I = 0; I < Taille - 2; ++I)
    if (!Itineraire[I].EstInterlocuteur) return std::nullopt;
  const boost::json::object& Description = Itineraire[Taille - 1].InfoProtection_->GetJsonObject();
  const boost::json::value* const Genre = Description.if_contains("type");
  const boost::json::value* const Compte = Description.if_contains("uid");
  // The kind is tested before each value is read; a negative number has no meaning as an account.
  if (!Genre || !Genre->is_string() || Genre->as_string() != "namedpipe" || !Compte || !Compte->is_int64() ||
      Compte->as_int64() < 0)
    return std::nullopt;
  return static_cast<uid_t>(Compte->as_int64());
}
