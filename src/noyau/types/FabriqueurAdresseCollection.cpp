/*
 * Joins identifiers into dotted addresses and splits them back, checking each identifier added
 * before it is joined.
 */
#include "noyau/types/FabriqueurAdresseCollection.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

namespace {

constexpr QChar Separateur = u'.';
constexpr TChaineRessource RS_IdentifiantAdresseIncorrect{
    u"Identifiant « %s » incorrect dans une adresse d'affichage : vide ou contenant un point",
    u"RS_IdentifiantAdresseIncorrect"};

void VerifierIdentifiant(const QString& AID) {
  if (AID.isEmpty() || AID.contains(Separateur)) throw EArgumentException(RS_IdentifiantAdresseIncorrect, {AID});
}

}  // namespace

std::optional<QStringList> TFabriqueurAdresseCollection::SplitAdresse(const String& AAdresse) {
  // Splitting an empty string would give one empty part, not none.
  if (AAdresse.isEmpty()) return std::nullopt;
  return AAdresse.split(Separateur);
}

String TFabriqueurAdresseCollection::FabriqueAdresse(const String& AAdresse, const String& AID) {
  // Only the new identifier is checked; AAdresse is taken as already composed, and when it is
  // empty the identifier stands first without a leading dot.
  VerifierIdentifiant(AID);
  return AAdresse.isEmpty() ? AID : AAdresse + Separateur + AID;
}

String TFabriqueurAdresseCollection::FabriqueAdresse(const QStringList& ATokens) {
  // The parts are checked before joining; an empty list passes and gives an empty address.
  for (const QString& T : ATokens)
    VerifierIdentifiant(T);
  return ATokens.join(Separateur);
}

String TFabriqueurAdresseCollection::GTOngletAff(const String& AIDGroupeDeTravail, const String& AIDOnglet,
                                                 const String& AIDAffichage) {
  return FabriqueAdresse(QStringList{AIDGroupeDeTravail, AIDOnglet, AIDAffichage});
}
