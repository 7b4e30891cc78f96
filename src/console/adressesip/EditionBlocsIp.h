#pragma once
// A list of IP blocks being edited, with the texts that the lists of the security and remote-administration
// pages show: each block's name (its first address, compressed, "/" and its prefix) and its description.

#include "communication/adresses/AdressesIp.h"

#include <QStringList>

class TCustomForm;

inline constexpr TChaineRessource EditionBlocsIp_RS_UniquementAdresse_S{u"Uniquement l'adresse IP %s",
                                                                        u"EditionBlocsIp_RS_UniquementAdresse_S"};
inline constexpr TChaineRessource EditionBlocsIp_RS_AdressesDeA_SS{u"Adresses IP de %0:s à %1:s",
                                                                   u"EditionBlocsIp_RS_AdressesDeA_SS"};
inline constexpr TChaineRessource EditionBlocsIp_RS_AjouterBlocIp{u"Ajouter un bloc d'adresses IP",
                                                                  u"EditionBlocsIp_RS_AjouterBlocIp"};
inline constexpr TChaineRessource EditionBlocsIp_RS_BlocsIp{u"Bloc d'adresses IP", u"EditionBlocsIp_RS_BlocsIp"};

// Its addresses in full text form (IPv6: eight groups of four digits).
String DecrireBlocIp(const TypeBlocIp& ABloc);

struct TypeEditionBlocsIp {
  TypeBlocsIp BlocsIp;
  // As of the last ConstruireDonneesAffichage.
  Integer NombreBlocsIp = 0;
  QStringList NomsBlocsIp;
  QStringList HintsBlocsIp;

  void ConstruireDonneesAffichage();
  // Opens the IP-range dialog over AParent for the block at APosition, or for a new one at any position
  // outside the blocks; on "Valider" the entered blocks replace it, merged with the others. True then.
  bool EditerBlocIp(TCustomForm* AParent, Integer APosition);
  // Nothing outside the blocks.
  void SupprimerBlocIp(Integer APosition);
};
