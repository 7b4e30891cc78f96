#pragma once
// The library's meta-information, declared explicitly (see objets/DeclarationsMetaInfos.h).

// The communication library's, then this library's. Called at start-up, on the main thread; a repeat only looks up.
void DeclarerMetaInfosMessagerie();
