#pragma once
// A text typed in place over the cell that a grid is editing: the one-line entry field opens on the grid's edit
// rectangle, and the call returns when the entry ends, with the text and the key that ended it. On the
// creation row, Enter, Tab (with or without Shift) and Right arrow end the entry as a validation by Return,
// whatever the caller's test says. Main thread only; the entry runs a nested wait.

#include "controles/controles/saisies/ChampsSaisie.h"

class TNorvikListe;

// The test of the creation row: Enter without Shift, Tab, and Right at the end or with Ctrl end the entry as
// tvRetour.
bool ToucheValidationCreation(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                              TypeToucheDeValidation& AToucheValidation);

// ATest nil: the entry service's own (Return). True when the user validated.
bool SaisirTexteDansListe(TNorvikListe* AGrille, Integer ALongueurMax, bool AAutoSelect, bool ARefuserVide,
                          TypeTestToucheValidation ATest, TypeToucheDeValidation& AToucheFinale, String& ATexte);

// A TCP port typed over the grid's cell: a number or a service name, blanks ignored, checked without warnings
// against APortsInterdits, whose message shows in an error box. APort changes only when the port is accepted.
bool SaisirPortTcpDansListe(Word& APort, TNorvikListe* AGrille, TypeToucheDeValidation& AToucheValidation,
                            bool ARefuserVide, const QList<Word>& APortsInterdits);
