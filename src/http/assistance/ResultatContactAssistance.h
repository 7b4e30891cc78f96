#pragma once
// The outcome of one sending to the contact web service: a message, an error flag, and the attachments
// that the service did not take, each named once.

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "objets/serialisation/Resultat.h"

inline constexpr TChaineRessource ResultatContactAssistance_RS_PieceJointeEnErreur{
    u"La pièce jointe suivante n'a pas été envoyée :", u"ResultatContactAssistance_RS_PieceJointeEnErreur"};
inline constexpr TChaineRessource ResultatContactAssistance_RS_PiecesJointesEnErreur{
    u"Les pièces jointes suivantes n'ont pas été envoyées :", u"ResultatContactAssistance_RS_PiecesJointesEnErreur"};

class TResultatContactAssistance final : public TResultat {
  NORVIK_CLASSE_SERIALISABLE(TResultatContactAssistance, TResultat);

  // A result always frees itself at its last release.
  TResultatContactAssistance() = default;

  void SetSucces(const String& AMessage);
  void SetEchec(const String& AMessage);
  // A tab, the file name, " : " and the reason (an infection's name, or nothing).
  void AjouterPieceJointeEnErreur(const String& ANomFichier, const String& ARaison);

  // On success, followed by the attachments that were not sent.
  QString GetMessage() override;
  bool EstErreur() override { return FErreur; }

protected:
  ~TResultatContactAssistance() override = default;

private:
  bool FErreur = false;
  String FMessage;
  TypeEnsemble<String> FPiecesJointesEnErreur;
};
