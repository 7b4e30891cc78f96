/*
 * Maintains an ordered tree of nodes with folding and check boxes inside a display table. The link
 * between parent and child is stored twice, in the parent's NumerosFils and in the child's
 * NumeroPere, and both must change together. Number 0 stands for FRacine, which is kept outside
 * the table and holds the top-level nodes. Most edits read copies, change them, write them back
 * and end in MettreAJourArbre, which renews what is derived: last nodes, check states, order and
 * visibility. DebutMiseAJour suspends that work until FinMiseAJour does it once.
 */
#include "listes/listes/arbres/TableAffTreeList.h"

#include "html/ZvDrawHTML.h"
#include "objets/metainfo/ChampsRTTI.h"

#include <QSet>

#include <algorithm>

TypeTreeNode TypeTreeNode::DefaultTreeNode(const String& ACaption, TObject* AData) {
  TypeTreeNode Noeud;
  Noeud.Caption = ACaption;
  Noeud.Data = AData;
  return Noeud;
}

// The document is allocated here and freed by AvantSuppression when the node leaves the table.
// Copies of the node share the pointer, so none of them may free it.
TypeTreeNode TypeTreeNode::DefaultHtmlTreeNode(const String& AHTML, TObject* AData) {
  TypeTreeNode Noeud = DefaultTreeNode(String(), AData);
  Noeud.HtmlDocument = new THtmlDocument();
  Noeud.HtmlDocument->AffecterHTML(AHTML);
  return Noeud;
}

void TypeTreeNode::SetCheckOpts(bool AChecked, TypeNodeCheck AType, TypeChildCheckCtrls ACheckCtrls,
                                Integer AGroupIndex) {
  Checked = AChecked;
  CheckType = AType;
  CheckCtrls = ACheckCtrls;
  GroupIndex = AGroupIndex;
}

TTableAffTreeList::TTableAffTreeList() {
  DeclarerChampsTechniques(u"NumeroPere"_s, String(), String(), u"EstDeploye"_s, u"ChampTri"_s, u"Visible"_s);
  FIndexArbre = CreerIndexSurChamps({TInfosChamps::GetInfoChamp(GetInfosChamps(), u"ChampTri"_s)}, String());
  // The root counts as visible and deployed, so that top-level nodes have no folded ancestor.
  FRacine = TypeTreeNode::DefaultTreeNode(String(), nullptr);
  FRacine.Visible = true;
  FRacine.EstDeploye = true;
}

// Hands out a copy, so a change takes effect only once EcrireOuRacine is called with the same
// number. Number 0 always succeeds; an unknown number gives false.
bool TTableAffTreeList::LireOuRacine(Cardinal ANumero, TypeTreeNode& ANoeud) const {
  if (ANumero != 0) return LireNoeud(ANumero, ANoeud);
  ANoeud = FRacine;
  return true;
}

void TTableAffTreeList::EcrireOuRacine(Cardinal ANumero, const TypeTreeNode& ANoeud) {
  if (ANumero == 0)
    FRacine = ANoeud;
  else
    EcrireNoeud(ANumero, ANoeud);
}

// Check states come before the recalculation, and OnModification comes last, when the tree is
// consistent again. During a grouped update nothing happens at all, not even the event.
void TTableAffTreeList::MettreAJourArbre(bool AOrdre, bool ACoches, bool AVisibilite) {
  if (FEnMiseAJour) return;
  FDerniersNoeuds.Initialiser();
  // Follows the last child downwards and keeps the nodes that have children themselves. With top
  // nodes 1 and 2, where 2 ends in the leaf 5, the list holds just 2.
  for (Cardinal Numero = GetDernierFils(0); Numero != 0 && GetNombreFils(Numero) > 0; Numero = GetDernierFils(Numero))
    FDerniersNoeuds.Ajouter(Numero);
  if (ACoches) {
    // Depth first from the top, each node brought into line with its own state.
    const QList<Cardinal> Racines = FRacine.NumerosFils.GetCopieTableau();
    // Pushed in reverse, because takeLast serves the end first: top nodes 1, 2 are stacked as 2, 1
    // and visited as 1, 2.
    QList<Cardinal> Pile(Racines.crbegin(), Racines.crend());
    while (!Pile.isEmpty()) {
      const Cardinal Numero = Pile.takeLast();
      TypeTreeNode Noeud;
      if (!LireNoeud(Numero, Noeud)) continue;
      // Applying a node's own state again enforces the radio, group and cascade rules.
      // OnNoeudCoche fires even if nothing changes; handlers can tell this pass from a click by
      // ccConstraints.
      ModifierCoche(Numero, Noeud.Checked, TypeCheckContext::ccConstraints);
      const QList<Cardinal> Fils = Noeud.NumerosFils.GetCopieTableau();
      Pile.append(QList<Cardinal>(Fils.crbegin(), Fils.crend()));
    }
  }
  // Recalculer takes visibility first and order second, the reverse of this method's parameters.
  Recalculer(AVisibilite, AOrdre);
  if (OnModification) OnModification();
}

