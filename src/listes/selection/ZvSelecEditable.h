#pragma once
// Records of a selection content created and edited in place: the editor keeps the record being created or
// edited and runs the flows of the list's creation row, cell edits and row edits through the content's
// IEditableSelecXi. The content owns the editor and outlives it. Main thread only.

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/tables/XiTableAffListeSelec.h"
#include "listes/selection/ZvListeSelec.h"
#include "objets/collections/CustomXi.h"
#include "plateforme/ALaSortie.h"

#include <limits>

class TCanvas;

// What the editor asks of its content; no reference count: the content owns the editor.
template <class T>
struct IEditableSelecXi {
  virtual TXiTableAffListeSelec<T>* GetXi() = 0;
  // False when the row has no article.
  virtual bool GetNumeroArticle(Integer ALigne, Cardinal& AArticle) = 0;
  virtual void InitialiserNouveau(T& AContenu) = 0;
  virtual void Ajouter(const T& AContenu, Cardinal& AArticle) = 0;
  virtual void Modifier(const T& AContenu, Cardinal AArticle) = 0;
  virtual void ModifierColonne(Cardinal AArticle, const T& AContenu, Integer AColonne) = 0;
  virtual void GetTexte(String& ATexte, Cardinal AArticle, const T& AContenu, Integer AColonne) = 0;
  virtual void Dessiner(TListeSelec* AListe, Cardinal AArticle, const T& AContenu, Integer AColonne, Integer ALigne,
                        const TypeOptionsAffichageCellule& AOptions, TCanvas& ACanvas, const TRect& ARect) = 0;
  // True when the entry was validated; AContenu then holds it.
  virtual bool Saisir(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne, Integer& ALigne,
                      T& AContenu) = 0;

protected:
  ~IEditableSelecXi() = default;
};

// Given the list and the clicked cell's rectangle, the records to create.
template <class T>
using TMethodeSaisieCustom = std::function<QList<T>(TListeSelec* AListe, const TRect& ARect)>;

template <class T>
class TEditeurSelecXi : public TObject {
  NORVIK_CLASSE(TEditeurSelecXi, TObject);

  static constexpr Cardinal ArticleNouveau = std::numeric_limits<Cardinal>::max();

  TEditeurSelecXi(IEditableSelecXi<T>* AEditable, TMethodeSaisieCustom<T> ASaisieCustom)
      : FEditable(AEditable), FSaisieCustom(std::move(ASaisieCustom)) {}

  // The article whose edit was validated, ArticleNouveau for a validated column of a new record; 0 otherwise.
  // A failure leaves the editor idle before it goes on.
  Cardinal OnEdit(TListeSelec* AListe, TypeModeEditionSelec AModeEdit, Integer ACol, Integer& ARow, T& AContenu) {
    TALaSortie Abandon([this] { FNumeroArticleEnEdition = 0; });
    const Cardinal Resultat = Editer(AListe, AModeEdit, ACol, ARow, AContenu);
    Abandon.Annuler();
    return Resultat;
  }

  // The new article once validated; 0 otherwise.
  Cardinal OnNouveau(TListeSelec*, TypeEtatValidation AEtat) {
    switch (AEtat) {
    case TypeEtatValidation::cValidationDebut:
      FNumeroArticleEnEdition = ArticleNouveau;
      FContenuEdition = T{};
      FEditable->InitialiserNouveau(FContenuEdition);
      return 0;
    case TypeEtatValidation::cValidationAbort: FNumeroArticleEnEdition = 0; return 0;
    case TypeEtatValidation::cValidationOk: {
      Cardinal Article = 0;
      // Back to idle whatever Ajouter does.
      const T Contenu = std::exchange(FContenuEdition, T{});
      FNumeroArticleEnEdition = 0;
      FEditable->Ajouter(Contenu, Article);
      return Article;
    }
    case TypeEtatValidation::cValidationEnAttente: return 0;
    }
    return 0;
  }

