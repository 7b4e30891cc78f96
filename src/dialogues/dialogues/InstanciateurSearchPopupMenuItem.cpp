/*
 * Flattens a menu tree into a list of paths and offers it in a borderless modal window with a
 * search field. Chercher builds the window, sizes it from the height of the field, fills the field
 * with the paths and their menu items, then runs the modal loop. Choosing an entry hides the
 * window, clicks the item and ends the loop, in that order. The entries hold plain pointers to the
 * menu's items, so the menu must stay unchanged until the loop ends.
 */
#include "dialogues/dialogues/InstanciateurSearchPopupMenuItem.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "vcl/formes/Application.h"

namespace {

// Sizes before scaling; Chercher adapts them to the DPI before use.
constexpr Integer Marge = 6;
constexpr Integer TailleBoutonFermer = 14;
constexpr TypeCodeChar GlypheFermer = 59786;

// The caption without its first "&", which marks the access key.
String SansAccelerateur(String ATexte) {
  // "&Ouvrir" becomes "Ouvrir". A doubled mark, which stands for a literal one, loses its first
  // half: "A && B" becomes "A & B".
  const qsizetype Esperluette = ATexte.indexOf(u'&');
  if (Esperluette >= 0) ATexte.remove(Esperluette, 1);
  return ATexte;
}

// Depth first, so the commands come out in the order in which the menu shows them. AChemin is the
// path of AParent, empty at the root.
void Lister(TMenuItem* AParent, const String& AChemin, QList<TypeCommandeMenu>& ACommandes) {
  for (Integer Index = 0; Index < AParent->Count(); ++Index) {
    TMenuItem* const Item = AParent->Items(Index);
    // Skipping a hidden or disabled submenu skips its whole branch, even when items inside it are
    // enabled.
    if (!Item->GetVisible() || !Item->GetEnabled() || Item->IsLine()) continue;
    const String Caption = SansAccelerateur(Item->GetCaption());
    const String Chemin = AChemin.isEmpty() ? Caption : AChemin + u" > "_s + Caption;
    // An item with children counts as a submenu, even if it has a click handler of its own.
    // "Ouvrir" under "Fichier" is listed as "Fichier > Ouvrir".
    if (Item->Count() > 0)
      Lister(Item, Chemin, ACommandes);
    else if (Item->GetTag() != TagItemRecherche && Item->OnClick)
      ACommandes.append({Chemin, Item});
  }
}

}  // namespace

QList<TypeCommandeMenu> ListerCommandesMenu(TMenuItem* ARacine) {
  QList<TypeCommandeMenu> Commandes;
  Lister(ARacine, String(), Commandes);
  return Commandes;
}

bool TInstanciateurSearchPopupMenuItem::Chercher(TPopupMenu* AMenu) {
  // Freed on leaving the function, together with the controls below, which are created with the
  // form as their owner.
  const TPossede<TZvSkinForm> Fiche(new TZvSkinForm(Application().GetMainForm(), 1));
  Fiche->SetBorderStyle(TFormBorderStyle::bsNone);
  Fiche->SetTabStop(false);
  // Without a minimum of 0, the form's own minimum height could keep it taller than the two field
  // heights set further down.
  TSizeConstraints Contraintes = Fiche->Constraints();
  Contraintes.MinHeight = 0;
  Fiche->SetConstraints(Contraintes);
  // Another kind of popup menu offers no position here, and the form then keeps its default one.
  if (const auto* const Menu = dynamic_cast<const TZvPopupMenu*>(AMenu)) Fiche->FixerPosition(Menu->GetPositionPopup());
  Fiche->SetShowCaptionFormat(TypePCaptionFormat::pcfMainInformation);
  Fiche->SetShowCaption(InstanciateurSearchPopupMenuItem_RS_Titre.Chaine());
  Fiche->SetShowCaptionHAlign(TAlignment::taLeftJustify);
  Fiche->SetShowCaptionVAlign(TVerticalAlignment::taAlignTop);
  const Integer LMarge = AdapterDPIEcran(Marge);
  Fiche->SetPadding({LMarge, LMarge, LMarge, LMarge});

  auto* const Panneau = new TZvSkinPanel(Fiche.Get());
  Panneau->SetParent(Fiche.Get());
  Panneau->SetAlign(TAlign::alBottom);
  auto* const Recherche = new TZvSmartSearch(Fiche.Get());
  Recherche->SetParent(Panneau);
  Recherche->SetAlign(TAlign::alClient);
  Recherche->MaxResults = 10;
  Recherche->MinSearchLength = 1;
  Recherche->SetTexteComplementaire(InstanciateurSearchPopupMenuItem_RS_Indication.Chaine());
  Recherche->SetAlwaysShowButton(false);
  Recherche->SetTabOrder(0);
  Recherche->SetTabStop(true);
  const Integer HauteurChamp = Recherche->Height();
  Panneau->SetHeight(HauteurChamp);
  // The difference between outer and client size is added so that the client area gets the
  // computed size. With a field of 24 and a margin of 6 it is 480 wide and 60 high: one field
  // height for the caption, one for the field, and two margins.
  Fiche->SetBounds(Fiche->Left(), Fiche->Top(), 20 * HauteurChamp + Fiche->Width() - Fiche->ClientWidth(),
                   2 * HauteurChamp + 2 * LMarge + Fiche->Height() - Fiche->ClientHeight());

  auto* const Fermer = new TZvFlatBoutonImage(Fiche.Get());
  Fermer->SetParent(Fiche.Get());
  Fermer->SetDrawButtonFace(false);
  // A button without a face fills its square with the colour of its state: the window's own keeps the cross
  // alone on the window.
  Fermer->SetFaceColor(Fiche->GetColor());
  Fermer->SetPelmFontGlyphe(GlypheFermer, clNone);
  const Integer Cote = AdapterDPI(TailleBoutonFermer, Fiche->GetPixelsPerInch());
  // Placed in the top right corner from the client width, so it must follow the SetBounds of the
  // form.
  Fermer->SetBounds(Fiche->ClientWidth() - LMarge - Cote, LMarge, Cote, Cote);
  Fermer->raise();
  // Captures the bare pointer, not the owner; the button belongs to the form and does not outlive
  // it.
  Fermer->OnClick = [Fiche = Fiche.Get()](TObject*) { Fiche->SetModalResult(mrCancel); };

  const IRef<IAccesSmartSearch> Acces = Recherche->Acces();
  // The additions are bracketed so that the field treats them as one update.
  Acces->DebutMiseAJourElements();
  for (const TypeCommandeMenu& Commande : ListerCommandesMenu(AMenu->Items()))
    Acces->AjouterElement(Commande.Chemin, Commande.Item);
  Acces->FinMiseAJourElements();

  // The form is hidden first, so that the command does not run behind the search window. The modal
  // result is set after the click has returned, so a true answer from Chercher means that the
  // command has already run. A selection that carries no menu item closes the search as cancelled.
  Recherche->OnItemSelected = [Fiche = Fiche.Get(), Recherche](TObject*) {
    Fiche->MasquerAvecFondu();
    auto* const Item = dynamic_cast<TMenuItem*>(Recherche->ObjetSelectionne());
    if (Item) Item->Click();
    Fiche->SetModalResult(Item ? mrOk : mrCancel);
  };
  return Fiche->ShowModal() == mrOk;
}
