/*
 * Draws the text of one grid cell and returns the rectangle it covers, or an empty one for blank
 * text. Text taken by the export canvas goes no further. Otherwise margins, line height and
 * vertical alignment fix a rectangle, and the text is then drawn plain, highlighted on one line,
 * or highlighted through the HTML layout. The font style is set on the shared canvas before
 * anything is measured, so the sizes hold for that style.
 */
#include "listes/listes/peinture/DessinCellules.h"

#include "noyau/texte/Chaine.h"

#include <QList>

#include <algorithm>

namespace {

constexpr TColor FondMotTrouve = CouleurHtml(0xADD8E6);

// The character ranges [début, fin) where the words occur in the text lowered and stripped of its accents.
// Occurrences of one word do not overlap; those of two words may.
QList<std::pair<qsizetype, qsizetype>> ChercherMots(const String& ATexte, const QStringList& AMots) {
  // The ranges index this normalised string, yet DessinerTexteSurligne applies them to the
  // original, so normalising must keep character positions aligned.
  const String Normalise = SupprimerAccents(ATexte.toLower());
  QList<std::pair<qsizetype, qsizetype>> Plages;
  for (const String& Mot : AMots) {
    // An empty word matches without advancing the search, which would never end.
    if (Mot.isEmpty()) continue;
    // The search resumes after the match: "ana" in "banana" gives [1, 4) alone.
    for (qsizetype Debut = Normalise.indexOf(Mot); Debut >= 0; Debut = Normalise.indexOf(Mot, Debut + Mot.size()))
      Plages.append({Debut, Debut + Mot.size()});
  }
  return Plages;
}

}  // namespace

