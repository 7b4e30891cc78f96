#pragma once
// The content of a selection list: the list holds no data and asks its content, when it needs it, for the
// number of rows, the initial check of a row, the texts, pictures and looks of the cells, and for permission
// before each user action. Every operation but Valider and Remplir has the default of the plain list, so a
// content overrides only what it changes. Rows are 0-based data rows, -1 the title or creation row; columns
// are the content's own numbers, -1 the check column. Main thread only.

#include "listes/listes/tables/I_InterfaceurListe.h"
#include "listes/listes/tables/Type_ListeSelec.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "vcl/controles/Controls.h"

#include <QList>

class TCanvas;
class TDragControlNorvik;
class TGraphic;
class THtmlContent;
class THtmlDocument;

inline constexpr TChaineRessource ZvListeSelec_RS_SuppressionImpossible{u"Suppression impossible !",
                                                                        u"ZvListeSelec_RS_SuppressionImpossible"};
inline constexpr TChaineRessource ZvListeSelec_RS_MessageParDefautSuppressionArticleNonSupprimable{
    u"La sélection ne peut pas être supprimée.", u"ZvListeSelec_RS_MessageParDefautSuppressionArticleNonSupprimable"};

class TContenuSelec : public TObjetInterfacable {
  NORVIK_CLASSE(TContenuSelec, TObjetInterfacable);

  using TObjetInterfacable::TObjetInterfacable;

  // Providers of the bottom bar's captions; the list takes them over the first time it shows the bar.
  std::function<String()> FournisseurLibelleSelection;
  std::function<String()> FournisseurLibelleExtraction;

