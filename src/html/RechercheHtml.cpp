/*
 * Collects a document's text, splits its runs around searched words and finds the nodes under a
 * point. The text comes from a walk down the tree, while the search and the hit tests go through
 * the flat node list, backwards where the last node must win. A search changes the tree, so it
 * ends by dropping the cached texts. The hit tests depend on the rectangles that the last draw
 * left in the nodes.
 */
#include "html/RechercheHtml.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"

#include <algorithm>
#include <functional>

namespace {

bool EstBlancIndentationHtml(QChar C) {
  return C == u'\t' || C == u'\n' || C == u'\r' || C == u' ' || C == QChar(0x00A0);
}

// A run of blanks at the start goes, any other becomes its last character; only blanks stay as they are.
String FiltrerIndentationsHtml(const String& ATexte) {
  if (std::all_of(ATexte.begin(), ATexte.end(), EstBlancIndentationHtml)) return ATexte;
  String Resultat;
  Resultat.reserve(ATexte.size());
  qsizetype Position = 0;
  while (Position < ATexte.size()) {
    if (!EstBlancIndentationHtml(ATexte[Position])) {
      Resultat += ATexte[Position++];
      continue;
    }
    const qsizetype Debut = Position;
    while (Position < ATexte.size() && EstBlancIndentationHtml(ATexte[Position]))
      ++Position;
    // For two spaces, "a", a space, a line feed and "b", the first run has Debut 0 and is dropped,
    // while the second leaves its line feed, giving "a", line feed, "b". A run at the end also
    // leaves one blank.
    if (Debut > 0) Resultat += ATexte[Position - 1];
  }
  return Resultat;
}

// The texts of the runs of the subtree, the node first, after ATexte.
void AjouterTexteDesRunsHtml(const THtmlContent* ANoeud, String& ATexte) {
  // The type test must come before the cast. Other nodes add nothing themselves, but their
  // children are still visited.
  if (THtmlContent::TestInLineType(ANoeud, {TypeHtmlInLine::hiText}))
    ATexte += static_cast<const THtmlInLine*>(ANoeud)->FClearText;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes())
    AjouterTexteDesRunsHtml(Enfant, ATexte);
}

}  // namespace

void TRechercheHtml::OublierTexteSimple() {
  for (std::optional<String>& Texte : FPlainText)
    Texte.reset();
}

String TRechercheHtml::ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
  if (AForceDecode && !FArbre.Pret()) FArbre.PrepareDocument();
  // Only the text of the tree is kept: an unparsed source gives its text again once parsed.
  if (!FArbre.Pret()) {
    // The tags go first and the entities are decoded after: the other way round, an escaped
    // "&lt;b&gt;" would turn into a tag and be lost from the text.
    const String Texte = DecoderEntitesHtml(SupprimerBalises(FArbre.Source(), false));
    return AFiltrerIndentations ? FiltrerIndentationsHtml(Texte) : Texte;
  }
  std::optional<String>& Cache = FPlainText[AFiltrerIndentations ? 1 : 0];
  if (Cache) return *Cache;
  // The tree gives the order: a search or a changed text area puts the runs it makes last in the list.
  String Texte;
  AjouterTexteDesRunsHtml(&FDocument.Racine(), Texte);
  Cache = AFiltrerIndentations ? FiltrerIndentationsHtml(Texte) : Texte;
  return *Cache;
}

String TRechercheHtml::GetNodeText(const THtmlContent* AHC) {
  if (AHC == nullptr) return String();
  String Resultat;
  AjouterTexteDesRunsHtml(AHC, Resultat);
  return Resultat;
}

