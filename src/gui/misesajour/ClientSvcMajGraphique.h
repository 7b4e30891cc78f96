#pragma once
// The update client of the console: it asks the user before downloading, installing or stopping the other
// instances, and tells what it found. No exception leaves its searches and offers: a silent abort ends
// them, other errors are told (unless the run is automatic at the points where it keeps quiet), a download
// refused by a proxy has its own message. Once the service has ordered the stop, nothing is asked or told
// any more and every question counts as no.

#include "serveurs/misesajour/ClientSvcMaj.h"

#include <functional>

inline constexpr TChaineRessource ClientSvcMajGraphique_RS_OffreTelechargee{
    u"Une version plus récente est disponible. Voulez-vous l'installer ?",
    u"ClientSvcMajGraphique_RS_OffreTelechargee"};
inline constexpr TChaineRessource ClientSvcMajGraphique_RS_OffreATelecharger{
    u"Voulez-vous télécharger et installer une version plus récente ?", u"ClientSvcMajGraphique_RS_OffreATelecharger"};
inline constexpr TChaineRessource ClientSvcMajGraphique_RS_AutresInstances_S{
    u"%s est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?",
    u"ClientSvcMajGraphique_RS_AutresInstances_S"};
inline constexpr TChaineRessource ClientSvcMajGraphique_RS_Incompatible{
    u"Cette version ne vous permet pas de vous connecter.", u"ClientSvcMajGraphique_RS_Incompatible"};
inline constexpr TChaineRessource ClientSvcMajGraphique_RS_ProxyTitre{u"Mise à jour impossible",
                                                                      u"ClientSvcMajGraphique_RS_ProxyTitre"};
inline constexpr TChaineRessource ClientSvcMajGraphique_RS_ProxyExplication{
    u"Un proxy empêche la mise à jour automatique d'Norvik de fonctionner correctement.",
    u"ClientSvcMajGraphique_RS_ProxyExplication"};

class TClientSvcMajGraphique : public TClientSvcMaj {
  NORVIK_CLASSE(TClientSvcMajGraphique, TClientSvcMaj);

  using TClientSvcMaj::TClientSvcMaj;

  bool RechercherDerniereVersion(bool AAutomatique) override;
  bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) override;

protected:
  ~TClientSvcMajGraphique() override = default;

  // Yes to the question; no without asking once the stop was ordered.
  bool Demander(const String& AQuestion);
  // Shown unless the stop was ordered.
  void Informer(const String& AMessage);

private:
  // The offer's question, for a version downloaded or not.
  static String QuestionOffre(bool ATelechargee);
  // Runs AEtapes, showing their errors: a silent abort shows nothing, a proxy's page has its own message.
  void AvecAffichageErreurs(const std::function<void()>& AEtapes);
  // Downloads unless ATelechargee, then installs, after the question about the other instances when some run.
  void InstallerApresQuestions(const TypeVersion& AVersion, bool ATelechargee);
};
