/*
 * Turns a skinned form into a modal dialog around one hosted control and a row of buttons. The
 * numeric value of a button kind is the shared key: it indexes the description table, the created
 * buttons, their widths and their handlers. The constructor adopts the control, builds the row and
 * sizes the form last, since the size depends on the caption, the margins and whether the row is
 * visible. A closing button or Escape stores its kind in FBoutonChoisi, and ShowModal turns that
 * kind into the returned result.
 */
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"

#include <QWindow>

namespace {

// Rows are found by position, so the table must keep the order of TZvBDBouton; a null Libelle
// means a kind without a caption.
struct TDescriptionBouton {
  const TChaineRessource* Libelle;
  TModalResult Resultat;
};

// By kind: the caption and the answer of the dialog that the button closed.
const std::array<TDescriptionBouton, NombreZvBDBoutons> DescriptionsBoutons = {{
    {nullptr, mrNone},
    {&BoiteDialogue_RS_Oui, mrYes},
    {&BoiteDialogue_RS_OuiPourTous, mrYesToAll},
    {&BoiteDialogue_RS_Non, mrNo},
    {&BoiteDialogue_RS_NonPourTous, mrNoToAll},
    {&BoiteDialogue_RS_Annuler, mrCancel},
    {&BoiteDialogue_RS_Valider, mrOk},
    {&BoiteDialogue_RS_Reessayer, mrRetry},
    {&BoiteDialogue_RS_VoirDonnees, mrOk},
    {&BoiteDialogue_RS_ExtraireDonnees, mrOk},
    {&BoiteDialogue_RS_Fermer, mrOk},
    {&BoiteDialogue_RS_Creer, mrNone},
    {&BoiteDialogue_RS_Interrompre, mrNone},
    {&BoiteDialogue_RS_Exporter, mrOk},
    {&BoiteDialogue_RS_RapportErreur, mrOk},
    {&BoiteDialogue_RS_Suppression, mrYes},
    {nullptr, mrNone},
}};

// The gap between the buttons and from the row's right edge.
constexpr Integer EcartBoutons = 6;
// The width of a minimised window's caption, which the system keeps for the title bar's buttons.
constexpr Integer LargeurFenetreReduite = 160;

}  // namespace

String LibelleBouton(TZvBDBouton ABouton) {
  const TChaineRessource* const Libelle = DescriptionsBoutons[std::size_t(ABouton)].Libelle;
  return Libelle ? String(*Libelle) : String();
}

// Several kinds share a result: ZvBOK, ZvBExporter and ZvBFermer give mrOk, and ZvBCreer gives
// mrNone as if no button was chosen. A caller that must tell them apart reads GetBoutonChoisi.
TModalResult TZvCustomBoiteDeDialogue::ResultatModal(TZvBDBouton ABouton) {
  return DescriptionsBoutons[std::size_t(ABouton)].Resultat;
}

TZvCustomBoiteDeDialogue::TZvCustomBoiteDeDialogue(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre,
                                                   TControl* AControle)
    : TZvSkinForm(AOwner, ATitre, 1), FControle(AControle) {
  // The form sees the keys before the focused control does, so that KeyDown catches Escape
  // wherever the focus is.
  SetKeyPreview(true);
  // The alignment is dropped before the form becomes the parent, so that the control keeps its own
  // size, which drives the dialog's.
  FControle->SetAlign(TAlign::alNone);
  FControle->SetParent(this);
  FTailleContenu = {FControle->Width(), FControle->Height()};
  const Integer Ppp = FControle->GetPixelsPerInch();
  const Integer Marge = AdapterDPI(5, Ppp);
  FControle->Margins() = {Marge, AdapterDPI(10, Ppp), Marge, Marge};

  FPanelBoutons = new TZvSkinPanel(this);
  FPanelBoutons->Margins() = {0, 4, 0, 0};
  FPanelBoutons->SetHeight(32);
  FPanelBoutons->SetParent(this);
  FPanelBoutons->SetParentBackground(false);
  FPanelBoutons->SetAlign(TAlign::alBottom);
  FPanelBoutons->SetAlignWithMargins(true);
  SetColor(GetCouleurFondClair());
  FPanelBoutons->SetColor(GetCouleurFondClair());

  CreerEntete();
  SetTitre(ATitre);
  if (ABoutons.EstVide())
    FPanelBoutons->Hide();
  else
    SetBoutons(ABoutons);
  SetPosition(TPosition::poOwnerFormCenter);
  CalculerTailleContenu(false);
}

