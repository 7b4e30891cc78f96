#pragma once
// The files that the user adds to a support request, which travel zipped as one attachment.

#include "objets/assistance/I_PieceJointeCourrierAssistance.h"

struct IPieceJointeFichiersLibres : IPieceJointeCourrierAssistance {
  static constexpr TGUID IID = TGUID::De("{192C0B3E-C3C7-4FA2-A6E7-AA1972122389}");

  // The file dialog's filter of the extensions accepted.
  virtual String GetFiltre() = 0;
  // The archive of the selected files fits GetTailleMax.
  virtual bool TailleAcceptable() = 0;
  virtual Integer GetTailleMax() = 0;
  virtual void RetirerFichier(const String& ACheminFichier) = 0;
  virtual void AjouterFichier(const String& ACheminFichier) = 0;
  // Every file added so far, selected or not, in the order of their first addition.
  virtual TypePiecesJointesCourrierAssistance GetPiecesJointes() = 0;

protected:
  ~IPieceJointeFichiersLibres() = default;
};
