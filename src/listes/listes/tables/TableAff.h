#pragma once
// The typed display table of a selection content: it owns the collection of records that a selection list
// shows, maps the list's rows to article numbers through the display index, and answers for each record its
// grouping look, visibility, reference, order, column texts and optional filter. A derived table overrides the
// typed operations it needs. Created with new, freed by its owner with Free. Main thread only.

#include "listes/listes/tables/XiTableAffListeSelec.h"
#include "objets/collections/Xi.h"
#include "plateforme/Possession.h"

template <class T>
class TTableAff : public TTableAff_ {
  NORVIK_CLASSE(TTableAff, TTableAff_);

  // ANomValeurTri: the field that holds the rank; ANomReference: the one whose 32-bit value is a record's
  // identity; ANomParent and ANomDeploye make a tree; ANomVisible, the Boolean field that the table computes,
  // hides the rows of a collapsed group from the list. Empty names bind nothing.
  explicit TTableAff(const String& ANomValeurTri, const String& ANomReference = String(),
                     const String& ANomParent = String(), const String& ANomDeploye = String(),
                     const String& ANomVisible = String())
      : FCollection(Creer<TXiTableAffListeSelec<T>>()), FHook(Creer<THookChangement>(FCollection.Get(), &FChangement)) {
    FCollection->AjouterHook(FHook);
    FCollection->DeclarerChampsTechniques(ANomParent, String(), String(), ANomDeploye, ANomValeurTri, ANomVisible);
    DeclarerChampsTableAff(ANomDeploye, ANomReference.isEmpty() ? QStringList() : QStringList{ANomReference}, 0,
                           ANomParent, ANomVisible, FCollection.Get());
    FCollection->SetTableAff(this);
  }

  TXiTableAffListeSelec<T>* GetXi() const { return FCollection.Get(); }
  IRef<IInterfaceurListe> GetInterfaceur() const { return FCollection->GetInterfaceur(); }

  // The record of an article; EExceptionArticleInexistant when there is none.
  T Contenu(Cardinal ANumero) const {
    T Resultat;
    if (!FCollection->LireArticle(ANumero, &Resultat)) throw EExceptionArticleInexistant(FCollection.Get(), ANumero);
    return Resultat;
  }
  bool Lire(Cardinal ANumero, T& AContenu) const {
    return ANumero != 0 && FCollection->LireArticle(ANumero, &AContenu);
  }
  Cardinal Ajouter(const T& AContenu) { return FCollection->Ajouter(AContenu); }
  bool Ecrire(Cardinal ANumero, const T& AContenu) { return FCollection->Modifier(ANumero, AContenu); }
  void Vider() { FCollection->Vider(); }

  // Rows are the display index's ranks minus one; 0 and -1 for none.
  Cardinal ArticleDeLigne(Integer ALigne) const { return ALigne < 0 ? 0 : FCollection->GetNumeroAuRang(ALigne + 1); }
  Integer LigneDArticle(Cardinal ANumero) const {
    return ANumero == 0 ? -1 : FCollection->GetRangDuNumero(ANumero) - 1;
  }
  Integer GetNombreLignes() const { return FCollection->GetNombreLignesTriees(); }

  // The rows differ from the last fill: set by every change of the collection, cleared by the reader.
  bool ExtraireChangement() { return std::exchange(FChangement, false); }

  // The table answers a record's parent and children only as a tree.
  bool AvecOrdre() const { return FCollection->GetAvecArborescence(); }
  QList<Cardinal> GetFils(Cardinal ANumero) { return AvecOrdre() ? GetListeFils(ANumero, true) : QList<Cardinal>(); }
  Cardinal GetParent(const T& AContenu) const { return LireNumeroParent(&AContenu); }
  bool EstDeploye(const T& AContenu) const { return EstDeployeArticle(&AContenu); }
  // The articles that show the same item as AContenu: equal references.
  QList<Cardinal> ArticlesIdentiques(const T& AContenu) {
    const Cardinal Reference = GetReference(AContenu);
    QList<Cardinal> Resultat;
    for (const Cardinal Numero : FCollection->GetNumerosArticles()) {
      T Autre;
      if (FCollection->LireArticle(Numero, &Autre) && GetReference(Autre) == Reference) Resultat.append(Numero);
    }
    return Resultat;
  }