// GetBorderWidth reads the left padding alone, so the four sides must stay equal.
void TZvCustomBoiteDeDialogue::SetBorderWidth(Integer AValeur) { SetPadding({AValeur, AValeur, AValeur, AValeur}); }

void TZvCustomBoiteDeDialogue::SetTitre(const String& ATitre) { SetCaption(ATitre); }

void TZvCustomBoiteDeDialogue::Afficher(bool) { ShowModal(); }

TModalResult TZvCustomBoiteDeDialogue::ShowModal() {
  // The owner form is the popup parent: the window manager keeps the dialog above it, so that a modal dialog
  // never falls behind the window it blocks.
  if (auto* const Proprietaire = dynamic_cast<TCustomForm*>(Owner()); Proprietaire && !GetParent()) {
    QWidget* const FenetreProprietaire = Proprietaire->window();
    if (FenetreProprietaire != this && FenetreProprietaire->windowHandle()) {
      // windowHandle() is null until the native window exists, so it is created now to link it
      // before the dialog is shown.
      create();
      windowHandle()->setTransientParent(FenetreProprietaire->windowHandle());
    }
  }
  TZvSkinForm::ShowModal();
  return ResultatModal(FBoutonChoisi);
}

void TZvCustomBoiteDeDialogue::SetBoutons(TZvBDBoutons ABoutons) {
  FBoutons = {};
  FLargeursBoutons = {};
  // Each slot is emptied before its button is freed, so that no slot is left pointing to a freed
  // button.
  for (TZvButton*& Bouton : FBoutonsCrees)
    if (Bouton) std::exchange(Bouton, nullptr)->Free();
  for (std::size_t I = std::size_t(TZvBDBouton::ZvBYes); I < NombreZvBDBoutons; ++I)
    if (ABoutons.Contient(TZvBDBouton(I))) FBoutons.Include(TZvBDBouton(I));
  FPanelBoutons->SetVisible(!FBoutons.EstVide());
  if (FBoutons.EstVide()) return;
  CreerBoutons();
  PlacerBoutons();
  CalculerLargeurMinimale();
}

void TZvCustomBoiteDeDialogue::CreerBoutons() {
  for (std::size_t I = NombreZvBDBoutons; I-- > std::size_t(TZvBDBouton::ZvBYes);) {
    if (!FBoutons.Contient(TZvBDBouton(I))) continue;
    auto* const Bouton = new TZvButton(FPanelBoutons);
    Bouton->SetParent(FPanelBoutons);
    Bouton->SetAnchors({TAnchorKind::akTop, TAnchorKind::akRight});
    Bouton->SetCaption(LibelleBouton(TZvBDBouton(I)));
    Bouton->OnClick = [this](TObject* ASender) { CliquerBouton(ASender); };
    Bouton->SetEnabled(true);
    FBoutonsCrees[I] = Bouton;
    FLargeursBoutons[I] = Bouton->Width();
  }
  // The buttons were created from the last kind to the first; this makes Tab follow the row from
  // left to right.
  for (std::size_t I = 0; I < NombreZvBDBoutons; ++I)
    if (FBoutonsCrees[I]) FBoutonsCrees[I]->SetTabOrder(Integer(I));
}

// Fills the row from its right edge, highest kind first, so that the enum order reads from left to
// right. In a row 400 wide, Non (90 wide) goes to 304 and Oui (80 wide) to 218.
void TZvCustomBoiteDeDialogue::PlacerBoutons() {
  Integer X = FPanelBoutons->Width() - EcartBoutons;
  for (std::size_t I = NombreZvBDBoutons; I-- > 0;) {
    TZvButton* const Bouton = FBoutonsCrees[I];
    if (!Bouton) continue;
    Bouton->SetBounds(X - Bouton->Width(), (FPanelBoutons->Height() - Bouton->Height()) / 2, Bouton->Width(),
                      Bouton->Height());
    X = Bouton->Left() - EcartBoutons;
  }
}

