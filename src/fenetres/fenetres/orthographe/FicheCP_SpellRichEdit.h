#pragma once
// The advanced spelling dialog: it walks the errors of a text one by one from the caret, offers the
// checker's suggestions for each, and lets the user replace, delete a repeated word, add to the dictionary or
// ignore; "Fermer" hands the corrected text back, cut to the calling control's limit once the user agreed.
// One step per tick of its timer. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/orthographe/I_SpellRichEditDialog.h"

#include "application/orthographe/I_SpellNorvik.h"

class TZvButton;
class TZvCustomSkinPanel;
class TZvFlatBoutonImage;
class TZvLabel;
class TTimer;
class TZvSpellRichEdit;
class TListeSuggestions;

inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_Titre{u"Correcteur orthographique",
                                                                 u"FicheCP_SpellRichEdit_RS_Titre"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_ErreursPossibles{
    u"Le texte ci-dessous contient potentiellement des erreurs", u"FicheCP_SpellRichEdit_RS_ErreursPossibles"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_DoubleClic{u"Double cliquer pour appliquer la correction",
                                                                      u"FicheCP_SpellRichEdit_RS_DoubleClic"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_Fermer{u"Fermer", u"FicheCP_SpellRichEdit_RS_Fermer"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_AppliquerCorrection{
    u"Appliquer la correction", u"FicheCP_SpellRichEdit_RS_AppliquerCorrection"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_IgnorerTout{u"Ignorer tout",
                                                                       u"FicheCP_SpellRichEdit_RS_IgnorerTout"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_SupprimerDoublon{
    u"Supprimer le mot en doublon", u"FicheCP_SpellRichEdit_RS_SupprimerDoublon"};
inline constexpr TChaineRessource FicheCP_SpellRichEdit_RS_TexteTronque{
    u"Le texte corrigé est plus long que le maximum autorisé, il va être tronqué",
    u"FicheCP_SpellRichEdit_RS_TexteTronque"};

struct TParametresSpellRichEdit {
  TRect Rect;
  Byte PlacementH = 0;
  Byte PlacementV = 2;
  String Texte;
  Integer MaxLength = 0;
  TOnCountCharProc OnCountChar;
  TOnValidationProc OnValidation;
  TNotifyEvent OnErreur;
  bool VisibleDesLeDebut = true;
};

class TFormSpellRichEdit : public TZvSkinForm {
  NORVIK_CLASSE(TFormSpellRichEdit, TZvSkinForm);

  TFormSpellRichEdit(TComponent* AOwner, TParametresSpellRichEdit AParametres);

  TZvSpellRichEdit* GetEditeur() const { return FEditeur; }
  QStringList GetSuggestions() const;
  Integer GetIndexSuggestion() const;
  void SetIndexSuggestion(Integer AIndex);
  // Not seen: shown fully transparent until an error comes.
  bool EstEfface() const { return FEfface; }
  // The first entry is "Supprimer le mot en doublon".
  bool ADoublon() const { return FDoublon; }
  TZvButton* GetBoutonAppliquer() const { return FBtnAppliquerCorrection; }
  TZvButton* GetBoutonIgnorerTout() const { return FBtnIgnoreAll; }
  TZvFlatBoutonImage* GetBoutonDictionnaires() const { return FBtnDicos; }
  // The delay of the next step, 0 when none is due.
  Cardinal GetDelaiSuivant() const;

  // The first step, once the window is shown.
  void Demarrer();
  // The next error, or the closing when none is left.
  void Suivant();
  void Appliquer();
  void AjouterAuDictionnaire();
  void IgnorerTout();
  // The suggestions of the text the user selected (a word double-clicked, or reached with the arrows).
  void SuggererSelection();
  // Closing with "Fermer": the limit's question, then OnValidation.
  void Fermer();

protected:
  ~TFormSpellRichEdit() override = default;

  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  void AfficherEtatErreur(TypeCorrectiveAction AAction);
  void ProgrammerSuivant(Cardinal ADelai);
  // A modal wait ends when its window hides: an unseen dialog stays shown, fully transparent.
  void Effacer(bool AEfface);

  TParametresSpellRichEdit FParametres;
  TZvSpellRichEdit* FEditeur;
  TListeSuggestions* FListboxSuggestions;
  TZvButton* FBtnAdd;
  TZvButton* FBtnIgnoreAll;
  TZvButton* FBtnAppliquerCorrection;
  TZvButton* FBtnFermer;
  TZvFlatBoutonImage* FBtnDicos;
  TZvCustomSkinPanel* FPanelAlRight;
  TZvCustomSkinPanel* FPanelBoutonAlClient;
  TTimer* FNextTimer;
  bool FDoublon = false;
  bool FEfface = false;
  // The last press in the inner editor was a double click.
  bool FDoubleClic = false;
};
