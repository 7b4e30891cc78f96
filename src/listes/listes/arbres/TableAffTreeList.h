#pragma once
// The display table of tree lists: the nodes of a tree held as rows, shown as a flat list in depth-first
// order, each with its level, collapsed subtrees left out. The table keeps the parent and child links, the
// levels, the order, the deployment and the visibility of every node, the check boxes with their radio,
// group, cascade and link rules, and moves, sorts and deletes nodes. Node 0 is the root, kept apart.
//
// Every structural change recalculates what it touches over the whole tree; DebutMiseAJour / FinMiseAJour
// put the recalculation off to the end of a batch. Main thread only.

#include "listes/listes/arbres/I_TreeTabAffList.h"
#include "listes/listes/tables/XiTableAffListe.h"

class TTableAffTreeList : public TXiTableAffListe<TypeTreeNode> {
  NORVIK_CLASSE(TTableAffTreeList, TXiTableAffListe<TypeTreeNode>);
  TTableAffTreeList();

  // APosition 2 first among the children, 3 last; 0 when the parent does not exist.
  Cardinal AjouterNoeud(Cardinal ANumeroPere, Integer APosition, const TypeTreeNode& ANoeud);
  // APosition 0 just before the sibling, 1 just after, 2 first, 3 last; 0 when the sibling does not exist.
  Cardinal AjouterNoeudFrere(Cardinal ANumeroFrere, Integer APosition, const TypeTreeNode& ANoeud);
  // The children by ascending CustomSortIndex.
  void CustomSortNode(Cardinal ANumero, bool ARafraichir);
  Integer GetIndexDansPere(Cardinal ANumero);
  // 1 for the root, 2 for a top-level node.
  Integer GetProfondeur(Cardinal ANumero);
  Cardinal GetPremierFils(Cardinal ANumero);
  Cardinal GetDernierFils(Cardinal ANumero);
  Cardinal GetDernierNoeud();
  Cardinal GetFrereSuivant(Cardinal ANumero);
  Cardinal GetFrerePrecedent(Cardinal ANumero);
  Integer GetNombreNoeuds() const { return GetNombreArticles(); }
  Cardinal GetPremierNoeud();
  bool EstEnMiseAJour() const { return FEnMiseAJour; }
  // With ARecursif, each child whose own change was accepted, depth first.
  void Replier(Cardinal ANumero, bool ARecursif);
  void Deployer(Cardinal ANumero, bool ARecursif);
  // A hidden node comes into sight: its ancestors are deployed up to the first refusal.
  void DeployerAncetres(Cardinal ANumero);
  void SetNoeudActif(Cardinal ANumero, bool AEnabled);
  // The nodes and their whole subtrees, in one step.
  void SupprimerNoeuds(std::span<const Cardinal> ANumeros);
  // False when the block was already open; blocks do not nest.
  bool DebutMiseAJour();
  bool FinMiseAJour();
  void Vider() override;
  // A target inside the node's own subtree is refused: false, nothing changed.
  bool DeplacerNoeud(Cardinal ANumero, Cardinal ANumeroCible, TypeDropKind AGenre);
  // ASens 1 with the next sibling, -1 with the previous one.
  bool DeplacerParmiFreres(Cardinal ANumero, Integer ASens);
  void GetEtatFleches(Cardinal ANumero, bool& AEtatFlecheBas, bool& AEtatFlecheHaut);
  bool AutoriserChangementDeploiement(Cardinal ANumero, const TypeTreeNode& ANoeud);
  void ModifierCoche(Cardinal ANumero, bool AChecked, TypeCheckContext AContext);
  bool LireNoeud(Cardinal ANumero, TypeTreeNode& ANoeud) const { return Lire(ANumero, ANoeud); }
  // Through the collection, its hooks included; nothing is recalculated.
  void EcrireNoeud(Cardinal ANumero, const TypeTreeNode& ANoeud) { Modifier(ANumero, ANoeud); }
  const TypeTreeNode& GetRacine() const { return FRacine; }
  void SetRacine(const TypeTreeNode& ANoeud) { FRacine = ANoeud; }
  const TypeListe<Cardinal>& GetDerniersNoeuds() const { return FDerniersNoeuds; }
  Integer GetMaxImagesGauche() const { return FMaxImagesGauche; }
  Integer GetNiveauMax() const { return FNiveauMax; }
  TIndexComparaison_* GetIndexArbre() const { return FIndexArbre; }

  // One node, deployed or folded when allowed; the visibility follows.
  bool DeployerLigne(Cardinal ANumero, bool ADeploye);

  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  bool DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) override;
  bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) override;
  // The children; [0] for a node whose children are not loaded yet.
  QList<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier) override;
  bool AFils(Cardinal ANumero) override { return !GetListeFils(ANumero, true, false).isEmpty(); }
  Integer GetNombreFils(Cardinal ANumero) override;
  bool ToutEstDeploye() override;
  // Frees the HTML documents of the nodes that go.
  void AvantSuppression(std::span<const Cardinal> ANumeros) override;

  TProcAcceptNodeEvent OnAutoriserDeploiement;
  TProcAcceptNodeEvent OnAutoriserRepli;
  TProcCheckNodeEvent OnNoeudCoche;
  TProcAcceptNodeEvent OnReplierSansFils;
  TProcDeletingEvent OnSuppressionNoeuds;
  std::function<void()> OnModification;

protected:
  ~TTableAffTreeList() override = default;
  void CalculerOrdre() override;

private:
  // The root for 0; false for a number that designates no node.
  bool LireOuRacine(Cardinal ANumero, TypeTreeNode& ANoeud) const;
  void EcrireOuRacine(Cardinal ANumero, const TypeTreeNode& ANoeud);
  void MettreAJourArbre(bool AOrdre, bool ACoches, bool AVisibilite);
  // Folds a deployed node left without children, unless OnReplierSansFils refuses.
  void ReplierSiSansFils(Cardinal ANumero, TypeTreeNode& ANoeud);
  void ChangerDeploiement(Cardinal ANumero, bool ADeploye, bool ARecursif);
  bool EstDansSousArbre(Cardinal ANumero, Cardinal ARacineSousArbre);
  void EcrireCoche(Cardinal ANumero, TypeTreeNode& ANoeud, bool AChecked, TypeCheckContext AContext);
  void CascaderActivation(const TypeTreeNode& APere, bool AChecked);
  void AccorderParents(Cardinal ANumeroPere);

  bool FEnMiseAJour = false;
  TIndexComparaison_* FIndexArbre;
  TypeTreeNode FRacine;
  TypeListe<Cardinal> FDerniersNoeuds;
  Integer FMaxImagesGauche = 0;
  Integer FNiveauMax = 1;
};
