#pragma once
// Display tables: the collections whose rows a list shows. The table decides which rows are visible (rows
// under a collapsed parent are hidden), their order (two sort keys with their directions, inside the parent
// hierarchy for a tree), which rows are grouping rows and whether they are deployed, and keeps the list's
// selection by reference keys so that it survives a rebuild of the rows. The list reaches it through its
// interfacer (IInterfaceurListe) and hears of every change through the table's hook.
//
// The technical fields (parent, grouping, deployable, deployed, sort value, visible) are named by the derived
// table and bound by name. Order, visibility and deployment are written straight into the stored rows in one
// pass, outside the hooks and transactions: no index of the table but its own may compare them. The display
// index is then rebuilt once and the list told once; changes of the data still reach the list row by row.
//
// Created with Creer<...>() without automatic freeing; its creator frees it with Free. Main thread only.

#include "listes/listes/tables/I_InterfaceurListe.h"
#include "listes/listes/tables/TriLignes.h"
#include "objets/collections/Xi.h"
#include "plateforme/RefFaible.h"

#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

class TInterfaceurListe;
class THookXiModification;

// A row's reference key: the values of the reference fields, one per level.
using TypeCleReference = QList<Cardinal>;

class TXiTableAffListe_ : public TCustomXi {
  NORVIK_CLASSE(TXiTableAffListe_, TCustomXi);
  explicit TXiTableAffListe_(const TDescriptionArticle& ADescription);

  // Tells the list, then lets the derived table see every row go, while it is still whole.
  void Free() override;

  // Binds the roles by field name; an empty name, a missing field or one of the wrong type binds nothing.
  // The parent field is Cardinal; grouping, deployable, deployed and visible are Boolean; the sort value is
  // Cardinal or Integer. A parent name makes the rows a tree. Creates the display index.
  void DeclarerChampsTechniques(const String& ANomPere, const String& ANomEstUnCumul, const String& ANomDeployable,
                                const String& ANomDeploye, const String& ANomValeurTri, const String& ANomVisible);

  IRef<IInterfaceurListe> GetInterfaceur() const;
  TIndexComparaison_* GetIndexComparaison() const { return FIndexAffichage; }
  void SetIndexComparaison(TIndexComparaison_* AIndex) { FIndexAffichage = AIndex; }
  Integer GetNombreLignesTriees() const;
  // Ranks count from 1; 0 outside the display index.
  Cardinal GetNumeroAuRang(Integer ARang) const;
  Integer GetRangDuNumero(Cardinal ANumero) const;
  // Rows by parent number, then display order; nil without a parent field.
  TIndexComparaison_* GetIndexPere();

  TypeClesTri GetClesTri() const { return FClesTri; }
  // Sorts again at once and restores the remembered selection, as ValiderModifications does; the visibility
  // is computed again only when the rows, their deployment, the tree flag or the remembered selection changed
  // since it last was (a table whose own filter changes validates).
  void SetClesTri(const TypeClesTri& ACles);
  TypeSensTri GetSensTriCles() const { return FSensTri; }
  void SetSensTri(const TypeSensTri& ASens) { FSensTri = ASens; }
  // The direction of key 1 or 2.
  ShortInt GetSensTri(Integer ACle) const { return FSensTri[ACle == 2 ? 1 : 0]; }

  // Computes visibility and order again, then gives the list back its remembered selection (mode 1).
  void ValiderModifications();
  // The same, for a caller whose rows were only appended since the last pass, with the comparison and its own
  // visibility test unchanged: the new rows alone get their visibility and their place among the rows already
  // sorted, which keep theirs, in the order a whole pass would give. Any other change since (of the rows, a
  // deployment, the tree flag, the remembered selection) makes it a whole pass, sorting only the new rows.
  void ValiderAjouts();
  void MettreAJourVisibilite();

  // Deploys or folds one stored row when it is deployable and its state differs; the list is told by the
  // caller's next recalculation. True when the row changed.
  bool DeployerArticle(Cardinal ANumero, bool ADeployer);
  bool DeployerLignes(std::span<const Cardinal> ANumeros, bool ADeployer, Integer AParam,
                      QList<Cardinal>& ANumerosModifies);

  // 0: the list's selection given back as it is; 1: the remembered keys; 2: the same, forgetting the keys of
  // rows that are gone.
  void RestaurerSelection(Integer AMode);
  bool AvecReferences() const { return !FChampsReferences.isEmpty(); }
  TypeCleReference GetReferencesArticle(Cardinal ANumero) const;
  Cardinal ChercherNumeroParReferences(const TypeCleReference& ACle);
  void MemoriserSelection(std::span<const Cardinal> ARangs);
  void AjouterLigneSelection(Cardinal ARang);
  void RetirerLigneSelection(Cardinal ARang);
  const QList<TypeCleReference>& GetSelectionMemorisee() const { return FSelection; }

