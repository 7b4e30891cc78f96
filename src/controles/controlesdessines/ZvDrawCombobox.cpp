/*
 * Paints the selected item beside a drop-down button and drives the host's list box. A press
 * followed by Cliquer leads to Ouvrir, which hooks the list's events and hands it the items; the
 * list then answers with an accepted index, with its hiding, or both. FDeroule ties these
 * together: it keeps the active look while the list is open, turns the next press into a close,
 * and tells DetacherListe whether there is something to undo.
 */
#include "controles/controlesdessines/ZvDrawCombobox.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

namespace {

constexpr Integer FlecheBas = 3;

}  // namespace

void TDrawCombobox::Initialiser() {
  FElements.clear();
  FLargeurCaracteres = 15;
}

void TDrawCombobox::Finaliser() { DetacherListe(); }

// The events are cleared before Hide, since hiding would otherwise call back into a control that
// is being freed.
void TDrawCombobox::DetacherListe() {
  if (!FListe || !FDeroule) return;
  FDeroule = false;
  FListe->SetOnCloseAccept(nullptr);
  FListe->SetOnHide(nullptr);
  FListe->SetOnDrawItem(nullptr);
  FListe->Hide();
}

void TDrawCombobox::Recalculer() {
  if (TCanvas* const Canvas = GetCanvasCourant()) Canvas->Font().SetStyle({TFontStyle::fsBold});
}

Integer TDrawCombobox::GetHauteur() {
  PreparerCanvas();
  // The same margin above and below the text: a character 15 high and a margin of 2 give 19.
  return FTailleCaractere.cy + 2 * AppliquerZoom(AdapterSelonHauteurPolice(2));
}

Integer TDrawCombobox::GetLargeurNaturelle() {
  // A square for the button, then at least two characters: with a height of 19 and characters 7
  // wide, 15 characters give 124, and a setting of 1 still gives 33.
  return GetHauteur() + std::max(2, FLargeurCaracteres) * FTailleCaractere.cx;
}

String TDrawCombobox::GetTexteSelection() const {
  return FIndiceSelection >= 0 && FIndiceSelection < FElements.size() ? FElements.at(FIndiceSelection) : String();
}

String TDrawCombobox::GetTexteHint(Integer, Integer) {
  const String Texte = GetTexteSelection();
  // Puts the font in bold, as the item is drawn, so that TextWidth can be compared with the room
  // left by the last paint.
  Recalculer();
  TCanvas* const Canvas = GetCanvasCourant();
  if (Texte.isEmpty() || !Canvas || Canvas->TextWidth(Texte) <= FRectTexte.Width()) return GetHint();
  return GetHint().isEmpty() ? Texte : GetHint() + u"\r\n"_s + Texte;
}

void TDrawCombobox::SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisEnfoncee(AShift, AX, AY);
  FPointAppui = {AX, AY};
  if (!FDeroule) return;
  if (FListe) FListe->Hide();
  // Withdraws the press the base method has just recorded, so the Cliquer that follows does not
  // call Ouvrir.
  RelacherSouris();
}

void TDrawCombobox::Cliquer() {
  if (!GetActif()) return;
  if (EstEnfonce()) Ouvrir();
  // Ends the press and redraws; without a recorded press it does nothing.
  SourisRelachee({TShiftStateItem::ssLeft}, FPointAppui.X, FPointAppui.Y);
}

