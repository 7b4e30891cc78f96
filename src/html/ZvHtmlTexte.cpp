/*
 * Turns a parsed HTML tree into plain text, and cuts its text nodes so that searched words stand
 * in coloured spans. FChildNodes gives the order of siblings in the tree, while FNoeuds lists
 * nodes flat for ToPlainText and SearchWords to walk; InsererApres adds a node to both. Because a
 * search rewrites text nodes, it finishes with OublierTexteSimple, as ToPlainText caches its
 * results.
 */
#include "html/ZvDrawHTML.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"

#include <algorithm>

// The text of the tree: plain text, the text of a subtree, and the search of words, which puts each
// occurrence in a highlight.

namespace {

bool EstBlancIndentation(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' ' || C == QChar(0x00A0); }

// A run of blanks at the start goes, any other becomes its last character; only blanks stay as they are.
String FiltrerIndentations(const String& ATexte) {
  if (std::all_of(ATexte.begin(), ATexte.end(), EstBlancIndentation)) return ATexte;
  String Resultat;
  Resultat.reserve(ATexte.size());
  qsizetype Position = 0;
  while (Position < ATexte.size()) {
    if (!EstBlancIndentation(ATexte[Position])) {
      Resultat += ATexte[Position++];
      continue;
    }
    const qsizetype Debut = Position;
    while (Position < ATexte.size() && EstBlancIndentation(ATexte[Position]))
      ++Position;
    // Debut is 0 only for a run that opens the text: "\n  a \tb\n" gives "a\tb\n", the closing run
    // being kept as one character.
    if (Debut > 0) Resultat += ATexte[Position - 1];
  }
  return Resultat;
}

}  // namespace

String THtmlDocument::ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
  if (AForceDecode && !DocumentReady()) PrepareDocument();
  // Only the text of the tree is kept: an unparsed source gives its text again once parsed.
  if (!DocumentReady()) {
    // Tags go before entities are decoded; in the other order, a written "&lt;b&gt;" would become
    // a tag and be lost.
    const String Texte = DecoderEntitesHtml(SupprimerBalises(FHTMLString, false));
    return AFiltrerIndentations ? FiltrerIndentations(Texte) : Texte;
  }
  // One slot for raw text, one for filtered text. Being optional, a slot also remembers an empty
  // result.
  std::optional<String>& Cache = FPlainText[AFiltrerIndentations ? 1 : 0];
  if (Cache) return *Cache;
  String Texte;
  for (const THtmlContent* Noeud : FNoeuds)
    if (TestInLineType(Noeud, {TypeHtmlInLine::hiText})) Texte += static_cast<const THtmlInLine*>(Noeud)->FClearText;
  // Filtering the joined text, not each node, lets a run of blanks that straddles two nodes shrink
  // to one: "a " then " b" gives "a b".
  Cache = AFiltrerIndentations ? FiltrerIndentations(Texte) : Texte;
  return *Cache;
}

String THtmlDocument::GetNodeText(const THtmlContent* AHC) {
  if (AHC == nullptr) return String();
  String Resultat;
  if (TestInLineType(AHC, {TypeHtmlInLine::hiText})) Resultat += static_cast<const THtmlInLine*>(AHC)->FClearText;
  for (const THtmlContent* Enfant : AHC->FChildNodes)
    Resultat += GetNodeText(Enfant);
  return Resultat;
}

// ARef must have a parent that lists it, since the new node goes one place after it there.
THtmlInLine* THtmlDocument::InsererApres(THtmlContent* ARef, TypeHtmlInLine AKind) {
  auto* Noeud = new THtmlInLine(AKind);
  THtmlContent* Parent = ARef->FParent;
  THtmlContent* Contenu = Noeud;
  Contenu->SetParent(Parent);
  Contenu->FDocument = this;
  Contenu->FProfondeur = ARef->FProfondeur;
  Contenu->AppliquerDefautsDuGenre();
  Contenu->AssignDrawFunc();
  Contenu->FInternalUse = true;
  Parent->FChildNodes.insert(std::find(Parent->FChildNodes.begin(), Parent->FChildNodes.end(), ARef) + 1, Noeud);
  FNoeuds.push_back(Noeud);
  return Noeud;
}

std::vector<THtmlInLine*> THtmlDocument::SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites) {
  std::vector<THtmlInLine*> Resultat;
  PrepareDocument();
  if (!DocumentReady()) return Resultat;
  const auto Normaliser = [ASensibilites](const String& ATexte) {
    const String Texte = ASensibilites.Contient(TypeSearchSensitive::ssCaseSensitive) ? ATexte : ATexte.toUpper();
    return ASensibilites.Contient(TypeSearchSensitive::ssDiacriticsSensitive) ? Texte : SupprimerAccents(Texte);
  };
  for (const String& LMot : AWords) {
    const String Mot = Normaliser(LMot);
    // An empty word would match at position 0 without consuming anything, and the inner loop would
    // not end.
    if (Mot.isEmpty()) continue;
    // The index starts from the size at the beginning of this word, so nodes that InsererApres
    // appends meanwhile wait for the next word. An index also survives a reallocation of FNoeuds.
    for (size_t Indice = FNoeuds.size(); Indice-- > 0;) {
      if (!TestInLineType(FNoeuds[Indice], {TypeHtmlInLine::hiText})) continue;
      auto* Noeud = static_cast<THtmlInLine*>(FNoeuds[Indice]);
      if (Noeud->FClearText.isEmpty()) continue;
      String Texte = Noeud->FClearText;
      String Normal = Normaliser(Texte);
      for (qsizetype Position = Normal.indexOf(Mot); Position >= 0; Position = Normal.indexOf(Mot)) {
        // With "un mot ici" and "mot", Position is 3: the node keeps "un ", the span receives
        // "mot", and a new text node takes " ici", where the search goes on.
        const String Avant = Texte.left(Position);
        const String Apres = Texte.mid(Position + Mot.size());
        THtmlInLine* Surlignage = InsererApres(Noeud, TypeHtmlInLine::hiSpan);
        Surlignage->FColors = CouleursHtml(TColor(0xE47501), GetCouleurTexteSelection(), clNone);
        auto* Occurrence = new THtmlInLine(TypeHtmlInLine::hiText);
        static_cast<THtmlContent*>(Surlignage)->Attacher(Occurrence);
        Occurrence->FInternalUse = true;
        Occurrence->FClearText = Texte.mid(Position, Mot.size());
        Resultat.push_back(Occurrence);
        if (!Avant.isEmpty()) {
          Noeud->FClearText = Avant;
          if (Apres.isEmpty()) break;
          Noeud = InsererApres(Surlignage, TypeHtmlInLine::hiText);
        } else {
          // Nothing precedes the occurrence, so the node itself moves behind the span and keeps
          // the rest, even when that is empty.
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
  FWordsSelected = !Resultat.empty();
  OublierTexteSimple();
  std::reverse(Resultat.begin(), Resultat.end());
  return Resultat;
}
