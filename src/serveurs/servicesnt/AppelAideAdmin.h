#pragma once
// How the console asks the administration helper for a change of the machine: the helper started through
// pkexec (which asks polkit, and the user for a password when it must), the request written on its standard
// input, its French answer and exit status read back. The console itself never runs as root.
//
// Where the application has a wait service, the helper runs from a thread of its own while the calling
// thread waits through that service, its loop going on, behind a wait window when a progress factory is
// given. The window's "Interrompre" stops pkexec while polkit still holds the request; a helper already
// running as root cannot be stopped by the console and ends its work, whose answer is then the one given.
// Without a wait service, blocks the calling thread until the helper ends.

#include "noyau/threads/ZvPatience.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QStringList>

inline constexpr TChaineRessource AppelAideAdmin_RS_EnCours{u"Modification de la machine en cours...",
                                                            u"AppelAideAdmin_RS_EnCours"};
inline constexpr TChaineRessource AppelAideAdmin_RS_Interrompue{u"Demande interrompue sur demande de l'utilisateur.",
                                                                u"AppelAideAdmin_RS_Interrompue"};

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

  // The wait windows of the calls; none by default.
  void SetFabriqueProgression(const IRef<IFabriqueProgression>& AFabrique) { FFabrique = AFabrique; }

  // Whether the programs of the command are there to be started.
  bool Disponible() const;
  // Main thread, when the application has a wait service.
  TReponseAideAdmin Executer(const String& ADemande) const;

private:
  QStringList FCommande;
  IRef<IFabriqueProgression> FFabrique;
};