std::vector<THtmlInLine*> TRechercheHtml::SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites) {
  std::vector<THtmlInLine*> Resultat;
  FArbre.PrepareDocument();
  if (!FArbre.Pret()) return Resultat;
  const std::vector<THtmlContent*>& Noeuds = FArbre.Noeuds();
  // The word and the run go through the same folding before they are compared. With neither flag
  // set, "Été" and "ete" both become "ETE" and match.
  const auto Normaliser = [ASensibilites](const String& ATexte) {
    const String Texte = ASensibilites.Contient(TypeSearchSensitive::ssCaseSensitive) ? ATexte : ATexte.toUpper();
    return ASensibilites.Contient(TypeSearchSensitive::ssDiacriticsSensitive) ? Texte : SupprimerAccents(Texte);
  };
  for (const String& LMot : AWords) {
    const String Mot = Normaliser(LMot);
    // An empty word would be found at position 0 again and again without using up any text, and
    // the loop below would not end.
    if (Mot.isEmpty()) continue;
    // The size is read once for each word, so the runs that InsererApres adds to the list during
    // this pass are not visited by it; the next word does reach them. An index also stays valid
    // when the list grows, which an iterator would not.
    for (size_t Indice = Noeuds.size(); Indice-- > 0;) {
      if (!THtmlContent::TestInLineType(Noeuds[Indice], {TypeHtmlInLine::hiText})) continue;
      auto* Noeud = static_cast<THtmlInLine*>(Noeuds[Indice]);
      if (Noeud->FClearText.isEmpty()) continue;
      String Texte = Noeud->FClearText;
      String Normal = Normaliser(Texte);
      // Each turn cuts one occurrence out and goes on with what follows it. For "one two six" and
      // the word "two", the node keeps "one ", the highlight holds "two" and a new run after it
      // takes " six", which is searched next.
      for (qsizetype Position = Normal.indexOf(Mot); Position >= 0; Position = Normal.indexOf(Mot)) {
        const String Avant = Texte.left(Position);
        const String Apres = Texte.mid(Position + Mot.size());
        THtmlInLine* Surlignage = FArbre.InsererApres(Noeud, TypeHtmlInLine::hiSpan);
        Surlignage->FColors = CouleursHtml(TColor(0xE47501), GetCouleurTexteSelection(), clNone);
        auto* Occurrence = new THtmlInLine(TypeHtmlInLine::hiText);
        static_cast<THtmlContent*>(Surlignage)->Attacher(Occurrence);
        Occurrence->FInternalUse = true;
        Occurrence->FClearText = Texte.mid(Position, Mot.size());
        Resultat.push_back(Occurrence);
        if (!Avant.isEmpty()) {
          Noeud->FClearText = Avant;
          if (Apres.isEmpty()) break;
          Noeud = FArbre.InsererApres(Surlignage, TypeHtmlInLine::hiText);
        } else {
          // The occurrence opens the run, so no text is left in front of it: the node itself moves
          // behind the highlight and takes the rest. For "onetwo" and "one", the highlight holds
          // "one" and the node "two". When nothing follows, the node stays with an empty text,
          // which later words skip.
          std::erase(Noeud->FParent->FChildNodes, Noeud);
          auto& Freres = Noeud->FParent->FChildNodes;
          Freres.insert(std::find(Freres.begin(), Freres.end(), Surlignage) + 1, Noeud);
        }
        Noeud->FClearText = Apres;
        Texte = Apres;
        Normal = Normal.mid(Position + Mot.size());
      }
    }
  }
  FDocument.FWordsSelected = !Resultat.empty();
  OublierTexteSimple();
  // The nodes were visited backwards but the occurrences inside one run forwards. Once reversed,
  // the nodes of one word come in list order, the occurrences from the same run come last one
  // first, and the last word's results stand before the first word's.
  std::reverse(Resultat.begin(), Resultat.end());
  return Resultat;
}
bool TRechercheHtml::HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const {
  AHtmlContent = nullptr;
  const TPoint Point{AX, AY};
  const auto UnRectangle = [&Point](const THtmlContent* ANoeud) {
    return std::any_of(ANoeud->FRects.begin(), ANoeud->FRects.end(),
                       [&Point](const TRect& ARect) { return ARect.Contains(Point); });
  };
  const auto Premier = [&Point](const THtmlContent* ANoeud) {
    return !ANoeud->FRects.empty() && ANoeud->FRects.front().Contains(Point);
  };
  const std::vector<THtmlContent*>& Noeuds = FArbre.Noeuds();
  // One phase goes through the whole list before the next begins, so an input or a select wins
  // over a text at the same point, and an inline over a block, wherever they stand in the list.
  // Blocks are tested by their first rectangle alone.
  const std::function<bool(const THtmlContent*)> Phases[] = {
      [&](const THtmlContent* ANoeud) {
        return THtmlContent::TestInLineType(ANoeud, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect}) &&
               UnRectangle(ANoeud);
      },
      [&](const THtmlContent* ANoeud) {
        return THtmlContent::TestInLineType(ANoeud, {TypeHtmlInLine::hiTextArea}) && Premier(ANoeud);
      },
      [&](const THtmlContent* ANoeud) { return !ANoeud->EstBloc() && UnRectangle(ANoeud); },
      [&](const THtmlContent* ANoeud) { return ANoeud->EstBloc() && Premier(ANoeud); }};
  for (const auto& Phase : Phases)
    for (auto Noeud = Noeuds.rbegin(); Noeud != Noeuds.rend(); ++Noeud)
      if (Phase(*Noeud)) {
        AHtmlContent = *Noeud;
        return true;
      }
  // The document itself is the last resort, by its first rectangle, which Draw makes as wide as
  // the destination.
  if (Premier(&FDocument.Racine())) AHtmlContent = &FDocument.Racine();
  return AHtmlContent != nullptr;
}