// Depth first along the child lists; the levels are written in place with the ranks.
void TTableAffTreeList::CalculerOrdre() {
  FMaxImagesGauche = 0;
  FNiveauMax = 1;
  std::vector<TLigneTri> Lignes;
  Lignes.reserve(std::size_t(GetNombreArticles()));
  QSet<Cardinal> Places;
  std::vector<std::pair<Cardinal, Integer>> Pile;
  const auto Empiler = [&](const TypeListe<Cardinal>& AFils, Integer ANiveau) {
    for (Integer I = AFils.Nombre - 1; I >= 0; --I)
      Pile.emplace_back(AFils.GetElement(I), ANiveau);
  };
  Empiler(FRacine.NumerosFils, 1);
  const auto Placer = [&](Cardinal ANumero, Integer ANiveau) {
    auto* Noeud = const_cast<TypeTreeNode*>(Article(ANumero, TypeArticleAbsent::abNil));
    // A node is placed once, even if two child lists name it or the lists form a loop, so the walk
    // ends.
    if (!Noeud || Places.contains(ANumero)) return static_cast<TypeTreeNode*>(nullptr);
    Places.insert(ANumero);
    FMaxImagesGauche = std::max(FMaxImagesGauche, Noeud->LeftImageIndex.Nombre);
    FNiveauMax = std::max(FNiveauMax, ANiveau);
    if (Noeud->Level != ANiveau) {
      Noeud->Level = ANiveau;
      MarquerModifie(ANumero);
    }
    Lignes.push_back({Noeud, ANumero});
    return Noeud;
  };
  // With top nodes 1 and 2, and 3 and 4 under 1, the order is 1, 3, 4, 2 and the levels are 1, 2,
  // 2, 1.
  while (!Pile.empty()) {
    const auto [Numero, Niveau] = Pile.back();
    Pile.pop_back();
    if (const TypeTreeNode* Noeud = Placer(Numero, Niveau)) Empiler(Noeud->NumerosFils, Niveau + 1);
  }
  // Nodes that no child list holds any longer still get a rank, after the others.
  for (TEnumerateurArticlesXi Curseur(this); Curseur.MoveNext();)
    Placer(Curseur.Current(), 1);
  AppliquerOrdre(Lignes);
  QList<Cardinal> Ordre;
  Ordre.reserve(qsizetype(Lignes.size()));
  for (const TLigneTri& Ligne : Lignes)
    Ordre.append(Ligne.Numero);
  FIndexArbre->ReconstruireDansOrdre(Ordre);
}

// Position 2 puts the node first among the children, any other value last. Returns 0 without
// touching the parent if the parent is unknown or the row cannot be added. Use DebutMiseAJour
// around many additions, since each one otherwise updates the whole tree.
Cardinal TTableAffTreeList::AjouterNoeud(Cardinal ANumeroPere, Integer APosition, const TypeTreeNode& ANoeud) {
  TypeTreeNode Pere;
  if (!LireOuRacine(ANumeroPere, Pere)) return 0;
  TypeTreeNode Noeud = ANoeud;
  Noeud.NumeroPere = ANumeroPere;
  Noeud.Level = Pere.Level + 1;
  if (ANumeroPere == 0) Noeud.Visible = true;
  // Under a cascading parent with an unticked box the new node starts disabled; if the parent is
  // ticked or has no box, it takes over the parent's Enabled.
  if (Pere.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade))
    Noeud.Enabled = Pere.CheckType != TypeNodeCheck::ncNone && !Pere.Checked ? false : Pere.Enabled;
  const Cardinal Numero = Ajouter(Noeud);
  if (Numero == 0) return 0;
  if (APosition == 2)
    Pere.NumerosFils.Inserer(0, Numero);
  else
    Pere.NumerosFils.Ajouter(Numero);
  EcrireOuRacine(ANumeroPere, Pere);
  MettreAJourArbre(true, true, true);
  return Numero;
}

