/*
 * Turns HTML source into a tree of nodes in one forward scan, then repairs its tables. Text and
 * known opening tags go under the nodes still open, and an end tag closes the nearest open node of
 * its kind with all it contains. The children lists and the flat list describe the same nodes, so
 * whatever moves or removes a node must update both. The stack of open nodes has a meaning only
 * during the scan.
 */
#include "html/ArbreHtml.h"

#include "html/ZvHtmlAnalyse.h"
#include "html/ZvHtmlBlock.h"

#include "noyau/texte/EntiteHtml.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/Verification.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

bool TArbreHtml::PrepareDocument() {
  FDocument.FPrepareTime = 0;
  ViderArbre();
  FDocument.FWordsSelected = false;
  FDocument.OublierTexteSimple();
  String& Html = FSource;
  if (Html.isEmpty()) return false;
  QElapsedTimer Chrono;
  Chrono.start();
  for (qsizetype Debut = Html.indexOf(u"<!"); Debut >= 0; Debut = Html.indexOf(u"<!")) {
    const qsizetype Fin = Html.indexOf(u'>', Debut);
    // An unterminated "<!" ends the loop, which would otherwise find it again forever. The scan
    // then takes it as text, as neither a letter nor "/" follows the "<".
    if (Fin < 0) break;
    Html.remove(Debut, Fin - Debut + 1);
  }
  FDocument.Racine().FState = TypeBlockState::opened;
  FOuverts.clear();
  // Taken after the removals, which move the characters: FSource must not change while these
  // pointers are in use.
  const QChar* const Source = Html.constData();
  const QChar* Marque = Source;
  const QChar* Position = Source;
  // Past the bound, the rest of the source is dropped: a document is never larger than that.
  const size_t NoeudsMax = OptionsLibrairies().GuiNorvik.NombreMaxNoeudsHtml;
  // Asked before each text or tag is handled. With a bound of 1000 and FNoeudsDevant at 200, it
  // answers true once this tree holds 800 nodes.
  const auto Plein = [&] {
    const size_t Noeuds = FNoeuds.size() + FNoeudsDevant;
    if (Noeuds < NoeudsMax) return false;
    qWarning().noquote() << Format(ZvDrawHTML_RS_TropDeNoeuds_DD, {Int64(Noeuds), Int64(Position - Source)});
    return true;
  };
  bool Tronque = false;
  // A node that raises (a picture that cannot be read) ends the parse: the nodes made so far stay.
  try {
    while (true) {
      // A "<" starts a tag only before a letter or "/": in "a < b" it stays text.
      while (!IsEndOfText(Position) && !(*Position == u'<' && (Position[1] == u'/' || Position[1].isLetter())))
        ++Position;
      if (IsEndOfText(Position)) break;
      if (Marque < Position) {
        if ((Tronque = Plein())) break;
        AjouterTexte(CopyRange(Marque, Position));
      }
      if ((Tronque = Plein())) break;
      ++Position;
      const bool Fermante = *Position == u'/';
      if (Fermante) ++Position;
      const QChar* DebutNom = Position;
      // In an opening tag "/" also ends the name, so "<br/>" gives "br". In an end tag the slash
      // was already passed.
      while (!IsEndOfText(Position) && *Position != u' ' && *Position != u'>' && *Position != u'\t' &&
             *Position != u'\r' && *Position != u'\n' && (Fermante || *Position != u'/'))
        ++Position;
      // A tag cut off by the end of the source gets an empty name rather than a partial one.
      const String Nom = IsEndOfText(Position) ? String() : CopyRange(DebutNom, Position).toLower();
      const QChar* FinNom = Position;
      while (!IsEndOfText(Position) && *Position != u'>')
        ++Position;
      if (Fermante)
        FermerBalise(Nom);
      else
        OuvrirBalise(Nom, FinNom, Position);
      Position = SkipChar(Position);
      Marque = Position;
    }
  } catch (const Exception&) {
    Tronque = true;
  }
  // The text after the last tag, which the loop leaves behind when it reaches the end. Testing
  // Tronque first also keeps Plein from logging its warning twice.
  if (!Tronque && Marque < Position && !Plein()) AjouterTexte(CopyRange(Marque, Position));
  // ReparerTables may free nodes, so no pointer to an open node is kept past this point.
  FOuverts.clear();
  ReparerTables();
  FDocument.Racine().FState = TypeBlockState::closed;
  FDocument.FPrepareTime = Chrono.nsecsElapsed() / 1e9;
  return Pret();
}

