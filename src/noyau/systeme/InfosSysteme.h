#pragma once
// The description of the operating system that HTTP sessions put into their user agent, and the session of
// the process. Filled from uname: Version is the kernel's release numbers, ServicePack its build text.

#include "plateforme/Types.h"

struct TypeInfoOS {
  String Version;
  String ServicePack;
  String ProductType;
  String ProcesseurArchitecture;
  String VersionWine;
  String SystemeHoteWine;
  String VersionSystemeHoteWine;

  // Leaves every field unchanged when the system cannot be asked.
  void Remplir();
};

// The Windows names of a product type (1 to 3) and of a processor architecture (0, 6, 9); other values as
// 8 upper-case hexadecimal digits.
String TexteTypeProduit(Cardinal AType);
String TexteArchitectureProcesseur(Cardinal AArchitecture);
// The Windows architecture code of a uname machine name ("x86_64" gives 9, "aarch64" 12).
Cardinal ArchitectureDeMachine(const String& AMachine);
// The release's leading numbers, up to three, joined by "." ("6.1.0-18-amd64" gives "6.1.0").
String VersionDeRelease(const String& ARelease);

// A copy of the process-wide description, filled on the first call (on the main thread at start-up).
TypeInfoOS GetInfoOS();

// The session of the current process (its session id). Raises the system error, naming getsid.
Cardinal GetSessionWindowsProcessus();
