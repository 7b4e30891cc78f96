#pragma once
// The messages through which one instance of a program asks the other running instances of the same
// executable to do something (today: to stop). A message is named after the executable's path, lower-cased,
// "#" and the operation; its number is drawn from the name, so every process gets the same number for the
// same name.
//
// Over Linux a receiver binds one datagram socket per message, in the message's own folder under the
// runtime folder ($XDG_RUNTIME_DIR/norvik-messages/<digest of the name>/, folders of mode 0700), and a
// broadcast posts one datagram to every socket found there, without waiting. A receiver reads the sender's
// credentials from the kernel (SO_PASSCRED) and drops what comes from its own process or from another user:
// no other account may make an instance stop, whatever the folders' modes. A receiver that starts removes
// the sockets of the message that killed processes left (a connect to them is refused). Main thread only; a
// receiver needs the thread's Qt event loop.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

inline constexpr TChaineRessource RS_ErreurReceptionMessage_DSS{
    u"Réception impossible des messages inter-processus (%2:s, 0x%0:.8x) : %1:s", u"RS_ErreurReceptionMessage_DSS"};
inline constexpr TChaineRessource RS_CheminSocketTropLong_S{
    u"Réception impossible des messages inter-processus : le chemin de socket %s est trop long.",
    u"RS_CheminSocketTropLong_S"};
inline constexpr TChaineRessource RS_MessageInconnu_D{
    u"Réception impossible du message inter-processus %d : ce numéro n'a pas été obtenu par ce processus.",
    u"RS_MessageInconnu_D"};

enum class TypeOperationInterProcessus : Byte { OIP_ArretDemande };

// The message number of any name (RegisterWindowMessage); 0 when another name of this process already holds
// the number.
Cardinal RecenserMessageWindows(const String& ANom);
// "%s#%s": the path in lower case and the operation's name.
String NomMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation);
// The message number of that name; 0 when another name of this process already holds the number.
Cardinal GetMessageWindowsInterProcessus(const String& ACheminExecutable, TypeOperationInterProcessus AOperation);
// Posts the message to every receiver of it, those of this process excepted; the results are ignored. The
// parameter is the caller's session (GetSessionWindowsProcessus, which raises on failure) with ASession,
// else 0. Nothing for 0 or for a number this process did not get from GetMessageWindowsInterProcessus.
void DiffuserMessageWindowsInterProcessus(Cardinal AMessage, bool ASession);

// What stands for a window receiving the messages: it receives those it was allowed.
class TRecepteurMessagesInterProcessus final {
public:
  // Called on the main thread with the message number and the sender's parameter; must not raise.
  using TSurMessage = std::function<void(Cardinal AMessage, Cardinal AParametre)>;

  explicit TRecepteurMessagesInterProcessus(TSurMessage ASurMessage);
  // Closes and removes its sockets.
  ~TRecepteurMessagesInterProcessus();
  TRecepteurMessagesInterProcessus(const TRecepteurMessagesInterProcessus&) = delete;
  TRecepteurMessagesInterProcessus& operator=(const TRecepteurMessagesInterProcessus&) = delete;

  // Starts receiving a message got from GetMessageWindowsInterProcessus, first removing the sockets left for
  // it by killed processes; nothing when it already does.
  // Raises RS_MessageInconnu_D, RS_ErreurReceptionMessage_DSS (naming the failed call and the path) or
  // RS_CheminSocketTropLong_S.
  void Recevoir(Cardinal AMessage);

private:
  class TSocket;

  TSurMessage FSurMessage;
  std::vector<std::unique_ptr<TSocket>> FSockets;
};

// Lets each non-zero message reach the receiver (Recevoir); zeros are skipped. Senders of another user stay
// refused.
void AutoriserMessagesWindows(TRecepteurMessagesInterProcessus& ARecepteur, std::initializer_list<Cardinal> AMessages);