// APosition is 0 for before the sibling, 1 for after it, 2 for first and anything else for last.
// Next to 7 in the list 5, 7, position 0 gives 5, new, 7 and position 1 gives 5, 7, new.
Cardinal TTableAffTreeList::AjouterNoeudFrere(Cardinal ANumeroFrere, Integer APosition, const TypeTreeNode& ANoeud) {
  TypeTreeNode Frere, Pere;
  if (!LireNoeud(ANumeroFrere, Frere) || !LireOuRacine(Frere.NumeroPere, Pere)) return 0;
  TypeTreeNode Noeud = ANoeud;
  Noeud.NumeroPere = Frere.NumeroPere;
  Noeud.Level = Frere.Level;
  if (Pere.CheckType != TypeNodeCheck::ncNone && !Pere.Checked) Noeud.Enabled = false;
  const Cardinal Numero = Ajouter(Noeud);
  if (Numero == 0) return 0;
  const Integer Index = Pere.NumerosFils.IndexDe(ANumeroFrere);
  switch (APosition) {
  case 0: Pere.NumerosFils.Inserer(Index, Numero); break;
  case 1: Pere.NumerosFils.Inserer(Index + 1, Numero); break;
  case 2: Pere.NumerosFils.Inserer(0, Numero); break;
  default: Pere.NumerosFils.Ajouter(Numero); break;
  }
  EcrireOuRacine(Frere.NumeroPere, Pere);
  MettreAJourArbre(true, true, true);
  return Numero;
}

// Sorts the direct children alone. The sort is stable, so equal indexes keep their order, and
// nodes left at the default -1 come before those numbered from 0. Pass false for ARafraichir to
// sort several parents before one update.
void TTableAffTreeList::CustomSortNode(Cardinal ANumero, bool ARafraichir) {
  TypeTreeNode Noeud;
  if (!LireOuRacine(ANumero, Noeud) || Noeud.NumerosFils.Nombre == 0) return;
  QList<Cardinal> Fils = Noeud.NumerosFils.GetCopieTableau();
  std::stable_sort(Fils.begin(), Fils.end(), [this](Cardinal A, Cardinal B) {
    const TypeTreeNode* NA = Article(A, TypeArticleAbsent::abDefaut);
    const TypeTreeNode* NB = Article(B, TypeArticleAbsent::abDefaut);
    return NA->CustomSortIndex < NB->CustomSortIndex;
  });
  Noeud.NumerosFils.AffecterTableau(Fils);
  EcrireOuRacine(ANumero, Noeud);
  if (ARafraichir) MettreAJourArbre(true, false, false);
}

Integer TTableAffTreeList::GetIndexDansPere(Cardinal ANumero) {
  TypeTreeNode Noeud, Pere;
  if (!LireNoeud(ANumero, Noeud) || !LireOuRacine(Noeud.NumeroPere, Pere)) return -1;
  return Pere.NumerosFils.IndexDe(ANumero);
}

Integer TTableAffTreeList::GetNombreFils(Cardinal ANumero) {
  TypeTreeNode Noeud;
  return LireOuRacine(ANumero, Noeud) ? Noeud.NumerosFils.Nombre : 0;
}

// Starts at 1 and adds one for the node and for each ancestor, so a top-level node gives 2 and its
// child 3. Vus ends the climb if the parent links form a loop.
Integer TTableAffTreeList::GetProfondeur(Cardinal ANumero) {
  Integer Profondeur = 1;
  QSet<Cardinal> Vus;
  for (Cardinal Numero = ANumero; Numero != 0 && ArticleExiste(Numero) && !Vus.contains(Numero);
       Numero = GetNumeroPere(Numero)) {
    Vus.insert(Numero);
    ++Profondeur;
  }
  return Profondeur;
}

Cardinal TTableAffTreeList::GetPremierFils(Cardinal ANumero) {
  TypeTreeNode Noeud;
  return LireOuRacine(ANumero, Noeud) && Noeud.NumerosFils.Nombre > 0 ? Noeud.NumerosFils.GetElement(0) : 0;
}

Cardinal TTableAffTreeList::GetDernierFils(Cardinal ANumero) {
  TypeTreeNode Noeud;
  return LireOuRacine(ANumero, Noeud) && Noeud.NumerosFils.Nombre > 0 ? Noeud.NumerosFils.GetElement(-1) : 0;
}

