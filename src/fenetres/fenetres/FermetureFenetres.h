#pragma once
// Closing every other window of the program before the main window changes what it shows: its forms (a
// modal one takes mrCancel, another is hidden, never freed) and its other top-level windows (a menu is
// closed, a dialog cancelled, anything else asked to close). Other programs' windows are never ours here.
// Main thread only.

class TControl;

// Every window but AFiche and the main form; true when at least one was found.
bool FermerAutresFenetres(TControl* AFiche);
// The same, then the running in-place entry abandoned; true when either found something to end. Callers
// repeat until it answers false.
bool SortirSaisieEtFermerFenetres(TControl* AFiche);