  // Changes waiting for the next validation: the rows are ordered again then.
  void AjouterEnAttente(Cardinal ANumero) { FEnAttente.Inclure(ANumero); }
  void ValiderModifications() {
    FCollection->ValiderModifications();
    FEnAttente.Vider();
  }
  void SetOccupee(bool AOccupee) { FOccupee = AOccupee; }
  bool EstOccupee() const { return FOccupee; }

  virtual TypeOptionsAffichageCumul GetOptionsAffichage(Cardinal, const T&) { return {}; }
  virtual bool EstVisible(const T&) { return true; }
  virtual Cardinal GetReference(const T& AContenu) const { return LireNumeroRef(&AContenu); }
  virtual void EcrireReference(T& AContenu, Cardinal AReference) const { SetNumeroRef(&AContenu, AReference); }
  // The order of the rows; equal rows keep their creation order.
  virtual Integer Comparer(const T&, const T&) { return 0; }
  virtual String GetTexte(Integer, const T&) { return String(); }
  // The record filter; rows it refuses are not shown.
  virtual bool AvecFiltre() const { return false; }
  virtual bool Filtrer(const T&) { return true; }
  // Refreshes the record's sort value for a column; true when it changed.
  virtual bool ActualiserValeurTri(T&, Integer) { return false; }

  bool EstLigneVisible(Cardinal ANumero) override {
    T Contenu;
    return FCollection->EstLigneVisibleBase(ANumero) && Lire(ANumero, Contenu) && EstVisible(Contenu);
  }
  Integer ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) override {
    return Comparer(*static_cast<const T*>(AArticle1), *static_cast<const T*>(AArticle2));
  }
  bool EstAffichable(const void* AArticle) override {
    return !AvecFiltre() || Filtrer(*static_cast<const T*>(AArticle));
  }
  bool EstDeployable(Cardinal, const void*) override { return true; }
  void ApresDeploiement(Cardinal, const void*, bool) override {}
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override {
    T Contenu;
    if (!Lire(ANumero, Contenu)) return false;
    CompleterInfosCumulDepuisOptions(FCollection.Get(), AInfosCumul, ANumero, FCollection->ContenuNumero(ANumero),
                                     GetOptionsAffichage(ANumero, Contenu));
    return true;
  }
  void ConstruireInfosCumul(TypeInfoCumul&, Cardinal, const void*) override {}
  bool EstSelectionnable(const void*) override { return true; }

protected:
  ~TTableAff() override {
    FCollection->SetTableAff(nullptr);
    FCollection->RetirerHook(FHook);
    FHook->Free();
  }

private:
  // Notes that the rows changed.
  class THookChangement final : public THookXi {
    NORVIK_CLASSE(THookChangement, THookXi);
    THookChangement(TCustomXi* AXi, bool* AChangement) : THookXi(AXi), FChangement(AChangement) {}

    void ApresAjout(Cardinal) override { *FChangement = true; }
    void ApresModification(Cardinal) override { *FChangement = true; }
    void ApresSuppression(std::span<const Cardinal>) override { *FChangement = true; }
    void SurVider() override { *FChangement = true; }
    TObject* DebuterTransaction() override { return nullptr; }
    void AnnulerTransaction(TObject*) override {}
    void ValiderTransaction(TObject*) override {}

  private:
    bool* FChangement;
  };

  TPossede<TXiTableAffListeSelec<T>> FCollection;
  bool FChangement = false;
  THookChangement* FHook;
  TypeEnsemble<Cardinal> FEnAttente;
  bool FOccupee = false;
};