  bool SupprimerArticles(std::span<const Cardinal> ANumeros) override;

  virtual void SurNotificationTable() {}
  // Rows about to be deleted, still whole.
  virtual void AvantSuppression(std::span<const Cardinal>) {}
  virtual bool EstLigneVisible(Cardinal ANumero);
  virtual bool EstAffichable(const void* AArticle) = 0;
  virtual Integer ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) = 0;
  virtual bool EstDeployable(Cardinal ANumero, const void* AArticle);
  virtual void ApresDeploiement(Cardinal, const void*, bool) {}
  virtual bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul);
  virtual void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const void* AArticle) = 0;
  virtual bool DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros);
  virtual bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies);
  // Children in the order of the index by parent, each followed by its descendants unless AFilsDirects;
  // with ATrier only the rows of the display index, in display order.
  virtual QList<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier);
  virtual bool AFils(Cardinal ANumero);
  virtual Integer GetNombreFils(Cardinal ANumero);
  virtual Cardinal GetNumeroPere(Cardinal ANumero);
  // Whether a handled key gave the order; ACle -2 is the table's own final order.
  virtual bool CompareParCle(const void* AArticle1, const void* AArticle2, Integer ACle, Integer& AResultat) = 0;
  virtual bool GetAvecArborescence();
  virtual void SetAvecArborescence(bool AValeur);
  virtual bool ToutEstDeploye();
  virtual void ListeLignesModifiees(Integer, QList<Cardinal>& ANumeros) { ANumeros.clear(); }

protected:
  ~TXiTableAffListe_() override;

  using TLigneTri = TLigneATrier;
  // Sorts by ComparerDeuxLignes, stably; a typed table sorts without the untyped detour.
  virtual void TrierLignes(std::vector<TLigneTri>& ALignes);
  // Whether A comes strictly before B in the order TrierLignes gives.
  virtual bool EstAvant(const void* AArticle1, const void* AArticle2);

  // The fields whose values make a row's reference key, one per level; Cardinal fields only.
  void DeclarerChampsReferences(const QStringList& ANoms);
  void SetDeploiementDesactive(bool AValeur) { FDeploiementDesactive = AValeur; }
  bool GetDeploiementDesactive() const { return FDeploiementDesactive; }
  bool EstDeploye(const void* AArticle) const;
  bool EstVisible(const void* AArticle) const;
  Cardinal LireNumeroPere(const void* AArticle) const;
  bool AvecCumuls() const { return FChampCumul != nullptr; }
  const TInfoChamp* ChampDeploye() const { return FChampDeploye; }
  // Recomputes the visibility after deployment changes and tells the list.
  void ApresChangementDeploiement(Integer AParam, QList<Cardinal>& ANumeros);
  // One pass over the rows: visibility, then order, written in place; then the display index rebuilt and the
  // list told, once.
  void Recalculer(bool AVisibilite, bool AOrdre);
  // Sorts the rows, inside the parent hierarchy for a tree, and gives them their ranks.
  virtual void CalculerOrdre();
  // The rows take their ranks from their place in ALignes.
  void AppliquerOrdre(const std::vector<TLigneTri>& ALignes);
  // A row whose technical fields were written in place: the list hears of it at the end of the pass.
  void MarquerModifie(Cardinal ANumero);
  // An index of the table, ordered by the fields (ties by number), over the rows whose Boolean field
  // ANomFiltre is true, or every row.
  TIndexComparaison_* CreerIndexSurChamps(const QList<TInfoChamp*>& AChamps, const String& ANomFiltre);