// Positions in the index count from 1 and follow the depth-first order, folded nodes included.
// CalculerOrdre rebuilds the index, so it lags behind during a grouped update.
Cardinal TTableAffTreeList::GetDernierNoeud() { return FIndexArbre->NumeroEnPosition(GetNombreNoeuds()); }

Cardinal TTableAffTreeList::GetPremierNoeud() { return FIndexArbre->NumeroEnPosition(1); }

Cardinal TTableAffTreeList::GetFrereSuivant(Cardinal ANumero) {
  TypeTreeNode Noeud, Pere;
  if (!LireNoeud(ANumero, Noeud) || !LireOuRacine(Noeud.NumeroPere, Pere)) return 0;
  const Integer Index = Pere.NumerosFils.IndexDe(ANumero);
  return Index >= 0 && Index + 1 < Pere.NumerosFils.Nombre ? Pere.NumerosFils.GetElement(Index + 1) : 0;
}

Cardinal TTableAffTreeList::GetFrerePrecedent(Cardinal ANumero) {
  TypeTreeNode Noeud, Pere;
  if (!LireNoeud(ANumero, Noeud) || !LireOuRacine(Noeud.NumeroPere, Pere)) return 0;
  const Integer Index = Pere.NumerosFils.IndexDe(ANumero);
  return Index > 0 ? Pere.NumerosFils.GetElement(Index - 1) : 0;
}

// A node without children has nothing to fold, unless HasChildren announces some still to be
// loaded. The current state selects the event, and without a handler the change is accepted.
bool TTableAffTreeList::AutoriserChangementDeploiement(Cardinal ANumero, const TypeTreeNode& ANoeud) {
  if (ANoeud.NumerosFils.Nombre == 0 && !ANoeud.HasChildren) return false;
  bool Accepter = true;
  const TProcAcceptNodeEvent& Evenement = ANoeud.EstDeploye ? OnAutoriserRepli : OnAutoriserDeploiement;
  if (Evenement) Evenement(this, ANumero, ANoeud, Accepter);
  return Accepter;
}

bool TTableAffTreeList::DeployerLigne(Cardinal ANumero, bool ADeploye) {
  TypeTreeNode Noeud;
  if (!LireNoeud(ANumero, Noeud) || !AutoriserChangementDeploiement(ANumero, Noeud)) return false;
  // The handler may have loaded the children meanwhile.
  if (Noeud.HasChildren && Noeud.NumerosFils.Nombre == 0 && OnAutoriserDeploiement &&
      (!LireNoeud(ANumero, Noeud) || Noeud.NumerosFils.Nombre == 0))
    return false;
  // A node whose children were just loaded by the handler has been read again above; writing the
  // earlier copy back would wipe its new child list.
  Noeud.EstDeploye = ADeploye;
  EcrireNoeud(ANumero, Noeud);
  MettreAJourArbre(false, false, true);
  return true;
}

bool TTableAffTreeList::DeployerLigne(Cardinal ANumero, bool ADeployer, Integer, QList<Cardinal>& ANumeros) {
  ANumeros.clear();
  return DeployerLigne(ANumero, ADeployer);
}

bool TTableAffTreeList::ToutDeployer(bool ADeployer, Integer, QList<Cardinal>& ANumerosModifies) {
  ANumerosModifies.clear();
  for (const Cardinal Numero : GetNumerosArticles())
    DeployerLigne(Numero, ADeployer);
  return true;
}

// A refusal, by a leaf or by a handler, ends the recursion in that branch. The 0 skipped here is
// the mark GetListeFils returns for children not loaded yet.
void TTableAffTreeList::ChangerDeploiement(Cardinal ANumero, bool ADeploye, bool ARecursif) {
  if (!DeployerLigne(ANumero, ADeploye) || !ARecursif) return;
  for (const Cardinal Fils : GetListeFils(ANumero, true, false))
    if (Fils != 0) ChangerDeploiement(Fils, ADeploye, true);
}

void TTableAffTreeList::Replier(Cardinal ANumero, bool ARecursif) { ChangerDeploiement(ANumero, false, ARecursif); }

void TTableAffTreeList::Deployer(Cardinal ANumero, bool ARecursif) { ChangerDeploiement(ANumero, true, ARecursif); }

