#pragma once
// The meta-information of the communication library: those of the libraries below, then the invocable
// interfaces and exceptions of the interlocutors. Called at start-up by the application levels that
// communicate, on the main thread.

void DeclarerMetaInfosCommunication();