private:
  friend class THookXiModification;
  friend class TInterfaceurListe;

  void PlacerHookEnDernier();
  // Writes each row's visible field and keeps the flags in FVisibles.
  void CalculerVisibilite();
  // False, with FArbreRegulier cleared, when a row's parent is missing or the parents loop.
  bool OrdonnerEnArbre(std::vector<TLigneTri>& ALignes) const;
  // The rows appended since the last pass placed without touching the others: visibility and rank of the new
  // rows only, the table's indexes moving each of them. False, with the rows and the order as they were, when
  // something else changed or the new rows are too many to be worth it.
  bool PlacerAjoutsSeuls();
  // The display index, the index by parent and those by references that exist.
  QList<TIndexComparaison_*> IndexesPropres() const;
  // The new rows placed in AOrdre, the tree order, from AOrdreTrie, the sorted order that holds them; AAjouts
  // receives them parents first. False when a row's parent is missing, the new rows' parents loop or a row's
  // place would take a long search.
  bool InsererEnArbre(std::vector<Cardinal>& AOrdre, const std::vector<Cardinal>& AOrdreTrie,
                      std::vector<Cardinal>& AAjouts) const;
  // The new row ANumero takes its rank and its visibility; AIndexes move it as for a modification through the
  // collection.
  void EcrireChampsTechniques(Cardinal ANumero, Cardinal ARang, const QList<TIndexComparaison_*>& AIndexes);
  // The rows sorted, when the last sort is known and only appends followed it: the new rows placed by a
  // binary search, each after the rows it ties with whose numbers are lower, as the stable sort would.
  bool PlacerAjouts(std::vector<TLigneTri>& ALignes);
  // The rows appended since the last sort, sorted; false when that sort is not known.
  bool NouvellesLignes(std::vector<TLigneTri>& ANouvelles);
  // The last sorted order with those rows in their places.
  std::vector<Cardinal> FusionnerAjouts(const std::vector<TLigneTri>& ANouvelles);
  // The shown rows by sort value then number, the display index's own order, and their contents when the pass
  // that sorted them left them (AContenus empty otherwise).
  void OrdreIndexAffichage(std::vector<Cardinal>& ANumeros, std::vector<const void*>& AContenus);
  void DeployerAscendantsSelection();
  void SignalerModifiesEnPlace();
  // Marks the rows that a pass added to FModifies without marks, before a row may come a second time.
  void PoserMarques();
  void NotifierModifies();
  TIndexComparaison_* IndexAJour(TIndexComparaison_* AIndex);
  TIndexComparaison_* GetIndexReferences();
  TIndexComparaison_* GetIndexNiveauReference(Integer ANiveau);
  // The scratch row holding only the given reference values.
  const void* CleDeRecherche(const TypeCleReference& ACle);
  void NotifierListe(std::span<const Cardinal> ANumeros, Integer APosition, TypeChangementListe AGenre);
  // The hook saw a change of the rows.
  void ApresChangementLignes() {
    FOrdre.clear();
    FContenusOrdre = {};
    FOrdreTrie.clear();
    FAjoutes.clear();
    FVisibiliteAJour = false;
    FVisibles.clear();
  }
  // The rows already placed keep their order and visibility; the new row waits for the next pass.
  void ApresAjoutLigne(Cardinal ANumero) {
    if (FOrdreTrie.empty())
      FVisibiliteAJour = false;
    else
      FAjoutes.push_back(ANumero);
    NoterVisible(ANumero);
  }
  // The row's visible field, as it now stands, goes into FVisibles when that is kept.
  void NoterVisible(Cardinal ANumero);

  // Before the interfacer, which is made from it; cut as the table is freed.
  TCibleRefsFaibles<TXiTableAffListe_> FCible{this};
  TInterfaceurListe* FInterfaceur;
  THookXiModification* FHook;
  QList<TypeCleReference> FSelection;
  TInfoChamp* FChampPere = nullptr;
  TInfoChamp* FChampDeployable = nullptr;
  TInfoChamp* FChampDeploye = nullptr;
  TInfoChamp* FChampCumul = nullptr;
  TInfoChamp* FChampVisible = nullptr;
  TInfoChamp* FChampTri = nullptr;
  QList<TInfoChamp*> FChampsReferences;
  TIndexComparaison_* FIndexAffichage = nullptr;
  TIndexComparaison_* FIndexPere = nullptr;
  TIndexComparaison_* FIndexReferences = nullptr;
  QList<TIndexComparaison_*> FIndexNiveauxReferences;
  // Indexes that compare the sort value since the last in-place rewrite of the ranks.
  QList<TIndexComparaison_*> FIndexesPerimes;
  TypeClesTri FClesTri{-1, -1};
  TypeSensTri FSensTri{1, 1};
  bool FArborescence = false;
  // Rows by rank as last computed; emptied by any change of the rows but an addition.
  std::vector<Cardinal> FOrdre;
  // The contents of FOrdre's rows, from the sort that placed them until the display index is built again.
  std::vector<const void*> FContenusOrdre;
  // The rows as last sorted, before the tree order, and the rows appended since; emptied by any other change.
  std::vector<Cardinal> FOrdreTrie;
  std::vector<Cardinal> FAjoutes;
  // Every row of the last tree order had its parent and no loop of parents: appended rows may be placed alone.
  bool FArbreRegulier = false;
  // Ranks are 1, 2, 3… until the table validates appends; then spaced, so that new rows fit between them.
  bool FRangsEspaces = false;
  // The pass under way comes from ValiderAjouts.
  bool FAjoutsSeuls = false;
  bool FVisibiliteEnCours = false;
  // The visible fields were computed since the last change of what visibility reads: the rows, the deployed
  // fields, the tree flag and the remembered selection (whose ancestors a tree deploys). Rows appended since
  // (FAjoutes) are not counted: they wait for the next pass.
  bool FVisibiliteAJour = false;
  // The pass under way, which DeployerAscendantsSelection may join.
  bool FEnRecalcul = false;
  // Every row's visible field by slot (number less Base() + 1), false for a free slot: what the rows hold, so
  // that a pass need not read them all; empty when not known.
  std::vector<bool> FVisibles;
  // Rows whose technical fields were written in place since the list was last told, each once; the first
  // FModifiesSansMarque of them, from a pass that rewrote the ranks alone, have no mark yet.
  std::vector<bool> FMarquesModifies;
  std::vector<Cardinal> FModifies;
  std::size_t FModifiesSansMarque = 0;
  void* FTampon = nullptr;
  bool FDeploiementDesactive = false;
  TSurChangementListe FSurChangement;
  TSurDestructionListe FSurDestruction;
  TSurNotificationTable FSurNotification;
  IRef<ISelectionManagerListe> FSelectionManager;
};

