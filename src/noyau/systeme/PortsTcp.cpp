/*
 * Turns typed text into a TCP port and decides whether it is acceptable. LirePortTcp reads a
 * number or looks up a service name, and ClasserPortTcp gives the class. ChaineEnPortTcp raises on
 * an unusable class, whereas ValiderPortTcpSaisi turns it into a message and leaves the remaining
 * checks to VerifierClassePortTcp.
 */
#include "noyau/systeme/PortsTcp.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <netdb.h>
#include <netinet/in.h>

TypeClassePortTcp ClasserPortTcp(Int64 APort) {
  // Tested on the wide type, before any narrowing: as a Word, 65536 would become 0.
  if (APort < 0 || APort > 0xFFFF) return TypeClassePortTcp::cptHorsBornes;
  if (APort == 0) return TypeClassePortTcp::cptNul;
  if (APort <= 1023) return TypeClassePortTcp::cptReserve;
  if (APort <= 49151) return TypeClassePortTcp::cptEnregistre;
  return TypeClassePortTcp::cptDynamique;
}

TypeClassePortTcp LirePortTcp(const String& ATexte, Word& APort) {
  APort = 0;
  if (ATexte.isEmpty()) return TypeClassePortTcp::cptNul;
  bool Nombre = false;
  const qlonglong Valeur = ATexte.toLongLong(&Nombre);
  // "-1" converts and is out of range, but digits too long for 64 bits do not convert and are
  // looked up as a service name.
  if (Nombre) {
    const TypeClassePortTcp Classe = ClasserPortTcp(Valeur);
    if (Classe != TypeClassePortTcp::cptHorsBornes) APort = static_cast<Word>(Valeur);
    return Classe;
  }
  servent Entree{};
  servent* Trouvee = nullptr;
  char Tampon[4096];
  const QByteArray Nom = ATexte.toUtf8();
  // An absent service can come back as result 0 with a null entry, so both are tested.
  if (getservbyname_r(Nom.constData(), "tcp", &Entree, Tampon, sizeof Tampon, &Trouvee) != 0 || !Trouvee)
    return TypeClassePortTcp::cptServiceInconnu;
  // s_port is in network byte order: on a little-endian machine, port 80 would otherwise read as
  // 20480.
  APort = ntohs(static_cast<uint16_t>(Trouvee->s_port));
  return ClasserPortTcp(APort);
}

Word ChaineEnPortTcp(const String& ATexte) {
  Word Port = 0;
  switch (LirePortTcp(ATexte, Port)) {
  case TypeClassePortTcp::cptReserve:
  case TypeClassePortTcp::cptEnregistre:
  case TypeClassePortTcp::cptDynamique: return Port;
  default: throw Exception(RS_TextePortInvalide, {ATexte});
  }
}

String PortTcpEnChaine(Word APort) { return APort == 0 ? String() : QString::number(APort); }

bool VerifierClassePortTcp(Word APort, bool ASansAvertissement, const QList<Word>& APortsInterdits, String& AMessage) {
  AMessage.clear();
  switch (ClasserPortTcp(APort)) {
  case TypeClassePortTcp::cptNul: AMessage = Format(RS_PortInvalide, {int{APort}}); return false;
  case TypeClassePortTcp::cptReserve:
    if (!ASansAvertissement) AMessage = Format(RS_PortReserve, {int{APort}});
    break;
  default: break;
  }
  if (APortsInterdits.contains(APort)) {
    // Replaces a reserved-port warning set above: a forbidden port 80 gets only this message.
    AMessage = Format(RS_PortInterdit, {int{APort}});
    return false;
  }
  return true;
}

bool ValiderPortTcpSaisi(const String& ATexte, bool ASansAvertissement, const QList<Word>& APortsInterdits, Word& APort,
                         String& AMessage) {
  switch (LirePortTcp(ATexte, APort)) {
  case TypeClassePortTcp::cptServiceInconnu: AMessage = Format(RS_ServiceInconnu, {ATexte}); return false;
  case TypeClassePortTcp::cptHorsBornes: AMessage = Format(RS_TextePortInvalide, {ATexte}); return false;
  // Empty text arrives here with APort 0 and is refused as port 0.
  default: return VerifierClassePortTcp(APort, ASansAvertissement, APortsInterdits, AMessage);
  }
}
