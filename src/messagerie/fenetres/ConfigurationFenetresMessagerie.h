#pragma once
// The host names that the mail windows name: examples of SMTP servers in the server prompt, and the server
// of the provider whose application passwords the frame recalls. Configuration of the installation, never in
// the source: the local machine's key CleConfigurationFenetresMessagerie gives them (tests set their own);
// empty, the prompt names no example and no note shows.

#include "plateforme/Types.h"

#include <QStringList>

inline const String CleConfigurationFenetresMessagerie = u"SOFTWARE\\Norvik\\FenetresMessagerie"_s;

struct TypeConfigurationFenetresMessagerie {
  QStringList ExemplesServeursSmtp;
  String ServeurSmtpMotDePasseApplication;

  // Read from the machine's key at the first call. Main thread.
  static TypeConfigurationFenetresMessagerie& Courante();
};

// The texts "ExemplesServeursSmtp" (";" between two names, blanks around each dropped) and
// "ServeurSmtpMotDePasseApplication" of the key; a value or key absent reads as empty.
TypeConfigurationFenetresMessagerie LireConfigurationFenetresMessagerie();