TRect TDessinCellules::DessinerTexteCellule(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                            Integer AMarge, TAlignment AAlign, TVerticalAlignment AVAlign,
                                            TFontStyles AStyle, TOptionsTexte AOptions) {
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  Canvas.Font().SetStyle(AStyle);
  if (ATexte.trimmed().isEmpty()) return TRect();
  TRect RectTexte;
  if (FSupport.ExporterTexteCellule(ARect, RectTexte, AMarge, ATexte, AStyle, Canvas.Font().GetColor()))
    return RectTexte;
  const bool Surlignage = !FSupport.MotsRecherche().isEmpty() && FSupport.PeintSurSonImage();
  const Integer Marge = GetEcart4();
  const Integer H = Canvas.TextHeight(u"0"_s);
  TRect R = ARect;
  // The vertical padding is taken only if a full line still fits. With Marge 4 and H 15, a height
  // of 19 loses 2 at each end; 18 loses nothing and is centred.
  if (R.Height() >= H + 2 * (Marge / 2)) {
    R.Top += Marge / 2;
    R.Bottom -= Marge / 2;
  } else {
    AVAlign = TVerticalAlignment::taVerticalCenter;
  }
  // AMarge is a left indent for left-justified text only. For the other alignments it merely tells
  // whether to inset both sides by Marge.
  if (AAlign == TAlignment::taLeftJustify) {
    R.Left += AMarge;
    R.Right -= Marge;
  } else if (AMarge != MargeParDefaut) {
    R.Left += Marge;
    R.Right -= Marge;
  }
  const bool MultiLigne = R.Height() >= 2 * H;
  Integer HauteurTexte = H;
  if (MultiLigne) {
    TRect Mesure = R;
    // DT_CALCRECT resizes Mesure without drawing. If the text overflows a height of 50 with lines
    // of 15, 45 is kept.
    Canvas.DrawText(ATexte, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    // Only whole lines.
    HauteurTexte = Mesure.Height() > R.Height() ? R.Height() - R.Height() % H : Mesure.Height();
  }
  if (AVAlign == TVerticalAlignment::taAlignBottom)
    R.Top = R.Bottom - HauteurTexte;
  else if (AVAlign == TVerticalAlignment::taVerticalCenter)
    R.Top += (R.Height() - HauteurTexte) / 2;
  // No line drawn in part under the last whole one.
  if (MultiLigne) R.Bottom = R.Top + HauteurTexte;
  bool UneLigne = !MultiLigne;
  if (MultiLigne && Surlignage) {
    // The returned height chooses the highlighter: exactly H means the text took one line and goes
    // on below.
    const TRect Mesure = DessinerTexteXY(Canvas, R.Left, R.Top, R.Width(), ATexte, Integer(AAlign), AStyle, {});
    // The words of a text on several lines are marked by the HTML layout.
    if (Mesure.Height() != H) return DessinerTexteHtmlSurligne(R, ATexte, AState, AAlign, AStyle);
    AOptions = TOptionsTexte{TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension};
    UneLigne = true;
  }
  if (UneLigne) {
    AOptions.Include(TOptionTexte::otLigneUnique);
    if (Surlignage) {
      TRect Surligne;
      // False means that no word was found and nothing was drawn, so the plain drawing follows.
      if (DessinerTexteSurligne(R, ATexte, AState, AAlign, H, Surligne)) return Surligne;
    }
    // One line needs no measure before it is drawn: the rectangle clips it.
    TRect Ligne = Rect(R.Left, R.Top, R.Right, R.Top + H);
    Canvas.DrawText(CouperTexte(ATexte, AOptions), Ligne, FlagsTexte(Integer(AAlign), AOptions) | DT_SINGLELINE);
    return Ligne;
  }
  return DessinerTexteDansZone(Canvas, R.Left, R.Top, R.Width(), R.Height(), ATexte, Integer(AAlign), AStyle, AOptions,
                               clNone);
}

// Fills the background character by character, then writes the whole text once over it. Without a
// match it returns false and leaves ARectTexte untouched.
bool TDessinCellules::DessinerTexteSurligne(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                            TAlignment AAlign, Integer AHauteur, TRect& ARectTexte) {
  const QList<std::pair<qsizetype, qsizetype>> Plages = ChercherMots(ATexte, FSupport.MotsRecherche());
  if (Plages.isEmpty()) return false;
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const Integer Largeur = Canvas.TextWidth(ATexte);
  Integer Debut = ARect.Left;
  // Text wider than the cell may start left of it, hence the clamping to ARect.Left below.
  if (AAlign == TAlignment::taRightJustify)
    Debut = ARect.Right - Largeur;
  else if (AAlign == TAlignment::taCenter)
    Debut = ARect.Left + (ARect.Width() - Largeur) / 2;
  const TColor Fond = Canvas.Brush().GetStyle() == TBrushStyle::bsClear ? FSupport.GetCouleurFond(AState)
                                                                        : Canvas.Brush().GetColor();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Integer X = Debut;
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    // The ranges are grouped by word and may overlap, so each one is tested.
    const bool Trouve = std::any_of(Plages.begin(), Plages.end(),
                                    [I](const auto& APlage) { return I >= APlage.first && I < APlage.second; });
    Canvas.Brush().SetColor(Trouve ? FondMotTrouve : Fond);
    const Integer W = Canvas.TextWidth(String(ATexte[I]));
    // The highlight stops at the cell's edge; the text after it is written all the same.
    if (X + W >= ARect.Right) {
      Canvas.FillRect(Rect(std::max(X, ARect.Left), ARect.Top, ARect.Right, ARect.Top + AHauteur));
      break;
    }
    // Characters wholly left of the cell are skipped and one across the edge is cut: Left 100, X
    // 95 and W 8 fill 100 to 103.
    if (X + W > ARect.Left) Canvas.FillRect(Rect(std::max(X, ARect.Left), ARect.Top, X + W, ARect.Top + AHauteur));
    X += W;
  }
  // A solid brush would let the text output cover the highlights just painted.
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.TextOut(Debut, ARect.Top, ATexte);
  Canvas.Brush().SetColor(Fond);
  ARectTexte = Rect(Debut, ARect.Top, Debut + Largeur, ARect.Top + AHauteur);
  return true;
}