void TDrawCombobox::Ouvrir() {
  if (!FListe) return;
  PreparerCanvas();
  FDeroule = true;
  FListe->SetOnCloseAccept([this](TObject*) {
    FDeroule = false;
    // Stored before the change handler runs, so that GetIndiceSelection already gives the new
    // choice there.
    FIndiceSelection = FListe->GetItemIndex();
    if (FSurChangement) FSurChangement(this, FIndiceSelection);
    Redessiner();
  });
  FListe->SetOnHide([this](TObject*) {
    FDeroule = false;
    RelacherSouris();
    SetEtatSouris(false, FTailleCaractere);
  });
  FListe->SetComboRect(GetRectangle());
  // Set or cleared at each opening, because the list may still hold the handler of an earlier one.
  if (FSurDessinElement)
    FListe->SetOnDrawItem([this](TObject*, Integer AIndice, const TRect& ARect, TOwnerDrawState) {
      if (TCanvas* const Canvas = FListe->GetCanvas()) FSurDessinElement(this, true, *Canvas, AIndice, ARect);
    });
  else
    FListe->SetOnDrawItem(nullptr);
  if (TCanvas* const Canvas = GetCanvasCourant()) FListe->GetFont()->SetSize(Canvas->Font().GetSize());
  TPoint Point = GetPosition();
  if (FAvantDeroulement) FAvantDeroulement(this, Point);
  FListe->DropDown(Point, FElements, GetLargeur(), GetHauteur(), FIndiceSelection);
}

void TDrawCombobox::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  Recalculer();
  const TRect R = GetRectangle();
  const Integer H = R.Height();
  const bool Actif = EstChaud() || FDeroule;
  Canvas->Pen().SetWidth(1);
  Canvas->Pen().SetColor(Actif ? GetCouleurAccentuation() : GetCouleurTrait());
  Canvas->Brush().SetColor(GetCouleurFond(false));
  Canvas->Rectangle(R);
  Canvas->Brush().SetStyle(TBrushStyle::bsClear);
  const Integer Retrait = (H - FTailleCaractere.cy) / 2;
  const TRect Interieur = Rect(R.Left + Retrait, R.Top + Retrait, R.Right - Retrait, R.Bottom - Retrait);
  FRectTexte = Interieur;
  if (FIndiceSelection >= 0 && FIndiceSelection < FElements.size()) {
    Canvas->Font().SetColor(GetCouleurTexte(GetActif()));
    if (FSurDessinElement)
      FSurDessinElement(this, false, *Canvas, FIndiceSelection, Interieur);
    else
      DessinerTexteRect(*Canvas, Interieur, FElements.at(FIndiceSelection), ktGauche, {TFontStyle::fsBold},
                        {TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension}, clNone);
  }
  // A square inside the margins: for a field at 0, 124 wide and 19 high with a margin of 2, it
  // runs from 2 + 105 = 107 to 122. It is painted after the text and so covers the end of a long
  // item.
  const TRect Bouton = Rect(Interieur.Left + R.Width() - H, Interieur.Top, Interieur.Right, Interieur.Bottom);
  if (Actif) {
    const Integer Milieu = Bouton.Top + Bouton.Height() / 2;
    Canvas->Brush().SetColor(Gris(0));
    Canvas->FillRect(Rect(Bouton.Left, Bouton.Top, Bouton.Right, Milieu));
    Canvas->Brush().SetColor(Gris(3));
    Canvas->FillRect(Rect(Bouton.Left, Milieu, Bouton.Right, Bouton.Bottom));
    Canvas->Brush().SetColor(Gris(7));
    Canvas->FrameRect(Bouton);
  } else {
    Canvas->Brush().SetColor(GetCouleurFond(false));
    Canvas->FillRect(Bouton);
  }
  const Integer Taille = H / 3, Crayon = Canvas->Pen().GetWidth();
  const TSize Fleche = TailleFleche(Taille, FlecheBas);
  const Integer X = Bouton.Left + (Bouton.Width() - Fleche.cx) / 2 - Crayon;
  const Integer Y = Bouton.Top + (Bouton.Height() - Fleche.cy) / 2 + Crayon;
  DessinerFleche(*Canvas, X, Y, Taille, FlecheBas, Gris(8), Gris(8));
  // Narrowed to the arrow's left edge only now, as the room GetTexteHint compares the item's text
  // with.
  FRectTexte.Right = X;
}
