#pragma once
// What the session tests over two interlocutors share: a session manager as a console's server object or a
// relay makes one, and the opening of the channel from a console to a relay.

#include "application/ImplInformationApplication.h"
#include "communication/sessions/ContexteSerialisationSessionUtilisateur.h"
#include "communication/sessions/GestionSessionsUtilisateurs.h"
#include "support/CanalMemoire.h"

inline IRef<IGestionSessionsUtilisateurs> NouvelleGestionSessions(TypeGenreApplicationNorvik AGenre,
                                                                  IFournisseurDossierJournaux* AFournisseur = nullptr) {
  return Creer<TGestionSessionsUtilisateurs>(
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, AGenre, TypeVersion::Create({2024, 1}),
                                     TypePlateforme::win64, TypePaysDistribution::FRANCE,
                                     TypeOrigineEnvironnementDeploiement::OED_Aucune),
      IRef<IGestionSessionCourante>(Creer<TGestionSessionCourante>()), Creer<TNotifieurChangementSession>(),
      Creer<TNotifieurEventImpactantSession>(), 0, nullptr, AFournisseur);
}

// Opens the channel; the console's image of the relay, whose proxies are loaded with ASessionsConsole in its
// reading context, as a server object does at connection.
inline IRef<IInterlocuteur> OuvrirVersRelais(TCanalMemoire& ACanal, TInterlocuteur& AConsole,
                                             const IRef<IGestionSessionsUtilisateurs>& ASessionsConsole) {
  ACanal.Ouvrir();
  ACanal.Servir();
  IRef<IInterlocuteur> Image;
  for (const IRef<IInterlocuteur>& Local : AConsole.GetInterlocuteursLocaux())
    if (Local->EstImage()) Image = Local;
  Image->SetContexteSerialisationParent(Creer<TContexteSerialisationSessionUtilisateur>(ASessionsConsole));
  Image->ChargerProxies(nullptr);
  return Image;
}
