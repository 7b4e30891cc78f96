/*
 * Edits the word lists of the spell checker's dictionaries in memory and saves them on validation.
 * The constructor reloads the dictionaries and keeps pointers to those present, in the same order
 * as the combo box entries. ChoisirDictionnaire copies the chosen one's FileLines into the word
 * list; from then on row i of the list and line i of FileLines must stay the same word. Ajouter,
 * Modifier and Supprimer therefore change both sides at the same position and set Modified, which
 * Valider uses to pick what to write.
 */
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvListBox.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "application/I_MessageSimple.h"

#include <QListWidget>

// The words of the chosen dictionary, several selectable, in the order of its lines.
class TListeMotsDictionnaire final : public TZvListBox {
  NORVIK_CLASSE(TListeMotsDictionnaire, TZvListBox);

  explicit TListeMotsDictionnaire(TComponent* AOwner) : TZvListBox(AOwner) {
    Liste().setSelectionMode(QAbstractItemView::ExtendedSelection);
  }

  // Scans the rows from the top, so the positions come out ascending whatever the order of the
  // clicks: rows 3 then 1 give {1, 3}. Supprimer relies on that order.
  std::vector<Integer> Selection() {
    std::vector<Integer> Positions;
    for (Integer I = 0; I < GetCount(); ++I)
      if (Liste().item(I)->isSelected()) Positions.push_back(I);
    return Positions;
  }
  // Replaces the selection. Positions outside the list are skipped, which lets Supprimer pass a
  // row that may no longer exist.
  void Selectionner(const std::vector<Integer>& APositions) {
    Liste().clearSelection();
    for (const Integer Position : APositions)
      if (Position >= 0 && Position < GetCount()) {
        Liste().item(Position)->setSelected(true);
        Liste().scrollToItem(Liste().item(Position));
      }
  }
  void ToutSelectionner() { Liste().selectAll(); }
  void Remplacer(Integer APosition, const String& AMot) { Liste().item(APosition)->setText(AMot); }
  // takeItem only detaches the item and hands it to the caller, so it has to be deleted here.
  void Retirer(Integer APosition) { delete Liste().takeItem(APosition); }
  void Ajouter(const String& AMot) { Liste().addItem(AMot); }
  void SurChangementSelection(std::function<void()> AAction) {
    // With this as context object, the connection ends when the list is destroyed.
    QObject::connect(&Liste(), &QListWidget::itemSelectionChanged, this, std::move(AAction));
  }

protected:
  ~TListeMotsDictionnaire() override = default;
};

namespace {

constexpr Integer LargeurBoutonDictionnaires = 90;

}  // namespace

