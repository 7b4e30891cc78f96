/*
 * Finds the machine's host name and DNS domain. gethostname is asked first; the resolver is
 * consulted only when that name carries no domain, and its answer counts only if its host part is
 * the same. GetNomCompletPoste joins the two parts again.
 */
#include "noyau/systeme/UtilitairesIpHlpApi.h"

#include "plateforme/ExceptionSysteme.h"

#include <QByteArray>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

namespace {

// The canonical name of the host from the resolver (hosts file first, as configured); "" when unknown.
String NomCanonique(const QByteArray& ANomHote) {
  addrinfo Demande{};
  Demande.ai_flags = AI_CANONNAME;
  Demande.ai_socktype = SOCK_STREAM;
  addrinfo* Reponse = nullptr;
  if (getaddrinfo(ANomHote.constData(), nullptr, &Demande, &Reponse) != 0) return {};
  // The name is copied here because freeaddrinfo releases the list that owns it.
  const String Nom = Reponse->ai_canonname ? String::fromLocal8Bit(Reponse->ai_canonname) : String();
  freeaddrinfo(Reponse);
  return Nom;
}

}  // namespace

void SeparerNomComplet(const String& ANomComplet, String& ANomHote, String& ANomDomaine) {
  const qsizetype Point = ANomComplet.indexOf(u'.');
  ANomHote = Point < 0 ? ANomComplet : ANomComplet.left(Point);
  ANomDomaine = Point < 0 ? String() : ANomComplet.mid(Point + 1);
}

void LireParametresReseau(String& ANomHote, String& ANomDomaine) {
  ANomHote.clear();
  ANomDomaine.clear();
  char Nom[HOST_NAME_MAX + 1] = {};
  // One byte less than the buffer is offered, so the final zero survives even if the name fills
  // the rest.
  if (gethostname(Nom, sizeof(Nom) - 1) != 0)
    throw CreerExceptionErreurWindowsRes(RS_EchecGetNetworkParams_DS, GetDerniereErreurWindows(), u"gethostname"_s);
  const QByteArray Hote(Nom);
  String Domaine;
  SeparerNomComplet(String::fromLocal8Bit(Hote), ANomHote, Domaine);
  if (Domaine.isEmpty()) {
    String HoteCanonique;
    SeparerNomComplet(NomCanonique(Hote), HoteCanonique, Domaine);
    // The resolver may answer with another name: for host "poste", "localhost.localdomain" gives
    // the host "localhost", so its domain is dropped.
    if (HoteCanonique != ANomHote) Domaine.clear();
  }
  ANomDomaine = Domaine;
}

String GetNomCompletPoste() {
  String Hote;
  String Domaine;
  LireParametresReseau(Hote, Domaine);
  return Domaine.isEmpty() ? Hote : Hote + u'.' + Domaine;
}
