#pragma once
// Whether printing is possible, and the settings of the printer chosen in the printer object (its copies,
// collation, colour, paper and orientation stand for the device mode). Each failure is shown to the user
// as an error titled "Impression impossible !". Main thread only.

#include "impression/imprimante/Printers.h"

inline constexpr TChaineRessource UtilitaireImprimante_RS_ImpressionImpossible{
    u"Impression impossible !", u"UtilitaireImprimante_RS_ImpressionImpossible"};
inline constexpr TChaineRessource UtilitaireImprimante_RS_ErreurDriver{
    u"Erreur à la récupération du driver d'imprimante", u"UtilitaireImprimante_RS_ErreurDriver"};
inline constexpr TChaineRessource UtilitaireImprimante_RS_AucuneImprimante{u"Aucune imprimante n'est disponible",
                                                                           u"UtilitaireImprimante_RS_AucuneImprimante"};
inline constexpr TChaineRessource UtilitaireImprimante_RS_AucuneImprimanteParDefaut{
    u"Aucune imprimante par défaut", u"UtilitaireImprimante_RS_AucuneImprimanteParDefaut"};

inline constexpr TChaineRessource UtilitaireImprimante_RS_ImprimanteInjoignable_S{
    u"l'imprimante \"%s\" ne répond pas", u"UtilitaireImprimante_RS_ImprimanteInjoignable_S"};

class TUtilitaireGestionImprimante final {
public:
  TUtilitaireGestionImprimante() = delete;

  // The chosen printer in AHandle; false, with nullptr, when the chosen number is past the last printer
  // (printer 0 is then chosen when there is one) or when the printer cannot be reached (after its message).
  static bool GetPrinterHandle(QPrinter*& AHandle);
  // The settings of AHandle in ADevMode; a printer that cannot be used shows its message and raises EAbort.
  static bool GetDevMode(const QPrinter* AHandle, TypeModeImprimante& ADevMode);
  // At least one printer and a chosen one; a number past the last printer goes back to the default one.
  static bool ImprimanteParDefautExiste();
  // The first of: no printer, no default printer, printer unreachable, is shown; false then.
  static bool ImprimanteDisponible();
};
