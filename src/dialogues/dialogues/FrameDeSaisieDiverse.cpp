/*
 * Edits one value in a dialog, using an editor chosen by the value's kind. The frame creates its
 * four editors once and hides them; Initialiser then shows one of them, or builds one check box
 * per name for a set. LireValeur decodes the same controls with the kind, names, base and set size
 * that Initialiser stored, so it has to come after it. SaisirValeurDiverse runs the frame in a
 * modal box, and EditerValeurProp picks the kind from the property's type.
 */
#include "dialogues/dialogues/FrameDeSaisieDiverse.h"

#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "vcl/formes/Application.h"

#include "noyau/conteneurs/EncodageSetOf.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

#include <algorithm>

namespace {

using enum TypeGenreSaisieDiverse;

constexpr Integer HauteurMaxFrame = 800;
// In bytes: 32 bytes give the elements 0 to 255.
constexpr Integer TailleSetMax = 32;

// Top already includes the upper margin, so this is the full height needed when the control is the
// only one shown.
Integer HauteurAvecMarge(TControl& AControle) {
  return AControle.Top() + AControle.Height() + AControle.Margins().Bottom;
}

// Element 10 is bit 2 of byte 1. An element outside 0 to 255 answers false instead of reading past
// the array.
bool BitDuSet(const TProprietes::TypeByteSet& ASet, Integer ABit) {
  return ABit >= 0 && ABit < 8 * TailleSetMax && ((ASet[ABit / 8] >> (ABit % 8)) & 1);
}

}  // namespace

TFrameDeSaisieDiverse::TFrameDeSaisieDiverse(TComponent* AOwner)
    : TZvSkinFrame(AOwner),
      FPanelScrollBox(new TZvSkinPanel(this)),
      FScrollBoxSaisie(new TScrollBox(this)),
      FComboSaisie(new TZvComboBox(this)),
      FEditChaine(new TZvEdit(this)),
      FEditNumerique(new TZvNumericEdit(this)),
      FEditDate(new TZvEditDateCalendar(this)) {
  SetBounds(0, 0, 320, 40);
  FPanelScrollBox->SetParent(this);
  FPanelScrollBox->SetAlign(TAlign::alClient);
  FScrollBoxSaisie->SetParent(FPanelScrollBox);
  FScrollBoxSaisie->SetAlign(TAlign::alClient);
  for (TWinControl* const Editeur :
       std::initializer_list<TWinControl*>{FComboSaisie, FEditChaine, FEditNumerique, FEditDate}) {
    Editeur->SetParent(FScrollBoxSaisie);
    Editeur->SetAlign(TAlign::alTop);
    Editeur->SetAlignWithMargins(true);
    Editeur->SetVisible(false);
  }
  FComboSaisie->SetStyle(TComboBoxStyle::csDropDownList);
  // Return released in a typed field goes on to the OK button of the dialog.
  const TKeyEvent VersOK = [this](TObject*, Word& AKey, TShiftState) {
    if (AKey != VK_RETURN) return;
    if (TZvCustomBoiteDeDialogue* const Boite = GetBoiteDeDialogue(this)) Boite->DonnerFocusBouton(TZvBDBouton::ZvBOK);
  };
  FEditChaine->OnKeyUp = VersOK;
  FEditNumerique->OnKeyUp = VersOK;
}

// Initialiser calls this first, so filling the frame again does not add new boxes to the old ones.
void TFrameDeSaisieDiverse::ViderCasesSet() {
  for (TZvCheckBox* const Case : FCasesSet)
    Case->Free();
  FCasesSet.clear();
}

// The editor is remembered as well as shown: the height computation and the focus both depend on
// it.
void TFrameDeSaisieDiverse::Montrer(TWinControl* AEditeur) {
  FEditeurVisible = AEditeur;
  AEditeur->SetVisible(true);
}

