/*
 * Works out where the spy's overlay goes and paints what it shows. PlacerCadreControle first
 * computes a screen rectangle F for the mode, then gives the form and its bitmap that size, and
 * last draws on the bitmap in coordinates relative to F's top-left corner. paintEvent merely
 * copies the bitmap to the window, so a drawing shows after update(). The two modes for identical
 * controls use the tree attached to the overlay and return before the drawing of the other modes.
 */
#include "dialogues/diagnostics/EspionCadreControle.h"

#include "dialogues/diagnostics/ArbreControlesEspion.h"
#include "dialogues/diagnostics/EspionControles.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/Format.h"

#include <QPainter>

#include <cmath>

namespace {

// TColor stores blue, green, red from the high byte down: 0xF0CAA6 is red A6, green CA, blue F0,
// and 36095 is 0x008CFF, red FF, green 8C, blue 00.
constexpr TColor BleuCiel = 0xF0CAA6;
constexpr TColor OrangeFonce = 36095;
constexpr TColor Marron = 0x000080;

TRect Union(const TRect& A, const TRect& B) {
  return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
              std::max(A.Bottom, B.Bottom));
}

// The client area on the screen, at least 1 pixel each way.
TRect RectEcran(const TControl* AControle) {
  const TPoint Origine = AControle->ClientToScreen({0, 0});
  return Bounds(Origine.X, Origine.Y, std::max(1, AControle->ClientWidth()), std::max(1, AControle->ClientHeight()));
}

// The window rectangle on the screen: a top-level window with its frame, a child by its bounds.
TRect RectFenetreEcran(const TControl* AControle) {
  // The size comes from width() and height() because QRect's right() and bottom() are one pixel
  // short of the far edge that TRect uses.
  const QRect Fenetre = AControle->isWindow() ? AControle->frameGeometry()
                                              : QRect(AControle->mapToGlobal(QPoint(0, 0)), AControle->size());
  return Bounds(Fenetre.left(), Fenetre.top(), std::max(1, Fenetre.width()), std::max(1, Fenetre.height()));
}

// A null control gives false, so the climb in PlacerCadreControle passes over a node whose control
// is gone.
bool EstConteneurDefilant(const TControl* AControle) {
  return dynamic_cast<const TCustomForm*>(AControle) != nullptr || dynamic_cast<const TFrame*>(AControle) != nullptr ||
         dynamic_cast<const TScrollBox*>(AControle) != nullptr;
}

// The controls of the nodes below ANumero, depth first; those that are gone are skipped.
void ParcourirDescendants(const TArbreControlesEspion& AArbre, Cardinal ANumero,
                          const std::function<void(TControl*)>& AAction) {
  // A node without a control is not reported, but the recursion still goes below it.
  for (const Cardinal Fils : AArbre.Arbre().GetNumerosFils(ANumero)) {
    if (TControl* const Controle = AArbre.Controle(Fils)) AAction(Controle);
    ParcourirDescendants(AArbre, Fils, AAction);
  }
}

// White on maroon, its top-left corner at (AX, AY).
void EcrireEtiquette(TCanvas& ACanvas, Integer AX, Integer AY, const String& ATexte) {
  ACanvas.Font().SetColor(clWhite);
  // Contourer leaves the brush clear; it must be solid again for the text to get its maroon
  // background.
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(Marron);
  ACanvas.TextOut(AX, AY, ATexte);
}

void Contourer(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur) {
  // A clear brush keeps Rectangle from filling the inside and hiding what is already drawn there.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
  ACanvas.Pen().SetColor(ACouleur);
  ACanvas.Rectangle(ARect);
}

}  // namespace

QStringList LibellesModesSurimpression() {
  // The position of a caption is the value of its mode in TypeModeSurimpression, so a mode added
  // or moved there must be added or moved here too.
  return {
      u"Ctrl + (Fils directs avec leur TabOrder)"_s,     u"Ctrl + Margins/Padding"_s,
      u"Zone cliente et non cliente du Ctrl"_s,          u"Voir tous les ctrl identiques de la fiche/frame/scrollbox"_s,
      u"Voir tous les ctrl identiques de la treeview"_s, u"Sans surimpression"_s};
}

void EncadrerRect(TCanvas& ACanvas, TColor ACouleur, const TRect& ARect) {
  // The solid outline comes first and the white dots go over it, so both colours alternate along
  // the edge. The pen is put back to solid at the end.
  Contourer(ACanvas, ARect, ACouleur);
  ACanvas.Pen().SetColor(clWhite);
  ACanvas.Pen().SetStyle(TPenStyle::psDot);
  ACanvas.Rectangle(ARect);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
}

TWCtrlFrameRect::TWCtrlFrameRect(TComponent* AOwner) : TForm(AOwner) {
  // Clicks pass through to the windows underneath, and neither showing the overlay nor using it
  // takes the focus from the spy.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowOpacity(150.0 / 255.0);
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetEnabled(false);
}