// The typed display table that forms derive from. A derived table orders its rows by answering
// CompareParCle for the keys it knows, by declaring the keys that a value of the record orders
// (DeclarerCleTri), or by overriding ComparerLignes.
template <class T>
class TXiTableAffListe : public TXiTableAffListe_, public IXiType<T> {
  NORVIK_CLASSE(TXiTableAffListe, TXiTableAffListe_);
  TXiTableAffListe() : TXiTableAffListe_(TArticle<T>::DecrireArticle()) {}

  void ContenuVide(void* AContenu) const override { *static_cast<T*>(AContenu) = T{}; }
  Cardinal Ajouter(const T& AValeur) { return AjouterArticle(&AValeur); }
  bool Modifier(Cardinal ANumero, const T& AValeur) { return ModifierArticle(ANumero, &AValeur); }
  bool Lire(Cardinal ANumero, T& AValeur) const { return LireArticle(ANumero, &AValeur); }
  TEnumerateurXi<T> GetEnumerator() const override { return TEnumerateurXi<T>(IndexCreation()); }
  const T* Article(Cardinal ANumero, TypeArticleAbsent AAbsent) const override {
    TArticleXi_* LArticle = GetArticle(ANumero, AAbsent);
    return LArticle ? &TArticle<T>::Contenu(LArticle) : nullptr;
  }

  // The two keys in turn (-1 skipped): the first that is declared or that CompareParCle handles decides,
  // times its direction, even when it finds the rows equal; when none is, the key -2.
  virtual Integer ComparerLignes(const T& AArticle1, const T& AArticle2) {
    for (Integer I = 0; I < 2; ++I) {
      const Integer Cle = GetClesTri()[std::size_t(I)];
      if (Cle == -1) continue;
      if (const TCleDeclaree* Declaree = CleDeclaree(Cle))
        return Declaree->Comparer(AArticle1, AArticle2) * GetSensTri(I + 1);
      Integer Resultat = 0;
      if (CompareParCle(AArticle1, AArticle2, Cle, Resultat)) return Resultat * GetSensTri(I + 1);
    }
    if (const TCleDeclaree* Declaree = CleDeclaree(-2)) return Declaree->Comparer(AArticle1, AArticle2);
    Integer Resultat = 0;
    CompareParCle(AArticle1, AArticle2, -2, Resultat);
    return Resultat;
  }
  virtual bool CompareParCle(const T&, const T&, Integer, Integer& AResultat) {
    AResultat = 0;
    return false;
  }
  virtual bool EstAffichable(const T&) { return true; }
  virtual void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal, const T&) { AInfosCumul = TypeInfoCumul(); }
  virtual bool EstDeployable(Cardinal ANumero, const T& AArticle) {
    return TXiTableAffListe_::EstDeployable(ANumero, &AArticle);
  }
  virtual void ApresDeploiement(Cardinal, const T&, bool) {}

  bool EstAffichable(const void* AArticle) final { return EstAffichable(*static_cast<const T*>(AArticle)); }
  Integer ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) final {
    return ComparerLignes(*static_cast<const T*>(AArticle1), *static_cast<const T*>(AArticle2));
  }
  bool CompareParCle(const void* AArticle1, const void* AArticle2, Integer ACle, Integer& AResultat) final {
    return CompareParCle(*static_cast<const T*>(AArticle1), *static_cast<const T*>(AArticle2), ACle, AResultat);
  }
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const void* AArticle) final {
    ConstruireInfosCumul(AInfosCumul, ANumero, *static_cast<const T*>(AArticle));
  }
  bool EstDeployable(Cardinal ANumero, const void* AArticle) final {
    return EstDeployable(ANumero, *static_cast<const T*>(AArticle));
  }
  void ApresDeploiement(Cardinal ANumero, const void* AArticle, bool ADeploye) final {
    ApresDeploiement(ANumero, *static_cast<const T*>(AArticle), ADeploye);
  }