void TFrameDeSaisieDiverse::Initialiser(TypeGenreSaisieDiverse AGenre, const TProprietes::TypeValeurProp& AValeur,
                                        const QStringList& ANoms, Integer ABasNumero, Integer ATailleSet) {
  FGenre = AGenre;
  FNoms = ANoms;
  FBasNumero = ABasNumero;
  FTailleSet = ATailleSet;
  // Stays null for a set with names, which is how the height computation below knows to add up the
  // check boxes.
  FEditeurVisible = nullptr;
  ViderCasesSet();
  for (TWinControl* const Editeur :
       std::initializer_list<TWinControl*>{FComboSaisie, FEditChaine, FEditNumerique, FEditDate})
    Editeur->SetVisible(false);
  switch (AGenre) {
  case gsdInteger:
  case gsdCardinal:
    if (AvecNoms()) {
      FComboSaisie->SetItems(FNoms);
      // The list position is the value less the base: with base 1, value 3 selects position 2. A
      // Cardinal is its own position, capped so that a value above INT32_MAX does not turn
      // negative.
      FComboSaisie->SetItemIndex(AGenre == gsdInteger ? Integer(Int64(AValeur.VInteger) - FBasNumero)
                                                      : Integer(std::min<Cardinal>(AValeur.VCardinal, INT32_MAX)));
      Montrer(FComboSaisie);
    } else {
      FEditNumerique->SetValueType(TypeValueType::vtInteger);
      // A double holds every 32-bit integer exactly, so both kinds can share the numeric editor.
      FEditNumerique->SetValueSansOnChange(AGenre == gsdInteger ? double(AValeur.VInteger) : double(AValeur.VCardinal));
      Montrer(FEditNumerique);
    }
    break;
  case gsdInt64:
    // Goes through text because a double is exact only up to 2^53, which would alter large 64-bit
    // values.
    FEditChaine->SetText(IntToStr(AValeur.VInt64));
    Montrer(FEditChaine);
    break;
  case gsdDouble:
    FEditNumerique->SetValueType(TypeValueType::vtFloat);
    FEditNumerique->SetValueSansOnChange(AValeur.VDouble);
    Montrer(FEditNumerique);
    break;
  case gsdString:
    FEditChaine->SetText(AValeur.EnString());
    Montrer(FEditChaine);
    break;
  case gsdSet:
    if (AvecNoms()) {
      for (Integer I = 0; I < FNoms.size(); ++I) {
        auto* const Case = new TZvCheckBox(this);
        Case->SetCaption(FNoms[I]);
        Case->SetChecked(BitDuSet(AValeur.VSet, I + FBasNumero));
        Case->SetParent(FScrollBoxSaisie);
        Case->SetAlign(TAlign::alTop);
        Case->SetAlignWithMargins(true);
        // The order matters: LireValeur finds a box's element again from its index here plus the
        // base.
        FCasesSet.push_back(Case);
      }
      OrdonnerControlesAlignes({FCasesSet.begin(), FCasesSet.end()});
    } else {
      TypeSetOfByte Set;
      std::copy(AValeur.VSet.begin(), AValeur.VSet.end(), Set.Octets.begin());
      String Texte;
      TEncodageSetOf::EncoderSetOfEnCHaine(Texte, Set);
      FEditChaine->SetText(Texte);
      Montrer(FEditChaine);
    }
    break;
  case gsdDateTime:
    FEditDate->SetDate(AValeur.VTDateTime);
    Montrer(FEditDate);
    break;
  }
  Integer Hauteur = 0;
  if (FEditeurVisible)
    Hauteur = HauteurAvecMarge(*FEditeurVisible);
  else
    for (TZvCheckBox* const Case : FCasesSet)
      Hauteur += Case->Height() + Case->Margins().Top + Case->Margins().Bottom;
  // Beyond the cap the scroll box takes over: 40 boxes of 17 with margins of 3 above and below
  // need 920, and the frame stays at 800.
  SetHeight(std::min(HauteurMaxFrame, Hauteur));
}

// Everything is read into a copy that replaces AValeur only at the end, so an early false leaves
// the caller's value intact. Starting from AValeur also keeps the members that this kind does not
// use.
bool TFrameDeSaisieDiverse::LireValeur(TProprietes::TypeValeurProp& AValeur) const {
  TProprietes::TypeValeurProp Lue = AValeur;
  switch (FGenre) {
  case gsdInteger:
  case gsdCardinal:
    if (AvecNoms()) {
      const Integer Position = FComboSaisie->GetItemIndex();
      // A position of -1 means that no name is selected, so there is no value to return.
      if (Position < 0) return false;
      // The reverse of Initialiser: position 2 with base 1 gives back 3.
      if (FGenre == gsdInteger)
        Lue.VInteger = Integer(Int64(Position) + FBasNumero);
      else
        Lue.VCardinal = Cardinal(Position);
    } else if (FGenre == gsdInteger) {
      Lue.VInteger = Integer(FEditNumerique->GetValue());
    } else {
      // Converting a negative double to an unsigned type is undefined in C++, so -5 is raised to 0
      // first.
      Lue.VCardinal = Cardinal(std::max(0.0, FEditNumerique->GetValue()));
    }
    break;
  case gsdInt64:
    if (!TryStrToInt64(FEditChaine->GetText(), Lue.VInt64)) return false;
    break;
  case gsdDouble: Lue.VDouble = FEditNumerique->GetValue(); break;
  case gsdString: Lue.VString = FEditChaine->GetText().toUtf8(); break;
  case gsdSet:
    if (AvecNoms()) {
      // Starts from an empty set, so an element that has no check box is dropped even if the
      // incoming value held it.
      Lue.VSet = {};
      for (Integer I = 0; I < Integer(FCasesSet.size()); ++I) {
        const Integer Bit = I + FBasNumero;
        // With base 3, the box at index 7 is element 10 and sets bit 2 of byte 1. Elements outside
        // the 32 bytes are skipped.
        if (FCasesSet[I]->GetChecked() && Bit >= 0 && Bit < 8 * TailleSetMax)
          Lue.VSet[Bit / 8] |= Byte(1u << (Bit % 8));
      }
    } else {
      TypeSetOfByte Set;
      // A set size below 1 refuses the typed text before any decoding.
      if (FTailleSet < 1 || !TEncodageSetOf::DecoderChaineEnSetOf(FEditChaine->GetText(), Set)) return false;
      std::copy(Set.Octets.begin(), Set.Octets.end(), Lue.VSet.begin());
    }
    // Only the set's own bytes.
    std::fill(Lue.VSet.begin() + std::clamp(FTailleSet, 0, TailleSetMax), Lue.VSet.end(), Byte(0));
    break;
  case gsdDateTime: Lue.VTDateTime = FEditDate->GetDate(); break;
  }
  AValeur = Lue;
  return true;
}