  // The article of the row at the start and once validated; 0 otherwise.
  Cardinal OnMultiEdit(TListeSelec*, TypeEtatValidation AEtat, Integer ARow) {
    switch (AEtat) {
    case TypeEtatValidation::cValidationDebut: {
      Cardinal Article = 0;
      if (!FEditable->GetNumeroArticle(ARow, Article)) return 0;
      FContenuEdition = Lire(Article);
      FNumeroArticleEnEdition = Article;
      return Article;
    }
    case TypeEtatValidation::cValidationOk: {
      const Cardinal Article = std::exchange(FNumeroArticleEnEdition, 0);
      if (Article == 0 || Article == ArticleNouveau) return 0;
      FEditable->Modifier(FContenuEdition, Article);
      return Article;
    }
    case TypeEtatValidation::cValidationAbort: FNumeroArticleEnEdition = 0; return 0;
    case TypeEtatValidation::cValidationEnAttente: return 0;
    }
    return 0;
  }

  // The text of the record being created or edited, on its row; false elsewhere.
  bool GetTexteStd(TListeSelec* AListe, Integer ACol, Integer ARow, String& ATexte) {
    if (!SurLigneEditee(AListe, ARow)) return false;
    FEditable->GetTexte(ATexte, FNumeroArticleEnEdition, FContenuEdition, ACol);
    return true;
  }

  bool EstEditable(TListeSelec* AListe, Integer, Integer ARow) {
    if (AListe->EstLigneCreation(ARow))
      return AListe->GetOptions().Contient(TypeOptionListeSelec::cSelecAvecLigneNouveau);
    Cardinal Article = 0;
    return FEditable->GetNumeroArticle(ARow, Article);
  }

  // True when the cell is painted here: the edited record on its row; the creation row stays blank.
  bool DessinerCellule(TListeSelec* AListe, Integer ACol, Integer ARow, const TypeOptionsAffichageCellule& AOptions,
                       TCanvas& ACanvas, const TRect& ARect) {
    if (SurLigneEditee(AListe, ARow)) {
      FEditable->Dessiner(AListe, FNumeroArticleEnEdition, FContenuEdition, ACol, ARow, AOptions, ACanvas, ARect);
      return true;
    }
    return AListe->EstLigneCreation(ARow);
  }

  Cardinal GetNumeroArticleEnEdition() const { return FNumeroArticleEnEdition; }
  const T& GetContenuEdition() const { return FContenuEdition; }

protected:
  ~TEditeurSelecXi() override = default;

private:
  Cardinal Editer(TListeSelec* AListe, TypeModeEditionSelec AModeEdit, Integer ACol, Integer& ARow, T& AContenu) {
    if (AModeEdit == TypeModeEditionSelec::cEditSelecCellule) {
      Cardinal Article = 0;
      if (!FEditable->GetNumeroArticle(ARow, Article)) return 0;
      AContenu = Lire(Article);
      if (!FEditable->Saisir(AListe, AModeEdit, ACol, ARow, AContenu)) return 0;
      FEditable->ModifierColonne(Article, AContenu, ACol);
      return Article;
    }
    if (AModeEdit == TypeModeEditionSelec::cEditSelecNouveau && FSaisieCustom) {
      const TListCoord Cellule = AListe->GetGrille()->CelluleCourante();
      for (const T& Nouveau :
           FSaisieCustom(AListe, AListe->GetGrille()->Geometrie().CellRect(Cellule.X, Cellule.Y, false))) {
        Cardinal Article = 0;
        FEditable->Ajouter(Nouveau, Article);
      }
      AListe->Actualiser(true);
      return 0;
    }
    if (!FEditable->Saisir(AListe, AModeEdit, ACol, ARow, FContenuEdition)) return 0;
    AContenu = FContenuEdition;
    return FNumeroArticleEnEdition;
  }
  T Lire(Cardinal AArticle) const {
    T Contenu;
    if (!FEditable->GetXi()->LireArticle(AArticle, &Contenu))
      throw EExceptionArticleInexistant(FEditable->GetXi(), AArticle);
    return Contenu;
  }
  bool SurLigneEditee(TListeSelec* AListe, Integer ARow) {
    if (FNumeroArticleEnEdition == 0) return false;
    if (AListe->EstLigneCreation(ARow)) return FNumeroArticleEnEdition == ArticleNouveau;
    Cardinal Article = 0;
    return FEditable->GetNumeroArticle(ARow, Article) && Article == FNumeroArticleEnEdition;
  }

  T FContenuEdition{};
  Cardinal FNumeroArticleEnEdition = 0;
  IEditableSelecXi<T>* FEditable;
  TMethodeSaisieCustom<T> FSaisieCustom;
};
