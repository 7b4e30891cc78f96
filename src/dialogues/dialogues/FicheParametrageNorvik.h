#pragma once
// The window "Configuration": option lists in one grid, flat or one group row per list with its options
// below, where values are changed, reset to their defaults, and each list's saved copy written or deleted.
// Modal, it answers which lists to save or delete on a server; non-modal, it owns its lists, applies each
// change at once and frees itself and them when closed. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "objets/options/OptionsWrapper.h"
#include "plateforme/ChaineRessource.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QStringList>

#include <array>

class TMenuItem;
class TZvButton;
class TZvPopupMenu;
class TZvSkinListe;
class TZvCustomSkinPanel;

inline constexpr TChaineRessource FicheParametrageNorvik_RS_Titre{u"Configuration", u"FicheParametrageNorvik_RS_Titre"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Identifiant{u"Identifiant",
                                                                        u"FicheParametrageNorvik_RS_Identifiant"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Description{u"Description",
                                                                        u"FicheParametrageNorvik_RS_Description"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Type{u"Type", u"FicheParametrageNorvik_RS_Type"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Valeur{u"Valeur", u"FicheParametrageNorvik_RS_Valeur"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Defaut{u"Défaut", u"FicheParametrageNorvik_RS_Defaut"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Ok{u"Ok", u"FicheParametrageNorvik_RS_Ok"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Fermer{u"Fermer", u"FicheParametrageNorvik_RS_Fermer"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Annuler{u"Annuler", u"FicheParametrageNorvik_RS_Annuler"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Exemple{u"Exemple", u"FicheParametrageNorvik_RS_Exemple"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_ValeursParDefaut{
    u"Réinitialiser les valeurs par defaut [DEPLOYES]", u"FicheParametrageNorvik_RS_ValeursParDefaut"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_ValeurParDefaut{
    u"Valeur par défaut", u"FicheParametrageNorvik_RS_ValeurParDefaut"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Sauvegarder{u"Sauvegarder",
                                                                        u"FicheParametrageNorvik_RS_Sauvegarder"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_SauvegarderOptions{
    u"Sauvegarder les options", u"FicheParametrageNorvik_RS_SauvegarderOptions"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_SupprimerSauvegarde{
    u"Supprimer sauvegarde", u"FicheParametrageNorvik_RS_SupprimerSauvegarde"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_SupprimerSauvegardeOptions{
    u"Supprimer la sauvegarde des options", u"FicheParametrageNorvik_RS_SupprimerSauvegardeOptions"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_Selection_DD{u"%d / %d",
                                                                         u"FicheParametrageNorvik_RS_Selection_DD"};
inline constexpr TChaineRessource FicheParametrageNorvik_RS_JeuxDeTests{u"Jeux de tests",
                                                                        u"FicheParametrageNorvik_RS_JeuxDeTests"};

// The grid's columns, by number.
enum class TypeColonneListe : Byte { colId, colProp, colDesc, colType, colVal, colDefault };

// One row of the grid: the hidden root, a list's group row or one option of a list.
struct TypeOption {
  Integer FChampTri = 0;
  bool FVisible = false;
  bool FRootCumul = false;
  // The group row, kept while the flat mode hangs the option under the hidden root.
  Cardinal FPereBackup = 0;
  Cardinal FNumeroPere = 0;
  bool FEstDeploye = false;
  // Identifier, description (a group row: the list's name), type name and value, by column number.
  std::array<String, 6> FInfos;
  Integer FIdxWrapper = 0;
  // Not owned.
  TOptionsWrapper* FWrapper = nullptr;
  bool FDefault = false;

  bool EstRacine() const { return FPereBackup == 0 && FNumeroPere == 0; }
  bool EstGroupe() const { return EstRacine() && !FRootCumul; }
  bool EstOption() const { return !EstRacine(); }
};
BOOST_DESCRIBE_STRUCT(TypeOption, (),
                      (FChampTri, FVisible, FRootCumul, FPereBackup, FNumeroPere, FEstDeploye, FIdxWrapper, FDefault))

class TTableAffOptions final : public TXiTableAffListe<TypeOption> {
  NORVIK_CLASSE(TTableAffOptions, TXiTableAffListe<TypeOption>);

  TTableAffOptions();

  // The hidden root, then for each list refreshed its group row and its options.
  void Remplir(const QList<TOptionsWrapper*>& AListes);
  // The texts and the default mark of an option row from its list.
  static void ActualiserInfos(TypeOption& AOption);
  // The option back to its default in its list; a group row is left alone.
  void ReinitialiserOption(Cardinal ANumero);
  // The row's texts read again from its list and written back.
  void ActualiserLigne(Cardinal ANumero);
  bool GetModeArbre() const { return FModeArbre; }
  void SetModeArbre(bool AArbre, bool ADeploye);
  // The option rows of the grid.
  Integer NombreOptions();
  // EExceptionArticleInexistant when the row is missing.
  const TypeOption& LirePere(Cardinal ANumero) const;
  Byte GetColonneTri() const { return FColonneTri; }
  // Sorts again.
  void SetColonneTri(Byte AColonne);
  Cardinal GetNumeroRacineCumul() const { return FNumeroRacineCumul; }

  bool EstAffichable(const TypeOption& AOption) override;
  Integer ComparerLignes(const TypeOption& A, const TypeOption& B) override;
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  bool DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) override;
  bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) override;

protected:
  ~TTableAffOptions() override = default;

private:
  Byte FColonneTri = 0;
  bool FModeArbre = true;
  Cardinal FNumeroRacineCumul = 0;
};

class TZvFicheParametrageNorvik;

class TInfoColonneOption final : public TInfoColonne {
  NORVIK_CLASSE(TInfoColonneOption, TInfoColonne);

  TInfoColonneOption(TypeColonneListe AType, TTableAffOptions& ATable, TZvFicheParametrageNorvik& AFiche);

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;
  // ARow is the grid's row; editing never goes on.
  void AppliquerProcedureEdition(Integer ACol, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuer) override;

  TypeColonneListe FType;
  TTableAffOptions& FTableAffOptions;
  TZvFicheParametrageNorvik& FFiche;

protected:
  ~TInfoColonneOption() override = default;
};

class TZvFicheParametrageNorvik final : public TComposantImplemente<TZvSkinForm, IOptionSaisiesDiverses> {
  NORVIK_CLASSE(TZvFicheParametrageNorvik, TZvSkinForm);

  explicit TZvFicheParametrageNorvik(TComponent* AOwner);

  bool SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ACaption, TObject* AFiche,
                    const QStringList& AListeEnum, Integer AMinEnum) override;

  // The list edits its values through the window.
  void AjouterOptions(TOptionsWrapper* AListe);
  // An option row's cell: the default column resets it, another edits it.
  void EditerOption(TypeColonneListe AColonne, Cardinal ANumero);

  TTableAffOptions& GetTableAffOptions() const { return *FTableAffOptions; }
  const QList<TOptionsWrapper*>& GetOptions() const { return FOptions; }
  bool GetAppliquerImmediatement() const { return FAppliquerImmediatement; }
  void SetAppliquerImmediatement(bool AValeur) { FAppliquerImmediatement = AValeur; }
  bool GetModeSauvegardeDistante() const { return FModeSauvegardeDistante; }
  void SetModeSauvegardeDistante(bool AValeur) { FModeSauvegardeDistante = AValeur; }
  const QStringList& GetOptionsASauvegarder() const { return FOptionsASauvegarder; }
  const QStringList& GetOptionsASupprimer() const { return FOptionsASupprimer; }

  // The handlers, public for the tests as the user's clicks.
  void ListeParamBoutonNiveauClick();
  String ListeParamSurAccederHint(Integer ALigne);
  void ListeParamSurAfficherInfos();
  bool ListeParamSurRequeteSelection(const TListCoord& ACellule);
  void ListeParamSurTrierColonnes();
  void BtnFermerClick();
  void BtnDemoClick();
  void BtnSaveClick();
  void BtnDeleteClick();
  void BtnValeursParDefautClick();
  void CmdValeurParDefautClick();

  TZvSkinListe* ListeParam;
  TZvCustomSkinPanel* PanelBouton;
  TZvButton* BtnFermer;
  TZvButton* BtnAnnuler;
  TZvButton* BtnDemo;
  TZvCustomSkinPanel* PanelValeursParDefaut;
  TZvButton* BtnValeursParDefaut;
  TZvPopupMenu* PopUpListe;
  TMenuItem* CmdValeurParDefaut;
  TZvButton* BtnSave;
  TZvButton* BtnDelete;

protected:
  ~TZvFicheParametrageNorvik() override;
  // The columns share the new width.
  void Resize() override;

private:
  void ZvSkinFormShow();
  // The "Type" column can hold the longest type name of the rows, bold as a changed option shows it.
  void AjusterColonneType();
  void ListeParamDoubleClic();
  // The rows through ReinitialiserOption, then in immediate mode every list applies its values.
  void Reinitialiser(const QList<Cardinal>& ANumeros);
  void AppliquerSiImmediat();
  void AfficherLignes();

  QList<TOptionsWrapper*> FOptions;
  TTableAffOptions* FTableAffOptions;
  bool FAppliquerImmediatement = false;
  bool FModeSauvegardeDistante = false;
  QStringList FOptionsASauvegarder;
  QStringList FOptionsASupprimer;
};

// Owned by the main form, with the skin service's first skin data.
TZvFicheParametrageNorvik* CreerFicheParametrage(const String& ACaption, bool ADemoVisible,
                                                 bool AModeSauvegardeDistante);
void AjouterOptions(TZvFicheParametrageNorvik& AFiche, TOptionsWrapper* AListe);
// The list with its saved file loaded, modally; the modal result.
TModalResult EditerOptionsTest(TOptionsWrapper* AListeTest, const String& ACaption);
// Modally, in remote-save mode: true with the names to save and delete when closed by "Ok", else false with
// both empty.
bool ParametrerOptions(const QList<TOptionsWrapper*>& AListes, const String& ACaption, QStringList& AASauvegarder,
                       QStringList& AASupprimer);
// Non-modal and applying each change at once; the window owns the lists from then on.
TZvFicheParametrageNorvik* AfficherOptions(const QList<TOptionsWrapper*>& AListes, const String& ACaption,
                                           bool ADemoVisible);
