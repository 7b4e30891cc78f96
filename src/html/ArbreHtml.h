#pragma once
// The tree of a document: its source, the tree built from it, tables repaired, and the flat list of its nodes
// in document order. The document owns it; its nodes join the list through the document's state.

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlInLine.h"

#include "plateforme/Verification.h"

#include <vector>

inline constexpr TChaineRessource ZvDrawHTML_RS_TropDeNoeuds_DD{
    u"Document HTML tronqué : %d noeuds atteints, la suite du source est ignorée à partir du caractère %d",
    u"ZvDrawHTML_RS_TropDeNoeuds_DD"};

class TArbreHtml {
public:
  explicit TArbreHtml(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}
  TArbreHtml(const TArbreHtml&) = delete;
  TArbreHtml& operator=(const TArbreHtml&) = delete;

  // Every node but the document, in document order; the children own them.
  const std::vector<THtmlContent*>& Noeuds() const { return FNoeuds; }
  bool Pret() const { return !FNoeuds.empty(); }
  const String& Source() const { return FSource; }
  // The tree is built by the next parse.
  void AffecterSource(const String& ASource) { FSource = ASource; }
  // Builds the tree from the source, comments and declarations first removed from it; true when a node was
  // made. Past GuiNorvik.NombreMaxNoeudsHtml nodes, the rest of the source is dropped.
  bool PrepareDocument();
  // The nodes of the document that this tree, parsed apart, will join: they count against the bound.
  void CompterDevant(size_t ANombre) { FNoeudsDevant = ANombre; }
  // The nodes of a tree parsed apart from ASource move after this one's, and its source after this source.
  void Reprendre(TArbreHtml& AAutre, const String& ASource);
  // Frees every node: the children and the flat list.
  void ViderArbre();
  // A node attached to the tree joins the list last.
  void AjouterNoeud(THtmlContent* ANoeud) {
    NORVIK_VERIFIER_DEBOGAGE(ANoeud->Etat() == &FDocument);
    FNoeuds.push_back(ANoeud);
  }
  // The subtree leaves the list; its nodes are not freed.
  void RetirerDeLaListe(THtmlContent* ANoeud);
  // A node the document adds itself, right after ARef among its siblings and last in the flat list.
  THtmlInLine* InsererApres(THtmlContent* ARef, TypeHtmlInLine AKind);

private:
  // Closes the last open node of the kind; nothing when none is open.
  void FermerBalise(const String& ANom);
  void OuvrirBalise(const String& ANom, const QChar* ADebutAttributs, const QChar* AFinAttributs);
  void AjouterTexte(String ATexte);
  // The last open node (block when ABloc) that may still take a child, else the document.
  THtmlContent* DernierOuvert(bool ABloc);
  // Moves out of tables and rows what may not stand there.
  void ReparerTables();
  // Moves the node before the nearest enclosing table, or frees it when there is none; AIndice, its place
  // in the flat list, then names the last node handled, so that the walk goes on after it.
  void EjectTableNode(THtmlContent* ANoeud, size_t& AIndice);

  TEtatDocumentHtml& FDocument;
  String FSource;
  std::vector<THtmlContent*> FNoeuds;
  // The nodes of the document that a parsed part joins, counted against the bound of the setting
  // GuiNorvik.NombreMaxNoeudsHtml.
  size_t FNoeudsDevant = 0;
  // While parsing: the open nodes in the order they were opened.
  std::vector<THtmlContent*> FOuverts;
};
