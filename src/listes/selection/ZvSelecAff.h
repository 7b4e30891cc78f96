/*
 * Answers a selection list's questions about its rows from records held in a display table, and
 * keeps what the user has checked. The list speaks in row numbers, the table in article numbers,
 * so a callback first turns the row into an article and reads a local copy of its record. Remplir
 * starts a cycle: it restores the checks, refreshes sort values, notes the initial states and
 * hands back checked rows. Clicks then pass through SetEtatArticle, Propager or the general check,
 * which record only departures from the initial state. After such a change the references are
 * rebuilt, because the next re-sort, regrouping or table change finds the checks again through
 * them.
 */
#pragma once
// The generic selection content over a display table: rows come from a TTableAff of T; the user's checks are
// kept by article and by reference, so that they survive refills and re-sorts; group rows take their check from
// their children, and checks flow down a tree; records are created and edited in place through the editor. A
// concrete content overrides the record-level operations (the virtual ones below the base's) to store records
// elsewhere. The content owns its table and its editor. Main thread only.

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/tables/TableAff.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvSelecEditable.h"
#include "noyau/texte/NombresTexte.h"
#include "plateforme/Format.h"

#include <algorithm>

inline constexpr TChaineRessource ZvSelecAff_RS_ElementsCoches_D{u"%d élément(s) coché(s)",
                                                                 u"ZvSelecAff_RS_ElementsCoches_D"};

// Conventions shared by the methods: article 0 means that a row has no article, a negative row
// from LigneDArticle means that the article is not displayed, column -1 is the check column, and
// row -1 in that column is the general check. A record read from the table is a copy, so a change
// to it is lost unless Ecrire is called.
template <class T>
class TContenuSelecAff : public TContenuSelec, public IEditableSelecXi<T> {
  NORVIK_CLASSE(TContenuSelecAff, TContenuSelec);

  // May two records be checked together.
  using TypeMethodeComparaisonContenuLignes = std::function<bool(const T& A, const T& B)>;

  explicit TContenuSelecAff(TTableAff<T>* ATable) : TContenuSelecAff(ATable, nullptr) {}
  TContenuSelecAff(TTableAff<T>* ATable, TMethodeSaisieCustom<T> ASaisieCustom)
      : TContenuSelec(false), FTable(ATable), FEditeur(new TEditeurSelecXi<T>(this, std::move(ASaisieCustom))) {
    // Both captions are computed when they are asked for, so they follow the current checks and
    // the last fill without being refreshed by hand.
    FournisseurLibelleSelection = [this] { return Format(ZvSelecAff_RS_ElementsCoches_D.Chaine(), {NombreCoches()}); };
    FournisseurLibelleExtraction = [this] { return EntierAvecSeparateurMilliers(FRefsComptees.Nombre); };
  }

  TTableAff<T>* GetTable() const { return FTable.Get(); }
  TEditeurSelecXi<T>* GetEditeur() const { return FEditeur.Get(); }
  void SetComparaisonLignes(TypeMethodeComparaisonContenuLignes AComparaison) {
    FComparaison = std::move(AComparaison);
  }
  // The references checked when the list fills without keeping its state.
  void SetPreselection(const QList<Cardinal>& AReferences) { FPreselection.AffecterTableau(AReferences); }
  const TypeEnsemble<Cardinal>& GetCoches() const { return FCoches; }
  const TypeEnsemble<Cardinal>& GetDecoches() const { return FDecoches; }
  // Checked items for the caption, each reference once.
  Integer NombreCoches() {
    // Mixed rows count as checked here. With initial articles {1, 2}, FDecoches {2} and FCoches
    // {5}, articles 1 and 5 remain; if both carry reference 40, the caption shows 1.
    TypeEnsemble<Cardinal> References;
    for (const Cardinal Article : TypeEnsemble<Cardinal>::CreerDifference(FInitCochesOuMixtes, FDecoches))
      if (T Contenu; FTable->Lire(Article, Contenu)) References.Inclure(FTable->GetReference(Contenu));
    // Group rows are filtered out in this loop only: Remplir and ArticlesDeReferences already keep
    // them out of FInitCochesOuMixtes.
    for (const Cardinal Article : FCoches)
      if (T Contenu; FTable->Lire(Article, Contenu) && !EstCheckCumul(Article, Contenu))
        References.Inclure(FTable->GetReference(Contenu));
    return References.Nombre;
  }
  // The current state of an article: its initial one, unless the user changed it.
  TypeEtatCoche EtatCourant(TListeSelec* AListe, Cardinal AArticle) {
    T Contenu;
    if (!FTable->Lire(AArticle, Contenu)) return TypeEtatCoche::cEtatDecoche;
    // A check group has no stored state, so this test must come before the sets are consulted. For
    // nested groups EtatGroupe calls back here for each child, so the depth of the recursion is
    // that of the tree.
    if (EstCheckCumul(AArticle, Contenu)) return EtatGroupe(AListe, AArticle, Contenu, false);
    // A record that cannot be checked ignores both sets and shows its initial state, even if its
    // article is still in one of them.
    if (EstCochable(Contenu)) {
      if (FCoches.Contient(AArticle)) return TypeEtatCoche::cEtatCoche;
      if (FDecoches.Contient(AArticle)) return TypeEtatCoche::cEtatDecoche;
    }
    return EtatInitial(AListe, AArticle, Contenu);
  }

  // IEditableSelecXi.
  TXiTableAffListeSelec<T>* GetXi() override { return FTable->GetXi(); }
  bool GetNumeroArticle(Integer ALigne, Cardinal& AArticle) override {
    AArticle = FTable->ArticleDeLigne(ALigne);
    return AArticle != 0;
  }
  void InitialiserNouveau(T&) override {}
  void Ajouter(const T& AContenu, Cardinal& AArticle) override { AArticle = FTable->Ajouter(AContenu); }
  void Modifier(const T& AContenu, Cardinal AArticle) override { FTable->Ecrire(AArticle, AContenu); }
  void ModifierColonne(Cardinal, const T&, Integer) override {}
  void GetTexte(String& ATexte, Cardinal, const T& AContenu, Integer AColonne) override {
    ATexte = FTable->GetTexte(AColonne, AContenu);
  }
  void Dessiner(TListeSelec*, Cardinal, const T&, Integer, Integer, const TypeOptionsAffichageCellule&, TCanvas&,
                const TRect&) override {}
  bool Saisir(TListeSelec*, TypeModeEditionSelec, Integer, Integer&, T&) override { return false; }

