/*
 * Measures, orders and reveals controls using their current bounds, margins and alignment.
 * GetTailleControlesAlignes and GetTailleAvecMarges call each other to descend into nested
 * containers, the first combining the children and the second adding the container's own margins
 * and padding. EmpilerEnHaut prepares controls and leaves their placement to
 * OrdonnerControlesAlignes, while AjusterFicheAuContenu turns a measure into a form height. A
 * parent offering IClientRectAtypique supplies its real client rectangle, which replaces the usual
 * one.
 */
#include "fenetres/fenetres/UtilDisposition.h"

#include "noyau/interfaces/I_ClientRectAtypique.h"
#include "plateforme/Exceptions.h"

#include <algorithm>

namespace {

// The size the control has now plus its margins, whereas GetTailleAvecMarges starts from what its
// children need.
TSize TailleAvecMarges(TControl* AControl) {
  TSize Taille{AControl->Width(), AControl->Height()};
  if (AControl->GetAlignWithMargins()) {
    Taille.cx += AControl->Margins().Left + AControl->Margins().Right;
    Taille.cy += AControl->Margins().Top + AControl->Margins().Bottom;
  }
  return Taille;
}

// The origin of the client area that the children get.
TPoint OrigineClient(TControl* AControl) {
  if (IClientRectAtypique* const Atypique = AControl->Interface<IClientRectAtypique>())
    return TRect::DeQRect(Atypique->GetClientRectReel()).TopLeft();
  return {0, 0};
}

bool EstCote(TAlign AAlign) {
  return AAlign == TAlign::alTop || AAlign == TAlign::alBottom || AAlign == TAlign::alLeft || AAlign == TAlign::alRight;
}

// The scroll position that brings [ADebut, AFin), seen from APosition, within [0, ATaille).
Integer PositionPourVoir(Integer APosition, Integer ADebut, Integer AFin, Integer ATaille) {
  // The start wins when both ends are out of view. From position 100, a start at -30 gives 70.
  if (ADebut < 0) return APosition + ADebut;
  // With 200 visible, a span from 180 to 260 scrolls by min(180, 60) = 60, just enough to show its
  // end. A span from 50 to 400 is too long to fit and scrolls by 50, which brings its start to the
  // edge.
  if (AFin > ATaille) return APosition + std::min(ADebut, AFin - ATaille);
  return APosition;
}

}  // namespace

void RendreControleVisible(TControl* AControl) {
  TControl* Courant = AControl;
  // The climb stops at the first hidden parent; boxes above it are not scrolled.
  for (TWinControl* Parent = AControl->GetParent(); Parent && Parent->GetVisible(); Parent = Parent->GetParent()) {
    auto* const Boite = dynamic_cast<TScrollBox*>(Parent);
    if (!Boite) continue;
    // Position inside the box as scrolled now, which is why PositionPourVoir adds its correction
    // to the current scroll position.
    const QPoint Origine = Courant->mapTo(Boite, QPoint(0, 0));
    const TRect Client = Boite->ClientRect();
    const Integer X = Origine.x() - Client.Left;
    const Integer Y = Origine.y() - Client.Top;
    Boite->SetPositionHorizontale(
        PositionPourVoir(Boite->GetPositionHorizontale(), X, X + Courant->Width(), Client.Width()));
    Boite->SetPositionVerticale(
        PositionPourVoir(Boite->GetPositionVerticale(), Y, Y + Courant->Height(), Client.Height()));
    // From here on the outer boxes have to show this box, no longer the control inside it.
    Courant = Boite;
  }
}

bool DonnerFocusSiPossible(TWinControl* AControl) {
  if (AControl->Focused()) return true;
  const TComponentState Etat = AControl->ComponentState();
  if (Etat.Contient(TComponentStateItem::csLoading) || Etat.Contient(TComponentStateItem::csDestroying)) return false;
  if (!AControl->isVisible() || !AControl->isEnabled() || !AControl->CanFocus()) return false;
  // SetFocus may still refuse after these checks; the exception is swallowed and the answer read
  // from the actual focus.
  try {
    AControl->SetFocus();
  } catch (const EInvalidOperation&) {
  }
  return AControl->Focused();
}

