#pragma once
// IP addresses as bytes in network order (4 for IPv4, 16 for IPv6, none for no address), their text
// forms, ranges, CIDR blocks, the cut of a range into blocks and the union of block lists. No state.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>

#include <boost/describe/class.hpp>

inline constexpr TChaineRessource RS_AdresseIpInvalide{u"Adresse IP invalide.", u"RS_AdresseIpInvalide"};
inline constexpr TChaineRessource RS_ChaineNonAdresseIp{u"\"%s\" n'est pas une adresse IP valide.",
                                                        u"RS_ChaineNonAdresseIp"};
inline constexpr TChaineRessource RS_SuffixeHorsBornes{
    u"Le suffixe /%0.d est hors bornes, sa valeur doit être comprise entre 0 et %1:d.", u"RS_SuffixeHorsBornes"};
inline constexpr TChaineRessource RS_PlageIpVide{u"Plage d'adresses IP vide.", u"RS_PlageIpVide"};

enum class TypeFormatIPv6 : Byte {
  // Eight groups of four lowercase hexadecimal digits.
  fiComplet,
  // Leading zeros of each group removed.
  fiSansZerosDeTete,
  // The same, with the longest run of at least two zero groups written "::"; so is any other value.
  fiCompact
};

// By length first (no address, IPv4, IPv6), then byte by byte.
TValueRelationship CompareAdressesIp(const TBytes& A, const TBytes& B);
// Exception(RS_AdresseIpInvalide) for a length other than 0, 4 and 16.
String AdresseIpEnChaine(const TBytes& AAdresse, TypeFormatIPv6 AFormat);
// An empty text is no address. IPv4 as four decimal numbers; IPv6 as eight groups, "::" standing for two
// or more zero groups once, without an embedded IPv4 part.
bool TryChaineEnAdresseIp(const String& ATexte, TBytes& AAdresse);
// EConvertError(RS_ChaineNonAdresseIp).
TBytes ChaineEnAdresseIp(const String& ATexte);

// Inclusive; both ends of the same length.
struct TypePlageIp {
  TBytes Debut;
  TBytes Fin;

  // Extends this range by APlage, which starts at or after Debut, when they overlap or touch: true when
  // this range then covers APlage.
  bool Fusionner(const TypePlageIp& APlage);
};
BOOST_DESCRIBE_STRUCT(TypePlageIp, (), (Debut, Fin))

struct TypeBlocIp {
  TypePlageIp Plage;
  Integer NombreBits = 0;

  // Exception(RS_SuffixeHorsBornes) for a prefix outside 0 .. 8 × the address length.
  void InitialiserDepuisPrefixe(const TBytes& AAdresse, Integer ANombreBits);
};
BOOST_DESCRIBE_STRUCT(TypeBlocIp, (), (Plage, NombreBits))
using TypeBlocsIp = QList<TypeBlocIp>;

// The prefix length of a network mask: the position, counted from 1, of its last set bit; 0 without one. The
// mask is not checked for contiguity (255.0.255.0 gives 24): for an address, the longest prefix of which
// it is the first address.
Integer LongueurPrefixeMasque(const TBytes& AMasque);
bool AdresseDansBloc(const TypeBlocIp& ABloc, const TBytes& AAdresse);
// False past the highest (below the lowest) address, and for no address.
bool IncrementerAdresseIp(const TBytes& A, TBytes& B);
bool DecrementerAdresseIp(const TBytes& A, TBytes& B);
// The fewest aligned blocks that cover the range exactly, in order; Exception(RS_PlageIpVide) when it
// ends before it starts.
QList<TypeBlocIp> BlocsIpDepuisPlage(const TypePlageIp& APlage);
// Both lists sorted by first address, without overlaps of their own: every address of both, in order,
// touching and overlapping blocks re-cut into the fewest blocks.
QList<TypeBlocIp> UnionBlocsIp(const QList<TypeBlocIp>& ABlocs1, const QList<TypeBlocIp>& ABlocs2);
// First address "/" prefix length.
String BlocIpEnChaine(const TypeBlocIp& ABloc, TypeFormatIPv6 AFormat);