// Drops the closed nodes at the top of the stack, then looks from the innermost node outwards.
// When a block holds an open inline, text goes into the inline, while a new block skips it and
// goes into the block.
THtmlContent* TArbreHtml::DernierOuvert(bool ABloc) {
  while (!FOuverts.empty() && FOuverts.back()->FState != TypeBlockState::opened)
    FOuverts.pop_back();
  for (auto Noeud = FOuverts.rbegin(); Noeud != FOuverts.rend(); ++Noeud)
    if ((*Noeud)->FState == TypeBlockState::opened && (!ABloc || (*Noeud)->EstBloc())) return *Noeud;
  return &FDocument.Racine();
}

void TArbreHtml::OuvrirBalise(const String& ANom, const QChar* ADebutAttributs, const QChar* AFinAttributs) {
  TypeHtmlBlock GenreBloc{};
  TypeHtmlInLine GenreInline{};
  THtmlContent* Noeud = nullptr;
  // A tag that its parent refuses (too deep) is ignored like an unknown one; its content goes on.
  if (THtmlBlock::FindBlockType(ANom, GenreBloc)) {
    // The cast relies on DernierOuvert(true) returning a block, the root included.
    auto* Parent = static_cast<THtmlBlock*>(DernierOuvert(true));
    if (Parent->CanAddChild()) Noeud = Parent->AddBlockChild(GenreBloc);
  } else if (THtmlBlock::FindInLineType(ANom, GenreInline)) {
    THtmlContent* Parent = DernierOuvert(false);
    if (Parent->CanAddChild()) Noeud = Parent->AddInlineChild(GenreInline);
  }
  if (Noeud == nullptr) return;
  // A node at the depth bound takes no child: it need not be found again.
  if (Noeud->FState == TypeBlockState::opened && Noeud->Profondeur() < ProfondeurMaxHtml) FOuverts.push_back(Noeud);
  // The node is already in the tree: if decoding raises, it stays there and PrepareDocument ends
  // the scan.
  DecodeTagAttributes(Noeud, ADebutAttributs, AFinAttributs);
}

namespace {

// Marks the node and its subtree closed; a closed node's subtree is closed already.
void FermerSousArbreHtml(THtmlContent* ANoeud) {
  std::vector<THtmlContent*> AFermer{ANoeud};
  while (!AFermer.empty()) {
    THtmlContent* Noeud = AFermer.back();
    AFermer.pop_back();
    Noeud->FState = TypeBlockState::closed;
    for (THtmlContent* Enfant : Noeud->FChildNodes)
      if (Enfant->FState == TypeBlockState::opened) AFermer.push_back(Enfant);
  }
}

}  // namespace

void TArbreHtml::FermerBalise(const String& ANom) {
  TypeHtmlBlock GenreBloc{};
  TypeHtmlInLine GenreInline{};
  const bool Bloc = THtmlBlock::FindBlockType(ANom, GenreBloc);
  if (!Bloc && !THtmlBlock::FindInLineType(ANom, GenreInline)) return;
  // An end tag without an open element of its kind closes nothing.
  const auto DuGenre = [&](const THtmlContent* ANoeud) {
    return Bloc ? THtmlContent::TestBlockType(ANoeud, {GenreBloc})
                : THtmlContent::TestInLineType(ANoeud, {GenreInline});
  };
  // The innermost match wins, and what it contains closes with it: with B open inside A, the end
  // tag of A closes both.
  for (auto Noeud = FOuverts.rbegin(); Noeud != FOuverts.rend(); ++Noeud)
    if ((*Noeud)->FState == TypeBlockState::opened && DuGenre(*Noeud)) {
      FermerSousArbreHtml(*Noeud);
      break;
    }
  // The whole stack is filtered because closed nodes need not be at its end: a block opened while
  // an inline was open is placed outside that inline, and stays open above it when the inline
  // closes.
  std::erase_if(FOuverts, [](const THtmlContent* ANoeud) { return ANoeud->FState != TypeBlockState::opened; });
}