// Without buttons the minimum is 0, which lifts the limit. Buttons of 80 and 90 give 1 + 80 + 90 =
// 171 with skin data and 201 without, before the form's margins are added.
void TZvCustomBoiteDeDialogue::CalculerLargeurMinimale() {
  Integer Largeur = 0;
  if (!FBoutons.EstVide()) {
    Largeur = 1;
    const bool SansSkin = !GetZvSkinData();
    for (std::size_t I = 0; I < NombreZvBDBoutons; ++I)
      if (FBoutons.Contient(TZvBDBouton(I))) Largeur += FLargeursBoutons[I] + (SansSkin ? 15 : 0);
    Largeur += Margins().Left + Margins().Right;
  }
  TSizeConstraints Contraintes = Constraints();
  Contraintes.MinWidth = Largeur;
  SetConstraints(Contraintes);
}

void TZvCustomBoiteDeDialogue::AvantPlacement() {
  TZvSkinForm::AvantPlacement();
  // The help key may have been given after the creation.
  MettreAJourAide();
  // The skin data and the margins enter the minimum and may have changed since the buttons were
  // made.
  CalculerLargeurMinimale();
}

void TZvCustomBoiteDeDialogue::SetTailleContenu(Integer ALargeur, Integer AHauteur) {
  FControle->SetBounds(FControle->Left(), FControle->Top(), ALargeur, AHauteur);
  FTailleContenu = {ALargeur, AHauteur};
  // Cleared before the call below, which would otherwise measure the content again and could
  // replace the given size.
  FTailleAuto = false;
  CalculerTailleContenu(false);
}

void TZvCustomBoiteDeDialogue::CalculerTailleContenu(bool AAvecMinimum) {
  FControle->SetVisible(true);
  Integer W = FControle->Width();
  Integer H = FControle->Height();
  if (FTailleAuto) {
    auto* const Conteneur = dynamic_cast<TWinControl*>(FControle);
    // Only a library frame or form that has children is measured from them; another control starts
    // from its present size.
    const bool Bibliotheque = dynamic_cast<TZvCustomFrame*>(FControle) || dynamic_cast<TZvCustomForm*>(FControle);
    if (Bibliotheque && Conteneur->ControlCount() > 0) {
      const TSize Taille = GetTailleControlesAlignes(FControle, true);
      W = Taille.cx;
      H = Taille.cy;
    }
    TCanvasQt Mesure;
    Mesure.Font().Assign(Font());
    // Leaves room for the caption beside the title bar's buttons: at 96 DPI, a caption 300 wide
    // asks for at least 460.
    W = std::max(W, Mesure.TextWidth(GetCaption()) + AdapterDPIEcran(LargeurFenetreReduite));
  }
  if (AAvecMinimum) {
    W = std::max(W, AdapterDPI(450, GetPixelsPerInch()));
    H = std::max(H, AdapterDPI(80, GetPixelsPerInch()));
  }
  // Applied after the minimum, so the control's own limit wins: a MaxHeight of 60 gives 60, not
  // 80. Zero means no limit.
  if (FControle->Constraints().MaxHeight > 0) H = std::min(H, FControle->Constraints().MaxHeight);
  const TMargins Marges = FControle->Margins();
  const Integer Bord = GetBorderWidth();
  const Integer Entete = HauteurEntete();
  FControle->SetBounds(Marges.Left, Bord + Marges.Top + Entete, W, H);
  FTailleContenu = {W, H};
  const Integer Rangee = FPanelBoutons->GetVisible() ? FPanelBoutons->Height() + FPanelBoutons->Margins().Top : 0;
  // With no padding, a 450 × 80 content, margins of 5 (10 at the top), no header and a visible row
  // of 32 + 4, the form becomes 460 × 131.
  SetBounds(Left(), Top(), 2 * Bord + W + Marges.Left + Marges.Right,
            2 * Bord + H + Marges.Top + Marges.Bottom + Entete + Rangee);
}