void TTableAffTreeList::DeployerAncetres(Cardinal ANumero) {
  TypeTreeNode Noeud;
  if (!LireNoeud(ANumero, Noeud) || Noeud.Visible) return;
  for (Cardinal Pere = Noeud.NumeroPere; Pere != 0; Pere = GetNumeroPere(Pere))
    if (!DeployerLigne(Pere, true)) return;
}

// Enabling also removes the lock, because CascaderActivation would otherwise disable the node
// again and ModifierCoche would ignore it. The children are not touched.
void TTableAffTreeList::SetNoeudActif(Cardinal ANumero, bool AEnabled) {
  TypeTreeNode Noeud;
  if (!LireNoeud(ANumero, Noeud)) return;
  Noeud.Enabled = AEnabled;
  if (AEnabled) Noeud.LockEnableCheck = false;
  EcrireNoeud(ANumero, Noeud);
}

// A single 0 means that children exist but are not loaded, so callers must filter it out.
// Descendants come depth first: children 3 and 4, with 6 under 3, give 3, 6, 4.
QList<Cardinal> TTableAffTreeList::GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier) {
  TypeTreeNode Noeud;
  if (!LireOuRacine(ANumeroPere, Noeud)) return {};
  if (Noeud.NumerosFils.Nombre == 0) return Noeud.HasChildren ? QList<Cardinal>{0} : QList<Cardinal>();
  QList<Cardinal> Fils = Noeud.NumerosFils.GetCopieTableau();
  if (AFilsDirects) return Fils;
  QList<Cardinal> Resultat;
  for (const Cardinal Numero : Fils) {
    Resultat.append(Numero);
    for (const Cardinal Descendant : GetListeFils(Numero, false, ATrier))
      if (Descendant != 0) Resultat.append(Descendant);
  }
  return Resultat;
}

bool TTableAffTreeList::ToutEstDeploye() {
  bool AvecFils = false;
  for (const TArticleEnumere<TypeTreeNode> Article : *this) {
    if (Article.Contenu.NumerosFils.Nombre == 0) continue;
    AvecFils = true;
    if (!Article.Contenu.EstDeploye) return false;
  }
  return AvecFils;
}

bool TTableAffTreeList::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  const TypeTreeNode* Noeud = Article(ANumero, TypeArticleAbsent::abNil);
  if (!Noeud) return false;
  AInfosCumul.CreateLevel(Noeud->EstDeploye, Noeud->Level, GetProfondeur(ANumero), TypeDessinCumul::dcLigneCustom);
  AInfosCumul.AvecCouleurs = false;
  return true;
}

// Works on the stored node itself, not on a copy, so the pointer is cleared where it lives and a
// number listed twice does not free the document twice.
void TTableAffTreeList::AvantSuppression(std::span<const Cardinal> ANumeros) {
  for (const Cardinal Numero : ANumeros)
    if (auto* Noeud = const_cast<TypeTreeNode*>(Article(Numero, TypeArticleAbsent::abNil));
        Noeud && Noeud->HtmlDocument) {
      Noeud->HtmlDocument->Free();
      Noeud->HtmlDocument = nullptr;
    }
}

void TTableAffTreeList::ReplierSiSansFils(Cardinal ANumero, TypeTreeNode& ANoeud) {
  if (!ANoeud.EstDeploye || ANoeud.NumerosFils.Nombre > 0) return;
  bool Accepter = true;
  if (OnReplierSansFils) OnReplierSansFils(this, ANumero, ANoeud, Accepter);
  if (Accepter) ANoeud.EstDeploye = false;
}

// The set is completed with all descendants and freed of duplicates: 3 and its child 6 both
// requested give 3, 6, 6, then 3, 6. The handler judges the whole set before anything changes.
void TTableAffTreeList::SupprimerNoeuds(std::span<const Cardinal> ANumeros) {
  QList<Cardinal> Ensemble;
  for (const Cardinal Numero : ANumeros)
    if (ArticleExiste(Numero)) Ensemble += QList<Cardinal>{Numero} + GetListeFils(Numero, false, false);
  Ensemble.removeAll(0);
  std::sort(Ensemble.begin(), Ensemble.end());
  Ensemble.erase(std::unique(Ensemble.begin(), Ensemble.end()), Ensemble.end());
  if (Ensemble.isEmpty()) return;
  bool Accepter = true;
  if (OnSuppressionNoeuds) OnSuppressionNoeuds(this, Ensemble, Accepter);
  if (!Accepter) return;
  // Only the requested nodes are taken out of their parents' lists; their descendants go together
  // with the parents that list them. This runs before the deletion, while nodes and parents can
  // still be read.
  for (const Cardinal Numero : ANumeros) {
    TypeTreeNode Noeud, Pere;
    if (!LireNoeud(Numero, Noeud) || !LireOuRacine(Noeud.NumeroPere, Pere)) continue;
    Pere.NumerosFils.Supprimer(Numero);
    if (Noeud.NumeroPere != 0) ReplierSiSansFils(Noeud.NumeroPere, Pere);
    EcrireOuRacine(Noeud.NumeroPere, Pere);
  }
  SupprimerArticles(Ensemble);
  MettreAJourArbre(false, false, true);
}

