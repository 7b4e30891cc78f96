#pragma once
// The event-log writer of the application framework, over syslog. The source name (the syslog ident) is the
// executable's file name without extension, a blank and the vintage text. Each entry keeps its event
// identifier and category in the text, before the message: "[événement 10, catégorie 0] ...". Line breaks
// become LF and the trailing ones are dropped: syslog entries are lines.
//
// Types map to priorities: information LOG_USER|LOG_INFO, warning LOG_USER|LOG_WARNING, error
// LOG_USER|LOG_ERR, audit success LOG_AUTHPRIV|LOG_NOTICE, audit failure LOG_AUTHPRIV|LOG_WARNING.
//
// The source is opened (openlog) at the first write and closed by the destructor. openlog is process-wide, so
// every write opens its own source again under one lock: writers of several sources may coexist. With no
// syslog daemon the entry is lost, silently. Safe from any thread.

#include "plateforme/Types.h"

#include <QByteArray>

class TEventLogger final {
public:
  // ANomExecutable: a file name or a full path.
  TEventLogger(const String& ANomExecutable, const String& AMillesime);
  ~TEventLogger();
  TEventLogger(const TEventLogger&) = delete;
  TEventLogger& operator=(const TEventLogger&) = delete;

  String GetNomSource() const;

  void EcrireMessageInformation(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageAvertissement(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageErreur(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageSuccesSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);
  void EcrireMessageEchecSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie);

private:
  void Ecrire(int APriorite, const String& AMessage, Integer AMessageID, Integer ACategorie);

  // openlog keeps the pointer: the bytes live as long as the writer.
  QByteArray FSource;
  bool FEnregistre = false;
};
