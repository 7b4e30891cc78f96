#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"

#include "noyau/systeme/ExceptionSysteme.h"
#include "noyau/systeme/InfosSysteme.h"
#include "plateforme/ALaSortie.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What travels in a datagram.
struct TDatagramme {
  quint32 Message;
  quint32 Parametre;
};

QByteArray Empreinte(const String& ANom) { return QCryptographicHash::hash(ANom.toUtf8(), QCryptographicHash::Sha256); }

// The number held by each name this process asked for.
std::unordered_map<Cardinal, String>& NomsMessages() {
  static std::unordered_map<Cardinal, String> LNoms;
  return LNoms;
}

String DossierRuntime() {
  const String LDossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return LDossier.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : LDossier;
}

String DossierMessages() { return DossierRuntime() + u"/norvik-messages"_s; }

// The folder of a message's sockets; the digest keeps socket paths short whatever the executable's path.
String DossierMessage(const String& ANom) {
  return DossierMessages() + u'/' + String::fromLatin1(Empreinte(ANom).left(16).toHex());
}

bool RemplirAdresse(const QByteArray& AChemin, sockaddr_un& AAdresse) {
  AAdresse = {};
  AAdresse.sun_family = AF_UNIX;
  if (AChemin.size() >= qsizetype(sizeof AAdresse.sun_path)) return false;
  std::memcpy(AAdresse.sun_path, AChemin.constData(), size_t(AChemin.size()));
  return true;
}

[[noreturn]] void LeverErreurReception(const String& AAppel, const String& AChemin) {
  throw CreerExceptionDerniereErreurRes(RS_ErreurReceptionMessage_DSS, AAppel + u' ' + AChemin);
}

void CreerDossierPrive(const String& AChemin) {
  if (mkdir(QFile::encodeName(AChemin).constData(), S_IRWXU) != 0 && errno != EEXIST)
    LeverErreurReception(u"mkdir"_s, AChemin);
}

// The credentials that the kernel attached to a received datagram; nullptr when there are none.
const ucred* IdentiteEmetteur(msghdr& AEntete) {
  for (cmsghdr* LControle = CMSG_FIRSTHDR(&AEntete); LControle; LControle = CMSG_NXTHDR(&AEntete, LControle))
    if (LControle->cmsg_level == SOL_SOCKET && LControle->cmsg_type == SCM_CREDENTIALS &&
        LControle->cmsg_len == CMSG_LEN(sizeof(ucred)))
      return reinterpret_cast<const ucred*>(CMSG_DATA(LControle));
  return nullptr;
}

}  // namespace

// One bound socket: the receiver's end for one message.
class TRecepteurMessagesInterProcessus::TSocket final {
public:
  TSocket(Cardinal AMessage, const String& ADossier, const TSurMessage& ASurMessage)
      : FMessage(AMessage), FSurMessage(ASurMessage) {
    static std::atomic<Cardinal> GNumero{0};
    const String LChemin = ADossier + u'/' + String::number(getpid()) + u'-' + String::number(GNumero++);
    FChemin = QFile::encodeName(LChemin);
    sockaddr_un LAdresse;
    if (!RemplirAdresse(FChemin, LAdresse)) throw Exception(RS_CheminSocketTropLong_S, {LChemin});
    FDescripteur = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FDescripteur < 0) LeverErreurReception(u"socket"_s, LChemin);
    TALaSortie LFermer([this] { close(FDescripteur); });
    const int LOui = 1;
    // A stale file of a process that had our pid would make bind fail.
    unlink(FChemin.constData());
    if (setsockopt(FDescripteur, SOL_SOCKET, SO_PASSCRED, &LOui, sizeof LOui) != 0 ||
        bind(FDescripteur, reinterpret_cast<const sockaddr*>(&LAdresse), sizeof LAdresse) != 0)
      LeverErreurReception(u"bind"_s, LChemin);
    LFermer.Annuler();
    FNotificateur = new QSocketNotifier(FDescripteur, QSocketNotifier::Read);
    QObject::connect(FNotificateur, &QSocketNotifier::activated, FNotificateur, [this] { Lire(); });
  }

  ~TSocket() {
    // The handler may free the receiver from within the notifier's own signal.
    FNotificateur->setEnabled(false);
    FNotificateur->deleteLater();
    close(FDescripteur);
    unlink(FChemin.constData());
  }

  Cardinal Message() const { return FMessage; }