void TWCtrlFrameRect::paintEvent(QPaintEvent*) {
  QPainter Peintre(this);
  Peintre.drawImage(0, 0, FBitmap.Image());
}

TDispositionCadre PlacerCadreControle(TWCtrlFrameRect& ACadre, TControl* AControle, TypeModeSurimpression AMode) {
  TDispositionCadre Disposition;
  // R stays the control's client area on the screen, while F grows from it with the mode; their
  // difference later gives the drawing offset.
  const TRect R = RectEcran(AControle);
  TRect F = R;
  auto* const Fenetre = dynamic_cast<TWinControl*>(AControle);
  const bool Identiques = AMode == TypeModeSurimpression::msIdentiquesConteneur ||
                          AMode == TypeModeSurimpression::msIdentiquesArbre;
  switch (AMode) {
  case TypeModeSurimpression::msEnfants:
    if (Fenetre != nullptr)
      for (Integer I = 0; I < Fenetre->ControlCount(); ++I) {
        // A child's position counts from the client origin, so R's corner is added. With R.Left at
        // 100, a child at Left -10 moves F.Left to 90, and the offset O.X becomes 10.
        const TControl* const Enfant = Fenetre->Controls(I);
        F = Union(F, Bounds(R.Left + Enfant->Left(), R.Top + Enfant->Top(), Enfant->Width(), Enfant->Height()));
      }
    break;
  case TypeModeSurimpression::msMargesPadding:
    // Margins widen F under the same condition that guards their outline further down; change both
    // together.
    if (AControle->GetAlignWithMargins() && AControle->GetParent() != nullptr) {
      const TMargins& M = AControle->Margins();
      F = Rect(F.Left - M.Left, F.Top - M.Top, F.Right + M.Right, F.Bottom + M.Bottom);
    }
    break;
  case TypeModeSurimpression::msIdentiquesConteneur:
  case TypeModeSurimpression::msIdentiquesArbre: {
    const TArbreControlesEspion* const Arbre = ACadre.Arbre();
    Cardinal Noeud = 0;
    // Without a tree the node stays 0, which also ends the loop below before it reads the null
    // pointer. The climb ends at 0 too when no ancestor qualifies.
    if (Arbre != nullptr)
      Noeud = AMode == TypeModeSurimpression::msIdentiquesConteneur ? Arbre->Noeud(AControle)
                                                                    : Arbre->Arbre().GetPremierNoeud();
    while (Noeud != 0 && !EstConteneurDefilant(Arbre->Controle(Noeud)))
      Noeud = Arbre->Arbre().GetNumeroPere(Noeud);
    // Without a scrolling container the overlay stays as it was.
    if (Noeud == 0) return {ACadre.BoundsRect(), clNone, {}, String()};
    TControl* const Conteneur = Arbre->Controle(Noeud);
    // F now starts from the container's whole window instead of the selected control.
    F = RectFenetreEcran(Conteneur);
    const String Classe = AControle->ClassName();
    const auto Ajouter = [&](TControl* AAutre) {
      // The class name must be equal, so controls of derived classes are left out. The selected
      // control is itself found if its node lies below the container.
      if (AAutre->ClassName() != Classe) return;
      TRect Zone = RectEcran(AAutre);
      F = Union(F, Zone);
      Zone.Offset(-F.Left, -F.Top);
      Disposition.Identiques.push_back(Zone);
    };
    ParcourirDescendants(*Arbre, Noeud, Ajouter);
    break;
  }
  case TypeModeSurimpression::msZoneCliente:
  case TypeModeSurimpression::msSans: break;
  }
  Disposition.Cadre = F;
  // Orange tells that the control is not shown on the screen; the modes for identical controls
  // stay blue in either case.
  Disposition.Couleur = EstAfficheAEcran(AControle) || Identiques ? BleuCiel : OrangeFonce;
  ACadre.SetColor(Disposition.Couleur);
  ACadre.SetBounds(F.Left, F.Top, F.Width(), F.Height());
  TBitmap& Image = ACadre.Bitmap();
  // The bitmap takes the size of the form because paintEvent draws it unscaled from (0, 0).
  Image.SetSize(F.Width(), F.Height());
  TCanvas& Canvas = Image.Canvas();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(Disposition.Couleur);
  Canvas.FillRect(Rect(0, 0, F.Width(), F.Height()));
  if (Identiques) {
    // The walk leaves out the container, so selecting one with no other of its class below it
    // finds nothing. The whole overlay is then outlined and the text counts 1.
    if (Disposition.Identiques.empty()) Disposition.Identiques.push_back(Rect(0, 0, F.Width(), F.Height()));
    // Zone is a copy: shrinking it for the inner white line leaves the returned rectangle as it
    // was. Black beside white stays readable on light and dark backgrounds.
    for (TRect Zone : Disposition.Identiques) {
      Contourer(Canvas, Zone, clBlack);
      Zone.Inflate(-1, -1);
      Contourer(Canvas, Zone, clWhite);
    }
    Disposition.Texte = Format(String(EspionCadreControle_RS_Trouves),
                               {Integer(Disposition.Identiques.size()), AControle->ClassName()});
    Canvas.Font().SetSize(10);
    EcrireEtiquette(Canvas, 0, 0, Disposition.Texte);
    ACadre.update();
    return Disposition;
  }
  // From here on F contains R, and O is the control's client origin within the overlay.
  const TPoint O{R.Left - F.Left, R.Top - F.Top};
  const auto Decaler = [&O](TRect ARect) {
    ARect.Offset(O.X, O.Y);
    return ARect;
  };
  Contourer(Canvas, Decaler(Rect(0, 0, AControle->Width(), AControle->Height())), clBlack);
  Canvas.Font().SetSize(8);
  Canvas.Font().SetStyle({TFontStyle::fsBold});
  // The width of one digit is the unit for the tab order labels and for the arrows.
  const Integer D = Canvas.TextWidth(u"0"_s);
  const TColor Rouge = GetCouleurRouge(false);
  if (AMode == TypeModeSurimpression::msEnfants && Fenetre != nullptr) {
    for (Integer I = 0; I < Fenetre->ControlCount(); ++I) {
      TControl* const Enfant = Fenetre->Controls(I);
      // BoundsRect counts from the parent's client origin, which is the point that Decaler moves
      // to O.
      const TRect Zone = Decaler(Enfant->BoundsRect());
      EncadrerRect(Canvas, EstAfficheAEcran(Enfant) ? clGreen : Rouge, Zone);
      if (const auto* const EnfantFenetre = dynamic_cast<const TWinControl*>(Enfant))
        EcrireEtiquette(Canvas, Zone.Right - D, Zone.Top, String::number(EnfantFenetre->GetTabOrder()));
    }
  } else if (AMode == TypeModeSurimpression::msMargesPadding) {
    // The red frame is drawn only when a margin is in force and not zero; F was widened by these
    // margins, so its edge is their outer limit.
    const TMargins& M = AControle->Margins();
    if (AControle->GetAlignWithMargins() && AControle->GetParent() != nullptr &&
        (M.Left != 0 || M.Top != 0 || M.Right != 0 || M.Bottom != 0))
      EncadrerRect(Canvas, Rouge, Rect(0, 0, F.Width(), F.Height()));
    if (Fenetre != nullptr) {
      // The padding box lies inside the control: a width of 200 with 8 on the left and right gives
      // 8 to 192.
      const TPadding& P = Fenetre->Padding();
      if (P.Left != 0 || P.Top != 0 || P.Right != 0 || P.Bottom != 0)
        EncadrerRect(Canvas, clGreen,
                     Decaler(Rect(P.Left, P.Top, AControle->Width() - P.Right, AControle->Height() - P.Bottom)));
    }
  } else if (AMode == TypeModeSurimpression::msZoneCliente && Fenetre != nullptr) {
    // F is still R in this mode, so the client frame starts at (0, 0).
    const TPoint Client = Fenetre->ClientToScreen({0, 0});
    EncadrerRect(Canvas, clGreen,
                 Bounds(Client.X - F.Left, Client.Y - F.Top, Fenetre->ClientWidth(), Fenetre->ClientHeight()));
  }
  // A control leaving its parent's client area: an arrow on each side it passes, and that area outlined.
  if (const TWinControl* const Parent = AControle->GetParent()) {
    // P and B both count from the parent's client origin, so they compare directly.
    const TRect P = Parent->ClientRect();
    const TRect B = AControle->BoundsRect();
    if (B.Left < P.Left || B.Top < P.Top || B.Right > P.Right || B.Bottom > P.Bottom) {
      // One and a half digits, truncated: a digit of 7 pixels gives an arrow of 10.
      const Integer S = Integer(std::trunc(D * 1.5));
      const Integer X = (std::min(P.Width(), F.Width()) - S) / 2;
      const Integer Y = (std::min(P.Height(), F.Height()) - S) / 2;
      // The tests are independent, so a control larger than its parent gets several arrows. The
      // argument after the size is the direction: 0 left, 1 right, 2 up, 3 down.
      if (B.Left < 0) DessinerFleche(Canvas, P.Left, Y, S, 0, Rouge, Rouge);
      if (P.Right < B.Right) DessinerFleche(Canvas, P.Right - S, Y, S, 1, Rouge, Rouge);
      if (P.Bottom < B.Bottom) DessinerFleche(Canvas, X, P.Bottom - S, S, 3, Rouge, Rouge);
      if (B.Top < P.Top) DessinerFleche(Canvas, X, P.Top, S, 2, Rouge, Rouge);
      Contourer(Canvas, P, Rouge);
    }
  }
  ACadre.update();
  return Disposition;
}