  // The base content.
  IRef<IInterfaceurListe> GetInterfaceur() override { return FTable->GetInterfaceur(); }
  void AvantChangementRegroupement(TListeSelec* AListe) override {
    TContenuSelec::AvantChangementRegroupement(AListe);
    // Makes the next Remplir find the checks by reference instead of trusting the article numbers
    // kept from before the regrouping.
    FAResoudre = true;
  }
  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }

  // Rebuilds everything the list needs after a change of content. The steps depend on each other:
  // the preselection comes before the resolution by reference, the sort values are written before
  // the modifications are committed, and row numbers are read only after the commit, since they
  // come from the table's new order.
  bool Remplir(TListeSelec* AListe, QList<Integer>& ACochees, QList<Integer>& ADecochees, Integer& ANombreLignes,
               bool AGarderSelection) override {
    AvantRemplissage(AListe);
    FInitCochesOuMixtes.Vider();
    FInitCoches.Vider();
    if (!AGarderSelection) {
      PreselectionnerParReferences(AListe);
      FRefsDecochees.clear();
      // The references are aligned with the preselection so that a resolution just below gives the
      // same checks instead of bringing back those of the previous fill.
      FRefsCochees = FPreselection.GetCopieTableau();
    }
    // ExtraireChangement stands first so that it is called on each fill; with the operands
    // swapped, the short circuit would skip it whenever FAResoudre is set.
    if (FTable->ExtraireChangement() || FAResoudre) ResoudreCochesParReferences(AListe);
    FAResoudre = false;
    FRefsComptees.Vider();
    const bool AvecCheck = AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck);
    for (const Cardinal Article : GetXi()->GetNumerosArticles()) {
      T Contenu;
      if (!FTable->Lire(Article, Contenu)) continue;
      if (ActualiserValeursTri(AListe, Contenu)) FTable->Ecrire(Article, Contenu);
      const TypeOptionsAffichageCumul Options = FTable->GetOptionsAffichage(Article, Contenu);
      const Cardinal Reference = FTable->GetReference(Contenu);
      // The count is kept as a set of references, so a record shown under several groups counts
      // once. Group rows, hidden records and reference 0 are left out.
      if (FComptage && Reference != 0 && FTable->EstVisible(Contenu) && !Options.FEstUnCumul)
        FRefsComptees.Inclure(Reference);
      // Check groups are not recorded because their initial state is derived from their children
      // on demand. Without the check option the initial sets stay empty, which EstValidable relies
      // on.
      if (!AvecCheck || EstCheckCumul(Article, Contenu)) continue;
      switch (GetEtatCocheInitialContenu(AListe, Contenu)) {
      case TypeEtatCoche::cEtatCoche:
        FInitCoches.Inclure(Article);
        FInitCochesOuMixtes.Inclure(Article);
        break;
      case TypeEtatCoche::cEtatMixte: FInitCochesOuMixtes.Inclure(Article); break;
      default: break;
      }
    }
    FTable->ValiderModifications();
    // From here on the table has its new order, so the row count and the two row lists agree with
    // each other.
    ANombreLignes = FTable->GetNombreLignes();
    ACochees = Lignes(FCoches);
    ADecochees = Lignes(FDecoches);
    return false;
  }

  bool CocheIsolee(TListeSelec*, Integer ALigne) override {
    T Contenu;
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    return FTable->Lire(Article, Contenu) && FTable->GetOptionsAffichage(Article, Contenu).FEstUnCumul;
  }

  void AutoriserSelection(TListeSelec* AListe, Integer ALigne, Integer AColonne, bool& AAutorise) override {
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    // A click counts as a check click anywhere in the row, unless checks are separate from the
    // selection; then only column -1 does.
    if (AAutorise && AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck) &&
        (!CochesSepareesDeSelection(AListe) || AColonne == -1) && FTable->Lire(Article, Contenu)) {
      if (FTable->AvecOrdre() && Propage(Article, Contenu) && !FTable->GetFils(Article).isEmpty()) {
        // The propagation has already set the parent and its children, so the click is refused:
        // letting it through would have the list handle the same row a second time.
        if (Propager(AListe, Article, CibleDuClic(AListe, Article, Contenu), true)) AAutorise = false;
      } else if (const Cardinal Parent = FTable->GetParent(Contenu); Parent != 0) {
        // The row is checked and the click is about to uncheck it, so a parent that has its own
        // check can no longer stay checked. Only the parent changes; its other children keep their
        // state. A check group needs nothing here, as its state is computed from its children.
        T ContenuParent;
        if (FTable->Lire(Parent, ContenuParent) && !EstCheckCumul(Parent, ContenuParent) &&
            !FTable->GetFils(Parent).isEmpty() && Propage(Parent, ContenuParent) &&
            EtatCourant(AListe, Parent) == TypeEtatCoche::cEtatCoche &&
            EtatCourant(AListe, Article) == TypeEtatCoche::cEtatCoche)
          SetEtatArticle(AListe, Parent, TypeEtatCoche::cEtatDecoche, 1);
      }
    }
    TContenuSelec::AutoriserSelection(AListe, ALigne, AColonne, AAutorise);
  }

  // Applies one state to a range of rows. A collapsed parent passes the state to its whole
  // subtree, since its children have no rows in the range; a deployed parent changes alone, and
  // its children change only if their own rows are in the range.
  void AppliquerEtatPlage(TListeSelec* AListe, TypeEtatCoche AEtat, const QList<Integer>& ALignes) override {
    for (const Integer Ligne : ALignes) {
      const Cardinal Article = FTable->ArticleDeLigne(Ligne);
      T Contenu;
      if (!FTable->Lire(Article, Contenu)) continue;
      // Propager is told that it is not at the top, so it does not redraw; the single Invalidate
      // after the loop covers the whole range. When it returns false for lack of children, the row
      // is treated as an ordinary one below.
      if (FTable->AvecOrdre() && Propage(Article, Contenu) && !FTable->EstDeploye(Contenu) &&
          !EstCocheVerrouillee(Ligne) && Propager(AListe, Article, AEtat, false))
        continue;
      if (EstSelectionnable(AListe, Ligne, -1)) SetEtatArticle(AListe, Article, AEtat, 1);
    }
    AListe->GetListeChoix()->Invalidate();
  }

  bool EstSelectionnable(TListeSelec* AListe, Integer ALigne, Integer AColonne) override {
    // In the check column a negative row stands for the general check, which has no article to
    // look up. In the other columns a row without a readable record is accepted.
    if (AColonne == -1) return ALigne < 0 ? EstCocheGeneraleAutorisee(AListe) : EstCocheModifiable(ALigne);
    T Contenu;
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    if (!FTable->Lire(Article, Contenu)) return true;
    return TContenuSelec::EstSelectionnable(AListe, ALigne, AColonne) &&
           EstCochableDansContexte(AListe, Article, Contenu, AColonne);
  }

  bool SurChangementCoches(TListeSelec* AListe, bool, bool, QList<Integer>& ACochees,
                           QList<Integer>& ADecochees) override {
    const Integer AvantCoches = FCoches.Nombre, AvantDecoches = FDecoches.Nombre;
    // The list only knows its displayed rows, so the old sets are passed along to keep the
    // articles it cannot show. With FCoches {5, 9}, article 9 hidden and a new checked row holding
    // article 7, the result is {7, 9}.
    FCoches = Articles(ACochees, FCoches);
    FDecoches = Articles(ADecochees, FDecoches);
    // The hook runs between the conversion and the rebuilding of the references, so the references
    // and the rows handed back are taken from the sets as they stand after it.
    ApresChangementCoches(AListe);
    ReconstruireReferences();
    ACochees = Lignes(FCoches);
    ADecochees = Lignes(FDecoches);
    if (!AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck))
      return AvantCoches != FCoches.Nombre || AvantDecoches != FDecoches.Nombre;
    return true;
  }

  QList<Integer> GetLignesLiees(Integer ALigne) override {
    // The asked row always comes first, even when it has no readable record. The others are the
    // displayed rows of the same item, without repeats.
    QList<Integer> Resultat{ALigne};
    T Contenu;
    if (!FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu)) return Resultat;
    for (const Cardinal Autre : FTable->ArticlesIdentiques(Contenu))
      if (const Integer Ligne = FTable->LigneDArticle(Autre); Ligne >= 0 && !Resultat.contains(Ligne))
        Resultat.append(Ligne);
    return Resultat;
  }

  // A group row shows the state of its children as they are now.
  TypeEtatCoche GetEtatCocheInitial(TListeSelec* AListe, Integer ALigne) override {
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    if (!FTable->Lire(Article, Contenu)) return TypeEtatCoche::cEtatDecoche;
    return EstCheckCumul(Article, Contenu) ? EtatGroupe(AListe, Article, Contenu, false)
                                           : EtatInitial(AListe, Article, Contenu);
  }

  // Summarises the displayed rows that take part: one checked and one unchecked are enough for a
  // mixed state, and a mixed row settles it at once. An empty list, or one where no row takes
  // part, gives unchecked.
  TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override {
    bool Coche = false, Decoche = false;
    for (const Cardinal Article : ArticlesAffiches()) {
      T Contenu;
      if (!FTable->Lire(Article, Contenu) || !ParticipeACocheGenerale(AListe, Contenu)) continue;
      switch (EtatCourant(AListe, Article)) {
      case TypeEtatCoche::cEtatCoche:
      case TypeEtatCoche::cEtatPseudoCoche: Coche = true; break;
      case TypeEtatCoche::cEtatDecoche: Decoche = true; break;
      default: return TypeEtatCoche::cEtatMixte;
      }
      if (Coche && Decoche) return TypeEtatCoche::cEtatMixte;
    }
    return Coche ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
  }

  bool EstCocheModifiable(Integer ALigne) override {
    // There is no list at hand here, so an override of EstCocheGeneraleAutorisee must accept a
    // null AListe.
    if (ALigne < 0) return EstCocheGeneraleAutorisee(nullptr);
    T Contenu;
    return AvecCoche(ALigne) && (!FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu) || EstCochable(Contenu));
  }

  // Chooses the next state of the general check. The basic cycle is checked to unchecked,
  // unchecked to initial, and mixed to checked; the two tests further down skip a step that would
  // lead nowhere useful.
  bool SurClicCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, QList<Integer>& ALignes) override {
    TypeEtatCoche Cible = TypeEtatCoche::cEtatMixte;  // back to the initial states
    if (AEtat == TypeEtatCoche::cEtatCoche || AEtat == TypeEtatCoche::cEtatPseudoCoche)
      Cible = TypeEtatCoche::cEtatDecoche;
    else if (AEtat == TypeEtatCoche::cEtatMixte || AEtat == TypeEtatCoche::cEtatPseudoMixte)
      Cible = TypeEtatCoche::cEtatCoche;
    const QList<Cardinal> Affiches = ArticlesAffiches();
    const auto TousInitialement = [&](TypeEtatCoche AEtatInitial) {
      return std::all_of(Affiches.begin(), Affiches.end(), [&](Cardinal AArticle) {
        T Contenu;
        return FTable->Lire(AArticle, Contenu) && EtatInitial(AListe, AArticle, Contenu) == AEtatInitial;
      });
    };
    // From a mixed state with every displayed row initially checked, the target becomes unchecked.
    // From unchecked with every row initially unchecked, going back to the initial states would
    // change nothing, so the rows are checked instead; with the default initial state the general
    // check thus simply alternates between checked and unchecked. An empty list satisfies both
    // tests.
    if (AEtat == TypeEtatCoche::cEtatMixte && TousInitialement(TypeEtatCoche::cEtatCoche))
      Cible = TypeEtatCoche::cEtatDecoche;
    else if (Cible == TypeEtatCoche::cEtatMixte && TousInitialement(TypeEtatCoche::cEtatDecoche))
      Cible = TypeEtatCoche::cEtatCoche;
    return AppliquerCocheGenerale(AListe, Cible, ALignes);
  }

  bool AvantDessinCoche(TListeSelec*, Integer ALigne, TRect&, TypeEtatCoche, TCanvas&) override {
    T Contenu;
    return !FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu) || AutoriserDessinCoche(Contenu);
  }

  void SurDecochageExclusif(TListeSelec* AListe, Integer ALigne) override {
    // The children are unchecked one by one after the base has handled the row itself, so that a
    // parent unchecked by exclusivity does not leave its branch checked.
    TContenuSelec::SurDecochageExclusif(AListe, ALigne);
    for (const Cardinal Fils : FTable->GetFils(FTable->ArticleDeLigne(ALigne)))
      SetEtatArticle(AListe, Fils, TypeEtatCoche::cEtatDecoche, 2);
  }

  void SurClicCellule(TListeSelec* AListe, Integer ALigne, Integer AColonne, TShiftState, TPoint&) override {
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    // The hook works on the local copy; its changes reach the table only when it returns true.
    if (FTable->Lire(Article, Contenu) && SurClicCelluleContenu(AListe, AColonne, Contenu))
      EcrireEtActualiser(AListe, Article, Contenu);
  }

  void SurClicBoutonCumul(TListeSelec* AListe, Integer ALigne, TypeBoutonCumul ABouton, const TRect& ARect) override {
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    if (FTable->Lire(Article, Contenu) && SurClicBoutonCumulContenu(AListe, ABouton, ARect, Contenu))
      EcrireEtActualiser(AListe, Article, Contenu);
  }

  String GetHintBoutonCumul(TListeSelec* AListe, Integer ALigne, TypeBoutonCumul ABouton) override {
    T Contenu;
    return FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu) ? GetHintBoutonCumulContenu(AListe, ABouton, Contenu)
                                                                 : String();
  }

  Integer GetLigneDuNumero(TListeSelec*, Cardinal AArticle) override { return FTable->LigneDArticle(AArticle); }

  // A collapsed group's rows leave the table's display order: the list counts what it shows.
  Integer GetNbLignes(TListeSelec*) override { return FTable->GetNombreLignes(); }

  // The rows moved: the checks follow their articles; without checks, a hidden row is no longer chosen.
  void SurDeploiement(TListeSelec* AListe, Cardinal ANumero, bool ADeploye) override {
    TContenuSelec::SurDeploiement(AListe, ANumero, ADeploye);
    if (!AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck)) {
      // Iterates over a copy because Exclure changes the set during the loop. The references are
      // rebuilt afterwards, otherwise a later resolution would choose the hidden rows again.
      for (const Cardinal Article : FCoches.GetCopieTableau())
        if (FTable->LigneDArticle(Article) < 0) FCoches.Exclure(Article);
      ReconstruireReferences();
    }
    // Articles keep their numbers when a group opens or closes but their rows shift, so the list
    // gets both row lists afresh.
    AListe->SetTableauxCoches(Lignes(FCoches), Lignes(FDecoches));
  }

  // Runs an edit in the editor while the table is marked busy; the scope object clears the mark on
  // both ways out. Article 0 means that the editor produced nothing: the pending table changes are
  // still committed and the result is false. Only the cell mode updates the record's sort values
  // and queues the article here.
  bool AppliquerEdition(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne, Integer& ALigne) override {
    FTable->SetOccupee(true);
    const TALaSortie Liberer([this] { FTable->SetOccupee(false); });
    T Contenu;
    const Cardinal Article = FEditeur->OnEdit(AListe, AMode, AColonne, ALigne, Contenu);
    if (Article == 0) {
      FTable->ValiderModifications();
      return false;
    }
    if (AMode == TypeModeEditionSelec::cEditSelecCellule) {
      if (ActualiserValeursTri(AListe, Contenu)) FTable->Ecrire(Article, Contenu);
      SurModificationContenu(AListe, Article, Contenu);
      FTable->AjouterEnAttente(Article);
      if (!AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck)) SelectionnerSeul(AListe, Article);
    }
    return true;
  }

  bool EditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat, Integer& ALigne) override {
    const Cardinal Article = FEditeur->OnMultiEdit(AListe, AEtat, ALigne);
    if (Article == 0) return false;
    // The result tells whether the editor dealt with an article, while the follow-up work is done
    // only for a validated edit; another outcome with an article still returns true.
    if (AEtat == TypeEtatValidation::cValidationOk) ApresEcriture(AListe, Article);
    return true;
  }

  void AvantEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat) override {
    const Cardinal Article = FEditeur->OnNouveau(AListe, AEtat);
    if (Article == 0) return;
    FTable->AjouterEnAttente(Article);
    // With checks, a new record is left out of both sets and therefore shows its initial state.
    // Without checks, creation decides what is chosen.
    if (!AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck)) {
      if (AvecOption(AListe, TypeOptionListeSelec::cSelecItererCreation))
        FCoches.Vider();
      else
        SelectionnerSeul(AListe, Article);
    }
    T Contenu;
    if (FTable->Lire(Article, Contenu)) {
      if (ActualiserValeursTri(AListe, Contenu)) FTable->Ecrire(Article, Contenu);
      SurModificationContenu(AListe, Article, Contenu);
    }
  }

  // Counting references rather than articles lets one item shown under several groups count as a
  // single choice.
  bool ValidationParDoubleClic(TListeSelec*) override { return FRefsCochees.size() == 1 && FRefsDecochees.isEmpty(); }

  // Finds the row to go to for a typed text by building a key record and taking the first
  // searchable row that does not sort before it. The scan relies on the rows being in the order of
  // Comparer. With rows 10, 20, 30, a key of 15 gives row 1.
  Integer Parser(TListeSelec* AListe, const String& ATexte) override {
    if (!AvecOption(AListe, TypeOptionListeSelec::cSelecParseurSurColonneDeTri))
      return TContenuSelec::Parser(AListe, ATexte);
    const T Cle = GetContenuDepuisTexte(AListe, AListe->GetColTri1(), ATexte);
    const Integer Nombre = FTable->GetNombreLignes();
    for (Integer Ligne = 0; Ligne < Nombre; ++Ligne) {
      T Contenu;
      if (EstLigneCherchable(AListe, Ligne) && FTable->Lire(FTable->ArticleDeLigne(Ligne), Contenu) &&
          FTable->Comparer(Contenu, Cle) >= 0)
        return Ligne;
    }
    // No row reaches the key: the last one is returned, or -1 when the table is empty.
    return Nombre - 1;
  }

  // Installs the sort columns. Absent columns are squeezed out so that the first key is filled
  // first: columns -1 and 3 become {3, -1}. The sort values of every article are brought up to
  // date before the keys are set, as the order depends on them, and the next fill is told to find
  // the checks by reference.
  void AppliquerTri(TListeSelec* AListe, Integer AColonne1, Integer AColonne2) override {
    TypeClesTri Cles{-1, -1};
    Integer Rang = 0;
    for (const Integer Colonne : {AColonne1, AColonne2})
      if (Colonne != -1) Cles[std::size_t(Rang++)] = Colonne;
    FAResoudre = true;
    for (const Integer Colonne : Cles) {
      if (Colonne == -1) continue;
      for (const Cardinal Article : GetXi()->GetNumerosArticles())
        if (T Contenu; FTable->Lire(Article, Contenu) && FTable->ActualiserValeurTri(Contenu, Colonne))
          FTable->Ecrire(Article, Contenu);
    }
    GetXi()->SetClesTri(Cles);
    // Without a list the changes stay pending, and Remplir commits them later.
    if (AListe) FTable->ValiderModifications();
  }

  bool SontCompatibles(TListeSelec*, Integer ALigne, Integer AAutre) override {
    T A, B;
    // Rows are compatible unless a comparison is set, both records can be read and the comparison
    // says no.
    return !FComparaison || !FTable->Lire(FTable->ArticleDeLigne(ALigne), A) ||
           !FTable->Lire(FTable->ArticleDeLigne(AAutre), B) || FComparaison(A, B);
  }

  String GetTexte(TListeSelec* AListe, Integer AColonne, Integer ALigne) override {
    String Texte;
    if (FEditeur->GetTexteStd(AListe, AColonne, ALigne, Texte)) return Texte;
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    if (!FTable->Lire(Article, Contenu)) return String();
    // Reading a text can write to the table: a sort value that was out of date is stored on the
    // way. The editor's own text, when it has one, takes precedence and avoids this.
    if (FTable->ActualiserValeurTri(Contenu, AColonne)) FTable->Ecrire(Article, Contenu);
    return FTable->GetTexte(AColonne, Contenu);
  }

  bool GetOptionsAffichage(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageCellule& AOptions) override {
    T Contenu;
    return !FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu) ||
           GetOptionsAffichageCellule(AListe, AColonne, Contenu, AOptions);
  }

  TGraphic* GetImage(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                     TypeOptionsAffichageImageCellule& AOptions) override {
    T Contenu;
    return FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu)
               ? GetGraphicCellule(AListe, AColonne, Contenu, AOptions)
               : nullptr;
  }

  TypeInfoChar GetInfoChar(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageImageCellule& AOptions) override {
    T Contenu;
    return FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu)
               ? GetInfoCharCellule(AListe, AColonne, Contenu, AOptions)
               : TypeInfoChar();
  }

  void ApresDessinCellule(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                          const TypeOptionsAffichageCellule& AOptions, TCanvas& ACanvas, const TRect& ARect) override {
    if (FEditeur->DessinerCellule(AListe, AColonne, ALigne, AOptions, ACanvas, ARect)) return;
    const Cardinal Article = FTable->ArticleDeLigne(ALigne);
    T Contenu;
    if (FTable->Lire(Article, Contenu)) Dessiner(AListe, Article, Contenu, AColonne, ALigne, AOptions, ACanvas, ARect);
  }

  bool EstCelluleNonEditable(TListeSelec* AListe, Integer AColonne, Integer ALigne) override {
    return !FEditeur->EstEditable(AListe, AColonne, ALigne);
  }

  String GetHint(TListeSelec* AListe, Integer AColonne, Integer ALigne, bool& AForcer) override {
    T Contenu;
    if (FTable->Lire(FTable->ArticleDeLigne(ALigne), Contenu))
      if (String Hint = GetHintCellule(AListe, AColonne, Contenu); !Hint.isEmpty()) return Hint;
    return TContenuSelec::GetHint(AListe, AColonne, ALigne, AForcer);
  }

  // Works from the article sets and ignores the rows passed in, so checks on hidden articles count
  // too. With checks, at least one departure from the initial states is needed: unchecking an
  // initially checked article 7 puts it in FDecoches and is enough. Without checks, the fill
  // leaves the initial set empty, so one chosen article is enough.
  bool EstValidable(TListeSelec* AListe, const QList<Integer>&, const QList<Integer>&) override {
    if (AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck)) return FCoches.Nombre > 0 || FDecoches.Nombre > 0;
    return FDecoches.Nombre > 0 || TypeEnsemble<Cardinal>::CreerDifference(FCoches, FInitCochesOuMixtes).Nombre > 0;
  }

