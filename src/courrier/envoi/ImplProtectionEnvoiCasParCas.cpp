/*
 * Asks the user, in one OK/Cancel message box, whether the recipients collected by the base
 * class's Autoriser may be written to; any answer other than OK refuses the run.
 */
#include "courrier/envoi/ImplProtectionEnvoiCasParCas.h"

#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

namespace {

// The message-box service's general dialog.
constexpr Byte GenreDialogueGeneral = 5;

}  // namespace

bool TProtectionEnvoiCasParCas::ConfirmerEnvoiHorsDomaines(const QStringList& AAdresses) {
  return AfficherMessageSimple(true, Format(ProtectionEnvoiCasParCas_RS_Confirmation_S, {AAdresses.join(u", "_s)}),
                               ProtectionEnvoiCasParCas_RS_Titre, GenreDialogueGeneral,
                               {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, 0) == mrOk;
}