// Handlers are kept by kind and not in the button, so one may be set before its button exists and
// survives SetBoutons.
void TZvCustomBoiteDeDialogue::SetOnClickBouton(TZvBDBouton ABouton, TNotifyEvent AEvenement) {
  if (ABouton != TZvBDBouton::ZvBAucun) FOnClickBoutons[std::size_t(ABouton)] = std::move(AEvenement);
}

void TZvCustomBoiteDeDialogue::DonnerFocusBouton(TZvBDBouton ABouton) {
  TWinControl* const Cible = FBoutonsCrees[std::size_t(ABouton)];
  try {
    DonnerFocusSiPossible(Cible ? Cible : FPanelBoutons);
  } catch (const Exception&) {
    // A focus refused by the window changes nothing for the dialog.
  }
}

void TZvCustomBoiteDeDialogue::CliquerBouton(TObject* ASender) {
  const auto Position = std::find(FBoutonsCrees.begin(), FBoutonsCrees.end(), ASender);
  // A null sender would match an empty slot, so the content of the slot is checked as well.
  if (Position == FBoutonsCrees.end() || !*Position) return;
  const auto Bouton = TZvBDBouton(Position - FBoutonsCrees.begin());
  const bool Info = Bouton == TZvBDBouton::ZvBInfo;
  // Recorded before the handler runs, so that the handler can already read the choice. The ZvBInfo
  // button neither answers nor closes.
  if (!Info) FBoutonChoisi = Bouton;
  if (const TNotifyEvent& Evenement = FOnClickBoutons[std::size_t(Bouton)]) Evenement(*Position);
  if (!Info) Close();
}

// Closes with the answer of a kind but, unlike a click, does not run that kind's handler.
void TZvCustomBoiteDeDialogue::Fermer(TZvBDBouton ABouton) {
  FBoutonChoisi = ABouton;
  Close();
}

void TZvCustomBoiteDeDialogue::KeyDown(Word& AKey, TShiftState AShift) {
  if (AKey != VK_ESCAPE) {
    TZvSkinForm::KeyDown(AKey, AShift);
    return;
  }
  AKey = 0;
  // With Oui and Non, Escape answers mrNo; with Valider alone, the loop finds nothing and
  // ZvBFermer below answers mrOk.
  for (const TZvBDBouton Bouton : {TZvBDBouton::ZvBCancel, TZvBDBouton::ZvBNoToAll, TZvBDBouton::ZvBNo})
    if (FBoutons.Contient(Bouton)) {
      Fermer(Bouton);
      return;
    }
  Fermer(TZvBDBouton::ZvBFermer);
}

void TZvCustomBoiteDeDialogue::ChangeScale(Integer AM, Integer AD) {
  TZvSkinForm::ChangeScale(AM, AD);
  // The product is made in 64 bits against overflow, and the division truncates: 3 scaled by 144 /
  // 96 gives 4.
  if (AD != 0) FEpaisseurCadre = Integer(Int64(FEpaisseurCadre) * AM / AD);
}

TZvBoiteDeDialogueGenerale::TZvBoiteDeDialogueGenerale(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre,
                                                       TControl* AControle)
    : TZvCustomBoiteDeDialogue(AOwner, ABoutons, ATitre, AControle) {
  SetBorderStyle(TFormBorderStyle::bsSingle);
}

void TZvBoiteDeDialogueGenerale::paintEvent(QPaintEvent* AEvenement) {
  TZvCustomBoiteDeDialogue::paintEvent(AEvenement);
  if (GetBorderStyle() != TFormBorderStyle::bsNone) return;
  TCanvasQt Canvas(this);
  Canvas.Brush().SetColor(GetCouleurCadre());
  Canvas.FrameRect(ClientRect());
}

TZvCustomBoiteDeDialogue* GetBoiteDeDialogue(TControl* AControle) {
  // A null AControle ends the loop at once and gives nullptr.
  for (TControl* Parent = AControle ? AControle->GetParent() : nullptr; Parent; Parent = Parent->GetParent())
    if (auto* const Boite = dynamic_cast<TZvCustomBoiteDeDialogue*>(Parent)) return Boite;
  return nullptr;
}