void TArbreHtml::AjouterTexte(String ATexte) {
  THtmlContent* Cible = DernierOuvert(false);
  const auto* Inline = Cible->EstBloc() ? nullptr : static_cast<const THtmlInLine*>(Cible);
  const TypeHtmlInLine Genre = Inline != nullptr ? Inline->FKind : TypeHtmlInLine::hiSpan;
  if (Genre == TypeHtmlInLine::hiTextArea) {
    FiltrerCaracteres(ATexte, u"\t\n"_s, true);
  } else if (Genre == TypeHtmlInLine::hiPre) {
    FiltrerCaracteres(ATexte, u"\n"_s, true);
  } else {
    // The line breaks and indentation between tags make no node. Entities are not decoded yet, so
    // "&nbsp;" counts as text.
    if (std::all_of(ATexte.begin(), ATexte.end(), [](QChar C) { return C.unicode() <= u' '; })) return;
    FiltrerCaracteres(ATexte, u"\t\n\r"_s, false);
  }
  if (ATexte.isEmpty()) return;
  THtmlInLine* Noeud = nullptr;
  // An option carries its text itself instead of receiving a text child.
  if (Genre == TypeHtmlInLine::hiOption)
    Noeud = static_cast<THtmlInLine*>(Cible);
  else if (Cible->CanAddChild())
    Noeud = Cible->AddInlineChild(TypeHtmlInLine::hiText);
  // Decoding comes last, once the tags are cut out: "&lt;b&gt;" becomes the visible text "<b>" and
  // not a tag.
  if (Noeud != nullptr) Noeud->FClearText = DecoderEntitesHtml(ATexte);
}

void TArbreHtml::RetirerDeLaListe(THtmlContent* ANoeud) {
  std::vector<THtmlContent*> Sousarbre{ANoeud};
  // Walked by index because the vector grows as it is read, which would invalidate iterators.
  for (size_t I = 0; I < Sousarbre.size(); ++I)
    Sousarbre.insert(Sousarbre.end(), Sousarbre[I]->FChildNodes.begin(), Sousarbre[I]->FChildNodes.end());
  // Sorted by address, so that a single pass over the flat list can find each node by binary
  // search.
  std::sort(Sousarbre.begin(), Sousarbre.end());
  std::erase_if(FNoeuds, [&Sousarbre](THtmlContent* ANoeud) {
    return std::binary_search(Sousarbre.begin(), Sousarbre.end(), ANoeud);
  });
}

void TArbreHtml::ReparerTables() {
  const auto EstGenre = [](const THtmlContent* ANoeud, TypeHtmlBlock AGenre) {
    return ANoeud != nullptr && ANoeud->EstBloc() && static_cast<const THtmlBlock*>(ANoeud)->FKind == AGenre;
  };
  for (size_t I = 0; I < FNoeuds.size(); ++I) {
    THtmlContent* Noeud = FNoeuds[I];
    const THtmlContent* Parent = Noeud->Parent();
    const bool DansTable = EstGenre(Parent, TypeHtmlBlock::hbTable) && !EstGenre(Noeud, TypeHtmlBlock::hbTr) &&
                           !EstGenre(Noeud, TypeHtmlBlock::hbCaption);
    const bool DansLigne = EstGenre(Parent, TypeHtmlBlock::hbTr) && !EstGenre(Noeud, TypeHtmlBlock::hbTd) &&
                           !EstGenre(Noeud, TypeHtmlBlock::hbTh);
    if (DansTable || DansLigne) EjectTableNode(Noeud, I);
  }
}

