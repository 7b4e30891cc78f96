#pragma once
// The update settings page of a relay: the automatic update of the relay's machine (on or off, at a fixed hour,
// at each start), the relay's best version, and the search for a newer one by the relay's own update client.
// Every operation reaches the relay's update service, never this machine's; the page keeps the relay's
// settings as last read or sent. Main thread.

#include "console/affichage/AffichageAS.h"

#include "gui/fenetres/ZvFrame.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/relais/services/ServiceASConfigMaj.h"

class TGestionServeurAdministreRelais;
class TZvButton;
class TZvCheckBox;
class TZvCustomPanelTitre;
class TZvLabel;

inline constexpr TChaineRessource ConfigMajAS_RS_Titre{u"Mise à jour automatique", u"ConfigMajAS_RS_Titre"};
inline constexpr TChaineRessource ConfigMajAS_RS_MajAutomatique{u"Mettre à jour automatiquement le relais",
                                                                u"ConfigMajAS_RS_MajAutomatique"};
inline constexpr TChaineRessource ConfigMajAS_RS_HeureFixe_S{u"Mettre à jour à heure fixe (%s)",
                                                             u"ConfigMajAS_RS_HeureFixe_S"};
inline constexpr TChaineRessource ConfigMajAS_RS_MajDemarrage{u"Mettre à jour à chaque démarrage du relais",
                                                              u"ConfigMajAS_RS_MajDemarrage"};
inline constexpr TChaineRessource ConfigMajAS_RS_Connecte{u"Le relais est connecté à son service de mise à jour.",
                                                          u"ConfigMajAS_RS_Connecte"};
inline constexpr TChaineRessource ConfigMajAS_RS_NonConnecte{
    u"Le relais n'est pas connecté à son service de mise à jour.", u"ConfigMajAS_RS_NonConnecte"};
inline constexpr TChaineRessource ConfigMajAS_RS_MeilleureVersion_S{u"Version de référence : %s",
                                                                    u"ConfigMajAS_RS_MeilleureVersion_S"};
inline constexpr TChaineRessource ConfigMajAS_RS_Rechercher{u"Rechercher une nouvelle version",
                                                            u"ConfigMajAS_RS_Rechercher"};
inline constexpr TChaineRessource ConfigMajAS_RS_DerniereVersion_S{u"Dernière version disponible : %s",
                                                                   u"ConfigMajAS_RS_DerniereVersion_S"};
inline constexpr TChaineRessource ConfigMajAS_RS_AucuneVersion{u"aucune", u"ConfigMajAS_RS_AucuneVersion"};

// What the relay's update client reports.
struct TypeInformationsMajRelais {
  TypeParamClientSvcMaj Param;
  bool Connecte = false;
  TypeVersion MeilleureVersion;
};

// Raises the lookup's error when the relay offers no update service, or the relay's own.
TypeInformationsMajRelais LireInformationsMajRelais(TGestionServeurAdministreRelais& AEntite);

class TFrameConfigMajAS final : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameConfigMajAS, TZvSkinFrame);

  // AInformations: the relay's first reading, which the instantiator makes so that a relay without the
  // service leaves no page.
  TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                    const TypeInformationsMajRelais& AInformations);

  // Reads the relay's settings again and shows them; a failure reaches the caller.
  void LireInformations();
  void Actualiser() override { LireInformations(); }

  const TypeParamClientSvcMaj& GetParam() const { return FParam; }
  // Sent whole, kept once the relay took it.
  void SetParam(const TypeParamClientSvcMaj& AParam);
  bool EstConnecte() const { return FConnecte; }
  const TypeVersion& GetMeilleureVersion() const { return FMeilleureVersion; }
  void SetMeilleureVersion(const TypeVersion& AVersion);
  // The relay's search, by its machine's update service.
  TypeVersion ChercherDerniereVersion(bool AForcerInterrogation);
  // The relay's journal of those categories (codes separated as the update service reads them).
  String GetJournal(const String& ACategories, Integer AIndiceJournal);

  // The controls send their change; a failure is shown and the relay's values shown again.
  void ChangerOption(TypeOptionSvcMaj AOption, bool AValeur);
  void ChangerMajDemarrage(bool AValeur);
  void Rechercher();

  TZvCheckBox& ChkMajAutomatique() const { return *FChkMajAutomatique; }
  TZvCheckBox& ChkHeureFixe() const { return *FChkHeureFixe; }
  TZvCheckBox& ChkMajDemarrage() const { return *FChkMajDemarrage; }
  TZvLabel& LabelConnexion() const { return *FLabelConnexion; }
  TZvLabel& LabelMeilleureVersion() const { return *FLabelMeilleureVersion; }
  TZvLabel& LabelDerniereVersion() const { return *FLabelDerniereVersion; }

protected:
  ~TFrameConfigMajAS() override;

private:
  void CreerControles();
  void Afficher();
  IRef<IServiceASConfigMaj> Service();

  TGestionServeurAdministreRelais* FEntite;
  TypeParamClientSvcMaj FParam;
  bool FConnecte = false;
  TypeVersion FMeilleureVersion;
  TZvCustomPanelTitre* FPanelTitre;
  TZvCheckBox* FChkMajAutomatique;
  TZvCheckBox* FChkHeureFixe;
  TZvCheckBox* FChkMajDemarrage;
  TZvLabel* FLabelConnexion;
  TZvLabel* FLabelMeilleureVersion;
  TZvButton* FBtnRechercher;
  TZvLabel* FLabelDerniereVersion;
};

class TInstanciateurConfigMajAS final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS);

  using TInstanciateurFrameAS::TInstanciateurFrameAS;

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurConfigMajAS() override = default;
};