// The root is not an article, so emptying the table would leave its child list naming deleted
// nodes.
void TTableAffTreeList::Vider() {
  FRacine.NumerosFils.Initialiser();
  TXiTableAffListe<TypeTreeNode>::Vider();
}

// Updates do not nest: an inner call returns false, and its caller must not call FinMiseAJour,
// which would end the outer update early.
bool TTableAffTreeList::DebutMiseAJour() {
  if (FEnMiseAJour) return false;
  FEnMiseAJour = true;
  return true;
}

bool TTableAffTreeList::FinMiseAJour() {
  if (!FEnMiseAJour) return false;
  // Cleared first, since MettreAJourArbre returns at once while the flag is set.
  FEnMiseAJour = false;
  MettreAJourArbre(true, true, true);
  return true;
}

bool TTableAffTreeList::EstDansSousArbre(Cardinal ANumero, Cardinal ARacineSousArbre) {
  QSet<Cardinal> Vus;
  for (Cardinal Numero = ANumero; Numero != 0 && !Vus.contains(Numero); Numero = GetNumeroPere(Numero)) {
    if (Numero == ARacineSousArbre) return true;
    Vus.insert(Numero);
  }
  return false;
}

// Dropping inside the target makes the node its child; the other two kinds make it a sibling. A
// target within the node's own subtree is refused, except the node itself when not dropped inside.
bool TTableAffTreeList::DeplacerNoeud(Cardinal ANumero, Cardinal ANumeroCible, TypeDropKind AGenre) {
  TypeTreeNode Noeud, Cible;
  if (!LireNoeud(ANumero, Noeud) || !LireNoeud(ANumeroCible, Cible)) return false;
  // Into its own subtree the node would leave the tree.
  if (EstDansSousArbre(ANumeroCible, ANumero) && (AGenre == TypeDropKind::dkInside || ANumeroCible != ANumero))
    return false;
  const Cardinal AncienPere = Noeud.NumeroPere;
  if (AGenre == TypeDropKind::dkInside) {
    TypeTreeNode Ancien;
    if (!LireOuRacine(AncienPere, Ancien)) return false;
    Ancien.NumerosFils.Supprimer(ANumero);
    ReplierSiSansFils(AncienPere, Ancien);
    EcrireOuRacine(AncienPere, Ancien);
    // If the target is also the old parent, its copy still lists the node. Moving 5 into 2, whose
    // children are 5, 6, would then give 5, 6, 5 instead of 6, 5.
    if (AncienPere == ANumeroCible) LireNoeud(ANumeroCible, Cible);
    if (Cible.IndexDropIn == TypeIndexDropIn::idiInsertFirst)
      Cible.NumerosFils.Inserer(0, ANumero);
    else
      Cible.NumerosFils.Ajouter(ANumero);
    EcrireNoeud(ANumeroCible, Cible);
    Noeud.NumeroPere = ANumeroCible;
    Noeud.Level = Cible.Level + 1;
    EcrireNoeud(ANumero, Noeud);
    DeployerLigne(ANumeroCible, true);
  } else if (AncienPere == Cible.NumeroPere) {
    TypeTreeNode Pere;
    LireOuRacine(AncienPere, Pere);
    Pere.NumerosFils.Deplacer(Pere.NumerosFils.IndexDe(ANumero), Pere.NumerosFils.IndexDe(ANumeroCible));
    EcrireOuRacine(AncienPere, Pere);
  } else {
    TypeTreeNode Ancien, Nouveau;
    if (!LireOuRacine(AncienPere, Ancien) || !LireOuRacine(Cible.NumeroPere, Nouveau)) return false;
    // The node takes the target's index for dkUp and the next one otherwise: beside a target at
    // index 1, that is 1 or 2.
    const Integer Index = Nouveau.NumerosFils.IndexDe(ANumeroCible);
    Nouveau.NumerosFils.Inserer(AGenre == TypeDropKind::dkUp ? Index : Index + 1, ANumero);
    Ancien.NumerosFils.Supprimer(ANumero);
    ReplierSiSansFils(AncienPere, Ancien);
    EcrireOuRacine(AncienPere, Ancien);
    EcrireOuRacine(Cible.NumeroPere, Nouveau);
    Noeud.NumeroPere = Cible.NumeroPere;
    Noeud.Level = Cible.Level;
    EcrireNoeud(ANumero, Noeud);
  }
  MettreAJourArbre(true, false, true);
  return true;
}

