#pragma once
// TCP port numbers typed by the user: reading (numbers or service names), classes and validation.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>

inline constexpr TChaineRessource RS_TextePortInvalide{u"%s n'est pas un numéro de port valide.",
                                                       u"RS_TextePortInvalide"};
inline constexpr TChaineRessource RS_PortInvalide{u"%d n'est pas un numéro de port valide.", u"RS_PortInvalide"};
inline constexpr TChaineRessource RS_PortReserve{
    u"%d est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
    u"d'autres applications.",
    u"RS_PortReserve"};
inline constexpr TChaineRessource RS_PortInterdit{u"Le port %d n'est pas autorisé dans ce contexte",
                                                  u"RS_PortInterdit"};
inline constexpr TChaineRessource RS_ServiceInconnu{
    u"Impossible de trouver le service %s. Vérifier l'orthographe ou définir le service.", u"RS_ServiceInconnu"};

enum class TypeClassePortTcp : Byte {
  // A name that no service entry knows.
  cptServiceInconnu,
  // A number outside 0 .. 65535.
  cptHorsBornes,
  // Port 0, or no text.
  cptNul,
  // 1 .. 1023.
  cptReserve,
  // 1024 .. 49151.
  cptEnregistre,
  // 49152 .. 65535.
  cptDynamique
};

TypeClassePortTcp ClasserPortTcp(Int64 APort);
// A number, or the name of a TCP service of the system's services database; APort is 0 unless the text
// names a port.
TypeClassePortTcp LirePortTcp(const String& ATexte, Word& APort);
// The port of a reserved, registered or dynamic class; Exception(RS_TextePortInvalide) otherwise.
Word ChaineEnPortTcp(const String& ATexte);
// Port 0 is the empty text.
String PortTcpEnChaine(Word APort);
// These never raise: false and the message to show when the port is refused; true, with a warning for a
// reserved port unless ASansAvertissement, when it is accepted.
bool VerifierClassePortTcp(Word APort, bool ASansAvertissement, const QList<Word>& APortsInterdits, String& AMessage);
bool ValiderPortTcpSaisi(const String& ATexte, bool ASansAvertissement, const QList<Word>& APortsInterdits, Word& APort,
                         String& AMessage);