TFormEditCustomDicts::TFormEditCustomDicts(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheEditCustomDicts_RS_Titre.Chaine(), 1) {
  // The three edit commands' prompt goes through this member, so replacing it avoids the modal
  // box.
  DemanderMot = [](const String& ATitre, const String& ADefaut, String& AMot) {
    return InputBox(ATitre, FicheEditCustomDicts_RS_Mot, ADefaut, AMot);
  };
  SetBounds(0, 0, 420, 360);
  SetKeyPreview(true);
  TZvSkinPanel* const PanelObject = NouveauPanneau(this, TAlign::alTop, 52);
  NouveauLibelle(PanelObject, FicheEditCustomDicts_RS_ListeDictionnaires)->SetBounds(8, 4, 300, 17);
  FCBDictNames = new TZvComboBox(PanelObject);
  FCBDictNames->SetParent(PanelObject);
  FCBDictNames->SetStyle(TComboBoxStyle::csDropDownList);
  FCBDictNames->SetBounds(8, 24, 300, 22);
  FCBDictNames->OnChange = [this](TObject*) { ChoisirDictionnaire(); };
  TZvSkinPanel* const PanelBtns = NouveauPanneau(this, TAlign::alBottom, 36);
  FBtnCancel = NouveauBoutonAligne(PanelBtns, BoiteDialogue_RS_Annuler, TAlign::alRight, LargeurBoutonDictionnaires);
  // Closes without passing through Valider, so nothing is written to the files.
  FBtnCancel->SetModalResult(mrCancel);
  FBtnCancel->SetCancel(true);
  FBtnOK = NouveauBoutonAligne(PanelBtns, BoiteDialogue_RS_Valider, TAlign::alRight, LargeurBoutonDictionnaires,
                               [this](TObject*) { Valider(); });
  TZvSkinPanel* const PanelCmd = NouveauPanneau(this, TAlign::alRight, 100);
  FBtnAdd = NouveauBoutonAligne(PanelCmd, FicheEditCustomDicts_RS_Ajouter, TAlign::alTop, LargeurBoutonDictionnaires,
                                [this](TObject*) { Ajouter(); });
  FBtnMod = NouveauBoutonAligne(PanelCmd, FicheEditCustomDicts_RS_Modifier, TAlign::alTop, LargeurBoutonDictionnaires,
                                [this](TObject*) { Modifier(); });
  FBtnDel = NouveauBoutonAligne(PanelCmd, FicheEditCustomDicts_RS_Supprimer, TAlign::alTop, LargeurBoutonDictionnaires,
                                [this](TObject*) { Supprimer(); });
  FLBWords = new TListeMotsDictionnaire(this);
  FLBWords->SetParent(this);
  FLBWords->SetAlign(TAlign::alClient);
  // The handler reads the list and sets the three command buttons, so all of them must exist
  // before it is connected.
  FLBWords->SurChangementSelection([this] { MettreAJourBoutons(); });
  // The list keeps its keys from the form.
  FLBWords->OnKeyDown = [this](TObject*, Word& AKey, TShiftState AShift) { ToucheCommande(AKey, AShift); };

  IRef<INorvikSpellChecker> Correcteur;
  TListeDictionnaires* Dictionnaires = nullptr;
  if (!TSpellNorvik::TryGet(Correcteur)) {
    AfficherInformation(FicheEditCustomDicts_RS_AucunCorrecteur);
  } else {
    // The reload comes before the pointers are taken, so FDictionnaires refers to the reloaded
    // objects.
    Correcteur->Actualiser(1);
    if (!Correcteur->GetDictionnaires(Dictionnaires) || !Dictionnaires || Dictionnaires->empty())
      AfficherInformation(FicheEditCustomDicts_RS_AucunDictionnaire);
  }
  // Stays at -1 when no listed dictionary matches the checker's language; the first one is then
  // chosen.
  Integer Choisi = -1;
  if (Dictionnaires)
    for (const TPossede<TFileDicObj>& Dico : *Dictionnaires) {
      // Skipped for the combo box and FDictionnaires alike, which keeps their indexes equal: with
      // A, B and C where B is absent, C has index 1 in both.
      if (!Dico->DicIsPresent()) continue;
      FDictionnaires.push_back(Dico.Get());
      FCBDictNames->AddItem(Dico->Default ? Dico->DictLangName + u' ' + FicheEditCustomDicts_RS_ParDefaut.Chaine()
                                          : Dico->DictLangName);
      if (Dico->UIName == Correcteur->GetNomLangue()) Choisi = Integer(FDictionnaires.size()) - 1;
    }
  // With nothing to edit, FDictionnaire stays null and the add, change and delete buttons are
  // turned off.
  if (FDictionnaires.empty()) {
    MettreAJourBoutons();
    return;
  }
  FCBDictNames->SetItemIndex(Choisi >= 0 ? Choisi : 0);
  // Called directly, so the first display does not depend on SetItemIndex firing OnChange.
  ChoisirDictionnaire();
}

QStringList TFormEditCustomDicts::GetMots() const { return FLBWords->GetItems(); }

std::vector<Integer> TFormEditCustomDicts::GetSelection() const { return FLBWords->Selection(); }

void TFormEditCustomDicts::SetSelection(const std::vector<Integer>& APositions) {
  FLBWords->Selectionner(APositions);
  MettreAJourBoutons();
}

// An index out of range, such as -1 for no choice, gives a null dictionary and an empty list.
// Changes made to the previous dictionary stay in its FileLines until Valider.
void TFormEditCustomDicts::ChoisirDictionnaire() {
  const Integer Index = FCBDictNames->GetItemIndex();
  FDictionnaire = Index >= 0 && Index < Integer(FDictionnaires.size()) ? FDictionnaires[Index] : nullptr;
  FLBWords->SetItems(FDictionnaire ? FDictionnaire->FileLines : QStringList());
  MettreAJourBoutons();
}

// Adding needs only a dictionary, changing exactly one selected word, deleting at least one.
void TFormEditCustomDicts::MettreAJourBoutons() {
  const std::size_t Selectionnes = FLBWords->Selection().size();
  FBtnAdd->SetEnabled(FDictionnaire != nullptr);
  FBtnMod->SetEnabled(Selectionnes == 1);
  FBtnDel->SetEnabled(Selectionnes >= 1);
  FLBWords->SetEnabled(FLBWords->GetCount() > 0);
  FLBWords->SetColor(GetCouleurFond(FLBWords->GetCount() == 0));
}

void TFormEditCustomDicts::Ajouter() {
  // The Insert key gets here even when the button is disabled.
  if (!FDictionnaire) return;
  String Mot;
  if (!DemanderMot(FicheEditCustomDicts_RS_TitreAjout, {}, Mot)) return;
  Mot = Mot.trimmed();
  // An empty word or one already present is dropped without a message, and Modified is left alone.
  if (Mot.isEmpty() || FDictionnaire->ContientMot(Mot)) return;
  FDictionnaire->FileLines << Mot;
  FLBWords->Ajouter(Mot);
  FDictionnaire->Modified = true;
  // Both sides append, so the new word is the last row: with 6 words, position 5.
  SetSelection({FLBWords->GetCount() - 1});
}