  virtual IRef<IInterfaceurListe> GetInterfaceur() { return {}; }
  virtual void AvantChangementRegroupement(TListeSelec*) {}
  virtual void ApresChangementRegroupement(TListeSelec*) {}
  // True: the choice is accepted.
  virtual bool Valider(TListeSelec* AListe, const QList<Integer>& ACochees, const QList<Integer>& ADecochees) = 0;
  // Fills the three outputs and answers false; true leaves the list's rows as they are.
  virtual bool Remplir(TListeSelec* AListe, QList<Integer>& ACochees, QList<Integer>& ADecochees,
                       Integer& ANombreLignes, bool AGarderSelection) = 0;
  // A click on the row's data cells does not toggle its check.
  virtual bool CocheIsolee(TListeSelec*, Integer) { return false; }
  // With cell selection, what a click on a cell of data rows 1 and beyond selects.
  virtual void GetGenreSelectionCellule(TListeSelec*, Integer, Integer, TypeCellSelectKind& AGenre) {
    AGenre = TypeCellSelectKind::ctkRow;
  }
  // The row count once a group row was expanded or collapsed.
  virtual Integer GetNbLignes(TListeSelec* AListe);
  virtual void SurAttachement(TListeSelec*) {}
  virtual void AutoriserSelection(TListeSelec*, Integer, Integer, bool&) {}
  virtual bool EstSelectionnable(TListeSelec*, Integer, Integer) { return true; }
  // Each row accepted by EstSelectionnable and AutoriserSelection takes the state, exclusively.
  virtual void AppliquerEtatPlage(TListeSelec* AListe, TypeEtatCoche AEtat, const QList<Integer>& ALignes);
  // AAjout: rows were added; ACoche: the change came from a check. True when the arrays were rewritten.
  virtual bool SurChangementCoches(TListeSelec*, bool, bool, QList<Integer>&, QList<Integer>&) { return false; }
  // The rows whose check changes with ALigne's.
  virtual QList<Integer> GetLignesLiees(Integer ALigne) { return {ALigne}; }
  virtual void ApresAppliquerOptions(TListeSelec*) {}
  // True: the arrays changed and the list refills.
  virtual bool AjusterCoches(TListeSelec*, QList<Integer>&, QList<Integer>&) { return false; }
  virtual TypeEtatCoche GetEtatCocheInitial(TListeSelec*, Integer) { return TypeEtatCoche::cEtatDecoche; }
  virtual TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe);
  // -1 asks for the title row's check.
  virtual bool AvecCoche(Integer) { return true; }
  virtual bool AvecGrandeCoche(Integer) { return false; }
  virtual bool EstCocheModifiable(Integer ALigne) { return AvecCoche(ALigne) && !EstCocheVerrouillee(ALigne); }
  virtual bool EstCocheVerrouillee(Integer) { return false; }
  // True: the list's checked rows become ALignes.
  virtual bool SurClicCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, QList<Integer>& ALignes);
  // False: the check is not painted.
  virtual bool AvantDessinCoche(TListeSelec*, Integer, TRect&, TypeEtatCoche, TCanvas&) { return true; }
  virtual void SurDecochageExclusif(TListeSelec*, Integer) {}
  // Group rows were expanded or collapsed; ANumero 0 when the grid did it for all of them. By default, with
  // cell selection, a collapse forgets the selected cells.
  virtual void SurDeploiement(TListeSelec* AListe, Cardinal ANumero, bool ADeploye);
  // The expand-all button is now down (true) or up.
  virtual void SurBoutonDeploiement(TListeSelec*, bool) {}
  // ALigneTitre is negative, -1 the row next to the data.
  virtual void SurClicTitre(TListeSelec*, Integer, Integer, TPoint&) {}
  virtual void AvantSelection(TListeSelec*) {}
  virtual void SurClicCellule(TListeSelec*, Integer, Integer, TShiftState, TPoint&) {}
  // A button of a group row (ALigne) was clicked, at ARect; its hint.
  virtual void SurClicBoutonCumul(TListeSelec*, Integer, TypeBoutonCumul, const TRect&) {}
  virtual String GetHintBoutonCumul(TListeSelec*, Integer, TypeBoutonCumul) { return String(); }
  // The row of the grid's article number, row 0 unless the content says; negative when it is not shown.
  virtual Integer GetLigneDuNumero(TListeSelec*, Cardinal) { return 0; }
  // The article of the row in the list's display link; false when none.
  virtual bool GetNumeroArticle(Integer, Cardinal& AArticle) {
    AArticle = 0;
    return false;
  }
  virtual void SurToucheEnfoncee(TListeSelec*, Word&, TShiftState) {}
  // True when applied; ALigne may give the row's new place.
  virtual bool AppliquerEdition(TListeSelec*, TypeModeEditionSelec, Integer, Integer&) { return false; }
  virtual bool EditionLigne(TListeSelec*, TypeEtatValidation, Integer&) { return false; }
  virtual bool AutoriserCreation(TListeSelec*) { return true; }
  virtual void AvantEditionLigne(TListeSelec*, TypeEtatValidation) {}
  // AGenre: 0 edit, 2 creation, 3 deletion. True: handled, the exception is dropped.
  virtual bool GererException(Integer, const Exception&) { return false; }
  virtual void SignalerSuppressionImpossible(TListeSelec* AListe, const QList<Integer>& ALignes);
  virtual bool ValidationParDoubleClic(TListeSelec* AListe);
  virtual bool ConfirmerSuppression(TListeSelec*, const QList<Integer>&) { return false; }
  virtual void Supprimer(TListeSelec*, const QList<Integer>&) {}
  // AMessage becomes the drag title of the deleted rows.
  virtual bool AutoriserSuppression(TListeSelec* AListe, const QList<Integer>& ALignes, String& AMessage);
  virtual String GetTitreDrag(TListeSelec*, const TypeCoordListeSelec&) { return String(); }
  // A drag of rows from the coordinate, when the list does not move its rows by dragging itself.
  virtual bool AutoriserDebutDrag(TListeSelec* AListe, TDragControlNorvik*, const TypeCoordListeSelec&);
  // After the list set the drag's look for the destination; every drop, once the list has acted.
  virtual void SurDragInfos(TListeSelec*, TDragControlNorvik*, const TypeCoordListeSelec&, const TypeCoordListeSelec&) {
  }
  virtual void SurDrop(TListeSelec*, TDragControlNorvik*, TDropTargetInfo, const TypeCoordListeSelec&,
                       const TypeCoordListeSelec&) {}
  virtual bool AutoriserDeplacement(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&, bool) {
    return true;
  }
  // The row's new place; -1 when nothing moved.
  virtual Integer Deplacer(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&) { return -1; }
  // -1 for none.
  virtual void GetLignesVoisines(TListeSelec*, Integer ALigne, Integer& ADessus, Integer& ADessous) {
    ADessus = ALigne - 1;
    ADessous = ALigne + 1;
  }
  // A row, -1 for none, -2 to let the list search.
  virtual Integer Parser(TListeSelec*, const String&) { return -2; }
  virtual String GetTexteRecherche(TListeSelec* AListe, Integer AColonne, Integer ALigne) {
    return GetTexte(AListe, AColonne, ALigne);
  }
  // AListe is nil while the list binds.
  virtual void AppliquerTri(TListeSelec*, Integer, Integer) {}
  virtual bool AutoriserTri(TListeSelec*, Integer, const TPoint&) { return true; }
  // May ALigne stay checked together with AAutre.
  virtual bool SontCompatibles(TListeSelec*, Integer, Integer) { return true; }
  virtual String GetTexte(TListeSelec*, Integer, Integer) { return String(); }
  // False: the cell is left empty.
  virtual bool GetOptionsAffichage(TListeSelec*, Integer, Integer, TypeOptionsAffichageCellule&) { return true; }
  // Not owned.
  virtual TGraphic* GetImage(TListeSelec*, Integer, Integer, TypeOptionsAffichageImageCellule&) { return nullptr; }
  virtual TypeInfoChar GetInfoChar(TListeSelec*, Integer, Integer, TypeOptionsAffichageImageCellule&) {
    return TypeInfoChar();
  }
  virtual void ApresDessinCellule(TListeSelec*, Integer, Integer, const TypeOptionsAffichageCellule&, TCanvas&,
                                  const TRect&) {}
  // Total rows (ALigneTotal from 0, under the data rows). Column -1 asks for the row's title, which spans the
  // columns before the first total column.
  virtual String GetTexteLigneTotal(TListeSelec*, Integer, Integer, TypeOptionsAffichageCellule&) { return String(); }
  // Not owned.
  virtual TGraphic* GetImageLigneTotal(TListeSelec*, Integer, Integer, TypeOptionsAffichageImageCellule&) {
    return nullptr;
  }
  virtual void ApresDessinLigneTotal(TListeSelec*, Integer, Integer, const TypeOptionsAffichageCellule&, TCanvas&,
                                     const TRect&) {}
  virtual String GetHintLigneTotal(TListeSelec*, Integer, Integer) { return String(); }
  virtual void SurDoubleClicLigneTotal(TListeSelec*, Integer, Integer) {}
  // With cSelecAvecDocumentHtml, a document kept by the content for an HTML cell; nil paints the cell's text
  // as HTML. Not owned.
  virtual THtmlDocument* GetDocumentHtml(TListeSelec*, Integer, Integer) { return nullptr; }
  // Paints over the cell on the grid's overlay (the hover feedback); ADessine tells that something was painted.
  virtual void DessinerSurcouche(TListeSelec*, Integer, Integer, const TRect&, TCanvas&, bool, bool& ADessine) {
    ADessine = false;
  }
  // With cSelecAvecDocumentHtml: the mouse went up on a node of an HTML cell; a link of one is about to be
  // followed, AContinuer false keeps it closed.
  virtual void SurHtmlNodeMouseUp(TListeSelec*, Integer, Integer, THtmlContent*, TMouseButton, TShiftState) {}
  virtual void SurHtmlBeforeBrowse(TListeSelec*, Integer, Integer, THtmlContent*, bool&) {}
  virtual String GetTitre(TListeSelec*, Integer, TypeLigneTitre) { return String(); }
  virtual String GetTitreCourt(TListeSelec*, Integer, TypeLigneTitre) { return String(); }
  // The picture of a title cell and where it goes beside the title; not owned.
  virtual TGraphic* GetImageTitre(TListeSelec*, Integer, TypeLigneTitre, TPicTextPosition&) { return nullptr; }
  virtual TypeInfoChar GetInfoCharTitre(TListeSelec*, Integer, TypeLigneTitre) { return TypeInfoChar(); }
  // True: the title cell is painted.
  virtual bool GetOptionsAffichageTitre(TListeSelec*, TypeLigneTitre, Integer, TypeOptionsAffichageTitre&) {
    return true;
  }
  virtual void DessinerTitrePersonnalise(TListeSelec*, TypeLigneTitre, Integer, TCanvas&, const TRect&) {}
  // AColonne -1 asks for the whole row.
  virtual bool EstCelluleNonEditable(TListeSelec*, Integer, Integer) { return false; }
  // AForcer shows the hint even when the text fits.
  virtual String GetHint(TListeSelec* AListe, Integer AColonne, Integer ALigne, bool& AForcer);
  virtual String GetHintTitre(TListeSelec*, Integer, TypeLigneTitre) { return String(); }
  // With cSelecAdapterHauteurLignes, the least height of a data row, which its texts may raise.
  virtual Integer GetHauteurLigne(TListeSelec* AListe, Integer ALigne);
  // May the grid compute the column's optimal width.
  virtual bool AutoriserCalculLargeur(Integer) { return true; }
  virtual bool EstValidable(TListeSelec* AListe, const QList<Integer>& ACochees, const QList<Integer>& ADecochees);
  virtual bool EstLigneCherchable(TListeSelec*, Integer) { return true; }
  virtual void SurLigneTrouvee(TListeSelec*, Integer) {}
  // The user stopped scrolling or resizing the list.
  virtual void SurFinDefilement(TListeSelec*) {}

protected:
  ~TContenuSelec() override = default;
};

// The content of lists whose rows and checks are given at once: always accepted, never refilled, never
// edited.
class TContenuSelecSimple : public TContenuSelec {
  NORVIK_CLASSE(TContenuSelecSimple, TContenuSelec);

  using TContenuSelec::TContenuSelec;

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer&, bool) override { return true; }
  bool EstCelluleNonEditable(TListeSelec*, Integer, Integer) override { return true; }

protected:
  ~TContenuSelecSimple() override = default;
};
