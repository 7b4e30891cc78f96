/*
 * Turns two points of a laid-out document into a list of text rectangles, then reads that list
 * back as lines of text or as bands to tint; separately, it walks the node tree to print the
 * document as plain text. The selection rules work on the rectangles that the last layout stored
 * in each text run, so a layout must have taken place first. Text and bands compare neighbouring
 * entries only, which is why the list is sorted by top, then left, before it is returned.
 */
#include "fenetres/visionneuse/SelectionTexteHtml.h"

#include "noyau/texte/Chaine.h"

#include <algorithm>

namespace {

const String FinLigne = u"\r\n"_s;

// The abscissas of the row AY of ARect within 0..ALargeur, cut to AMin..AMax: whether one is left.
bool RangeeAtteinte(const TRect& ARect, Integer AY, Integer ALargeur, Integer AMin, Integer AMax) {
  // Bottom and Right are exclusive: a rectangle from 10 to 50 reaches abscissa 49 at most, so with
  // AMin 49 it is still hit and with AMin 50 it is not.
  if (AY < ARect.Top || AY >= ARect.Bottom) return false;
  const Integer Debut = std::max({0, ARect.Left, AMin});
  const Integer Fin = std::min({ALargeur, ARect.Right - 1, AMax});
  return Debut <= Fin;
}

void AjouterRun(TListTxtInfo& AListe, const THtmlInLine& ARun, size_t AIndice, const TRect& ARect) {
  // A rectangle already in the list is not taken twice, or its text would be copied twice.
  if (std::any_of(AListe.begin(), AListe.end(), [&](const TRectTextInfo& AInfo) { return AInfo.FTxtRect == ARect; }))
    return;
  const String Texte = AIndice < ARun.FTextArray.size() ? ARun.FTextArray[AIndice] : ARun.ClearText();
  AListe.push_back({Texte, ARect});
}

void TerminerLigne(String& ATexte) {
  if (!ATexte.isEmpty() && !ATexte.endsWith(FinLigne)) ATexte += FinLigne;
}

String Trait(Integer ANombre) { return String(ANombre, u'─'); }

void Rendre(const THtmlContent* ANoeud, String& ATexte) {
  using enum TypeHtmlBlock;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes()) {
    if (Enfant->EstBloc()) {
      const TypeHtmlBlock Genre = static_cast<const THtmlBlock*>(Enfant)->Kind();
      if (Genre == hbHead || Genre == hbMeta || Genre == hbScript || Genre == hbLink) continue;
      if (Genre != hbTd) TerminerLigne(ATexte);
      // The block is rendered apart so that a blank one leaves nothing and a box can be drawn
      // around the whole of it.
      String Sous;
      Rendre(Enfant, Sous);
      if (Rogner(Sous).isEmpty()) continue;
      if (Genre == hbLi) Sous = u"● "_s + Sous;
      if (Genre == hbTable || Genre == hbFieldSet) {
        // 49 dashes and two corners make 51 characters, the length of the hiHr rule.
        Sous = u'┌' + Trait(49) + u'┐' + FinLigne + Sous;
        // Every line break gains a bar, those of nested boxes included, so a table within a table
        // shows two bars per line.
        Sous.replace(FinLigne, FinLigne + u"│ "_s);
        TerminerLigne(Sous);
        Sous += u'└' + Trait(49) + u'┘' + FinLigne;
      } else if (Genre == hbTd) {
        Sous += u"│ "_s;
      }
      ATexte += Sous;
      continue;
    }
    const auto* const Inline = static_cast<const THtmlInLine*>(Enfant);
    switch (Inline->Kind()) {
    case TypeHtmlInLine::hiBr: ATexte += FinLigne; break;
    case TypeHtmlInLine::hiHr: ATexte += Trait(51) + FinLigne; break;
    case TypeHtmlInLine::hiText:
      if (!ATexte.endsWith(u' ')) ATexte += u' ';
      ATexte += Inline->ClearText();
      break;
    default: Rendre(Enfant, ATexte); break;
    }
  }
}

}  // namespace

void TrierSelection(TListTxtInfo& AListe) {
  std::stable_sort(AListe.begin(), AListe.end(), [](const TRectTextInfo& A, const TRectTextInfo& B) {
    if (A.FTxtRect.Top != B.FTxtRect.Top) return A.FTxtRect.Top < B.FTxtRect.Top;
    return A.FTxtRect.Left < B.FTxtRect.Left;
  });
}

