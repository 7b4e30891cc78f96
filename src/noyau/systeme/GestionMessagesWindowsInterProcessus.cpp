/*
 * Derives a message's number and its socket folder from one digest of its name, so that processes
 * sharing nothing but the name meet in the same place. RecenserMessageWindows must run first in
 * each process: it records the name under the number, and both sending and receiving look it up
 * there. Recevoir then binds a TSocket in the folder, whose notifier reads datagrams and passes
 * the accepted ones to the receiver's handler. DiffuserMessageWindowsInterProcessus lists the same
 * folder and writes to each socket file in it.
 */
#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"

#include "plateforme/ExceptionSysteme.h"
#include "noyau/systeme/InfosSysteme.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/DescripteurPossede.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What travels in a datagram.
struct TDatagramme {
  quint32 Message;
  quint32 Parametre;
};

// Both uses cut from the front of the 32 bytes: the first 4 make the message number, the first 16
// the folder name.
QByteArray Empreinte(const String& ANom) { return QCryptographicHash::hash(ANom.toUtf8(), QCryptographicHash::Sha256); }

// The number held by each name this process asked for.
std::unordered_map<Cardinal, String>& NomsMessages() {
  static std::unordered_map<Cardinal, String> Noms;
  return Noms;
}

String DossierMessages() { return DossierRuntime() + u"/norvik-messages"_s; }

// The folder of a message's sockets; the digest keeps socket paths short whatever the executable's path.
String DossierMessage(const String& ANom) {
  return DossierMessages() + u'/' + String::fromLatin1(Empreinte(ANom).left(16).toHex());
}

[[noreturn]] void LeverErreurReception(const String& AAppel, const String& AChemin) {
  throw CreerExceptionDerniereErreurRes(RS_ErreurReceptionMessage_DSS, AAppel + u' ' + AChemin);
}

void CreerDossierMessages(const String& AChemin) {
  const Integer Code = CreerDossierPrive(AChemin);
  if (Code != 0) throw CreerExceptionErreurWindowsRes(RS_ErreurReceptionMessage_DSS, Code, u"mkdir "_s + AChemin);
}

// The sockets that killed processes left: nobody is bound to them any longer, and a connect is refused.
void RetirerSocketsAbandonnees(const String& ADossier) {
  const QDir Dossier(ADossier);
  // QDir::System is what makes Qt list sockets, which are neither regular files nor folders.
  for (const String& Nom : Dossier.entryList(QDir::System | QDir::NoDotAndDotDot)) {
    const QByteArray Chemin = QFile::encodeName(Dossier.filePath(Nom));
    sockaddr_un Adresse;
    const TDescripteurPossede Sonde(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    // Connecting a datagram socket sends nothing, so a live receiver does not notice the probe. A
    // failure other than a refusal leaves the file, since it does not prove the owner gone.
    if (Sonde && RemplirAdresseUnix(Chemin, Adresse) &&
        connect(Sonde.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) != 0 && errno == ECONNREFUSED)
      unlink(Chemin.constData());
  }
}

// The credentials that the kernel attached to a received datagram; nullptr when there are none.
const ucred* IdentiteEmetteur(msghdr& AEntete) {
  for (cmsghdr* Controle = CMSG_FIRSTHDR(&AEntete); Controle; Controle = CMSG_NXTHDR(&AEntete, Controle))
    if (Controle->cmsg_level == SOL_SOCKET && Controle->cmsg_type == SCM_CREDENTIALS &&
        Controle->cmsg_len == CMSG_LEN(sizeof(ucred)))
      return reinterpret_cast<const ucred*>(CMSG_DATA(Controle));
  return nullptr;
}

}  // namespace

// One bound socket: the receiver's end for one message.
class TRecepteurMessagesInterProcessus::TSocket final {
public:
  TSocket(Cardinal AMessage, const String& ADossier, const TSurMessage& ASurMessage)
      : FMessage(AMessage), FSurMessage(ASurMessage) {
    // Distinguishes the sockets of one process, which share its process id: process 812 names them
    // 812-0, 812-1 and so on.
    static std::atomic<Cardinal> GNumero{0};
    const String Chemin = ADossier + u'/' + String::number(getpid()) + u'-' + String::number(GNumero++);
    FChemin = QFile::encodeName(Chemin);
    sockaddr_un Adresse;
    if (!RemplirAdresseUnix(FChemin, Adresse)) throw Exception(RS_CheminSocketTropLong_S, {Chemin});
    FDescripteur = TDescripteurPossede(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!FDescripteur) LeverErreurReception(u"socket"_s, Chemin);
    const int Oui = 1;
    // Credentials are turned on before bind, because a datagram can arrive as soon as the name
    // exists and one without credentials would be dropped.
    if (setsockopt(FDescripteur.Get(), SOL_SOCKET, SO_PASSCRED, &Oui, sizeof Oui) != 0 ||
        bind(FDescripteur.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) != 0)
      LeverErreurReception(u"bind"_s, Chemin);
    FNotificateur = new QSocketNotifier(FDescripteur.Get(), QSocketNotifier::Read);
    QObject::connect(FNotificateur, &QSocketNotifier::activated, FNotificateur, [this] { Lire(); });
  }

  ~TSocket() {
    // The handler may free the receiver from within the notifier's own signal.
    FNotificateur->setEnabled(false);
    FNotificateur->deleteLater();
    // The notifier is already disabled here; left active, it would watch a descriptor number that
    // the system may reuse.
    FDescripteur.Fermer();
    unlink(FChemin.constData());
  }

