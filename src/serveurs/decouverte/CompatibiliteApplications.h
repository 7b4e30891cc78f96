#pragma once
// How compatible a peer application found by the discovery is with this console: the products and kinds
// it accepts, its country, and how far their versions may differ.

#include "application/I_InformationApplication.h"
#include "noyau/types/Type_CommIp.h"

class TEnvoiHost;

// The reasons written beside a result that names one.
inline constexpr Byte RCA_ProduitRefuse = 1;
inline constexpr Byte RCA_GenreRefuse = 2;
inline constexpr Byte RCA_PaysRefuse = 3;
inline constexpr Byte RCA_Version = 4;

struct TypeCriteresCompatibilite {
  // How many version numbers must be equal (missing numbers count as 0).
  Integer NombreNumeros = 3;
  // How far the peer's third number may be ahead of or behind ours, the first two being equal; 0: not at all.
  Integer ToleranceAvance = 0;
  Integer ToleranceRetard = 0;
  // Bit sets by ordinal of the products and application kinds accepted.
  Cardinal Produits = 0;
  Cardinal Genres = 0;
};

// The first test that fails gives the result; ARaison is written only for the results that name a reason. A
// peer of another country is refused while the products' common option ControlerPays is on.
TypeCompatibiliteApplications CalculerCompatibilite(IInformationApplication* AConsole, const TypeVersion& AVersionPair,
                                                    TypePaysDistribution APaysPair, TypeProduitNorvik AProduitPair,
                                                    TypeGenreApplicationNorvik AGenrePair,
                                                    const TypeCriteresCompatibilite& ACriteres, Byte& ARaison);
// The same with the record's version, country, product and kind as the peer.
TypeCompatibiliteApplications CalculerCompatibilite(IInformationApplication* AConsole, const TEnvoiHost& APair,
                                                    const TypeCriteresCompatibilite& ACriteres, Byte& ARaison);
