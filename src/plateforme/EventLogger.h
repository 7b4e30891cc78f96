#pragma once
// The event-log writer of the application framework, a syslog client. The source name (the syslog tag) is
// the executable's file name without extension, a blank and the vintage text. An entry is one datagram
// "<priority>Mmm dd hh:mm:ss source[pid]: message" sent to the system's log socket, /dev/log unless
// NORVIK_SOCKET_JOURNAL names another (tests use a private one); the message is sent as it is, line breaks
// included. A syslog entry has no field for the event's identifier and category: they are not written.
//
// Types map to priorities: information LOG_USER|LOG_INFO, warning LOG_USER|LOG_WARNING, error
// LOG_USER|LOG_ERR, audit success LOG_AUTHPRIV|LOG_NOTICE, audit failure LOG_AUTHPRIV|LOG_WARNING.
//
// The writer connects to the socket at its first entry and disconnects when destroyed; a refused connection
// is tried again at the next entry. Nothing raises: an entry that cannot be sent is lost. One thread at a time.

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Types.h"

#include <QByteArray>

class TEventLogger final {
public:
  // ANomExecutable: a file name or a full path.
  TEventLogger(const String& ANomExecutable, const String& AMillesime);
  TEventLogger(const TEventLogger&) = delete;
  TEventLogger& operator=(const TEventLogger&) = delete;

  String GetNomSource() const;
  // Whether the writer has connected to the log socket.
  bool EstEnregistre() const { return static_cast<bool>(FDescripteur); }

  void EcrireMessageInformation(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageAvertissement(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageErreur(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageSuccesSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageEchecSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);

private:
  void Ecrire(int APriorite, const String& AMessage);

  QByteArray FSource;
  TDescripteurPossede FDescripteur;
};