  Cardinal Message() const { return FMessage; }

private:
  // One accepted datagram per call at most: the handler may free this object. The notifier calls again
  // while datagrams are waiting.
  void Lire() {
    // Refused datagrams are consumed and the next is read at once; the loop ends on an accepted
    // one or when recvmsg fails, as it does on an empty queue.
    for (;;) {
      TDatagramme Donnees{};
      alignas(cmsghdr) char Controle[CMSG_SPACE(sizeof(ucred))];
      iovec LVecteur{&Donnees, sizeof Donnees};
      msghdr Entete{};
      Entete.msg_iov = &LVecteur;
      Entete.msg_iovlen = 1;
      Entete.msg_control = Controle;
      Entete.msg_controllen = sizeof Controle;
      const ssize_t Taille = recvmsg(FDescripteur.Get(), &Entete, MSG_DONTWAIT);
      if (Taille < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (Accepte(Entete, Taille, Donnees)) {
        // The copy keeps the function alive if the handler frees the receiver that owns the
        // original. No member may be touched after the call.
        const TSurMessage SurMessage = FSurMessage;
        SurMessage(Donnees.Message, Donnees.Parametre);
        return;
      }
    }
  }

  bool Accepte(msghdr& AEntete, ssize_t ATaille, const TDatagramme& ADonnees) const {
    const ucred* const Identite = IdentiteEmetteur(AEntete);
    // A longer datagram is cut to the buffer, so 12 bytes sent also read as 8; only MSG_TRUNC
    // tells them apart.
    return ATaille == ssize_t(sizeof ADonnees) && (AEntete.msg_flags & MSG_TRUNC) == 0 && Identite &&
           Identite->uid == getuid() && Identite->pid != getpid() && ADonnees.Message == FMessage;
  }

  Cardinal FMessage;
  // Refers to the receiver's own member, declared there before FSockets and so destroyed after the
  // sockets.
  const TSurMessage& FSurMessage;
  QByteArray FChemin;
  TDescripteurPossede FDescripteur;
  QSocketNotifier* FNotificateur = nullptr;
};

String NomMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation) {
  String Operation;
  switch (AOperation) {
  case TypeOperationInterProcessus::OIP_ArretDemande: Operation = u"OIP_ArretDemande"_s; break;
  }
  return ACheminExecutable.toLower() + u'#' + Operation;
}

Cardinal RecenserMessageWindows(const String& ANom) {
  // Fixing the byte order gives the same number on every machine: bytes 12 34 56 78 in hexadecimal
  // give 0x12345678.
  const Cardinal LMessage = qFromBigEndian<quint32>(Empreinte(ANom).constData());
  if (LMessage == 0) return 0;
  // An existing entry is left as it is: the same name gets its number again, while a second name
  // with an equal number gets 0 and is not recorded.
  const auto [LEntree, LNouveau] = NomsMessages().try_emplace(LMessage, ANom);
  return LNouveau || LEntree->second == ANom ? LMessage : 0;
}

Cardinal GetMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation) {
  return RecenserMessageWindows(NomMessageWindowsInterProcessus(ACheminExecutable, AOperation));
}

void DiffuserMessageWindowsInterProcessus(Cardinal AMessage, bool ASession) {
  const auto LEntree = NomsMessages().find(AMessage);
  if (AMessage == 0 || LEntree == NomsMessages().end()) return;
  const TDatagramme Donnees{AMessage, ASession ? GetSessionWindowsProcessus() : 0};
  const QDir Dossier(DossierMessage(LEntree->second));
  const TDescripteurPossede Descripteur(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!Descripteur) return;
  for (const String& Nom : Dossier.entryList(QDir::System | QDir::NoDotAndDotDot)) {
    sockaddr_un Adresse;
    if (RemplirAdresseUnix(QFile::encodeName(Dossier.filePath(Nom)), Adresse))
      sendto(Descripteur.Get(), &Donnees, sizeof Donnees, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&Adresse),
             sizeof Adresse);
  }
}

TRecepteurMessagesInterProcessus::TRecepteurMessagesInterProcessus(TSurMessage ASurMessage)
    : FSurMessage(std::move(ASurMessage)) {}

TRecepteurMessagesInterProcessus::~TRecepteurMessagesInterProcessus() = default;

void TRecepteurMessagesInterProcessus::Recevoir(Cardinal AMessage) {
  for (const std::unique_ptr<TSocket>& Socket : FSockets)
    if (Socket->Message() == AMessage) return;
  const auto LEntree = NomsMessages().find(AMessage);
  if (LEntree == NomsMessages().end()) throw Exception(RS_MessageInconnu_D, {AMessage});
  CreerDossierMessages(DossierMessages());
  const String Dossier = DossierMessage(LEntree->second);
  CreerDossierMessages(Dossier);
  // A leftover may bear this process's recycled id, and bind fails on a name that exists.
  RetirerSocketsAbandonnees(Dossier);
  FSockets.push_back(std::make_unique<TSocket>(AMessage, Dossier, FSurMessage));
}

void AutoriserMessagesWindows(TRecepteurMessagesInterProcessus& ARecepteur, std::initializer_list<Cardinal> AMessages) {
  // A number lost to a clash is 0, so that message is simply not received and the others still
  // are.
  for (const Cardinal LMessage : AMessages)
    if (LMessage != 0) ARecepteur.Recevoir(LMessage);
}
