#pragma once
// The entry of one value of a simple kind in a dialog: a choice among names, an integer, a 64-bit integer
// typed as text, a number, a text, a set (one check box per name, or its text form) or a date. The options
// window edits its values through it. Main thread only.

#include "fenetres/fenetres/ZvFrame.h"

#include "objets/proprietes/SauvegardeurProprietes.h"

#include "plateforme/ChaineRessource.h"

#include <QStringList>

#include <vector>

class TScrollBox;
class TZvCheckBox;
class TZvComboBox;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvEditDateCalendar;
class TZvNumericEdit;
class TZvSkinData;

// The kinds of value, each with the property kind it stands for.
enum class TypeGenreSaisieDiverse : Byte {
  gsdInteger,
  gsdCardinal,
  gsdInt64,
  gsdDouble,
  gsdString,
  gsdSet,
  gsdDateTime
};

class TFrameDeSaisieDiverse final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameDeSaisieDiverse, TZvSkinFrame);

  explicit TFrameDeSaisieDiverse(TComponent* AOwner);

  // AValeur holds the kind's value (VInteger, VCardinal, VInt64, VDouble, VString, VSet, VTDateTime);
  // ANoms: the names of the values from ABasNumero on, or none.
  void Initialiser(TypeGenreSaisieDiverse AGenre, const TProprietes::TypeValeurProp& AValeur, const QStringList& ANoms,
                   Integer ABasNumero, Integer ATailleSet);
  // False, AValeur unchanged, when the typed value cannot be read.
  bool LireValeur(TProprietes::TypeValeurProp& AValeur) const;
  bool AvecNoms() const { return !FNoms.isEmpty(); }

  TZvComboBox& ComboSaisie() { return *FComboSaisie; }
  TZvEdit& EditChaine() { return *FEditChaine; }
  TZvNumericEdit& EditNumerique() { return *FEditNumerique; }
  TZvEditDateCalendar& EditDate() { return *FEditDate; }
  const std::vector<TZvCheckBox*>& CasesSet() const { return FCasesSet; }
  // The editor shown, nil for the check boxes of a set.
  TWinControl* EditeurVisible() const { return FEditeurVisible; }

protected:
  ~TFrameDeSaisieDiverse() override = default;
  void SurChangementAffichage() override;

private:
  void ViderCasesSet();
  void Montrer(TWinControl* AEditeur);

  TZvCustomSkinPanel* FPanelScrollBox;
  TScrollBox* FScrollBoxSaisie;
  TZvComboBox* FComboSaisie;
  TZvEdit* FEditChaine;
  TZvNumericEdit* FEditNumerique;
  TZvEditDateCalendar* FEditDate;
  TypeGenreSaisieDiverse FGenre = TypeGenreSaisieDiverse::gsdInteger;
  QStringList FNoms;
  Integer FBasNumero = 0;
  Integer FTailleSet = 0;
  TWinControl* FEditeurVisible = nullptr;
  std::vector<TZvCheckBox*> FCasesSet;
};

// The value in a dialog with Cancel and OK, centred on ACentrerSur when given; true when confirmed with a
// readable value, which then replaces AValeur.
bool SaisirValeurDiverse(TZvSkinData* ASkinData, TProprietes::TypeValeurProp& AValeur, const String& ATitre,
                         TCustomForm* ACentrerSur, TypeGenreSaisieDiverse AGenre, const QStringList& ANoms,
                         Integer ABasNumero, Integer ATailleSet);
// A property's value edited by its kind (a set on 32 bytes); Booleans, stores and blobs answer false unshown.
// True when the value was changed.
bool EditerValeurProp(TZvSkinData* ASkinData, TProprietes::TypeValeurProp& AValeur, const String& ATitre,
                      TCustomForm* ACentrerSur, const QStringList& ANoms, Integer ABasNumero);