protected:
  ~TContenuSelecAff() override = default;

  // The record-level operations, with their defaults.
  virtual String GetHintCellule(TListeSelec*, Integer, const T&) { return String(); }
  virtual bool GetOptionsAffichageCellule(TListeSelec*, Integer, const T&, TypeOptionsAffichageCellule&) {
    return true;
  }
  virtual TypeEtatCoche GetEtatCocheInitialContenu(TListeSelec*, const T&) { return TypeEtatCoche::cEtatDecoche; }
  // A row on which Filtrer answers false is drawn without its check; AvantDessinCoche passes this
  // answer on to the list.
  virtual bool AutoriserDessinCoche(const T& AContenu) { return !FTable->AvecFiltre() || FTable->Filtrer(AContenu); }
  virtual bool EstCochable(const T&) { return true; }
  virtual bool EstCocheGeneraleAutorisee(TListeSelec*) { return true; }
  virtual T GetContenuDepuisTexte(TListeSelec*, Integer, const String&) { return T{}; }
  virtual void ApresChangementCoches(TListeSelec*) {}
  // True: the record is written back.
  virtual bool SurClicCelluleContenu(TListeSelec*, Integer, T&) { return false; }
  virtual String GetHintBoutonCumulContenu(TListeSelec*, TypeBoutonCumul, const T&) { return String(); }
  // Not owned.
  virtual TGraphic* GetGraphicCellule(TListeSelec*, Integer, const T&, TypeOptionsAffichageImageCellule&) {
    return nullptr;
  }
  virtual TypeInfoChar GetInfoCharCellule(TListeSelec*, Integer, const T&, TypeOptionsAffichageImageCellule&) {
    return TypeInfoChar();
  }
  // True: the record is written back.
  virtual bool SurClicBoutonCumulContenu(TListeSelec*, TypeBoutonCumul, const TRect&, T&) { return false; }
  virtual void SurChangementEtatCoche(TListeSelec*, Cardinal, const T&) {}
  // The references themselves are left untouched: an item missing from the table now gets no
  // article, but is found again by a later resolution if it returns before the references are
  // rebuilt.
  virtual void ResoudreCochesParReferences(TListeSelec*) {
    FDecoches = ArticlesDeReferences(FRefsDecochees);
    FCoches = ArticlesDeReferences(FRefsCochees);
  }
  // With checks, the preselected articles also enter the initial sets. Remplir calls this after
  // emptying those sets and before its walk over the articles, which only adds to them.
  virtual void PreselectionnerParReferences(TListeSelec* AListe) {
    FDecoches.Vider();
    const TypeEnsemble<Cardinal> Articles = ArticlesDeReferences(FPreselection.GetCopieTableau());
    if (AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck)) {
      FInitCochesOuMixtes = Articles;
      FInitCoches = Articles;
    }
    FCoches = Articles;
  }
  virtual void AvantRemplissage(TListeSelec*) {}
  // A parent that passes its check down is accepted even if the filter rejects its own record,
  // because the click is meant for its children. Other rows must pass the filter, and so must
  // parents when AListe is null.
  virtual bool EstCochableDansContexte(TListeSelec* AListe, Cardinal AArticle, const T& AContenu, Integer AColonne) {
    if (AListe && AvecOption(AListe, TypeOptionListeSelec::cSelecAvecCheck) &&
        (AColonne == -1 || !CochesSepareesDeSelection(AListe)) && FTable->AvecOrdre() && Propage(AArticle, AContenu) &&
        !FTable->GetFils(AArticle).isEmpty())
      return true;
    return !FTable->AvecFiltre() || FTable->Filtrer(AContenu);
  }
  virtual void SurModificationContenu(TListeSelec*, Cardinal, const T&) {}
  virtual bool ParticipeACocheGenerale(TListeSelec*, const T&) { return true; }

  // Applies the general check; see SurClicCocheGenerale.
  virtual bool AppliquerCocheGenerale(TListeSelec* AListe, TypeEtatCoche ACible, QList<Integer>& ALignes) {
    const QList<Cardinal> Affiches = ArticlesAffiches();
    // Going back to the initial states means removing the displayed articles from both sets. The
    // result is false and ALignes is left as it came, as no explicit list of checked rows applies.
    if (ACible == TypeEtatCoche::cEtatMixte) {
      for (const Cardinal Article : Affiches) {
        FCoches.Exclure(Article);
        FDecoches.Exclure(Article);
      }
      FRefsCochees.clear();
      FRefsDecochees.clear();
      AListe->GetListeChoix()->Invalidate();
      return false;
    }
    if (ACible == TypeEtatCoche::cEtatDecoche) {
      for (const Cardinal Article : Affiches) {
        T Contenu;
        if (!FTable->Lire(Article, Contenu)) continue;
        FCoches.Exclure(Article);
        // Group rows and propagating parents are only removed from FCoches. An explicit uncheck is
        // stored for simple rows alone, and only where the initial state would otherwise show
        // through again.
        const bool Simple = !EstCheckCumul(Article, Contenu) && !(Propage(Article, Contenu) && FTable->AvecOrdre());
        if (Simple && EtatInitial(AListe, Article, Contenu) != TypeEtatCoche::cEtatDecoche &&
            EstCochableDansContexte(AListe, Article, Contenu, -1))
          FDecoches.Inclure(Article);
      }
    } else {
      TypeEnsemble<Cardinal> Candidats = TypeEnsemble<Cardinal>::CreerDepuisTableau(Affiches);
      // Children of a collapsed parent have no row but belong to what the user checks, so they
      // join the candidates if the table deems them visible.
      for (const Cardinal Article : Affiches)
        if (T Contenu; FTable->Lire(Article, Contenu) && Propage(Article, Contenu))
          for (const Cardinal Fils : FTable->GetFils(Article))
            if (T ContenuFils; FTable->Lire(Fils, ContenuFils) && FTable->EstVisible(ContenuFils))
              Candidats.Inclure(Fils);
      QList<std::pair<Cardinal, T>> ATraiter;
      for (const Cardinal Article : Candidats)
        if (T Contenu; FTable->Lire(Article, Contenu) && !EstCheckCumul(Article, Contenu) && !FCoches.Contient(Article))
          ATraiter.append({Article, Contenu});
      // Sorting makes the outcome of the exclusivity predictable: each checked article drives out
      // the incompatible ones before it. If A sorts before B and the two are incompatible, A is
      // checked, then unchecked when B's turn comes, and B stays.
      std::stable_sort(ATraiter.begin(), ATraiter.end(),
                       [this](const auto& A, const auto& B) { return FTable->Comparer(A.second, B.second) < 0; });
      for (const auto& [Article, Contenu] : ATraiter) {
        if (!EstCochableDansContexte(AListe, Article, Contenu, -1) || !ParticipeACocheGenerale(AListe, Contenu))
          continue;
        AppliquerExclusivite(AListe, Article, Contenu, TypeEtatCoche::cEtatCoche);
        FDecoches.Exclure(Article);
        FCoches.Inclure(Article);
        SurChangementEtatCoche(AListe, Article, Contenu);
      }
    }
    // AppliquerExclusivite changes the sets without touching the references, so they are rebuilt
    // once here for the whole operation.
    ReconstruireReferences();
    ALignes.clear();
    // The returned rows are all those that now show as checked, including the initially checked
    // ones and groups whose children are all checked.
    for (const Cardinal Article : Affiches)
      if (const TypeEtatCoche Etat = EtatCourant(AListe, Article);
          Etat == TypeEtatCoche::cEtatCoche || Etat == TypeEtatCoche::cEtatPseudoCoche)
        ALignes.append(FTable->LigneDArticle(Article));
    return true;
  }

  // Sets an article and the others that show the same item; AMode is the list's refresh mode.
  void SetEtatArticle(TListeSelec* AListe, Cardinal AArticle, TypeEtatCoche ACible, Integer AMode) {
    T Contenu;
    if (!FTable->Lire(AArticle, Contenu)) return;
    for (const Cardinal Article : FTable->ArticlesIdentiques(Contenu)) {
      T Meme;
      if (!FTable->Lire(Article, Meme) || !EstCochable(Meme) || !EstCochableDansContexte(AListe, Article, Meme, -1))
        continue;
      const TypeEtatCoche Initial = EtatInitial(AListe, Article, Meme);
      const TypeEtatCoche Courant = EtatCourant(AListe, Article);
      // A mixed target means a return to the initial state, so the article changes only if it
      // differs from that state now.
      const bool Change = ACible == TypeEtatCoche::cEtatMixte ? Courant != Initial : Courant != ACible;
      if (!Change) continue;
      const Integer Ligne = FTable->LigneDArticle(Article);
      // For a displayed row the incompatible rows are unchecked before the list shows the new
      // state. A hidden row has nothing to show, and its exclusivity is applied further down, only
      // when it is being checked.
      if (Ligne >= 0) {
        AppliquerExclusivite(AListe, Article, Meme, ACible);
        const TypeEtatCoche Nouvel = ACible == TypeEtatCoche::cEtatMixte ? Initial : ACible;
        if (AListe) AListe->SetEtatCoche(Ligne, Nouvel, AMode, false);
      }
      // The article leaves both sets, then enters one only if the target differs from its initial
      // state. Initially unchecked and now checked: it goes to FCoches. Initially checked and now
      // unchecked: it goes to FDecoches. Back to its initial state: it is in neither, which keeps
      // the two sets disjoint for this article.
      FCoches.Exclure(Article);
      FDecoches.Exclure(Article);
      if (ACible == TypeEtatCoche::cEtatDecoche && Initial != TypeEtatCoche::cEtatDecoche) FDecoches.Inclure(Article);
      if (ACible == TypeEtatCoche::cEtatCoche) {
        if (Ligne < 0) AppliquerExclusivite(AListe, Article, Meme, ACible);
        if (Initial != TypeEtatCoche::cEtatCoche) FCoches.Inclure(Article);
      }
      SurChangementEtatCoche(AListe, Article, Meme);
    }
    ReconstruireReferences();
  }

  // Passes a target down a tree; false when the parent has no children.
  bool Propager(TListeSelec* AListe, Cardinal AParent, TypeEtatCoche ACible, bool ASommet) {
    T Contenu;
    if (!FTable->AvecOrdre() || !FTable->Lire(AParent, Contenu) || !Propage(AParent, Contenu)) return false;
    // Under a search this list may be shorter than the real one, so the propagation leaves alone
    // the children that the search hides.
    const QList<Cardinal> Fils = FilsConsideres(AListe, AParent, Contenu);
    if (Fils.isEmpty()) return false;
    // A check group has no state of its own to set; it will follow its children. Other parents
    // take the target as well.
    if (!EstCheckCumul(AParent, Contenu)) SetEtatArticle(AListe, AParent, ACible, 2);
    for (const Cardinal Enfant : Fils) {
      T ContenuFils;
      if (!FTable->Lire(Enfant, ContenuFils)) continue;
      // A child with children of its own is handled by the recursion, including its own check. The
      // hierarchy must have no cycle, or the descent would not end.
      if (Propage(Enfant, ContenuFils) && !FTable->GetFils(Enfant).isEmpty()) {
        // The return value is ignored: a child whose considered list turns out empty is left as it
        // is.
        Propager(AListe, Enfant, ACible, false);
      } else if (ACible == TypeEtatCoche::cEtatMixte && EtatCourant(AListe, Enfant) != TypeEtatCoche::cEtatDecoche) {
        // When restoring the initial states, only the children that are unchecked now are touched;
        // one that already shows a check or a mixed state keeps it.
        continue;
      } else if (FTable->EstVisible(ContenuFils)) {
        SetEtatArticle(AListe, Enfant, ACible, 2);
      }
    }
    if (ASommet && AListe) AListe->GetListeChoix()->Invalidate();
    return true;
  }

  bool EstCheckCumul(Cardinal AArticle, const T& AContenu) {
    const TypeOptionsAffichageCumul Options = FTable->GetOptionsAffichage(AArticle, AContenu);
    return Options.FEstUnCumul && Options.FEstCheckCumul;
  }
  bool Propage(Cardinal AArticle, const T& AContenu) {
    return FTable->GetOptionsAffichage(AArticle, AContenu).FPropagerCoche;
  }

  // The group state of a parent from its children, initial or current.
  TypeEtatCoche EtatGroupe(TListeSelec* AListe, Cardinal AParent, const T& AContenu, bool AInitial) {
    // Each child state seen sets one bit, so the order and the number of children do not matter.
    // Only unchecked, or no child at all, gives unchecked; only checked and pseudo-checked gives
    // pseudo-checked; anything else, such as one checked and one unchecked child, gives
    // pseudo-mixed.
    Integer Bits = 0;
    for (const Cardinal Enfant : FilsConsideres(AListe, AParent, AContenu)) {
      T ContenuFils;
      if (!FTable->Lire(Enfant, ContenuFils) || !FTable->EstVisible(ContenuFils)) continue;
      const TypeEtatCoche Etat = AInitial ? EtatInitial(AListe, Enfant, ContenuFils) : EtatCourant(AListe, Enfant);
      // A child that cannot be checked in the current context does not count unless it is checked;
      // otherwise a filtered-out row that the user cannot check would keep the group from ever
      // being fully checked.
      if (Etat != TypeEtatCoche::cEtatCoche && !EstCochableDansContexte(AListe, Enfant, ContenuFils, 0)) continue;
      Bits |= 1 << Integer(Etat);
    }
    const Integer Coches = (1 << Integer(TypeEtatCoche::cEtatCoche)) | (1 << Integer(TypeEtatCoche::cEtatPseudoCoche));
    if (Bits == 0 || Bits == 1 << Integer(TypeEtatCoche::cEtatDecoche)) return TypeEtatCoche::cEtatDecoche;
    if ((Bits & ~Coches) == 0) return TypeEtatCoche::cEtatPseudoCoche;
    return TypeEtatCoche::cEtatPseudoMixte;
  }

