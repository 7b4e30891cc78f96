#pragma once
// The mail profiles of an administered server: their names in a list on the left, the mail settings frame of
// the selected one on the right. Every change stays in the window until it is validated; then the deletions,
// additions and changes go to the server's profile service, each failure counted and shown with its message.
// Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "messagerie/fenetres/FrameParametresMessagerie.h"
#include "messagerie/profils/AffichageProfilMessagerie.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "plateforme/Possession.h"

class TZvButton;
class TZvSkinListe;

inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_Titre{u"Gestion des profils d'envoi d'e-mails",
                                                                         u"FicheGestionProfilsMessagerie_RS_Titre"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_Valider{u"Valider",
                                                                           u"FicheGestionProfilsMessagerie_RS_Valider"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_Annuler{u"Annuler",
                                                                           u"FicheGestionProfilsMessagerie_RS_Annuler"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_NouveauProfil{
    u"Nouveau profil d'envoi d'e-mails", u"FicheGestionProfilsMessagerie_RS_NouveauProfil"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_SelectionnerProfil{
    u"Sélectionner un profil d'envoi d'e-mails dans la liste", u"FicheGestionProfilsMessagerie_RS_SelectionnerProfil"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_Nom{u"Nom", u"FicheGestionProfilsMessagerie_RS_Nom"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_NomExistant{
    u"Un profil d'envoi d'e-mails existe déjà avec ce nom", u"FicheGestionProfilsMessagerie_RS_NomExistant"};
inline constexpr TChaineRessource FicheGestionProfilsMessagerie_RS_Echecs_D{
    u"%d échec(s)", u"FicheGestionProfilsMessagerie_RS_Echecs_D"};

class TFicheGestionProfilsMessagerie final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheGestionProfilsMessagerie, TZvSkinForm);

  // Longest name of a profile.
  static constexpr Integer LongueurMaxNom = 100;

  TFicheGestionProfilsMessagerie(const IRef<IInformationApplication>& AInformationApplication,
                                 const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                                 bool AAnciennesVersionsTLS);
  ~TFicheGestionProfilsMessagerie() override;

  // Reads the server's profiles, shows them modally and, once validated, sends the changes; the failures
  // are summed up in one box. Nothing without a service; an error while reading reaches the caller.
  static void Gerer(const IRef<IInformationApplication>& AInformationApplication,
                    const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                    bool AModificationAutorisee, const IRef<IServiceProfilsMessagerie>& AService,
                    bool AAnciennesVersionsTLS);

  // The profiles as read from the server, none of them changed.
  void Charger(const TArrayProfilMessagerie& AProfils);
  void SetModificationAutorisee(bool AValeur) { FModificationAutorisee = AValeur; }
  // Deletions first, in their order, up to the first that fails; then the additions and changes in the
  // collection's order, each made whatever the others gave. The messages of the failures, one per failure.
  QStringList EnvoyerModifications(IServiceProfilsMessagerie& AService);

  void FormShow();
  // Commit the frame, then allow.
  bool ListeProfilsSurRequeteCreation();
  bool ListeProfilsSurRequeteSelection();
  void ListeProfilsSurSelection();
  void ListeProfilsSurSuppression();
  // The name typed over the row ARow of the grid (the creation row included); true when the entry was
  // validated.
  bool EditerNom(Integer ARow);
  void BtnValiderClick();
  // The frame's settings into the selected profile when they differ from it.
  void ValiderFrame();

  const TAffichageProfilMessagerie& Profils() const { return *FProfils; }
  const QStringList& IdentifiantsSupprimes() const { return FIdentifiantsSupprimes; }
  // The selected row's profile, nil when none.
  const TypeAffProfilMessagerie* ProfilSelectionne() const;
  // Selects the row of that name; false when there is none.
  bool SelectionnerProfil(const String& ANom);

  TZvCustomSkinPanel& PanelListe() { return *FPanelListe; }
  TZvSkinListe& ListeProfils() { return *FListeProfils; }
  TZvCustomSkinPanel& PanelParametres() { return *FPanelParametres; }
  TFrameParametresMessagerie& Frame() { return *FFrame; }
  TZvButton& BtnValider() { return *FBtnValider; }
  TZvButton& BtnAnnuler() { return *FBtnAnnuler; }

private:
  // The article number of the selected row, 0 when none.
  Cardinal ArticleSelectionne() const;
  void Selectionner(Cardinal ANumero);
  void RafraichirListe();

  bool FModificationAutorisee = false;
  TPossede<TAffichageProfilMessagerie> FProfils;
  QStringList FIdentifiantsSupprimes;
  TZvCustomSkinPanel* FPanelListe;
  TZvSkinListe* FListeProfils;
  TZvCustomSkinPanel* FPanelParametres;
  TFrameParametresMessagerie* FFrame;
  TZvCustomSkinPanel* FPanelBoutons;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;
};