void TFormEditCustomDicts::Modifier() {
  const std::vector<Integer> Selection = FLBWords->Selection();
  if (!FDictionnaire || Selection.empty()) return;
  // F2 can come with several words selected; the topmost one is changed.
  const Integer Position = Selection.front();
  const String Ancien = FDictionnaire->FileLines.at(Position);
  String Mot;
  if (!DemanderMot(FicheEditCustomDicts_RS_TitreModification, Ancien, Mot)) return;
  Mot = Mot.trimmed();
  // An empty, unchanged or already listed word, compared without case, leaves the dictionary as it
  // was.
  if (Mot.isEmpty() || Mot == Ancien || FDictionnaire->FileLines.contains(Mot, Qt::CaseInsensitive)) return;
  FDictionnaire->FileLines[Position] = Mot;
  FLBWords->Remplacer(Position, Mot);
  FDictionnaire->Modified = true;
  SetSelection({Position});
}

void TFormEditCustomDicts::Supprimer() {
  const std::vector<Integer> Selection = FLBWords->Selection();
  if (!FDictionnaire || Selection.empty()) return;
  // Goes from the last position to the first, since each removal shifts the rows after it. With a,
  // b, c, d, e and {1, 3}, d then b go and a, c, e remain; in ascending order, removing 1 first
  // would make position 3 mean e.
  for (auto Position = Selection.rbegin(); Position != Selection.rend(); ++Position) {
    FDictionnaire->FileLines.removeAt(*Position);
    FLBWords->Retirer(*Position);
  }
  FDictionnaire->Modified = true;
  // Selects the word that moved up into the first deleted place, c in that example. If the end of
  // the list was deleted, the position is out of range and nothing is selected.
  SetSelection({Selection.front()});
}

// The flag is cleared only after its own save. If SaveDic raises, that dictionary stays marked and
// the ones already written are not written again at the next attempt.
void TFormEditCustomDicts::Valider() {
  for (TFileDicObj* const Dico : FDictionnaires)
    if (Dico->Modified) {
      Dico->SaveDic();
      Dico->Modified = false;
    }
  SetModalResult(mrOk);
}

void TFormEditCustomDicts::KeyUp(Word& AKey, TShiftState AShift) {
  TZvSkinForm::KeyUp(AKey, AShift);
  // AKey goes to the base by reference, so a value changed there is the one tested here.
  ToucheCommande(AKey, AShift);
}

// Shared by the list's key press and the form's key release. The commands check their own
// preconditions, because keys bypass the disabled buttons.
void TFormEditCustomDicts::ToucheCommande(Word AKey, TShiftState AShift) {
  constexpr Word VK_F2 = 0x71;
  if (AKey == VK_INSERT) {
    Ajouter();
  } else if (AKey == VK_DELETE) {
    Supprimer();
  } else if (AKey == VK_F2) {
    // Letter keys carry the code of their capital, so this matches Ctrl+A with or without Shift.
    Modifier();
  } else if (AKey == u'A' && AShift.Contient(TShiftStateItem::ssCtrl)) {
    FLBWords->ToutSelectionner();
    MettreAJourBoutons();
  }
}

bool InputBox(const String& ATitre, const String& AInvite, const String& ADefaut, String& AReponse) {
  // Declared before Boite and so destroyed after it: the box never outlives its content, and
  // Saisie can still be read once the box has closed.
  TPossede<TWinControl> Contenu(new TWinControl(nullptr));
  Contenu->SetBounds(0, 0, 300, 48);
  auto* const Invite = new TZvLabel(Contenu.Get());
  Invite->SetParent(Contenu.Get());
  Invite->SetCaption(AInvite);
  Invite->SetBounds(0, 0, 300, 17);
  auto* const Saisie = new TZvEdit(Contenu.Get());
  Saisie->SetParent(Contenu.Get());
  Saisie->SetBounds(0, 22, 300, 22);
  Saisie->SetText(ADefaut);
  TPossede<TZvBoiteDeDialogueGenerale> Boite(
      new TZvBoiteDeDialogueGenerale(nullptr, {TZvBDBouton::ZvBOK, TZvBDBouton::ZvBCancel}, ATitre, Contenu.Get()));
  Boite->ShowModal();
  // Any other way out leaves AReponse untouched.
  if (Boite->GetBoutonChoisi() != TZvBDBouton::ZvBOK) return false;
  // The trimmed answer may be empty and still returns true; callers have to test for it.
  AReponse = Saisie->GetText().trimmed();
  return true;
}