private:
  // Accepts a null list and then answers no, which lets callers test an option before they use
  // AListe.
  static bool AvecOption(TListeSelec* AListe, TypeOptionListeSelec AOption) {
    return AListe && AListe->GetOptions().Contient(AOption);
  }
  // True when the list has checks and also at least one of the editing, deleting, read-only or
  // arrow options below; a click outside the check column then leaves the checks alone. AListe
  // must not be null: the callers go through AvecOption first.
  static bool CochesSepareesDeSelection(TListeSelec* AListe) {
    using enum TypeOptionListeSelec;
    const TypeOptionsListeSelec Options = AListe->GetOptions();
    if (!Options.Contient(cSelecAvecCheck)) return false;
    for (const TypeOptionListeSelec Option :
         {cSelecEditableDoubleClic, cSelecEditableCrayon, cSelecSupprPoubelle, cSelecSupprAvecInfoFantome,
          cSelecSupprSansInfoFantome, cSelecLectureSeule, cSelecAvecBoutonsFleches})
      if (Options.Contient(Option)) return true;
    return false;
  }

  TypeEtatCoche EtatInitial(TListeSelec* AListe, Cardinal AArticle, const T& AContenu) {
    return EstCheckCumul(AArticle, AContenu) ? EtatGroupe(AListe, AArticle, AContenu, true)
                                             : GetEtatCocheInitialContenu(AListe, AContenu);
  }

  // The direct children; only those shown while the parent is deployed under the search panel.
  QList<Cardinal> FilsConsideres(TListeSelec* AListe, Cardinal AParent, const T& AContenu) {
    QList<Cardinal> Fils = FTable->GetFils(AParent);
    // Matters for a search: acting on an open group affects only its matching rows. A collapsed
    // parent keeps all its children, since none of them has a row and the test would remove them
    // all.
    if (AListe && FTable->EstDeploye(AContenu) && AListe->GetListeChoix()->EstRechercheAffichee())
      Fils.removeIf([this](Cardinal AFils) { return FTable->LigneDArticle(AFils) < 0; });
    return Fils;
  }

  // Gives the next state when a propagating parent is clicked. A check group that was partly
  // checked at the start goes from unchecked to its initial mix, then to checked, then back to
  // unchecked; other parents go straight from unchecked to checked.
  TypeEtatCoche CibleDuClic(TListeSelec* AListe, Cardinal AArticle, const T& AContenu) {
    switch (EtatCourant(AListe, AArticle)) {
    case TypeEtatCoche::cEtatDecoche:
      return EstCheckCumul(AArticle, AContenu) &&
                     EtatGroupe(AListe, AArticle, AContenu, true) == TypeEtatCoche::cEtatPseudoMixte
                 ? TypeEtatCoche::cEtatMixte
                 : TypeEtatCoche::cEtatCoche;
    case TypeEtatCoche::cEtatMixte:
    case TypeEtatCoche::cEtatPseudoMixte: return TypeEtatCoche::cEtatCoche;
    default: return TypeEtatCoche::cEtatDecoche;
    }
  }

  // Unchecks what the row comparison declares incompatible with the article being checked.
  void AppliquerExclusivite(TListeSelec* AListe, Cardinal AArticle, const T& AContenu, TypeEtatCoche ACible) {
    if (!FComparaison || ACible == TypeEtatCoche::cEtatDecoche) return;
    // A separate set is built because FCoches and FDecoches change during the loop. With FCoches
    // {4}, initial {7, 8} and FDecoches {8}, the active articles are {4, 7}.
    const TypeEnsemble<Cardinal> Actifs = TypeEnsemble<Cardinal>::CreerDifference(
        TypeEnsemble<Cardinal>::CreerUnion(FCoches, FInitCochesOuMixtes), FDecoches);
    for (const Cardinal Autre : Actifs) {
      T ContenuAutre;
      if (Autre == AArticle || !FTable->Lire(Autre, ContenuAutre) || FComparaison(AContenu, ContenuAutre)) continue;
      FCoches.Exclure(Autre);
      // Removing the article from FCoches is not enough when its initial state is not unchecked;
      // the refusal must be recorded too, or that state would show again. Callers rebuild the
      // references afterwards.
      if (EtatInitial(AListe, Autre, ContenuAutre) != TypeEtatCoche::cEtatDecoche) FDecoches.Inclure(Autre);
      if (const Integer Ligne = FTable->LigneDArticle(Autre); Ligne >= 0 && AListe)
        AListe->SetEtatCoche(Ligne, TypeEtatCoche::cEtatDecoche, 2, false);
    }
  }

  bool ActualiserValeursTri(TListeSelec* AListe, T& AContenu) {
    bool Change = false;
    if (AListe)
      for (const Integer Colonne : {AListe->GetColTri1(), GetXi()->GetClesTri()[1]})
        if (Colonne != -1) Change = FTable->ActualiserValeurTri(AContenu, Colonne) || Change;
    return Change;
  }

  void EcrireEtActualiser(TListeSelec* AListe, Cardinal AArticle, const T& AContenu) {
    FTable->Ecrire(AArticle, AContenu);
    SurModificationContenu(AListe, AArticle, AContenu);
    // The record is stored and the hook informed before the list is refreshed, so the refresh
    // works on the new values. AListe must not be null.
    AListe->Actualiser(true);
  }

  // Reads the record back from the table instead of taking it from the caller, so sort values are
  // computed on what was actually stored. A record that can no longer be read is skipped.
  void ApresEcriture(TListeSelec* AListe, Cardinal AArticle) {
    T Contenu;
    if (!FTable->Lire(AArticle, Contenu)) return;
    if (ActualiserValeursTri(AListe, Contenu)) FTable->Ecrire(AArticle, Contenu);
    FTable->AjouterEnAttente(AArticle);
    SurModificationContenu(AListe, AArticle, Contenu);
  }

  void SelectionnerSeul(TListeSelec* AListe, Cardinal AArticle) {
    T Contenu;
    // The previous choice is dropped in every case: if the article cannot be read or checked in
    // this context, nothing remains chosen.
    FCoches.Vider();
    if (FTable->Lire(AArticle, Contenu) && EstCochableDansContexte(AListe, AArticle, Contenu, -1))
      FCoches.Inclure(AArticle);
    ReconstruireReferences();
  }

  QList<Cardinal> ArticlesAffiches() const {
    QList<Cardinal> Resultat;
    const Integer Nombre = FTable->GetNombreLignes();
    for (Integer Ligne = 0; Ligne < Nombre; ++Ligne)
      if (const Cardinal Article = FTable->ArticleDeLigne(Ligne)) Resultat.append(Article);
    return Resultat;
  }

  QList<Integer> Lignes(const TypeEnsemble<Cardinal>& AArticles) const {
    QList<Integer> Resultat;
    for (const Cardinal Article : AArticles)
      if (const Integer Ligne = FTable->LigneDArticle(Article); Ligne >= 0) Resultat.append(Ligne);
    // The set is in article order, not row order, so the rows are sorted before they go to the
    // list. Articles without a row are left out here but stay in the set.
    std::sort(Resultat.begin(), Resultat.end());
    return Resultat;
  }

  // The articles of the rows, plus those of AAnciens that the list does not show.
  TypeEnsemble<Cardinal> Articles(const QList<Integer>& ALignes, const TypeEnsemble<Cardinal>& AAnciens) const {
    TypeEnsemble<Cardinal> Resultat;
    for (const Integer Ligne : ALignes)
      if (const Cardinal Article = FTable->ArticleDeLigne(Ligne)) Resultat.Inclure(Article);
    for (const Cardinal Article : AAnciens)
      if (FTable->LigneDArticle(Article) < 0) Resultat.Inclure(Article);
    return Resultat;
  }

  // Finds the articles for stored references by building an empty record that carries just the
  // reference and asking the table for identical ones. One reference can give several articles,
  // and an unknown one gives none. Check groups are dropped because their state comes from their
  // children.
  TypeEnsemble<Cardinal> ArticlesDeReferences(const QList<Cardinal>& AReferences) {
    TypeEnsemble<Cardinal> Resultat;
    for (const Cardinal Reference : AReferences) {
      T Cle{};
      FTable->EcrireReference(Cle, Reference);
      for (const Cardinal Article : FTable->ArticlesIdentiques(Cle))
        if (T Contenu; FTable->Lire(Article, Contenu) && !EstCheckCumul(Article, Contenu)) Resultat.Inclure(Article);
    }
    return Resultat;
  }

  // Must follow changes to FCoches or FDecoches that are meant to last, since a resolution
  // overwrites both sets from these lists. Articles of the same item give a single reference, and
  // unreadable articles are dropped.
  void ReconstruireReferences() {
    const auto References = [this](const TypeEnsemble<Cardinal>& AArticles) {
      TypeEnsemble<Cardinal> Resultat;
      for (const Cardinal Article : AArticles)
        if (T Contenu; FTable->Lire(Article, Contenu)) Resultat.Inclure(FTable->GetReference(Contenu));
      return Resultat.GetCopieTableau();
    };
    FRefsCochees = References(FCoches);
    FRefsDecochees = References(FDecoches);
  }

  // Declared before FEditeur, so it is destroyed after it: members are destroyed in reverse order.
  TPossede<TTableAff<T>> FTable;
  // FCoches and FDecoches hold article numbers and express the user's choices against the initial
  // states; an article in neither set shows its initial state.
  TypeEnsemble<Cardinal> FCoches;
  TypeEnsemble<Cardinal> FDecoches;
  TypeEnsemble<Cardinal> FInitCochesOuMixtes;
  TypeEnsemble<Cardinal> FInitCoches;
  // The lasting form of the two sets above, used to rebuild them when article numbers can no
  // longer be relied on.
  QList<Cardinal> FRefsCochees;
  QList<Cardinal> FRefsDecochees;
  TypeEnsemble<Cardinal> FPreselection;
  TypeEnsemble<Cardinal> FRefsComptees;
  bool FComptage = true;
  TPossede<TEditeurSelecXi<T>> FEditeur;
  TypeMethodeComparaisonContenuLignes FComparaison;
  // Set by a sort or a regrouping, and cleared by Remplir once the checks have been found again.
  bool FAResoudre = false;
};
