#pragma once
// The one-time start-up hook: routines that libraries chain before the application object initialises,
// run once by its first initialisation, in the order they were chained, then dropped. Main thread.

// Appends a routine to the pending hook.
void ChainerInitialisationApplication(void (*ARoutine)());
// Runs the pending routines and empties the hook, even when one raises (the exception then passes on and
// the routines after it are dropped). Nothing when the hook is empty.
void ExecuterInitialisationApplication();