protected:
  ~TXiTableAffListe() override = default;

  // Key ACle (-2 for the table's own final order) orders the rows by the value that ALire reads from a record:
  // a pointer to a field or a function of the record, giving a number, a text or any value with <. A sort that
  // this key decides reads each row's value once and never compares rows; CompareParCle is not asked for it.
  // For tables that keep the keyed ComparerLignes.
  template <class L>
  void DeclarerCleTri(Integer ACle, L ALire) {
    using V = std::remove_cvref_t<std::invoke_result_t<const L&, const T&>>;
    TCleDeclaree Declaree{ACle,
                          [ALire](const T& A, const T& B) -> Integer {
                            const V& ValeurA = std::invoke(ALire, A);
                            const V& ValeurB = std::invoke(ALire, B);
                            return ValeurA < ValeurB ? -1 : (ValeurB < ValeurA ? 1 : 0);
                          },
                          [ALire](std::vector<TLigneTri>& ALignes, bool ADecroissant) {
                            TrierLignesParValeur(
                                ALignes,
                                [&ALire](const void* AContenu) -> decltype(auto) {
                                  return std::invoke(ALire, *static_cast<const T*>(AContenu));
                                },
                                ADecroissant);
                          }};
    std::erase_if(FClesDeclarees, [ACle](const TCleDeclaree& AAutre) { return AAutre.Cle == ACle; });
    FClesDeclarees.push_back(std::move(Declaree));
  }

  // A declared key that decides every comparison is sorted by its values; any other order by comparing rows.
  void TrierLignes(std::vector<TLigneTri>& ALignes) override {
    ShortInt Sens = 1;
    if (const TCleDeclaree* Declaree = CleQuiDecide(Sens)) {
      // A direction of 0 finds every row equal: they keep their order.
      if (Sens != 0) Declaree->Trier(ALignes, Sens < 0);
      return;
    }
    TrierLignesStable(ALignes, [this](const TLigneTri& A, const TLigneTri& B) {
      return ComparerLignes(*static_cast<const T*>(A.Contenu), *static_cast<const T*>(B.Contenu)) < 0;
    });
  }
  bool EstAvant(const void* AArticle1, const void* AArticle2) override {
    const T& A = *static_cast<const T*>(AArticle1);
    const T& B = *static_cast<const T*>(AArticle2);
    ShortInt Sens = 1;
    if (const TCleDeclaree* Declaree = CleQuiDecide(Sens)) return Sens != 0 && Declaree->Comparer(A, B) * Sens < 0;
    return ComparerLignes(A, B) < 0;
  }

private:
  struct TCleDeclaree {
    Integer Cle;
    std::function<Integer(const T&, const T&)> Comparer;
    std::function<void(std::vector<TLigneTri>&, bool)> Trier;
  };

  const TCleDeclaree* CleDeclaree(Integer ACle) const {
    for (const TCleDeclaree& Declaree : FClesDeclarees)
      if (Declaree.Cle == ACle) return &Declaree;
    return nullptr;
  }
  // The declared key that ComparerLignes would ask first, with its direction: none when a key that is not
  // declared comes first, since only CompareParCle knows whether it handles it.
  const TCleDeclaree* CleQuiDecide(ShortInt& ASens) const {
    for (Integer I = 0; I < 2; ++I) {
      const Integer Cle = GetClesTri()[std::size_t(I)];
      if (Cle == -1) continue;
      ASens = GetSensTri(I + 1);
      return CleDeclaree(Cle);
    }
    ASens = 1;
    return CleDeclaree(-2);
  }

  std::vector<TCleDeclaree> FClesDeclarees;
};