TSize GetTailleControlesAlignes(TControl* AControl, bool ARecursif) {
  auto* const Conteneur = dynamic_cast<TWinControl*>(AControl);
  if (!Conteneur) return {0, 0};
  // T, B, L and R add up the thickness taken on each side; Cw and Ch are for the child that fills
  // the rest; Droite and Bas are the farthest edges of the children without a side.
  Integer T = 0, B = 0, L = 0, R = 0, Pw = 0, Ph = 0, Cw = 0, Ch = 0, Droite = 0, Bas = 0;
  bool NonAlignes = false, HautBas = false, GaucheDroite = false;
  for (Integer I = 0; I < Conteneur->ControlCount(); ++I) {
    TControl* const Enfant = Conteneur->Controls(I);
    if (!Enfant->GetVisible()) continue;
    const TSize Taille = TailleAvecMarges(Enfant);
    TSize Interieure{0, 0};
    auto* const Fenetre = dynamic_cast<TWinControl*>(Enfant);
    // Stays 0 × 0 for a child without children, so that the maxima below keep the child's present
    // size.
    if (ARecursif && Fenetre && Fenetre->ControlCount() > 0) Interieure = GetTailleAvecMarges(Enfant, true);
    switch (Enfant->GetAlign()) {
    case TAlign::alTop:
    case TAlign::alBottom:
      (Enfant->GetAlign() == TAlign::alTop ? T : B) += Taille.cy;
      Pw = std::max(Taille.cx, Interieure.cx);
      HautBas = true;
      break;
    case TAlign::alLeft:
    case TAlign::alRight:
      (Enfant->GetAlign() == TAlign::alLeft ? L : R) += Taille.cx;
      Ph = std::max(Taille.cy, Interieure.cy);
      GaucheDroite = true;
      break;
    case TAlign::alClient:
      Cw = std::max(Enfant->Width(), Interieure.cx);
      Ch = std::max(Taille.cy, Interieure.cy);
      break;
    default:
      NonAlignes = true;
      Droite = std::max(Droite, Enfant->BoundsRect().Right);
      Bas = std::max(Bas, Enfant->BoundsRect().Bottom);
      break;
    }
  }
  // With L = 100, Cw = 300, R = 50 and Pw = 400, the width is max(400, 450) = 450.
  TSize Resultat{std::max(Pw, L + Cw + R), 0};
  // When both kinds of side are present, the left and right children stand between the top and
  // bottom ones: T = 30, B = 20, Ph = 200 and Ch = 150 give 30 + 200 + 20 = 250. Otherwise Ph
  // competes with the whole column T + Ch + B.
  Resultat.cy = GaucheDroite && HautBas ? T + std::max(Ph, Ch) + B : std::max(Ph, T + Ch + B);
  if (NonAlignes) {
    const TPoint Origine = OrigineClient(AControl);
    // Edges are relative to the parent, so the client origin is taken off: a right edge at 320
    // with an origin at 10 needs 310.
    Resultat.cx = std::max({Resultat.cx, Pw, Droite - Origine.X});
    Resultat.cy = std::max({Resultat.cy, Ph, Bas - Origine.Y});
  }
  return Resultat;
}

// A control that is not a TWinControl counts as 0 × 0 here, plus its margins if it aligns with
// them, whatever its own size.
TSize GetTailleAvecMarges(TControl* AControl, bool ARecursif) {
  TSize Taille = GetTailleControlesAlignes(AControl, ARecursif);
  if (AControl->GetAlignWithMargins()) {
    Taille.cx += AControl->Margins().Left + AControl->Margins().Right;
    Taille.cy += AControl->Margins().Top + AControl->Margins().Bottom;
  }
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(AControl)) {
    Taille.cx += Conteneur->Padding().Left + Conteneur->Padding().Right;
    Taille.cy += Conteneur->Padding().Top + Conteneur->Padding().Bottom;
  }
  return Taille;
}