bool TTableAffTreeList::DeplacerParmiFreres(Cardinal ANumero, Integer ASens) {
  TypeTreeNode Noeud, Pere;
  if ((ASens != 1 && ASens != -1) || !LireNoeud(ANumero, Noeud) || !LireOuRacine(Noeud.NumeroPere, Pere)) return false;
  const Integer Index = Pere.NumerosFils.IndexDe(ANumero);
  const Integer Autre = Index + ASens;
  if (Index < 0 || Autre < 0 || Autre >= Pere.NumerosFils.Nombre) return false;
  Pere.NumerosFils.Deplacer(Index, Autre);
  EcrireOuRacine(Noeud.NumeroPere, Pere);
  MettreAJourArbre(true, false, false);
  return true;
}

void TTableAffTreeList::GetEtatFleches(Cardinal ANumero, bool& AEtatFlecheBas, bool& AEtatFlecheHaut) {
  AEtatFlecheHaut = GetFrerePrecedent(ANumero) != 0;
  AEtatFlecheBas = GetFrereSuivant(ANumero) != 0;
}

// The node is written before the event, so a handler that reads the table finds the new state. The
// caller's copy is updated as well, which the cascades that follow rely on.
void TTableAffTreeList::EcrireCoche(Cardinal ANumero, TypeTreeNode& ANoeud, bool AChecked, TypeCheckContext AContext) {
  ANoeud.Checked = AChecked;
  EcrireNoeud(ANumero, ANoeud);
  if (OnNoeudCoche) OnNoeudCoche(this, ANumero, ANoeud, AContext);
}

// Each descendant is usable when its parent is, and checked when the parent has a check box.
void TTableAffTreeList::CascaderActivation(const TypeTreeNode& APere, bool AChecked) {
  for (Integer I = 0; I < APere.NumerosFils.Nombre; ++I) {
    const Cardinal Numero = APere.NumerosFils.GetElement(I);
    TypeTreeNode Fils;
    if (!LireNoeud(Numero, Fils)) continue;
    // One failing condition is enough to disable the child: a locked child stays disabled under an
    // enabled parent. The recursion gets the updated child, so a disabled node disables all below
    // it.
    Fils.Enabled = AChecked && APere.Enabled && !Fils.LockEnableCheck &&
                   (APere.CheckType == TypeNodeCheck::ncNone || APere.Checked);
    EcrireNoeud(Numero, Fils);
    CascaderActivation(Fils, AChecked);
  }
}

// From the parent up: checked when one checked box or switch is among its children.
void TTableAffTreeList::AccorderParents(Cardinal ANumeroPere) {
  for (Cardinal Numero = ANumeroPere; Numero != 0;) {
    TypeTreeNode Pere;
    if (!LireNoeud(Numero, Pere)) return;
    bool UnCoche = false;
    for (Integer I = 0; I < Pere.NumerosFils.Nombre && !UnCoche; ++I) {
      const TypeTreeNode* Fils = Article(Pere.NumerosFils.GetElement(I), TypeArticleAbsent::abNil);
      UnCoche = Fils && Fils->Checked &&
                (Fils->CheckType == TypeNodeCheck::ncCheck || Fils->CheckType == TypeNodeCheck::ncToggle);
    }
    if (Pere.Checked != UnCoche) {
      // Written directly, as ModifierCoche would apply the radio and group rules and start another
      // climb from this node.
      EcrireCoche(Numero, Pere, UnCoche, TypeCheckContext::ccConstraints);
      if (Pere.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) CascaderActivation(Pere, UnCoche);
    }
    Numero = Pere.NumeroPere;
  }
}

