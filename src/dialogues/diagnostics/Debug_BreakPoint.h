#pragma once
// The developer's stop dialog: says why the program wants to stop and lets the developer break into an
// attached debugger, go on, or ignore this stop from now on. The boxes go through the message service
// (application/I_MessageSimple.h), which shows them on the main thread and makes another thread wait for the
// answer. While a box shows, a thread that reaches the one safe point, a wait of TAttenteBloquante::Attendre,
// stays there (plateforme/SuspensionThreads.h); the threads that never wait there go on: the communication
// threads, the HTTP transfer workers and the endless gauge's animation thread.

#include "application/I_MessageSimple.h"

#include <array>

inline constexpr TChaineRessource BreakPoint_RS_Arreter{u"Arrêter (INT3)", u"BreakPoint_RS_Arreter"};
inline constexpr TChaineRessource BreakPoint_RS_Continuer{u"Continuer", u"BreakPoint_RS_Continuer"};
inline constexpr TChaineRessource BreakPoint_RS_ToujoursIgnorer{u"Tjs ignorer", u"BreakPoint_RS_ToujoursIgnorer"};
inline constexpr TChaineRessource BreakPoint_RS_Confirmation{u"Confirmation", u"BreakPoint_RS_Confirmation"};
inline constexpr TChaineRessource BreakPoint_RS_RevenirEcranPrecedent{
    u"(Cliquez sur \"Non\" pour revenir à l'écran précédent)", u"BreakPoint_RS_RevenirEcranPrecedent"};
inline constexpr TChaineRessource BreakPoint_RS_OperationImpossible{u"Opération impossible",
                                                                    u"BreakPoint_RS_OperationImpossible"};
inline constexpr TChaineRessource BreakPoint_RS_AucunDebogueur{
    u"Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus actuel.\r\n\r\n%s (%d)",
    u"BreakPoint_RS_AucunDebogueur"};

// The names of a box's buttons by the answer each gives (mrOk 1 to 11); an empty name keeps the button's own
// text.
struct TypeNomsBoutons {
  std::array<String, 11> Nom;

  void Clear();
  // AReponse from 1 to 11.
  const String& NomDe(Integer AReponse) const { return Nom.at(AReponse - 1); }
  void Nommer(Integer AReponse, const String& ANom) { Nom.at(AReponse - 1) = ANom; }
};

// The names of the box being shown, all empty when none is: the message handler that draws the box reads
// them to caption its buttons. Any thread.
TypeNomsBoutons NomsBoutonsAffiches();

// A box of the message service (AGenre as its AfficherMessageSimple) whose buttons take the given names,
// the worker threads held for its duration; the answer chosen.
Integer MessageBoxBoutonsPersonnalises(const String& ATitre, const String& ATexte, Byte AGenre, TMsgDlgButtons ABoutons,
                                       const TypeNomsBoutons& ANoms);
// The same, the buttons keeping their own texts.
Integer MessageBoxSuspendu(const String& ATitre, const String& ATexte, Byte AGenre, TMsgDlgButtons ABoutons);

inline constexpr Byte BreakPointContinuer = 0;
inline constexpr Byte BreakPointArreter = 1;
inline constexpr Byte BreakPointToujoursIgnorer = 2;

// Asks until the developer continues (BreakPointContinuer), stops with a debugger attached
// (BreakPointArreter; the caller stops) or confirms ignoring this stop always (BreakPointToujoursIgnorer).
// "Tjs ignorer" is the Ignore button, so that a box that cannot be shown, or Escape, answers "Continuer".
Byte DialogueBreakPoint(const String& ATitre, const String& ATexte, const String& ATexteConfirmation);
