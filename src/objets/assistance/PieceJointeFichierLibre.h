#pragma once
// One file added by the user to a support request; selected at creation. Main thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/assistance/I_PieceJointeCourrierAssistance.h"

class TPieceJointeFichierLibre final : public TImplemente<TObjetInterfacable, IPieceJointeCourrierAssistance> {
  NORVIK_CLASSE(TPieceJointeFichierLibre, TObjetInterfacable);

  explicit TPieceJointeFichierLibre(const String& ACheminFichier) : TImplemente(true), FCheminFichier(ACheminFichier) {}

  bool GetJointe() override { return FJointe; }
  void SetJointe(bool AValeur) override { FJointe = AValeur; }
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return false; }
  // The path's last component.
  String GetLibelle() override;
  // The path.
  String GetNomFichier() override { return FCheminFichier; }
  // The file's bytes; false when it cannot be read.
  bool EcrireContenu(TStream& AFlux) override;

protected:
  ~TPieceJointeFichierLibre() override = default;

private:
  String FCheminFichier;
  bool FJointe = true;
};
