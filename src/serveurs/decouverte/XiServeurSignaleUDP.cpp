/*
 * Keeps the answering servers in one table read through two indexes: ParCle finds the row of an
 * address and port, ParAffichage gives the screen order. Signaler looks up the first to replace or
 * add, and AfficheEn reads the second.
 */
#include "serveurs/decouverte/XiServeurSignaleUDP.h"

#include "noyau/conteneurs/Comparaisons.h"

namespace {

using TServeur = TypeAffichageServeurUDP;

Integer ParCle(const TServeur& A, const TServeur& B, Integer) {
  Integer R = 0;
  if (ComparerChaines(A.StrAdresseIp, B.StrAdresseIp, R)) return R;
  ComparerMots(A.PortTCP, B.PortTCP, R);
  return R;
}

Integer ParAffichage(const TServeur& A, const TServeur& B, Integer ANiveau) {
  Integer R = 0;
  // Descending on purpose: Z comes before A.
  if (ComparerChainesSansCasse(B.Hote, A.Hote, R)) return R;
  // Servers of equal host name fall back on the key, so their order stays fixed.
  return ParCle(A, B, ANiveau);
}

}  // namespace

bool EstServeurUDPSelectionnable(TypeCompatibiliteApplications ACompatibilite) {
  using enum TypeCompatibiliteApplications;
  return ACompatibilite == CA_MiseAJourInutile || ACompatibilite == CA_MiseAJourPossible ||
         ACompatibilite == CA_MiseAJourObligatoire || ACompatibilite == CA_VersionsCompatibles;
}

TXiServeurSignaleUDP::TXiServeurSignaleUDP()
    : FParCle(CreerIndex(true, &ParCle)), FParAffichage(CreerIndex(true, &ParAffichage)) {}

Cardinal TXiServeurSignaleUDP::Signaler(const TypeAffichageServeurUDP& AServeur) {
  const Cardinal Numero = FParCle->ChercherPremier(AServeur);
  // Row numbers start at 1: 0 means not found.
  if (Numero == 0) return Ajouter(AServeur);
  Modifier(Numero, AServeur);
  return Numero;
}

bool TXiServeurSignaleUDP::SupprimerExpires(Int64 AMaintenant) {
  // Numbers are gathered first, so no row goes while the table is walked. A row expiring exactly
  // at AMaintenant stays.
  QList<Cardinal> Expires;
  for (const auto& [Numero, Serveur] : *this)
    if (Serveur.TickcountMax < AMaintenant) Expires.append(Numero);
  return !Expires.isEmpty() && SupprimerArticles(Expires);
}

Cardinal TXiServeurSignaleUDP::Chercher(const String& AAdresse, Word APort) {
  TServeur Cle;
  Cle.StrAdresseIp = AAdresse;
  Cle.PortTCP = APort;
  return FParCle->ChercherPremier(Cle);
}

const TypeAffichageServeurUDP* TXiServeurSignaleUDP::AfficheEn(Integer APosition) const {
  if (APosition < 0 || APosition >= FParAffichage->GetNombre()) return nullptr;
  // The index counts from 1: display position 0 is its position 1.
  return Article(FParAffichage->NumeroEnPosition(APosition + 1), TypeArticleAbsent::abNil);
}
