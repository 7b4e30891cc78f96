#pragma once
// The multi-line text entry of the library: plain text checked by the application's spell checker
// (TSpellNorvik, asked afresh each time) 500 ms after the last change on the application's clock, errors
// underlined (a wave in red, dotted in magenta for a repeated word), a context menu with suggestions,
// "Ajouter au dictionnaire" and the edit commands, a character limit on typing and pasting with its tip, and
// around the text a caption band, a status bar (counter, overwrite mode, line-break hint, spell button), a
// border and an automatic height. It opens the advanced spelling dialog and the custom dictionaries
// editor. Main thread only.

#include "fenetres/fenetres/orthographe/I_SpellRichEditDialog.h"

#include "application/orthographe/I_SpellNorvik.h"
#include "vcl/controles/RichEdit.h"

class TZvPopupMenu;
class TMenuItem;
class TInfoTipWindow;

inline constexpr TChaineRessource ZvSpellRichEdit_RS_AjouterAuDictionnaire{u"Ajouter au dictionnaire",
                                                                           u"ZvSpellRichEdit_RS_AjouterAuDictionnaire"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_EffacerMotDuplique{u"Effacer mot dupliqué",
                                                                        u"ZvSpellRichEdit_RS_EffacerMotDuplique"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_ParametresDictionnaires{
    u"Paramètres des dictionnaires", u"ZvSpellRichEdit_RS_ParametresDictionnaires"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Annuler{u"Annuler", u"ZvSpellRichEdit_RS_Annuler"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Couper{u"Couper", u"ZvSpellRichEdit_RS_Couper"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Copier{u"Copier", u"ZvSpellRichEdit_RS_Copier"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Coller{u"Coller", u"ZvSpellRichEdit_RS_Coller"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Supprimer{u"Supprimer", u"ZvSpellRichEdit_RS_Supprimer"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_SelectionnerTout{u"Sélectionner tout",
                                                                      u"ZvSpellRichEdit_RS_SelectionnerTout"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_CorrecteurAvance{u"Afficher le correcteur avancé",
                                                                      u"ZvSpellRichEdit_RS_CorrecteurAvance"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_DictionnairesPersonnalises{
    u"Dictionnaires personnalisés", u"ZvSpellRichEdit_RS_DictionnairesPersonnalises"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_DictionnaireActif{u"Dictionnaire actif",
                                                                       u"ZvSpellRichEdit_RS_DictionnaireActif"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_ParDefaut{u"(par défaut)", u"ZvSpellRichEdit_RS_ParDefaut"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Limite_D{u"Le nombre de caractères est limité à %d",
                                                              u"ZvSpellRichEdit_RS_Limite_D"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Desactive{u"Le correcteur orthographique a été désactivé.",
                                                               u"ZvSpellRichEdit_RS_Desactive"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Reactiver{u"Souhaitez-vous le réactiver ?",
                                                               u"ZvSpellRichEdit_RS_Reactiver"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_SautDeLigne{u"Saut de ligne : Maj+Entrée",
                                                                 u"ZvSpellRichEdit_RS_SautDeLigne"};
inline constexpr TChaineRessource ZvSpellRichEdit_RS_Remplacement{u"Remplacement", u"ZvSpellRichEdit_RS_Remplacement"};

// Receives the height the text wants, in pixels.
using TDemandeHauteurEvent = std::function<void(TObject* ASender, Integer AHauteur)>;

class TZvSpellRichEdit : public TCustomRichEdit {
  NORVIK_CLASSE(TZvSpellRichEdit, TCustomRichEdit);

  explicit TZvSpellRichEdit(TComponent* AOwner);

  // The text, trimmed when AutoTrim.
  String GetTexteSaisi() const;
  // Sets the text, trimmed when AutoTrim.
  void AffecterTexte(const String& ATexte);
  // Sets the text without OnChange; the edit is then unmodified.
  void SetTexteSaisi(const String& ATexte);
  void SetTexteIndicatif(const String& ATexte) { SetPlaceholder(ATexte); }
  bool EstModifie() const { return FEtatModification != 0; }
  // GetTexteSaisi cut to LongueurMaxSouple when that is set and shorter.
  String GetTexteTronque() const;
  // The text passes MaxLength, or LongueurMaxSouple without MaxLength.
  bool DepasseLimite() const;
  // After a check, the first error at or after the caret, else the first one; false when none.
  bool ErreurSuivante(TSpellingErrorRec& AErreur);
  // Replaces the selection, keeping the white space that ends it; with AGarderCurseur the caret goes back to
  // the selection's start. False when nothing is selected.
  bool RemplacerSelection(const String& ATexte, bool AGarderCurseur);
  // The suggestions for the error that is exactly the trimmed selection, and its corrective action.
  QStringList SuggestionsSelection(TypeCorrectiveAction& AAction);
  void OuvrirDictionnairesPersonnalises();
  void OuvrirCorrecteurAvance();
  // Underlines the errors now; false when there is no checker, the edit is disabled or read-only, or the
  // check failed.
  bool VerifierOrthographe();
  const TListeErreursOrthographe& Erreurs() const { return FErreurs; }

  bool GetAutoTrim() const { return FAutoTrim; }
  void SetAutoTrim(bool AValeur);
  bool GetSpellCheckingNorvik() const { return FSpellCheckingNorvik; }
  void SetSpellCheckingNorvik(bool AValeur);
  // The caption band's text, not the edit's.
  String GetCaption() const { return FCaption; }
  void SetCaption(const String& ACaption);
  Integer GetMaxVisibleLines() const { return FMaxVisibleLines; }
  void SetMaxVisibleLines(Integer AValeur);
  bool GetShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool AValeur);
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool AValeur);
  bool GetShowCharCount() const { return FShowCharCount; }
  void SetShowCharCount(bool AValeur);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValeur);
  TColor GetCouleurFond() const { return FCouleurFond; }
  void SetCouleurFond(TColor AValeur);
  Integer GetLongueurMaxSouple() const { return FLongueurMaxSouple; }
  void SetLongueurMaxSouple(Integer AValeur) { FLongueurMaxSouple = AValeur; }
  void SetCorrecteurAvanceOffert(bool AValeur) { FCorrecteurAvanceOffert = AValeur; }
  void SetReadOnly(bool AValeur) override;

  // The counter as last computed, and whether the status bar shows.
  const TCountCharInfo& GetInfosCompteur() const { return FInfosCompteur; }
  bool BarreEtatVisible() const;
  // The rectangle of the spell button in the status bar; empty without it.
  TRect RectBoutonOrthographe() const;
  void CliquerBoutonOrthographe();
  // The tip's text while it shows, else empty.
  const String& GetTexteBulle() const { return FTexteBulle; }
  void AfficherBulle(const String& AMessage);
  TZvPopupMenu* GetMenuContextuel() const { return FMenuContextuel; }
  TZvPopupMenu* GetMenuOrthographe() const { return FMenuOrthographe; }

  TOnCountCharProc OnCountChar;
  TNotifyEvent OnKillFocus;
  TNotifyEvent OnEndEdit;
  TDemandeHauteurEvent OnDemandeHauteur;

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void ContextMenu(const TPoint& APoint) override;

protected:
  ~TZvSpellRichEdit() override;

  // Shows the menu at APoint (screen); tests record it instead.
  virtual void MontrerMenu(TZvPopupMenu& AMenu, const TPoint& APoint);

  void Change() override;
  void DoExit() override;
  void CollerTexte(const String& ATexte, bool ADepot) override;
  TRect RectTexte() const override;
  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void TimerTick(Cardinal AId) override;

private:
  struct TMotMenu {
    String Mot;
    Integer Debut = -1;
    Integer Fin = -1;
  };

  bool CorrecteurActif(IRef<INorvikSpellChecker>& ACorrecteur) const;
  void ArmerVerification();
  void ArmerHauteur();
  void CalculerHauteur(Integer ALignesEnPlus);
  void CalculerCompteur();
  void RecalculerCadre();
  void AppliquerCouleur();
  bool AuLimite() const;
  void SignalerLimite();
  void CouperALaLimite();
  void MasquerBulle();
  TPoint PositionRelativeBulle() const;
  Integer HauteurTexte() const;
  Integer HauteurBande() const;
  Integer LimiteEffective() const;
  TMotMenu MotSousCurseur(Integer APosition) const;
  void CreerMenus();
  void AjouterItemsOrthographe(const TMotMenu& AMot);
  void ConstruireMenuDictionnaires();
  void ChoisirDictionnaire(const TFileDicObj& ADico);
  void ActualiserEtatsEdition();
  void DessinerBarreEtat(const TRect& ABande);

  TListeErreursOrthographe FErreurs;
  bool FVerificationEnCours = false;
  bool FOnChangeDetache = false;
  Byte FEtatModification = 0;
  String FDernierTexte;
  TMotMenu FMotMenu;
  bool FCorrecteurAvanceOffert = true;
  Integer FLongueurMaxSouple = 0;
  bool FAutoTrim = true;
  bool FSpellCheckingNorvik = true;
  String FCaption;
  Integer FMaxVisibleLines = 0;
  bool FShowBorder = true;
  bool FShowCaption = false;
  bool FShowCharCount = true;
  bool FAutoSize = false;
  bool FAjustementHauteur = false;
  TColor FCouleurFond = clNone;
  TCountCharInfo FInfosCompteur;
  bool FLongueurChangee = false;
  Int64 FDerniereModification = 0;
  TZvPopupMenu* FMenuContextuel = nullptr;
  TZvPopupMenu* FMenuOrthographe = nullptr;
  TMenuItem* FItemAjouter = nullptr;
  TMenuItem* FItemEffacerDuplique = nullptr;
  TMenuItem* FItemParametres = nullptr;
  TMenuItem* FItemAnnuler = nullptr;
  TMenuItem* FItemCouper = nullptr;
  TMenuItem* FItemCopier = nullptr;
  TMenuItem* FItemColler = nullptr;
  TMenuItem* FItemSupprimer = nullptr;
  TMenuItem* FItemSelectionnerTout = nullptr;
  TMenuItem* FItemCorrecteurAvance = nullptr;
  TInfoTipWindow* FInfoBulle = nullptr;
  String FTexteBulle;
  TPoint FPositionBulle;
  Integer FDureeBulle = 0;
};