// The focus can only be given once the frame is visible, hence here and not in Initialiser. With
// check boxes there is no single editor, and the focus is left alone.
void TFrameDeSaisieDiverse::SurChangementAffichage() {
  TZvSkinFrame::SurChangementAffichage();
  if (isVisible() && FEditeurVisible) DonnerFocusSiPossible(FEditeurVisible);
}

bool SaisirValeurDiverse(TZvSkinData* ASkinData, TProprietes::TypeValeurProp& AValeur, const String& ATitre,
                         TCustomForm* ACentrerSur, TypeGenreSaisieDiverse AGenre, const QStringList& ANoms,
                         Integer ABasNumero, Integer ATailleSet) {
  auto* const Frame = new TFrameDeSaisieDiverse(nullptr);
  // Must precede the sizing of the box, since it sets the frame's height.
  Frame->Initialiser(AGenre, AValeur, ANoms, ABasNumero, ATailleSet);
  const TPossede<TZvBoiteDeDialogueGenerale> Boite(new TZvBoiteDeDialogueGenerale(
      Application().GetMainForm(), {TZvBDBouton::ZvBCancel, TZvBDBouton::ZvBOK}, ATitre, Frame));
  if (ASkinData) Boite->SetZvSkinData(ASkinData);
  Boite->CalculerTailleContenu(false);
  // Set after the box has been sized from its content; from then on the frame follows the box.
  Frame->SetAlign(TAlign::alClient);
  if (ACentrerSur) {
    // Makes the box keep the bounds set next. For a form at left 100 and 800 wide, a box 320 wide
    // goes to 100 + 240 = 340.
    Boite->SetPosition(TPosition::poDesigned);
    Boite->SetBounds(ACentrerSur->Left() + (ACentrerSur->Width() - Boite->Width()) / 2,
                     ACentrerSur->Top() + (ACentrerSur->Height() - Boite->Height()) / 2, Boite->Width(),
                     Boite->Height());
  }
  Boite->Afficher(true);
  // The frame is read only after OK, while the box still exists. Text that cannot be read gives
  // the same false as Cancel.
  return TZvCustomBoiteDeDialogue::ResultatModal(Boite->GetBoutonChoisi()) == mrOk && Frame->LireValeur(AValeur);
}

// True means confirmed with a readable value; nothing compares it with the old one, so OK on an
// untouched value also answers true.
bool EditerValeurProp(TZvSkinData* ASkinData, TProprietes::TypeValeurProp& AValeur, const String& ATitre,
                      TCustomForm* ACentrerSur, const QStringList& ANoms, Integer ABasNumero) {
  using enum TProprietes::TypeTypeProp;
  TypeGenreSaisieDiverse Genre;
  switch (AValeur.TypeProp) {
  case tvInteger: Genre = gsdInteger; break;
  case tvCardinal: Genre = gsdCardinal; break;
  case tvInt64: Genre = gsdInt64; break;
  case tvDouble: Genre = gsdDouble; break;
  case tvString: Genre = gsdString; break;
  case tvSet: Genre = gsdSet; break;
  case tvTDateTime: Genre = gsdDateTime; break;
  // A type without an editor leaves here, before any dialog is created.
  default: return false;
  }
  TProprietes::TypeValeurProp Copie = AValeur;
  // Passing the full 32 bytes means that LireValeur clears no byte at the end of a set.
  if (!SaisirValeurDiverse(ASkinData, Copie, ATitre, ACentrerSur, Genre, ANoms, ABasNumero, TailleSetMax)) return false;
  AValeur = Copie;
  return true;
}
