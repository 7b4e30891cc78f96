/*
 * Writes text in a rectangle of a canvas, with a plain TextOut at the corner when the canvas has
 * no handle. RemplirEtEcrireTexte fills and passes on to EcrireTexteDecale, which shifts the
 * rectangle for EcrireTexteDansRect, where the flags are settled and the text is drawn.
 */
#include "graphisme/dessin/EcritureTexteRect.h"

// True means the text is already written and the caller must stop.
bool EcrireSiSansHandle(TCanvas& ACanvas, Integer AX, Integer AY, const String& ATexte) {
  if (ACanvas.HandleAllocated()) return false;
  ACanvas.TextOut(AX, AY, ATexte);
  return true;
}

void CentrerTexteVerticalement(TCanvas& ACanvas, TRect& ARect, const String& ATexte, Cardinal AFlags, Integer AMarge) {
  if (ATexte.isEmpty()) return;
  TRect Mesure = ARect;
  Integer Hauteur = ACanvas.DrawText(ATexte, Mesure, AFlags | DT_CALCRECT);
  Integer Decalage;
  // Text too tall keeps only whole lines: a height of 50 with lines of 16 gives 48. Otherwise it
  // is centred: 32 in 60 starts 14 lower.
  if (ARect.Height() < Hauteur - 2 * AMarge) {
    const Integer Ligne = ACanvas.TextHeight(u"M"_s);
    if (ARect.Height() < Ligne) return;
    const Integer LigneTexte = ACanvas.TextHeight(ATexte);
    Hauteur = (ARect.Height() - 2 * AMarge) / LigneTexte * LigneTexte;
    Decalage = AMarge;
  } else {
    Decalage = (ARect.Height() - Hauteur) / 2;
  }
  ARect = Rect(ARect.Left, ARect.Top + Decalage, ARect.Right, ARect.Top + Decalage + Hauteur);
}

void EcrireTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags) {
  if (ATexte.isEmpty() || EcrireSiSansHandle(ACanvas, ARect.Left, ARect.Top, ATexte)) return;
  const Integer ModeFond = ACanvas.GetBkMode();
  ACanvas.SetBkMode(TRANSPARENT);
  TRect Zone = ARect;
  if ((AFlags & DT_CENTER) && ACanvas.TextWidth(ATexte) + 4 > Zone.Width() + 1) {
    // A single line too wide to centre starts at the left, so its beginning stays visible.
    if (!(AFlags & DT_WORDBREAK)) AFlags &= ~DT_CENTER;
    Zone.Left += 3;
    Zone.Right -= 3;
  }
  if (!(AFlags & DT_WORDBREAK)) AFlags |= DT_SINGLELINE;
  AFlags |= DT_NOPREFIX;
  // DrawText honours DT_VCENTER only for a single line, so the rectangle itself is moved.
  if (AFlags & DT_VCENTER) CentrerTexteVerticalement(ACanvas, Zone, ATexte, AFlags, 0);
  ACanvas.DrawText(ATexte, Zone, AFlags);
  ACanvas.SetBkMode(ModeFond);
}

void EcrireTexteDecale(TCanvas& ACanvas, const TRect& ARect, Integer ADX, Integer ADY, const String& ATexte,
                       Cardinal AFlags) {
  if (EcrireSiSansHandle(ACanvas, ARect.Left + ADX, ARect.Top + ADY, ATexte)) return;
  // The right edge comes in by ADX too, while the bottom stays: 10 to 110 shifted by 5 gives 15 to
  // 105.
  EcrireTexteDansRect(ACanvas, Rect(ARect.Left + ADX, ARect.Top + ADY, ARect.Right - ADX, ARect.Bottom), ATexte,
                      AFlags);
}

void RemplirEtEcrireTexte(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags, Integer ADX,
                          Integer ADY) {
  if (EcrireSiSansHandle(ACanvas, ARect.Left + ADX, ARect.Top + ADY, ATexte)) return;
  ACanvas.FillRect(ARect);
  EcrireTexteDecale(ACanvas, ARect, ADX, ADY, ATexte, AFlags);
}
