/*
 * Counts the successes and failures of a run and words them as a message for the user. The sending
 * method reports through AjouterSucces and AjouterEchec, and GetMessage derives the whole text
 * from those counts at each call. It can therefore be read mid-run, and then describes only what
 * has been counted so far.
 */
#include "courrier/envoi/ImplResultatEnvoiCourriersHtml.h"

#include "plateforme/Format.h"

namespace {

const String CRLF = u"\r\n"_s;

}  // namespace

String TexteDestinatairesConcernes(const TypeEnsemble<String>& ADestinataires) {
  // Both forms begin with a line break, so the text can be appended directly to a sentence.
  if (ADestinataires.Nombre == 1)
    return CRLF + Format(ResultatEnvoiCourriersHtml_RS_DestinataireConcerne_S, {ADestinataires.GetElement(0)});
  String Resultat = CRLF + ResultatEnvoiCourriersHtml_RS_DestinatairesConcernes;
  for (const String& Destinataire : ADestinataires)
    Resultat += CRLF + u'\t' + Destinataire;
  return Resultat;
}

void TResultatEnvoiCourriersHtml::AjouterEchec(const String& AMessage, const QStringList& ADestinataires) {
  // One call counts as one failed mail, however many recipients it lists; the set keeps a
  // recipient once even if several mails to it fail.
  ++FNombreEchecs;
  if (!AMessage.isEmpty()) Ajouter(TErreur::CreateMessage(AMessage));
  for (const String& Destinataire : ADestinataires)
    FDestinatairesEnEchec.Inclure(Destinataire);
}

QString TResultatEnvoiCourriersHtml::GetMessage() {
  const Integer Total = FNombreSucces + FNombreEchecs;
  String Resultat = Format(ResultatEnvoiCourriersHtml_RS_Envoi_D, {Total});
  if (FConserverUneCopie) {
    // With copies kept, 6 mails counted are 3 sent and 3 copies. A total of 1 gives 0, and copies
    // are then not mentioned.
    const Integer Copies = Total / 2;
    if (Copies == 1)
      Resultat += u' ' + Format(ResultatEnvoiCourriersHtml_RS_UneCopie_D, {Copies});
    else if (Copies > 1)
      Resultat += u' ' + Format(ResultatEnvoiCourriersHtml_RS_Copies_D, {Copies});
  }
  Resultat += CRLF + CRLF;
  if (FNombreEchecs > 0)
    Resultat += Format(ResultatEnvoiCourriersHtml_RS_Echecs_DD, {FNombreEchecs, Total});
  else
    Resultat += ResultatEnvoiCourriersHtml_RS_EnvoiReussi;
  if (FNombreEchecs != 0 && Total > 0) Resultat += TexteDestinatairesConcernes(FDestinatairesEnEchec);
  return Resultat;
}
