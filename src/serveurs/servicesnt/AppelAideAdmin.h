#pragma once
// How the console asks the administration helper for a change of the machine: the helper started through
// pkexec (which asks polkit, and the user for a password when it must), the request written on its standard
// input, its French answer and exit status read back. The console itself never runs as root. Blocks the
// calling thread until the helper ends.

#include "plateforme/Types.h"

#include <QStringList>

struct TReponseAideAdmin {
  // The helper's exit status: 0 done, 1 refused or failed, 2 unreadable request, 3 wrong caller; -1 when it
  // could not be started or did not end normally.
  int Code = -1;
  // What it answered: its errors when it wrote some, else its output.
  String Message;

  bool Fait() const { return Code == 0; }
};

// Who counts as the machine's administrator for the console: root, or a user whom polkit lets run the
// helper, at once or after a password (pkcheck's yes or challenge). Others only read.
bool AdministrateurMachine();

class TAppelAideAdmin final {
public:
  // The installed helper through pkexec.
  TAppelAideAdmin();
  // Another command, the request still on standard input: the tests run the helper as root with their own
  // configuration.
  explicit TAppelAideAdmin(QStringList ACommande);

  // Whether the programs of the command are there to be started.
  bool Disponible() const;
  TReponseAideAdmin Executer(const String& ADemande) const;

private:
  QStringList FCommande;
};