bool TRechercheHtml::HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const {
  // Unlike HitTest, this leaves AHtmlBlock as it was when nothing is hit, so the caller must go by
  // the result.
  for (auto Noeud = FArbre.Noeuds().rbegin(); Noeud != FArbre.Noeuds().rend(); ++Noeud)
    if (THtmlContent::TestBlockType(*Noeud, ABlockTypes) &&
        std::any_of((*Noeud)->FRects.begin(), (*Noeud)->FRects.end(), [AX, AY](const TRect& ARect) {
          return ARect.Contains(TPoint{AX, AY});
        })) {
      AHtmlBlock = static_cast<THtmlBlock*>(*Noeud);
      return true;
    }
  return false;
}

bool TRechercheHtml::HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes,
                                   THtmlInLine*& AHtmlInLine) const {
  // The test uses the one area given by ZoneRect, not each painted rectangle. AHtmlInLine is not
  // written when nothing is hit.
  for (auto Noeud = FArbre.Noeuds().rbegin(); Noeud != FArbre.Noeuds().rend(); ++Noeud)
    if (THtmlContent::TestInLineType(*Noeud, AInlineTypes) && (*Noeud)->ZoneRect().Contains(TPoint{AX, AY})) {
      AHtmlInLine = static_cast<THtmlInLine*>(*Noeud);
      return true;
    }
  return false;
}

void TRechercheHtml::GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks,
                                   std::vector<THtmlInLine*>& AInlines) const {
  ABlocks.clear();
  AInlines.clear();
  for (THtmlContent* Noeud : FArbre.Noeuds()) {
    // A node without painted rectangles is still tested, by its ZoneRect. The walk goes forwards,
    // so both lists keep the order of the nodes.
    const bool Dessus = Noeud->FRects.empty() ? Noeud->ZoneRect().Contains(APt)
                                              : std::any_of(Noeud->FRects.begin(), Noeud->FRects.end(),
                                                            [&APt](const TRect& ARect) { return ARect.Contains(APt); });
    if (!Dessus) continue;
    if (Noeud->EstBloc())
      ABlocks.push_back(static_cast<THtmlBlock*>(Noeud));
    else
      AInlines.push_back(static_cast<THtmlInLine*>(Noeud));
  }
}
