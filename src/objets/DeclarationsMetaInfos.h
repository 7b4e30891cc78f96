#pragma once
// The library's meta-information, declared explicitly: a static library drops the object files that nothing
// references, and a registrar built by a static initialiser with them.

// Every class and interface of the library that a reader finds by name. Called at start-up, on the main
// thread, before other threads start. Every declaration tolerates a repeat, so a second call only looks up,
// and a call after the registry was finalised declares everything again.
void DeclarerMetaInfosObjets();
