#pragma once
// The dialog in which the user names a server: its name, which cannot be left empty, and its description.
// The caller fills both, shows it modally and reads the texts when it closes with mrOk. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource FicheSaisieLibellesServeurAdministre_RS_Titre{
    u"Saisie des libellés du serveur", u"FicheSaisieLibellesServeurAdministre_RS_Titre"};
inline constexpr TChaineRessource FicheSaisieLibellesServeurAdministre_RS_Nom{
    u"Nom", u"FicheSaisieLibellesServeurAdministre_RS_Nom"};
inline constexpr TChaineRessource FicheSaisieLibellesServeurAdministre_RS_Description{
    u"Description", u"FicheSaisieLibellesServeurAdministre_RS_Description"};
inline constexpr TChaineRessource FicheSaisieLibellesServeurAdministre_RS_Annuler{
    u"Annuler", u"FicheSaisieLibellesServeurAdministre_RS_Annuler"};
inline constexpr TChaineRessource FicheSaisieLibellesServeurAdministre_RS_Valider{
    u"Valider", u"FicheSaisieLibellesServeurAdministre_RS_Valider"};

class TZvButton;
class TZvEdit;
class TZvLabel;

class TFicheSaisieLibellesServeurAdministre final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheSaisieLibellesServeurAdministre, TZvSkinForm);

  explicit TFicheSaisieLibellesServeurAdministre(TComponent* AOwner);

  void DefinirLibelles(const String& ANom, const String& ADescriptif);
  String GetNom() const;
  String GetDescriptif() const;

  TZvEdit& EditNom() { return *FEditNom; }
  TZvEdit& EditDescription() { return *FEditDescription; }
  TZvButton& BtnValider() { return *FBtnValider; }
  TZvButton& BtnAnnuler() { return *FBtnAnnuler; }

protected:
  ~TFicheSaisieLibellesServeurAdministre() override = default;

private:
  // "Valider" is enabled exactly when the name is not empty.
  void EditNomChange();

  TZvLabel* FLabelNom;
  TZvEdit* FEditNom;
  TZvLabel* FLabelDescription;
  TZvEdit* FEditDescription;
  TZvButton* FBtnAnnuler;
  TZvButton* FBtnValider;
};

// Shows the dialog over ANom and ADescriptif; true, with the texts typed in both, when the user validates.
bool SaisirLibellesServeur(String& ANom, String& ADescriptif);
