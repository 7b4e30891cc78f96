#pragma once
// The host names that the mail windows name: examples of SMTP servers in the server prompt, and the server
// of the provider whose application passwords the frame recalls. Configuration of the installation, set by
// the program at start-up (tests set their own); empty, the prompt names no example and no note shows.

#include "plateforme/Types.h"

#include <QStringList>

struct TypeConfigurationFenetresMessagerie {
  QStringList ExemplesServeursSmtp;
  String ServeurSmtpMotDePasseApplication;

  // Main thread.
  static TypeConfigurationFenetresMessagerie& Courante();
};