// Writes the state, cascades it, then restores the rules among siblings and along links. The radio
// and group rules read the siblings from the table, so the node must be written first. A node
// without a box, or a locked one, is left alone.
void TTableAffTreeList::ModifierCoche(Cardinal ANumero, bool AChecked, TypeCheckContext AContext) {
  TypeTreeNode Noeud;
  if (!LireNoeud(ANumero, Noeud) || Noeud.CheckType == TypeNodeCheck::ncNone || Noeud.LockEnableCheck) return;
  const bool AvaitCoche = Noeud.Checked;
  EcrireCoche(ANumero, Noeud, AChecked, AContext);
  if (Noeud.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) CascaderActivation(Noeud, AChecked);
  TypeTreeNode Pere;
  LireOuRacine(Noeud.NumeroPere, Pere);
  const QList<Cardinal> Freres = Pere.NumerosFils.GetCopieTableau();
  if (Noeud.CheckType == TypeNodeCheck::ncRadio) {
    QList<Cardinal> Coches;
    for (const Cardinal Frere : Freres)
      if (const TypeTreeNode* F = Article(Frere, TypeArticleAbsent::abNil);
          F && F->CheckType == TypeNodeCheck::ncRadio && F->Checked)
        Coches.append(Frere);
    // A set of radio nodes keeps one choice: unticking the chosen one ticks it again, and if none
    // was chosen the first radio sibling is taken.
    if (Coches.isEmpty()) {
      Cardinal ACocher = AvaitCoche ? ANumero : 0;
      for (qsizetype I = 0; I < Freres.size() && ACocher == 0; ++I)
        if (const TypeTreeNode* F = Article(Freres.at(I), TypeArticleAbsent::abNil);
            F && F->CheckType == TypeNodeCheck::ncRadio)
          ACocher = Freres.at(I);
      TypeTreeNode Choisi;
      if (ACocher != 0 && LireNoeud(ACocher, Choisi)) EcrireCoche(ACocher, Choisi, true, AContext);
    } else if (Coches.size() > 1) {
      // The node just ticked wins, otherwise the first ticked one. With 4 ticked, ticking 6 leaves
      // 4 and 6 in Coches; 6 is kept and 4 is unticked.
      const Cardinal Garde = AChecked ? ANumero : Coches.first();
      for (const Cardinal Frere : Coches) {
        TypeTreeNode F;
        if (Frere == Garde || !LireNoeud(Frere, F)) continue;
        EcrireCoche(Frere, F, false, AContext);
        if (F.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) CascaderActivation(F, false);
      }
    }
    return;
  }
  // Siblings with the same GroupIndex should keep one tick: if 7 and 8 share a group and 8 alone
  // was ticked, unticking 8 ticks 7. The nested call passes true, so it cannot enter this block
  // again.
  if (!AChecked && Noeud.GroupIndex >= 0) {
    Cardinal Premier = 0;
    bool UnCoche = false;
    for (const Cardinal Frere : Freres)
      if (const TypeTreeNode* F = Article(Frere, TypeArticleAbsent::abNil); F && F->GroupIndex == Noeud.GroupIndex) {
        if (Premier == 0) Premier = Frere;
        UnCoche = UnCoche || F->Checked;
      }
    if (!UnCoche && Premier != 0) ModifierCoche(Premier, true, TypeCheckContext::ccConstraints);
  }
  // Passed down on a user action alone; otherwise the pass in MettreAJourArbre would overwrite the
  // children's own states with the parent's. Locked children keep theirs.
  if (AContext == TypeCheckContext::ccUserAction && Noeud.CheckCtrls.Contient(TypeChildCheckCtrl::ccCheckedLink))
    for (Integer I = 0; I < Noeud.NumerosFils.Nombre; ++I)
      if (const TypeTreeNode* F = Article(Noeud.NumerosFils.GetElement(I), TypeArticleAbsent::abNil);
          F && !F->LockEnableCheck)
        ModifierCoche(Noeud.NumerosFils.GetElement(I), AChecked, TypeCheckContext::ccUserAction);
  // Pere was read before the changes above, but only its CheckCtrls is used; AccorderParents reads
  // the node again.
  if (Noeud.NumeroPere != 0 && Pere.CheckCtrls.Contient(TypeChildCheckCtrl::ccCheckedLink))
    AccorderParents(Noeud.NumeroPere);
}
