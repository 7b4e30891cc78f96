#pragma once
// The list of a server's connected users: its columns, their texts and hints, the grouping by mode, the
// context menu that disconnects sessions or asks clients for their information. The rows come from the
// display table; what reaches the server goes through the host's action. Main thread.

#include "console/pages/relais/I_ActionAffichageUtilisateurConnecte.h"
#include "console/pages/relais/TableAffUtilisateursConnectes.h"

#include "fenetres/fenetres/ZvFrame.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "plateforme/Possession.h"
#include "serveurs/declarations/GestionColonneApplicationORX.h"

class TMenuItem;
class TZvLabel;
class TZvPopupMenu;
class TZvSkinListe;

inline constexpr TChaineRessource UtilisateursConnectes_RS_OrdonnerParMode{u"Ordonner par mode de connexion",
                                                                           u"UtilisateursConnectes_RS_OrdonnerParMode"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_DeconnecterRelais_S{
    u"Déconnecter le %s", u"UtilisateursConnectes_RS_DeconnecterRelais_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_DeconnecterServeurHttp_S{
    u"Déconnecter %s", u"UtilisateursConnectes_RS_DeconnecterServeurHttp_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_DeconnecterUtilisateur_S{
    u"Déconnecter l'utilisateur %s", u"UtilisateursConnectes_RS_DeconnecterUtilisateur_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_DeconnecterSelection{
    u"Déconnecter les utilisateurs sélectionnés", u"UtilisateursConnectes_RS_DeconnecterSelection"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_DemanderInfos{u"Demander infos clients sélectionnés",
                                                                         u"UtilisateursConnectes_RS_DemanderInfos"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionUtilisateur{
    u"Voulez-vous vraiment déconnecter l'utilisateur", u"UtilisateursConnectes_RS_QuestionUtilisateur"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionRelais{
    u"Voulez-vous vraiment déconnecter le Relais ?", u"UtilisateursConnectes_RS_QuestionRelais"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionServeurHttp{
    u"Voulez-vous vraiment déconnecter le Serveur HTTP ?", u"UtilisateursConnectes_RS_QuestionServeurHttp"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionServiceWeb{
    u"Voulez-vous vraiment déconnecter le Service Web ?", u"UtilisateursConnectes_RS_QuestionServiceWeb"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionEchangeData{
    u"Voulez-vous vraiment déconnecter le Quelmar Dravel ?", u"UtilisateursConnectes_RS_QuestionEchangeData"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_QuestionSelection{
    u"Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?", u"UtilisateursConnectes_RS_QuestionSelection"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_HintModeExclusif{
    u"Ce client est en mode usage exclusif", u"UtilisateursConnectes_RS_HintModeExclusif"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_HintModeExclusifVerrouille{
    u"L'état de la connexion de ce client empêche le passage en mode usage exclusif",
    u"UtilisateursConnectes_RS_HintModeExclusifVerrouille"};

// The workstation of a "Poste" that carries a session number after a colon ("PC12 :3"): the text before the
// character that precedes the colon when the colon is at the third character or further, else the whole text.
String NomPosteSansSession(const String& APoste);

class TFrameUtilisateurConnecte;

// One column of the list, by its kind.
class TInfoColUtilisateurConnecte final : public TZvInfoColonneSuppressionDefinirColonnesAEradiquer {
  NORVIK_CLASSE(TInfoColUtilisateurConnecte, TZvInfoColonneSuppressionDefinirColonnesAEradiquer);

public:
  TInfoColUtilisateurConnecte(TZvSkinListe* AListe, TFrameUtilisateurConnecte* AFrame,
                              TypeColonneUtilisateurConnecte ATypeCol);

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;
  // A relay's group row: its cell as any row's, right of the arrow on the first column.
  void DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                 TListKivDrawState AState, const TypeInfoCumul& AInfosCumul) override;

protected:
  ~TInfoColUtilisateurConnecte() override = default;

private:
  TypeColonneUtilisateurConnecte FTypeCol;
  TFrameUtilisateurConnecte* FFrame;
};

class TFrameUtilisateurConnecte final : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameUtilisateurConnecte, TZvSkinFrame);

  // AService may be nil: the list then stays empty.
  TFrameUtilisateurConnecte(TComponent* AOwner, const IRef<IServiceInfosServeur>& AService);

  void SetAction(const IRef<IActionAffichageUtilisateurConnecte>& AAction);
  void SetGestionColonneApplication(const IRef<IGestionColonneApplication>& AGestion);
  // Reloads the table from the server.
  void Actualiser() override;
  bool ServeurModeExclusif() const { return FTable->GetServeurModeExclusif(); }
  // Empty unless the last reading failed.
  const String& ErreurLecture() const { return FTable->GetErreurLecture(); }

  // The row at the rank (from 1) of the display, nil beyond.
  const TypeAffUtilisateurConnecte* LigneAuRang(Integer ARang) const { return FTable->LigneAuRang(ARang); }
  Integer NombreLignes() const { return FTable->GetNombreLignesTriees(); }
  // The null session, which names no one, and the console's own: never edited nor disconnected. Keeping the
  // console's own session protected spares the administrator cutting off the console he works with.
  bool EstSessionProtegee(const TGUID& AIdSession) const;
  bool EstDeconnectable(const TypeAffUtilisateurConnecte& ALigne) const;
  const TGUID& GetIdSessionConsole() const { return FIdSessionConsole; }
  IGestionColonneApplication* GestionColonneApplication() const { return FGestionColonneApplication.Get(); }
  // Where the text of the group row APere begins, that of the rows under it too; 0 for a row that is no group.
  Integer IndentationSousGroupe(Cardinal APere) const;

  // The context menu rebuilt for the selection, as it opens.
  void ConstruireMenu();
  // Disconnects the selection after the question its kind calls for.
  void Deconnecter();
  void DemanderInfosClients();
  void SetOrdonnerParMode(bool AValeur);

  TZvSkinListe& Liste() const { return *FListe; }
  TZvPopupMenu& Menu() const { return *FMenu; }
  TAffichageListeUtilisateurConnecte& Table() const { return *FTable; }
  String HintCellule(Integer ARang, const String& ANomColonne) const;

protected:
  ~TFrameUtilisateurConnecte() override;

private:
  void ConstruireColonnes();
  // Mode, state and duration keep their widths; the other columns share the rest in proportion to theirs.
  void Redimensionner();
  void AppliquerColonnesTri();
  QList<const TypeAffUtilisateurConnecte*> LignesSelectionnees() const;

  TZvSkinListe* FListe;
  TZvPopupMenu* FMenu;
  TPossede<TAffichageListeUtilisateurConnecte> FTable;
  IRef<IActionAffichageUtilisateurConnecte> FAction;
  IRef<IGestionColonneApplication> FGestionColonneApplication;
  TGUID FIdSessionConsole;
  IRef<IServiceInfosServeur> FService;
};
