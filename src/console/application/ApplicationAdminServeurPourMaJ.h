#pragma once
// The console run with the switch "maj": no window. It connects to every server of the console's remote-server
// list, learns each compatible server's version from the identity the server sends at connection, and when the
// best version found is newer than its own asks the local update service to update the console to it, through
// the update client that the run keeps from its start to its end. It ends when every server has answered (or
// failed) and no update was asked, or when the update service stops it to install. Each step goes to the trace "TracesMaJ"
// ("Journaux/TracesMaj/MisesAJour.traces" in the data folder), active with the switch "traces". Main thread.

#include "application/ApplicationNorvikVcl.h"
#include "noyau/calcul/Version.h"
#include "plateforme/Possession.h"

#include <vector>

class TGestionConnexionServeurAdministre;
class TTraceSimple;

inline constexpr TChaineRessource MaJ_RS_Lancement_SS{u"Lancement de la mise à jour de %s dans le contexte \"%s\"",
                                                      u"MaJ_RS_Lancement_SS"};
inline constexpr TChaineRessource MaJ_RS_DemarrageConnexion_SS{u"Demarrage connexion sur %s (port %s)",
                                                               u"MaJ_RS_DemarrageConnexion_SS"};
inline constexpr TChaineRessource MaJ_RS_LancementMiseAJour{u"Lancement de la mise à jour.",
                                                            u"MaJ_RS_LancementMiseAJour"};
inline constexpr TChaineRessource MaJ_RS_ReceptionVersion_S{u"Réception version %s", u"MaJ_RS_ReceptionVersion_S"};
inline constexpr TChaineRessource MaJ_RS_MeilleureVersion_S{u"Meilleure version %s", u"MaJ_RS_MeilleureVersion_S"};
inline constexpr TChaineRessource MaJ_RS_Exception_S{u"Exception %s", u"MaJ_RS_Exception_S"};

inline const String NomTraceMaJ = u"TracesMaJ"_s;

class TApplicationAdminServeurPourMaJ : public TApplicationNorvikVcl {
  NORVIK_CLASSE(TApplicationAdminServeurPourMaJ, TApplicationNorvikVcl);

  // ACompatible: the kind of the servers whose versions count.
  TApplicationAdminServeurPourMaJ(const IRef<IInformationApplication>& AInformationApplication,
                                  TypeGenreApplicationNorvik ACompatible);

  // One server's answer, on the main thread; an empty version when it had none to give. The last answer
  // decides.
  void RecevoirVersion(TGestionConnexionServeurAdministre* AConnexion, const TypeVersion& AVersion);
  const TypeVersion& GetMeilleureVersion() const { return FMeilleureVersion; }
  Integer GetNombreConnexions() const { return Integer(FConnexions.size()); }

protected:
  ~TApplicationAdminServeurPourMaJ() override;

  void Initialiser() override;
  void Finaliser() override;
  void CreerFenetrePrincipale() override;
  void LibererFenetrePrincipale() override;

private:
  // Offers AVersion to the application's secondary update client, which asks the machine's update service to
  // install it; false ends the program.
  bool DemanderMiseAJour(const TypeVersion& AVersion);
  void Tracer(const String& ATexte);
  void Terminer();

  TypeGenreApplicationNorvik FApplicationCompatible;
  std::vector<TPossede<TGestionConnexionServeurAdministre>> FConnexions;
  TypeVersion FMeilleureVersion;
  TypeVersion FVersionActuelle;
  TPossede<TTraceSimple> FTrace;
};
