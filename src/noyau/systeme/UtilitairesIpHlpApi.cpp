#include "noyau/systeme/UtilitairesIpHlpApi.h"

#include "noyau/systeme/ExceptionSysteme.h"

#include <QByteArray>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

namespace {

// The canonical name of the host from the resolver (hosts file first, as configured); "" when unknown.
String NomCanonique(const QByteArray& ANomHote) {
  addrinfo demande{};
  demande.ai_flags = AI_CANONNAME;
  demande.ai_socktype = SOCK_STREAM;
  addrinfo* reponse = nullptr;
  if (getaddrinfo(ANomHote.constData(), nullptr, &demande, &reponse) != 0) return {};
  const String nom = reponse->ai_canonname ? String::fromLocal8Bit(reponse->ai_canonname) : String();
  freeaddrinfo(reponse);
  return nom;
}

}  // namespace

void SeparerNomComplet(const String& ANomComplet, String& ANomHote, String& ANomDomaine) {
  const qsizetype point = ANomComplet.indexOf(u'.');
  ANomHote = point < 0 ? ANomComplet : ANomComplet.left(point);
  ANomDomaine = point < 0 ? String() : ANomComplet.mid(point + 1);
}

void LireParametresReseau(String& ANomHote, String& ANomDomaine) {
  ANomHote.clear();
  ANomDomaine.clear();
  char nom[HOST_NAME_MAX + 1] = {};
  if (gethostname(nom, sizeof(nom) - 1) != 0)
    throw CreerExceptionErreurWindowsRes(RS_EchecGetNetworkParams_DS, GetDerniereErreurWindows(), u"gethostname"_s);
  const QByteArray hote(nom);
  String domaine;
  SeparerNomComplet(String::fromLocal8Bit(hote), ANomHote, domaine);
  if (domaine.isEmpty()) {
    String hoteCanonique;
    SeparerNomComplet(NomCanonique(hote), hoteCanonique, domaine);
    if (hoteCanonique != ANomHote) domaine.clear();
  }
  ANomDomaine = domaine;
}

String GetNomCompletPoste() {
  String hote;
  String domaine;
  LireParametresReseau(hote, domaine);
  return domaine.isEmpty() ? hote : hote + u'.' + domaine;
}
