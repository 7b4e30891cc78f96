#pragma once
// The page of the remote-server list: the list of the servers (name, host, port, description) edited in place,
// a creation row, deletion after a question, and "Administrer" to switch the console to the selected server.
// Changes go at once to the persisted remote-server list; the page reloads its rows whenever that list changes
// through others, such as the replacement of a server whose host or port changed. Main thread only.

#include "console/affichage/AffichageAS.h"
#include "console/distants/ContenuServeursADistance.h"

#include "fenetres/fenetres/ZvFrame.h"

class TEntiteAdministrableListeServeursADistance;
class TZvButton;
class TZvCustomPanelTitre;
class TZvCustomSkinPanel;
class TZvPopupMenu;

inline constexpr TChaineRessource ListeServeursADistance_RS_TitreListe{u"Liste des serveurs administrés à distance",
                                                                       u"ListeServeursADistance_RS_TitreListe"};
inline constexpr TChaineRessource ListeServeursADistance_RS_NouveauServeur{u"Administrer un nouveau serveur",
                                                                           u"ListeServeursADistance_RS_NouveauServeur"};
inline constexpr TChaineRessource ListeServeursADistance_RS_Administrer{u"Administrer",
                                                                        u"ListeServeursADistance_RS_Administrer"};
inline constexpr TChaineRessource ListeServeursADistance_RS_Supprimer{u"Supprimer l'administration à distance",
                                                                      u"ListeServeursADistance_RS_Supprimer"};

class TFrameASListeServeursADistance final
    : public TComposantImplemente<TZvSkinFrame, IContainerListeSelec, IAbonneListeServeursAdministresADistance> {
  NORVIK_CLASSE(TFrameASListeServeursADistance, TZvSkinFrame);

  // Empty texts take their defaults.
  TFrameASListeServeursADistance(TComponent* AOwner, TEntiteAdministrableListeServeursADistance* AEntite,
                                 Word APortParDefaut, const String& ATitreListe, const String& ALibelleCreation);

  TListeSelec* GetListe() const { return FListe; }
  TContenuServeursADistance* GetContenu() const { return FContenu.Get(); }
  TZvButton* GetBoutonAdministrer() const { return FBtnAdministrer; }
  TZvCustomPanelTitre* GetPanelTitreListe() const { return FPanelTitreListe; }
  TZvPopupMenu* GetMenuListe() const { return FMenuListe; }

  void BtnAdministrerClick();
  // Empties AMenu; for exactly one selected row with a server: "Administrer" and the removal.
  void InitialiserPopupMenuListeServeurs(TZvPopupMenu* AMenu, TListeSelec* AListe, const QList<Integer>& ALignes);
  // The rows read again from the persisted list, the selection kept.
  void Recharger();

  void SurChangementSelection(IListeSelec* AListe) override;
  void SurFinValidation(IListeSelec*, TypeEtatValidation) override {}
  void SurEditionEffectuee(IListeSelec*, Integer, Integer) override {}
  void SurEdition(IListeSelec*, bool) override {}
  void SurDemandeTaille(IListeSelec*, Integer, Integer) override {}

  void SurAjoutServeurAdministreADistance(const String& AIdentifiant) override;
  void SurModificationServeurAdministreADistance(const String& AIdentifiant) override;
  void SurSuppressionServeurAdministreADistance(const String& AIdentifiant) override;

protected:
  ~TFrameASListeServeursADistance() override;

private:
  void PanelPrincipalResize();
  void ChangementExterieur();

  TEntiteAdministrableListeServeursADistance* FEntite;
  TZvCustomSkinPanel* FPanelPrincipal;
  TZvCustomPanelTitre* FPanelTitreListe;
  TZvCustomSkinPanel* FPanelBouton;
  TZvButton* FBtnAdministrer;
  TZvCustomSkinPanel* FPanelListe;
  TZvPopupMenu* FMenuListe;
  TListeSelec* FListe = nullptr;
  TPossede<TContenuServeursADistance> FContenu;
  IRef<IListeServeursAdministresADistance> FListeServeurs;
};

class TInstanciateurFrameASListeServeursADistance final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurFrameASListeServeursADistance, TInstanciateurFrameAS);

  TInstanciateurFrameASListeServeursADistance(TEntiteAdministrableListeServeursADistance* AEntite, Word APortParDefaut,
                                              const String& ATitreListe, const String& ALibelleCreation);

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurFrameASListeServeursADistance() override = default;

private:
  TEntiteAdministrableListeServeursADistance* FEntiteListe;
  Word FPortParDefaut;
  String FTitreListe;
  String FLibelleCreation;
};
