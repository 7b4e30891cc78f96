#pragma once
// The editor of the user dictionaries that the spell checker lists, one language at a time: words added,
// changed and deleted in the checker's dictionaries, written back to their "default.dic" files by
// "Valider" only. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "application/orthographe/I_SpellNorvik.h"

class TZvComboBox;
class TZvButton;
class TZvLabel;
class TListeMotsDictionnaire;

inline constexpr TChaineRessource FicheEditCustomDicts_RS_Titre{u"Edition des dictionnaires personnalisés du système",
                                                                u"FicheEditCustomDicts_RS_Titre"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_ListeDictionnaires{
    u"Liste des dictionnaires installés", u"FicheEditCustomDicts_RS_ListeDictionnaires"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_Ajouter{u"Ajouter...", u"FicheEditCustomDicts_RS_Ajouter"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_Modifier{u"Modifier", u"FicheEditCustomDicts_RS_Modifier"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_Supprimer{u"Supprimer", u"FicheEditCustomDicts_RS_Supprimer"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_TitreAjout{
    u"Ajouter un mot dans le dictionnaire personnalisé", u"FicheEditCustomDicts_RS_TitreAjout"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_TitreModification{
    u"Modifier le mot du dictionnaire personnalisé", u"FicheEditCustomDicts_RS_TitreModification"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_ParDefaut{u"(par défaut)",
                                                                    u"FicheEditCustomDicts_RS_ParDefaut"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_Mot{u"Mot", u"FicheEditCustomDicts_RS_Mot"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_AucunDictionnaire{
    u"Il n'y a pas de dictionnaires recensés", u"FicheEditCustomDicts_RS_AucunDictionnaire"};
inline constexpr TChaineRessource FicheEditCustomDicts_RS_AucunCorrecteur{
    u"Il n'y a pas de correcteur orthographique chargé", u"FicheEditCustomDicts_RS_AucunCorrecteur"};

// Asks a word: true and the answer, or false when cancelled.
using TDemandeMotProc = std::function<bool(const String& ATitre, const String& ADefaut, String& AMot)>;

class TFormEditCustomDicts : public TZvSkinForm {
  NORVIK_CLASSE(TFormEditCustomDicts, TZvSkinForm);

  // Reloads the checker's dictionaries and lists those whose file exists.
  explicit TFormEditCustomDicts(TComponent* AOwner);

  TZvComboBox* GetListeDictionnaires() const { return FCBDictNames; }
  TFileDicObj* GetDictionnaire() const { return FDictionnaire; }
  QStringList GetMots() const;
  // The selected positions, ascending.
  std::vector<Integer> GetSelection() const;
  void SetSelection(const std::vector<Integer>& APositions);
  TZvButton* GetBoutonAjouter() const { return FBtnAdd; }
  TZvButton* GetBoutonModifier() const { return FBtnMod; }
  TZvButton* GetBoutonSupprimer() const { return FBtnDel; }
  TZvButton* GetBoutonValider() const { return FBtnOK; }

  void ChoisirDictionnaire();
  void Ajouter();
  void Modifier();
  void Supprimer();
  // Writes the changed dictionaries, then closes with mrOk; a failed write raises and keeps the window open.
  void Valider();

  void KeyUp(Word& AKey, TShiftState AShift) override;

  // InputBox by default; tests answer in its place.
  TDemandeMotProc DemanderMot;

protected:
  ~TFormEditCustomDicts() override = default;

private:
  void MettreAJourBoutons();
  // Insert adds, Delete deletes, F2 changes, Ctrl+A selects every word.
  void ToucheCommande(Word AKey, TShiftState AShift);

  TZvComboBox* FCBDictNames;
  TListeMotsDictionnaire* FLBWords;
  TZvButton* FBtnAdd;
  TZvButton* FBtnMod;
  TZvButton* FBtnDel;
  TZvButton* FBtnOK;
  TZvButton* FBtnCancel;
  std::vector<TFileDicObj*> FDictionnaires;
  TFileDicObj* FDictionnaire = nullptr;
};

// A modal box with a prompt and one edit: true and the trimmed answer when validated.
bool InputBox(const String& ATitre, const String& AInvite, const String& ADefaut, String& AReponse);
