#pragma once
// The access-control editor over a security-descriptor text: the accounts of its DACL, each offered right
// allowed, denied or neither for the chosen account, accounts added and removed. "Valider" keeps the text
// the model writes; what the editor does not show is kept as it was (TModeleSddl). Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "securite/droits/ModeleSddl.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class TZvButton;
class TZvCheckBox;
class TZvLabel;
class TZvSkinListe;
class TListeTextes;

inline constexpr TChaineRessource EditeurSddl_RS_Titre{u"Autorisations pour %s", u"EditeurSddl_RS_Titre"};
inline constexpr TChaineRessource EditeurSddl_RS_Comptes{u"Noms de groupes ou d'utilisateurs :",
                                                         u"EditeurSddl_RS_Comptes"};
inline constexpr TChaineRessource EditeurSddl_RS_Compte{u"Compte", u"EditeurSddl_RS_Compte"};
inline constexpr TChaineRessource EditeurSddl_RS_Ajouter{u"Ajouter...", u"EditeurSddl_RS_Ajouter"};
inline constexpr TChaineRessource EditeurSddl_RS_Supprimer{u"Supprimer", u"EditeurSddl_RS_Supprimer"};
inline constexpr TChaineRessource EditeurSddl_RS_Autoriser{u"Autoriser", u"EditeurSddl_RS_Autoriser"};
inline constexpr TChaineRessource EditeurSddl_RS_Refuser{u"Refuser", u"EditeurSddl_RS_Refuser"};
inline constexpr TChaineRessource EditeurSddl_RS_DroitsDe{u"Autorisations pour %s :", u"EditeurSddl_RS_DroitsDe"};
inline constexpr TChaineRessource EditeurSddl_RS_DaclNulle{
    u"Aucune liste de contrôle d'accès : tout le monde a tous les droits.", u"EditeurSddl_RS_DaclNulle"};
inline constexpr TChaineRessource EditeurSddl_RS_TitreAjout{u"Ajouter un compte", u"EditeurSddl_RS_TitreAjout"};
inline constexpr TChaineRessource EditeurSddl_RS_InviteAjout{u"Nom du compte, alias ou SID :",
                                                             u"EditeurSddl_RS_InviteAjout"};
inline constexpr TChaineRessource EditeurSddl_RS_CompteInconnu{u"\"%s\" n'est ni un compte connu ni un SID.",
                                                               u"EditeurSddl_RS_CompteInconnu"};

// Asks an account: true and the text typed, or false when cancelled.
using TDemandeCompteProc = std::function<bool(String& ACompte)>;

class TEditeurSddl : public TZvSkinForm {
  NORVIK_CLASSE(TEditeurSddl, TZvSkinForm);

  TEditeurSddl(TComponent* AOwner, const String& ANomObjet, const TModeleSddl& AModele,
               const QList<TypeDroitAcces>& ADroits);

  // Shows the editor modally; after "Valider" ASddl takes the edited text. True when it differs from the
  // text given; closed without change, ASddl is handed back byte for byte. A malformed text raises the
  // reader's error (ModeleSddl_RS_TexteInvalide) before any window opens.
  static bool EditerSecurite(const String& ANomObjet, String& ASddl, const QList<TypeDroitAcces>& ADroits);

  // The text as edited so far.
  String GetTexte() const { return FModele.Ecrire(); }
  // The accounts listed (as written in the text, or as added), in the list's order.
  QStringList GetComptes() const { return FComptes; }
  Integer GetCompteChoisi() const;
  void ChoisirCompte(Integer AIndex);
  // Accepts a well-known account by its French name or alias, or a SID; an unknown text is reported.
  void AjouterCompte();
  void SupprimerCompte();
  // Sets the chosen account's right: allowed, denied or neither.
  void SetAutorisation(Integer ADroit, TypeAutorisation AAutorisation);

  TZvSkinListe* GetListeComptes() const { return FListeComptes; }
  TZvCheckBox* GetCaseAutoriser(Integer ADroit) const { return FCasesAutoriser.at(std::size_t(ADroit)); }
  TZvCheckBox* GetCaseRefuser(Integer ADroit) const { return FCasesRefuser.at(std::size_t(ADroit)); }
  TZvLabel* GetLibelleDaclNulle() const { return FLibelleDaclNulle; }
  TZvLabel* GetLibelleDroits() const { return FLibelleDroits; }
  TZvButton* GetBoutonAjouter() const { return FBoutonAjouter; }
  TZvButton* GetBoutonSupprimer() const { return FBoutonSupprimer; }
  TZvButton* GetBoutonValider() const { return FBoutonValider; }
  TZvButton* GetBoutonAnnuler() const { return FBoutonAnnuler; }

  // InputBox by default; tests answer in its place.
  TDemandeCompteProc DemanderCompte;

protected:
  ~TEditeurSddl() override;

private:
  void CreerControles();
  void AfficherComptes(Integer AChoix);
  // The check boxes and buttons from the model, for the chosen account.
  void AfficherDroits();
  void SurClicCase(Integer ADroit, bool ARefus);

  TModeleSddl FModele;
  QList<TypeDroitAcces> FDroits;
  QStringList FComptes;
  TZvLabel* FLibelleDaclNulle = nullptr;
  TZvSkinListe* FListeComptes = nullptr;
  std::unique_ptr<TListeTextes> FLignesComptes;
  TZvLabel* FLibelleDroits = nullptr;
  std::vector<TZvCheckBox*> FCasesAutoriser;
  std::vector<TZvCheckBox*> FCasesRefuser;
  TZvButton* FBoutonAjouter = nullptr;
  TZvButton* FBoutonSupprimer = nullptr;
  TZvButton* FBoutonValider = nullptr;
  TZvButton* FBoutonAnnuler = nullptr;
  bool FAffichageEnCours = false;
};