// Example for a stray node N of row R in table T: with the list [T, R, N, X] and AIndice 2, the
// list becomes [N, T, R, X]. Index 2 now holds R, and the walk goes on with X.
void TArbreHtml::EjectTableNode(THtmlContent* ANoeud, size_t& AIndice) {
  NORVIK_VERIFIER(AIndice < FNoeuds.size() && FNoeuds[AIndice] == ANoeud && ANoeud->Parent() != nullptr);
  THtmlContent* Parent = ANoeud->Parent();
  std::erase(Parent->FChildNodes, ANoeud);
  FNoeuds.erase(FNoeuds.begin() + static_cast<std::ptrdiff_t>(AIndice));
  THtmlContent* Table = Parent->Parent();
  while (Table != nullptr && !(Table->EstBloc() && static_cast<THtmlBlock*>(Table)->FKind == TypeHtmlBlock::hbTable))
    Table = Table->Parent();
  if (Table == nullptr) {
    // This must come before the node is freed, as it reads the children to find the subtree. The
    // index then steps back so that the walk's increment lands on the node that followed.
    RetirerDeLaListe(ANoeud);
    ANoeud->Free();
    --AIndice;
    return;
  }
  // The table comes before the node in the list: the node that followed it keeps its index.
  THtmlContent* Conteneur = Table->Parent();
  Conteneur->FChildNodes.insert(std::find(Conteneur->FChildNodes.begin(), Conteneur->FChildNodes.end(), Table), ANoeud);
  FNoeuds.insert(std::find(FNoeuds.begin(), FNoeuds.end(), Table), ANoeud);
  ANoeud->FParent = Conteneur;
  ANoeud->FParentBlock = nullptr;
}

void TArbreHtml::ViderArbre() {
  THtmlContent& Racine = FDocument.Racine();
  // Only the root's children are freed here, since deeper nodes belong to their parents.
  for (THtmlContent* Enfant : Racine.FChildNodes)
    Enfant->Free();
  Racine.FChildNodes.clear();
  FNoeuds.clear();
  // The marks may point to a node that was just freed.
  FDocument.MarquesSelection = {};
}

THtmlInLine* TArbreHtml::InsererApres(THtmlContent* ARef, TypeHtmlInLine AKind) {
  NORVIK_VERIFIER(ARef != nullptr && ARef->FEtat == &FDocument && ARef->FParent != nullptr);
  auto* Noeud = new THtmlInLine(AKind);
  THtmlContent* Parent = ARef->FParent;
  THtmlContent* Contenu = Noeud;
  Contenu->SetParent(Parent);
  Contenu->FEtat = &FDocument;
  // The new node is a sibling of ARef, hence the same depth; this is also why ARef must have a
  // parent.
  Contenu->FProfondeur = ARef->FProfondeur;
  Contenu->AppliquerDefautsDuGenre();
  Contenu->AssignDrawFunc();
  Contenu->FInternalUse = true;
  Parent->FChildNodes.insert(std::find(Parent->FChildNodes.begin(), Parent->FChildNodes.end(), ARef) + 1, Noeud);
  FNoeuds.push_back(Noeud);
  return Noeud;
}

void TArbreHtml::Reprendre(TArbreHtml& AAutre, const String& ASource) {
  THtmlContent& Racine = FDocument.Racine();
  THtmlContent& AutreRacine = AAutre.FDocument.Racine();
  Racine.FChildNodes.insert(Racine.FChildNodes.end(), AutreRacine.FChildNodes.begin(), AutreRacine.FChildNodes.end());
  // Both lists of AAutre are emptied once taken over, otherwise its ViderArbre would free nodes
  // that now belong to this tree.
  AutreRacine.FChildNodes.clear();
  // Each node changes document, but only the top ones change parent. The node bound is not tested
  // here: CompterDevant must have been called before AAutre was parsed.
  for (THtmlContent* Noeud : AAutre.FNoeuds) {
    Noeud->FEtat = &FDocument;
    Noeud->AssignDrawFunc();
    if (Noeud->FParent == &AutreRacine) Noeud->FParent = &Racine;
    Noeud->FParentBlock = nullptr;
    FNoeuds.push_back(Noeud);
  }
  AAutre.FNoeuds.clear();
  FSource += ASource;
}