void CalculerSelectionHtml(const THtmlDocument& ADocument, const TPoint& APoint1, const TPoint& APoint2,
                           Integer ALargeur, TListTxtInfo& AListe) {
  AListe.clear();
  const bool Premier = APoint1.Y < APoint2.Y;
  const TPoint Haut = Premier ? APoint1 : APoint2;
  const TPoint Bas = Premier ? APoint2 : APoint1;
  // The added 1 keeps the band from being empty when both points have the same Y.
  const TRect Bande = Rect(0, Haut.Y, ALargeur, Bas.Y + 1);
  constexpr Integer Illimite = std::numeric_limits<Integer>::max();
  bool DansSelection = false;
  for (const THtmlContent* Noeud : ADocument.Noeuds()) {
    if (!THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) || Noeud->FTextAngle != 0) continue;
    const auto* const Run = static_cast<const THtmlInLine*>(Noeud);
    if (Rogner(Run->ClearText()).isEmpty()) continue;
    for (size_t I = 0; I < Run->FRects.size(); ++I) {
      const TRect& R = Run->FRects[I];
      if (IntersectRect(R, Bande).IsEmpty()) continue;
      const bool AtteintHaut = RangeeAtteinte(R, Haut.Y, ALargeur, 0, Illimite);
      const bool ApresDebut = RangeeAtteinte(R, Haut.Y, ALargeur, Haut.X, Illimite);
      const bool AtteintBas = RangeeAtteinte(R, Bas.Y, ALargeur, 0, Illimite);
      const bool AvantFin = RangeeAtteinte(R, Bas.Y, ALargeur, 0, Bas.X);
      const bool Interieur = R.Top > Bande.Top && R.Bottom < Bande.Bottom;
      const bool Avant = DansSelection;
      // Stays true for the rest of the walk once a rectangle lies between the two rows or touches
      // just one of them. With rows 5 and 30, a rectangle from 0 to 20 holds 5 but not 30, so the
      // selection spans several lines.
      DansSelection = DansSelection || Interieur || (AtteintHaut && !AtteintBas) || (AtteintBas && !AtteintHaut);
      // A selection over several lines drops the runs that the one-line rule took before it.
      if (DansSelection != Avant) AListe.clear();
      bool Pris;
      if (DansSelection)
        Pris = ApresDebut || AvantFin || Interieur;
      else if (Haut.X <= Bas.X)
        Pris = R.Right >= Haut.X && R.Left <= Bas.X;
      else
        Pris = R.Right >= Bas.X && R.Left <= Haut.X;
      if (Pris) AjouterRun(AListe, *Run, I, R);
    }
  }
  TrierSelection(AListe);
}

String TexteSelectionHtml(const TListTxtInfo& AListe) {
  String Resultat;
  const TRectTextInfo* Precedent = nullptr;
  for (const TRectTextInfo& Info : AListe) {
    if (Info.FTxtInfo.isEmpty()) continue;
    if (Precedent && Precedent->FTxtRect.Top != Info.FTxtRect.Top) Resultat += FinLigne;
    Resultat += Info.FTxtInfo;
    Precedent = &Info;
  }
  return Resultat;
}

std::vector<TRect> BandesSelectionHtml(const TListTxtInfo& AListe) {
  std::vector<TRect> Bandes;
  for (const TRectTextInfo& Info : AListe) {
    // Tops are compared before any band is inflated. Runs 10..40 and 45..90 of one line merge into
    // 10..90, which the growth then makes 9..91.
    if (!Bandes.empty() && Bandes.back().Top == Info.FTxtRect.Top)
      Bandes.back().Right = Info.FTxtRect.Right;
    else
      Bandes.push_back(Info.FTxtRect);
  }
  for (TRect& Bande : Bandes)
    Bande.Inflate(1, 1);
  return Bandes;
}

String TexteBrutHtml(THtmlDocument& ADocument) {
  if (!ADocument.DocumentReady()) ADocument.PrepareDocument();
  String Resultat;
  Rendre(&ADocument, Resultat);
  return Resultat;
}
