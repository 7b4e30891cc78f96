#pragma once
// One attachment of a support request: whether it goes along, how the request's wizard shows it, the name
// under which it travels and its content. Main thread.

#include "plateforme/Flux.h"
#include "plateforme/Interface.h"

#include <QList>

struct IPieceJointeCourrierAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{2AF403BE-2F89-454F-AB1D-51F029C3070D}");

  // Selected: it goes with the request.
  virtual bool GetJointe() = 0;
  virtual void SetJointe(bool AValeur) = 0;
  // The user may change the selection.
  virtual bool EstDisponible() = 0;
  // Shown as a check box of its own, else in the list of free files.
  virtual bool AvecCaseACocher() = 0;
  virtual String GetLibelle() = 0;
  virtual String GetNomFichier() = 0;
  // Writes the content at the stream's position; false when it could not, without raising.
  virtual bool EcrireContenu(TStream& AFlux) = 0;

protected:
  ~IPieceJointeCourrierAssistance() = default;
};

using TypePiecesJointesCourrierAssistance = QList<IRef<IPieceJointeCourrierAssistance>>;