Integer OrdonnerControlesAlignes(const std::vector<TControl*>& AControls) {
  std::vector<TControl*> Controles;
  // Null and parentless entries are dropped first, so the first one left can serve as the
  // reference for parent and alignment.
  for (TControl* const Controle : AControls)
    if (Controle && Controle->GetParent()) Controles.push_back(Controle);
  if (Controles.empty()) return 0;
  TWinControl* const Parent = Controles.front()->GetParent();
  const TAlign Alignement = Controles.front()->GetAlign();
  // The 0 answered on a refusal can also be a real position, so it does not tell the two apart.
  if (!EstCote(Alignement)) return 0;
  for (TControl* const Controle : Controles)
    if (Controle->GetParent() != Parent || Controle->GetAlign() != Alignement) return 0;
  TRect Client;
  if (IClientRectAtypique* const Atypique = Parent->Interface<IClientRectAtypique>())
    Client = TRect::DeQRect(Atypique->GetClientRectReel());
  else
    Client = Rect(Parent->Padding().Left, Parent->Padding().Top, Parent->ClientWidth() - Parent->Padding().Right,
                  Parent->ClientHeight() - Parent->Padding().Bottom);
  Integer Position = 0;
  switch (Alignement) {
  case TAlign::alTop: Position = Client.Top; break;
  case TAlign::alBottom: Position = Client.Bottom; break;
  case TAlign::alLeft: Position = Client.Left; break;
  default: Position = Client.Right; break;
  }
  // The run starts at the lowest tab order its visible windowed controls already have: 5, 3 and 9
  // become 3, 4 and 5 in list order. -1 means that none has been met yet.
  Integer Ordre = -1;
  for (TControl* const Controle : Controles)
    if (auto* const Fenetre = dynamic_cast<TWinControl*>(Controle); Fenetre && Controle->GetVisible())
      Ordre = Ordre < 0 ? Fenetre->GetTabOrder() : std::min(Ordre, Fenetre->GetTabOrder());
  for (TControl* const Controle : Controles) {
    if (!Controle->GetVisible()) continue;
    if (auto* const Fenetre = dynamic_cast<TWinControl*>(Controle)) Fenetre->SetTabOrder(Ordre++);
    const bool AvecMarges = Controle->GetAlignWithMargins();
    const TMargins Marges = AvecMarges ? Controle->Margins() : TMargins{0, 0, 0, 0};
    switch (Alignement) {
    case TAlign::alTop:
      // From Position 0 with margins of 5, a control 20 high goes to 5 and leaves Position at 30;
      // the next one starts at 35.
      Controle->SetTop(Position + Marges.Top);
      Position = Controle->BoundsRect().Bottom + Marges.Bottom;
      break;
    case TAlign::alBottom:
      // Bottom and right runs go backwards from the edge, so the first in the list lies nearest to
      // it: from 200, a height of 20 and margins of 5 give a top of 175 and leave Position at 170.
      Controle->SetTop(Position - Controle->Height() - Marges.Bottom);
      Position = Controle->Top() - Marges.Top;
      break;
    case TAlign::alLeft:
      Controle->SetLeft(Position + Marges.Left);
      Position = Controle->BoundsRect().Right + Marges.Right;
      break;
    default:
      Controle->SetLeft(Position - Controle->Width() - Marges.Right);
      Position = Controle->Left() - Marges.Left;
      break;
    }
  }
  return Position;
}

Integer EmpilerEnHaut(const std::vector<TControl*>& AControls, TWinControl* AParent, Integer AMarge) {
  for (TControl* const Controle : AControls) {
    // Null entries are not accepted here: each control is used before OrdonnerControlesAlignes
    // filters the list.
    Controle->SetParent(AParent);
    Controle->SetAlign(TAlign::alTop);
    Controle->Margins() = {AMarge, AMarge, AMarge, AMarge};
    // Without this the margins would be ignored when placing. Neighbouring margins add up: an
    // AMarge of 8 leaves 16 between two controls.
    Controle->SetAlignWithMargins(true);
  }
  return OrdonnerControlesAlignes(AControls);
}

void AjusterFicheAuContenu(TCustomForm& AFiche, Integer ALargeur) {
  // Height of the frame around the client area, added back because SetBounds takes the outer
  // height: 640 outside and 600 inside give 40, so a content of 300 makes a form 340 high.
  const Integer Bords = AFiche.Height() - AFiche.ClientHeight();
  AFiche.SetBounds(AFiche.Left(), AFiche.Top(), ALargeur, GetTailleAvecMarges(&AFiche, false).cy + Bords);
}
