/*
 * Checks that the current printer can be used and tells the user when it cannot.
 * ImprimanteDisponible chains the checks and shows one message for the first that fails.
 * GetDevMode reads the settings from a QPrinter such as GetPrinterHandle supplies.
 */
#include "impression/imprimante/Utilitaire_GestionImprimante.h"

#include "impression/imprimante/Printers.h"
#include "application/I_MessageSimple.h"

#include <QPrinter>

namespace {

void SignalerErreurDriver(const String& ADetail) {
  AfficherErreur(String(UtilitaireImprimante_RS_ErreurDriver) + u":\r\n"_s + ADetail,
                 UtilitaireImprimante_RS_ImpressionImpossible);
}

}  // namespace

bool TUtilitaireGestionImprimante::GetPrinterHandle(QPrinter*& AHandle) {
  AHandle = nullptr;
  try {
    TPrinter& Imprimantes = Printer();
    const Integer Nombre = Integer(Imprimantes.Printers().size());
    // With index 5 and two printers, the choice moves to the first one but this call still fails;
    // the next can succeed. An index of -1 passes this test and makes Imprimante throw, which is
    // caught below.
    if (Imprimantes.GetPrinterIndex() >= Nombre) {
      if (Nombre > 0) Imprimantes.SetPrinterIndex(0);
      return false;
    }
    AHandle = &Imprimantes.Imprimante();
    return AHandle != nullptr;
  } catch (const Exception& E) {
    SignalerErreurDriver(E.Message());
    return false;
  }
}

bool TUtilitaireGestionImprimante::GetDevMode(const QPrinter* AHandle, TypeModeImprimante& ADevMode) {
  if (!AHandle || !AHandle->isValid()) {
    SignalerErreurDriver(
        Format(UtilitaireImprimante_RS_ImprimanteInjoignable_S, {AHandle ? AHandle->printerName() : String()}));
    // Failure leaves by exception, so the method never returns false.
    throw EAbort(UtilitaireImprimante_RS_ImpressionImpossible);
  }
  ADevMode = TypeModeImprimante::Lire(*AHandle);
  return true;
}

bool TUtilitaireGestionImprimante::ImprimanteParDefautExiste() {
  try {
    TPrinter& Imprimantes = Printer();
    const Integer Nombre = Integer(Imprimantes.Printers().size());
    if (Nombre == 0 || Imprimantes.GetPrinterIndex() < 0) return false;
    if (Imprimantes.GetPrinterIndex() > Nombre) Imprimantes.SetPrinterIndex(-1);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TUtilitaireGestionImprimante::ImprimanteDisponible() {
  String Message;
  QPrinter* Handle = nullptr;
  // An empty list is tested first because ImprimanteParDefautExiste is false for it too, which
  // would give the wrong message.
  if (Printer().Printers().isEmpty())
    Message = UtilitaireImprimante_RS_AucuneImprimante;
  else if (!ImprimanteParDefautExiste())
    Message = UtilitaireImprimante_RS_AucuneImprimanteParDefaut;
  else if (!GetPrinterHandle(Handle))
    Message = UtilitaireImprimante_RS_ErreurDriver;
  if (Message.isEmpty()) return true;
  AfficherErreur(Message, UtilitaireImprimante_RS_ImpressionImpossible);
  return false;
}
