#pragma once
// The event-log writer of the application framework. The source name (the syslog tag) is the executable's file
// name without extension, a blank and the vintage text. Where the system's journal runs, an entry goes to it
// through its native protocol (sd_journal_sendv) with the fields of ChampsJournalEvenement, the event's
// identifier and category among them. Elsewhere, and whenever NORVIK_SOCKET_JOURNAL names a socket (tests use a
// private one), it is a syslog datagram "<priority>Mmm dd hh:mm:ss source[pid]: message" sent to that socket or
// /dev/log, which has no field for the identifier and the category. The message is sent as it is, line breaks
// included.
//
// Types map to priorities: information LOG_USER|LOG_INFO, warning LOG_USER|LOG_WARNING, error
// LOG_USER|LOG_ERR, audit success LOG_AUTHPRIV|LOG_NOTICE, audit failure LOG_AUTHPRIV|LOG_WARNING.
//
// The syslog writer connects to its socket at its first entry and disconnects when destroyed; a refused
// connection is tried again at the next entry. Nothing raises: an entry that cannot be sent is lost. One thread
// at a time.

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Types.h"

#include <QByteArray>
#include <QList>

// Fields of a journal entry, "NAME=value" each: MESSAGE, PRIORITY and SYSLOG_FACILITY of APriorite (a syslog
// priority with its facility), SYSLOG_IDENTIFIER, SYSLOG_PID, and the event's NORVIK_EVENEMENT_ID and
// NORVIK_EVENEMENT_CATEGORIE.
QList<QByteArray> ChampsJournalEvenement(int APriorite, const QByteArray& ASource, const String& AMessage,
                                         Integer AIdentifiant, Integer ACategorie);

class TEventLogger final {
public:
  // ANomExecutable: a file name or a full path.
  TEventLogger(const String& ANomExecutable, const String& AMillesime);
  TEventLogger(const TEventLogger&) = delete;
  TEventLogger& operator=(const TEventLogger&) = delete;

  String GetNomSource() const;
  // Whether an entry has reached the journal, or the writer has connected to the syslog socket.
  bool EstEnregistre() const { return FJournal || static_cast<bool>(FDescripteur); }

  void EcrireMessageInformation(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageAvertissement(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageErreur(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageSuccesSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageEchecSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);

private:
  void Ecrire(int APriorite, const String& AMessage, Integer AIdentifiant, Integer ACategorie);
  // False when the journal does not run, or a socket of NORVIK_SOCKET_JOURNAL takes the entries.
  bool EcrireJournal(int APriorite, const String& AMessage, Integer AIdentifiant, Integer ACategorie);

  QByteArray FSource;
  TDescripteurPossede FDescripteur;
  bool FJournal = false;
};
