/*
 * Keeps the outcome of a sending and composes its message when asked, so attachments may be added
 * before or after SetSucces.
 */
#include "http/assistance/ResultatContactAssistance.h"

#include "plateforme/Format.h"

void TResultatContactAssistance::SetSucces(const String& AMessage) {
  FMessage = AMessage;
  FErreur = false;
}

void TResultatContactAssistance::SetEchec(const String& AMessage) {
  FMessage = AMessage;
  FErreur = true;
}

void TResultatContactAssistance::AjouterPieceJointeEnErreur(const String& ANomFichier, const String& ARaison) {
  // The whole line is the set's element: the file "a.txt" with the reason "X" is stored as a tab,
  // then "a.txt : X".
  FPiecesJointesEnErreur.Inclure(Format(u"%0:s%1:s : %2:s"_s, {u"\t"_s, ANomFichier, ARaison}));
}

QString TResultatContactAssistance::GetMessage() {
  String Resultat = FMessage;
  // A failure shows its own message alone, even when refused attachments were recorded.
  if (FErreur || FPiecesJointesEnErreur.Nombre == 0) return Resultat;
  // One attachment takes the singular heading, several the plural one below.
  if (FPiecesJointesEnErreur.Nombre == 1) {
    Resultat += u"\r\n"_s + ResultatContactAssistance_RS_PieceJointeEnErreur.Chaine() + u"\r\n"_s +
                FPiecesJointesEnErreur.Elements[0];
    return Resultat;
  }
  Resultat += u"\r\n"_s + ResultatContactAssistance_RS_PiecesJointesEnErreur.Chaine();
  for (Integer I = 0; I < FPiecesJointesEnErreur.Nombre; ++I)
    Resultat += u"\r\n"_s + FPiecesJointesEnErreur.Elements[I];
  return Resultat;
}
