#pragma once
// Starts the support-mail wizard with the caller's attachments; the application registers it as an
// extension, so that the pages below the wizard's layer can offer it. Main thread.

#include "objets/assistance/I_PieceJointeCourrierAssistance.h"

struct ILanceurCourrierAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{9C3E57A1-0B6D-4F28-A4E3-61D2B8F0C7A5}");

  // True when the support mail was sent.
  virtual bool Lancer(const TypePiecesJointesCourrierAssistance& APiecesJointes) = 0;

protected:
  ~ILanceurCourrierAssistance() = default;
};
