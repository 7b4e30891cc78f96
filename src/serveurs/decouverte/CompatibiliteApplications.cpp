/*
 * Judges a discovered peer by a chain of tests, from product, kind and country to version, and
 * returns at the first one that decides. The overload for a discovery record only unpacks its
 * fields into the main function. VersionsProches supplies the tolerance that the last results
 * depend on.
 */
#include "serveurs/decouverte/CompatibiliteApplications.h"

#include "objets/options/OptionsCommunProduits.h"
#include "serveurs/decouverte/EnvoiHost.h"

namespace {

// The bound comes first because shifting a 32-bit value by 32 or more is undefined; a higher
// ordinal counts as not accepted.
bool BitPresent(Cardinal AEnsemble, Byte AOrdinal) { return AOrdinal < 32 && (AEnsemble & (1u << AOrdinal)) != 0; }

bool VersionsProches(const TypeVersion& APropre, const TypeVersion& APair, const TypeCriteresCompatibilite& ACriteres) {
  if (APropre.GetNumeros(ACriteres.NombreNumeros, true) == APair.GetNumeros(ACriteres.NombreNumeros, true)) return true;
  if (ACriteres.ToleranceAvance <= 0 && ACriteres.ToleranceRetard <= 0) return false;
  if (APropre.GetNumero(0) != APair.GetNumero(0) || APropre.GetNumero(1) != APair.GetNumero(1)) return false;
  // Widened to signed 64 bits so that a peer behind us gives a negative gap. A gap of 0, possible
  // when more than three numbers are compared, falls under ToleranceRetard.
  const Int64 Ecart = Int64(APair.GetNumero(2)) - Int64(APropre.GetNumero(2));
  if (Ecart <= 0) return ACriteres.ToleranceRetard > 0 && ACriteres.ToleranceRetard >= -Ecart;
  return ACriteres.ToleranceAvance > 0 && ACriteres.ToleranceAvance >= Ecart;
}

bool GenreAccepte(TypeGenreApplicationNorvik AGenre, Cardinal AGenres) {
  using enum TypeGenreApplicationNorvik;
  // A bit set in AGenres for another kind than these three has no effect.
  return (AGenre == GAN_ServeurDonnees || AGenre == GAN_Relais || AGenre == GAN_Controleur) &&
         BitPresent(AGenres, static_cast<Byte>(AGenre));
}

}  // namespace

TypeCompatibiliteApplications CalculerCompatibilite(IInformationApplication* AConsole, const TypeVersion& AVersionPair,
                                                    TypePaysDistribution APaysPair, TypeProduitNorvik AProduitPair,
                                                    TypeGenreApplicationNorvik AGenrePair,
                                                    const TypeCriteresCompatibilite& ACriteres, Byte& ARaison) {
  using enum TypeCompatibiliteApplications;
  const TypeVersion Propre = AConsole->GetVersion();
  if (!BitPresent(ACriteres.Produits, static_cast<Byte>(AProduitPair))) {
    ARaison = RCA_ProduitRefuse;
    return CA_ApplicationsIncompatibles;
  }
  if (!GenreAccepte(AGenrePair, ACriteres.Genres)) {
    ARaison = RCA_GenreRefuse;
    return CA_ApplicationsIncompatibles;
  }
  if (OptionsCommunProduits().ControlerPays && APaysPair != AConsole->GetPaysDistribution()) {
    ARaison = RCA_PaysRefuse;
    return CA_ApplicationsIncompatibles;
  }
  // Another major version ends the chain in either direction, so the tolerances matter only within
  // one major version.
  if (!(Propre.GetVersionMajeure() == AVersionPair.GetVersionMajeure())) {
    ARaison = RCA_Version;
    return CA_InstallationMillesimeObligatoire;
  }
  const Integer Comparaison = Propre.Comparer(AVersionPair);
  if (Comparaison == 0) return CA_MiseAJourInutile;
  const bool Proches = VersionsProches(Propre, AVersionPair, ACriteres);
  if (Comparaison < 0) {
    if (Proches) return CA_MiseAJourPossible;
    ARaison = RCA_Version;
    return CA_MiseAJourObligatoire;
  }
  if (Proches) return CA_VersionsCompatibles;
  ARaison = RCA_Version;
  return CA_VersionsIncompatibles;
}

TypeCompatibiliteApplications CalculerCompatibilite(IInformationApplication* AConsole, const TEnvoiHost& APair,
                                                    const TypeCriteresCompatibilite& ACriteres, Byte& ARaison) {
  return CalculerCompatibilite(AConsole, APair.Version, APair.PaysDeDistribution, APair.GenreProduit,
                               APair.GenreApplication, ACriteres, ARaison);
}
