#pragma once
// The meta-information of the administered-server library: its invocable interfaces and serialisable
// exceptions, after those of communication. Called at start, on the main thread, by the level that makes
// server objects, and by the relay that raises the refusals.

void DeclarerMetaInfosServeurs();