private:
  // One accepted datagram per call at most: the handler may free this object. The notifier calls again
  // while datagrams are waiting.
  void Lire() {
    for (;;) {
      TDatagramme LDonnees{};
      alignas(cmsghdr) char LControle[CMSG_SPACE(sizeof(ucred))];
      iovec LVecteur{&LDonnees, sizeof LDonnees};
      msghdr LEntete{};
      LEntete.msg_iov = &LVecteur;
      LEntete.msg_iovlen = 1;
      LEntete.msg_control = LControle;
      LEntete.msg_controllen = sizeof LControle;
      const ssize_t LTaille = recvmsg(FDescripteur, &LEntete, MSG_DONTWAIT);
      if (LTaille < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (Accepte(LEntete, LTaille, LDonnees)) {
        const TSurMessage LSurMessage = FSurMessage;
        LSurMessage(LDonnees.Message, LDonnees.Parametre);
        return;
      }
    }
  }

  bool Accepte(msghdr& AEntete, ssize_t ATaille, const TDatagramme& ADonnees) const {
    const ucred* const LIdentite = IdentiteEmetteur(AEntete);
    return ATaille == ssize_t(sizeof ADonnees) && (AEntete.msg_flags & MSG_TRUNC) == 0 && LIdentite &&
           LIdentite->uid == getuid() && LIdentite->pid != getpid() && ADonnees.Message == FMessage;
  }

  Cardinal FMessage;
  const TSurMessage& FSurMessage;
  QByteArray FChemin;
  int FDescripteur = -1;
  QSocketNotifier* FNotificateur = nullptr;
};

String NomMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation) {
  String LOperation;
  switch (AOperation) {
  case TypeOperationInterProcessus::OIP_ArretDemande: LOperation = u"OIP_ArretDemande"_s; break;
  }
  return ACheminExecutable.toLower() + u'#' + LOperation;
}

Cardinal GetMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation) {
  const String LNom = NomMessageWindowsInterProcessus(ACheminExecutable, AOperation);
  const Cardinal LMessage = qFromBigEndian<quint32>(Empreinte(LNom).constData());
  if (LMessage == 0) return 0;
  const auto [LEntree, LNouveau] = NomsMessages().try_emplace(LMessage, LNom);
  return LNouveau || LEntree->second == LNom ? LMessage : 0;
}

void DiffuserMessageWindowsInterProcessus(Cardinal AMessage, bool ASession) {
  const auto LEntree = NomsMessages().find(AMessage);
  if (AMessage == 0 || LEntree == NomsMessages().end()) return;
  const TDatagramme LDonnees{AMessage, ASession ? GetSessionWindowsProcessus() : 0};
  const QDir LDossier(DossierMessage(LEntree->second));
  const int LDescripteur = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (LDescripteur < 0) return;
  for (const String& LNom : LDossier.entryList(QDir::System | QDir::NoDotAndDotDot)) {
    sockaddr_un LAdresse;
    if (RemplirAdresse(QFile::encodeName(LDossier.filePath(LNom)), LAdresse))
      sendto(LDescripteur, &LDonnees, sizeof LDonnees, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&LAdresse),
             sizeof LAdresse);
  }
  close(LDescripteur);
}

TRecepteurMessagesInterProcessus::TRecepteurMessagesInterProcessus(TSurMessage ASurMessage)
    : FSurMessage(std::move(ASurMessage)) {}

TRecepteurMessagesInterProcessus::~TRecepteurMessagesInterProcessus() = default;

void TRecepteurMessagesInterProcessus::Recevoir(Cardinal AMessage) {
  for (const std::unique_ptr<TSocket>& LSocket : FSockets)
    if (LSocket->Message() == AMessage) return;
  const auto LEntree = NomsMessages().find(AMessage);
  if (LEntree == NomsMessages().end()) throw Exception(RS_MessageInconnu_D, {AMessage});
  CreerDossierPrive(DossierMessages());
  const String LDossier = DossierMessage(LEntree->second);
  CreerDossierPrive(LDossier);
  FSockets.push_back(std::make_unique<TSocket>(AMessage, LDossier, FSurMessage));
}

void AutoriserMessagesWindows(TRecepteurMessagesInterProcessus& ARecepteur, std::initializer_list<Cardinal> AMessages) {
  for (const Cardinal LMessage : AMessages)
    if (LMessage != 0) ARecepteur.Recevoir(LMessage);
}
