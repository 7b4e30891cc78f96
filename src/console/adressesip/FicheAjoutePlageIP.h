#pragma once
// The dialog "Saisie des adresses IP": a block (a first address and a prefix chosen in a list of the
// prefixes of which that address is the first address) or a range (a first and a last address, shown as the
// fewest blocks), IPv4 or IPv6. Each address is typed in place over its field. The two entries are kept
// apart; "Valider" takes the one of the mode shown. Main thread only.

#include "console/adressesip/EditionBlocsIp.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include <array>

inline constexpr TChaineRessource FicheAjoutePlageIP_RS_Titre{u"Saisie des adresses IP",
                                                              u"FicheAjoutePlageIP_RS_Titre"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_AdresseInvalide{u"Adresse invalide",
                                                                        u"FicheAjoutePlageIP_RS_AdresseInvalide"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_Valider{u"Valider", u"FicheAjoutePlageIP_RS_Valider"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_Annuler{u"Annuler", u"FicheAjoutePlageIP_RS_Annuler"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ParBloc{u"Par bloc", u"FicheAjoutePlageIP_RS_ParBloc"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ParPlage{u"Par plage", u"FicheAjoutePlageIP_RS_ParPlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_SaisirBloc{u"Saisir un bloc d'adresses IP :",
                                                                   u"FicheAjoutePlageIP_RS_SaisirBloc"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_PremiereAdresseBloc{
    u"Première adresse IP du bloc", u"FicheAjoutePlageIP_RS_PremiereAdresseBloc"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_HintPremiereAdresseBloc{
    u"Saisir la première adresse du bloc", u"FicheAjoutePlageIP_RS_HintPremiereAdresseBloc"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_Masque{u"Masque", u"FicheAjoutePlageIP_RS_Masque"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_HintMasque{u"Saisir le masque de sous réseau",
                                                                   u"FicheAjoutePlageIP_RS_HintMasque"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_SaisirPlage{u"Saisir une plage d'adresses IP :",
                                                                    u"FicheAjoutePlageIP_RS_SaisirPlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_PremiereAdressePlage{
    u"Première adresse IP de la plage", u"FicheAjoutePlageIP_RS_PremiereAdressePlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_DerniereAdressePlage{
    u"Dernière adresse IP de la plage", u"FicheAjoutePlageIP_RS_DerniereAdressePlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_HintPremiereAdressePlage{
    u"Saisir la première adresse de la plage", u"FicheAjoutePlageIP_RS_HintPremiereAdressePlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_HintDerniereAdressePlage{
    u"Saisir la dernière adresse de la plage", u"FicheAjoutePlageIP_RS_HintDerniereAdressePlage"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_PlageConvertie{u"Plage d'adresses IP convertie en blocs",
                                                                       u"FicheAjoutePlageIP_RS_PlageConvertie"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ToutesLesAdresses{u"(Toutes les adresses)",
                                                                          u"FicheAjoutePlageIP_RS_ToutesLesAdresses"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ClasseA{u"(Adresse classe A)",
                                                                u"FicheAjoutePlageIP_RS_ClasseA"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ClasseB{u"(Adresse classe B)",
                                                                u"FicheAjoutePlageIP_RS_ClasseB"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_ClasseC{u"(Adresse classe C)",
                                                                u"FicheAjoutePlageIP_RS_ClasseC"};
inline constexpr TChaineRessource FicheAjoutePlageIP_RS_CetteAdresse{u"(Cette adresse seulement)",
                                                                     u"FicheAjoutePlageIP_RS_CetteAdresse"};

class TZvButton;
class TZvComboBox;
class TZvLabel;
class TZvListBox;
class TZvPanelEdit;
class TZvRadioButton;

class TFicheAjoutePlageIP final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheAjoutePlageIP, TZvSkinForm);

  // Opens in block mode, nothing entered.
  explicit TFicheAjoutePlageIP(TComponent* AOwner);

  // Edits that block: both modes start from it.
  void InitialiserDepuisBloc(const TypeBlocIp& ABloc);
  // The blocks of the mode shown, merged into AEdition's.
  void AjouterBlocs(TypeEditionBlocsIp& AEdition) const;

  // What an entry over each field does once validated; a text that is no address shows "Adresse invalide"
  // and changes nothing. The field clicks type in place, then call these.
  void SaisirAdresseBloc(const String& ATexte);
  void SaisirAdressePlage(const String& ATexte, bool AFin);
  // Selects the prefix list's item AIndex (0: the longest prefix).
  void ChoisirMasque(Integer AIndex);
  void SetModePlage(bool APlage);
  bool EstModePlage() const;

  const TypeBlocIp& GetBloc() const { return FBloc; }
  const TypePlageIp& GetPlage() const { return FPlage; }
  TZvComboBox& ComboMasque() { return *FComboMasque; }
  TZvLabel& LabelDescription() { return *FLabelDescription; }
  TZvListBox& ListeBlocsPlage() { return *FListeBlocsPlage; }
  TZvPanelEdit& EditBlocDebut() { return *FEditBlocDebut; }
  TZvPanelEdit& EditPlageFin() { return *FEditPlageFin; }
  TZvButton& BtnValider() { return *FBtnValider; }

protected:
  ~TFicheAjoutePlageIP() override = default;

private:
  void ConstruireTextesMasques();
  // The prefixes from the longest down to APrefixeMinimal, APrefixe selected.
  void RemplirMasques(Integer APrefixe, Integer APrefixeMinimal);
  void AppliquerMasque();
  void AfficherBlocsDeLaPlage();
  // The text typed over AEdit, or false when the entry was cancelled, left empty or unchanged.
  static bool Saisir(TZvPanelEdit* AEdit, String& ATexte);
  // The address of ATexte, or false after the error box.
  static bool LireAdresse(const String& ATexte, TBytes& AAdresse);
  Integer CalculerLargeur(TCanvas& ACanvas, Integer AIndex);
  void DessinerMasque(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, bool AFerme);

  TZvRadioButton* FRadioBloc;
  TZvRadioButton* FRadioPlage;
  TZvSkinPanel* FPanelBloc;
  TZvPanelEdit* FEditBlocDebut;
  TZvComboBox* FComboMasque;
  TZvLabel* FLabelDescription;
  TZvSkinPanel* FPanelPlage;
  TZvPanelEdit* FEditPlageDebut;
  TZvPanelEdit* FEditPlageFin;
  TZvLabel* FLabelBlocsPlage;
  TZvListBox* FListeBlocsPlage;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;

  Integer FMargeGauche = 0;
  Integer FColonneMasque = 0;
  Integer FColonneCommentaire = 0;
  Integer FLargeurIPv4 = 0;
  Integer FLargeurIPv6 = 0;
  std::array<String, 33> FTextesMasquesIPv4;
  std::array<String, 129> FTextesMasquesIPv6;
  TypeBlocIp FBloc;
  TypePlageIp FPlage;
};
