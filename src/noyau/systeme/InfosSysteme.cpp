/*
 * Translates what uname reports into Windows-style names and codes, and caches the result for the
 * process. GetInfoOS calls Remplir once, which passes the machine name through
 * ArchitectureDeMachine and then TexteArchitectureProcesseur. The session id is read afresh on
 * each call and is not part of that cache.
 */
#include "noyau/systeme/InfosSysteme.h"

#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ExceptionSysteme.h"

#include <QRegularExpression>

#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr qsizetype LongueurMaxServicePack = 128;

String Hexa8(Cardinal AValeur) { return u"%1"_s.arg(AValeur, 8, 16, QChar(u'0')).toUpper(); }

}  // namespace

String TexteTypeProduit(Cardinal AType) {
  switch (AType) {
  case 1: return u"VER_NT_WORKSTATION"_s;
  case 2: return u"VER_NT_DOMAIN_CONTROLLER"_s;
  case 3: return u"VER_NT_SERVER"_s;
  default: return Hexa8(AType);
  }
}

String TexteArchitectureProcesseur(Cardinal AArchitecture) {
  switch (AArchitecture) {
  case 0: return u"PROCESSOR_ARCHITECTURE_INTEL"_s;
  case 6: return u"PROCESSOR_ARCHITECTURE_IA64"_s;
  case 9: return u"PROCESSOR_ARCHITECTURE_AMD64"_s;
  // Code 12, which aarch64 gets, has no name here and comes out as 0000000C.
  default: return Hexa8(AArchitecture);
  }
}

Cardinal ArchitectureDeMachine(const String& AMachine) {
  if (AMachine == u"x86_64"_s) return 9;
  // Tested before the arm prefix below, which would turn arm64 into 5.
  if (AMachine == u"aarch64"_s || AMachine == u"arm64"_s) return 12;
  if (AMachine == u"ia64"_s) return 6;
  // Four characters from i to 86, such as i386 or i686.
  if (AMachine.size() == 4 && AMachine.startsWith(u'i') && AMachine.endsWith(u"86"_s)) return 0;
  if (AMachine.startsWith(u"arm"_s)) return 5;
  return 0xFFFF;
}

String VersionDeRelease(const String& ARelease) {
  static const QRegularExpression Nombres(u"^\\d+(\\.\\d+){0,2}"_s);
  return Nombres.match(ARelease).captured(0);
}

void TypeInfoOS::Remplir() {
  utsname Systeme{};
  if (uname(&Systeme) != 0) return;
  Version = VersionDeRelease(String::fromLocal8Bit(Systeme.release));
  ServicePack = String::fromLocal8Bit(Systeme.version).left(LongueurMaxServicePack);
  // A desktop console: the workstation kind.
  ProductType = TexteTypeProduit(1);
  ProcesseurArchitecture = TexteArchitectureProcesseur(ArchitectureDeMachine(String::fromLocal8Bit(Systeme.machine)));
  VersionWine = RestrictionsApi().VersionWine;
  SystemeHoteWine = RestrictionsApi().SystemeHoteWine;
  VersionSystemeHoteWine = RestrictionsApi().VersionSystemeHoteWine;
}

TypeInfoOS GetInfoOS() {
  // Initialised once even if several threads call together, and returned by value, so a caller
  // cannot alter it.
  static const TypeInfoOS Infos = [] {
    TypeInfoOS Lues;
    Lues.Remplir();
    return Lues;
  }();
  return Infos;
}

Cardinal GetSessionWindowsProcessus() {
  const pid_t Session = getsid(0);
  if (Session < 0) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"getsid"_s);
  return static_cast<Cardinal>(Session);
}
