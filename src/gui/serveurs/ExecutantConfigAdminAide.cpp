/*
 * Sends each administration request to the helper, waits for its reply and shows a message only
 * when the change was not made.
 */
#include "gui/serveurs/ExecutantConfigAdminAide.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

inline constexpr TChaineRessource ExecutantConfigAdminAide_RS_Echec_S{
    u"La modification de la machine n'a pas été faite : %s", u"ExecutantConfigAdminAide_RS_Echec_S"};
inline constexpr TChaineRessource ExecutantConfigAdminAide_RS_Injoignable{
    u"l'assistant d'administration de la machine n'a pas pu être lancé.", u"ExecutantConfigAdminAide_RS_Injoignable"};

TExecutantConfigAdminAide::TExecutantConfigAdminAide(TAppelAideAdmin AAide)
    : TImplemente(true), FAide(std::move(AAide)) {
  // Set on FAide, since AAide has been moved from by now.
  FAide.SetFabriqueProgression(CreerFabriqueMerePatience(false));
}

void TExecutantConfigAdminAide::AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande) {
  const TReponseAideAdmin Reponse = FAide.Executer(EncoderParamConfigAdminWindows(ADemande));
  if (Reponse.Fait()) return;
  // The message is trimmed before the test, so a reply of blanks counts as no message and gets the
  // text saying that the helper could not be started. Otherwise the helper's reason is put into
  // the failure sentence.
  const String Motif = Reponse.Message.trimmed().isEmpty() ? ExecutantConfigAdminAide_RS_Injoignable.Chaine()
                                                           : Reponse.Message.trimmed();
  AfficherErreur(Format(ExecutantConfigAdminAide_RS_Echec_S, {Motif}), String());
}
