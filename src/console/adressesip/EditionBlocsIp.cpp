/*
 * Edits a list of IP blocks and derives the texts shown for it. Positions are tested against
 * NombreBlocsIp, not against the list itself, so ConstruireDonneesAffichage must run after BlocsIp
 * is replaced and before a position is used.
 */
#include "console/adressesip/EditionBlocsIp.h"

#include "console/adressesip/FicheAjoutePlageIP.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

String DecrireBlocIp(const TypeBlocIp& ABloc) {
  const String Debut = AdresseIpEnChaine(ABloc.Plage.Debut, TypeFormatIPv6::fiComplet);
  // A prefix that covers the whole address, 32 bits for 4 bytes or 128 for 16, leaves one address
  // and no range to describe.
  if (ABloc.NombreBits == 8 * ABloc.Plage.Debut.size())
    return Format(EditionBlocsIp_RS_UniquementAdresse_S.Chaine(), {Debut});
  return Format(EditionBlocsIp_RS_AdressesDeA_SS.Chaine(),
                {Debut, AdresseIpEnChaine(ABloc.Plage.Fin, TypeFormatIPv6::fiComplet)});
}

void TypeEditionBlocsIp::ConstruireDonneesAffichage() {
  NombreBlocsIp = Integer(BlocsIp.size());
  NomsBlocsIp.clear();
  HintsBlocsIp.clear();
  for (const TypeBlocIp& Bloc : BlocsIp) {
    NomsBlocsIp << BlocIpEnChaine(Bloc, TypeFormatIPv6::fiCompact);
    HintsBlocsIp << DecrireBlocIp(Bloc);
  }
}

bool TypeEditionBlocsIp::EditerBlocIp(TCustomForm* AParent, Integer APosition) {
  const bool Existant = APosition >= 0 && APosition < NombreBlocsIp;
  const TPossede<TFicheAjoutePlageIP> Fiche(new TFicheAjoutePlageIP(AParent));
  if (Existant) Fiche->InitialiserDepuisBloc(BlocsIp[APosition]);
  if (Fiche->ShowModal() != mrOk) return false;
  // Removed only once the dialog is validated, and before the merge, which would otherwise keep
  // the old block's addresses when the new entry is narrower.
  if (Existant) SupprimerBlocIp(APosition);
  Fiche->AjouterBlocs(*this);
  ConstruireDonneesAffichage();
  return true;
}

void TypeEditionBlocsIp::SupprimerBlocIp(Integer APosition) {
  if (APosition < 0 || APosition >= NombreBlocsIp) return;
  BlocsIp.removeAt(APosition);
  NomsBlocsIp.removeAt(APosition);
  HintsBlocsIp.removeAt(APosition);
  --NombreBlocsIp;
}
