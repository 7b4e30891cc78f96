#pragma once

// The meta-information of the descriptions, of every parameter serialiser, of the generic proxy and of the
// composite annex-data manager, so that what a peer sends can be re-created. Called at start-up; above every
// unit of the folder, since it names their classes.
void DeclarerMetaInfosInvocation();
