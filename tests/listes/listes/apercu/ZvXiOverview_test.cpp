/*
 * Drives the window that shows a collection as a table: its columns, its filters and grouping, its
 * link back to the calling list, and its size. Most tests open it, act through the same handlers
 * as the menus and buttons, then compare the levels still shown or the journal of messages. A
 * column's menu has to be prepared before its operators or grouping item are used, because the
 * menu's state belongs to the column it was last prepared for. One test goes through the factory
 * instead, covering its refusals and then a window linked to a list that records requests.
 */
#include "listes/listes/apercu/ZvXiOverview.h"

#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/apercu/InstanciateurVisualisateurTableAffXi.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "vcl/menus/Menus.h"

#include "support/ApercuXiEssai.h"

namespace {

TEST_F(TEssaiXiOverview, UneColonneParChampAvecSonType) {
  TXiOverview& Fenetre = Ouvrir();
  // The number column comes first, followed by the three fields of the collection.
  EXPECT_EQ(Fenetre.ListeValeurs->GetNombreInfosColonnes(), 4);
  // The long title puts the field's name on one line and its type on the next.
  EXPECT_EQ(Fenetre.ListeValeurs->GetListe()->ColonnesGrille().GetInfoColonneRang(2)->TitreLong,
            u"Niveau\r\nInteger"_s);
  // Header rows are part of the row count, so they are subtracted to get the data rows.
  EXPECT_EQ(Fenetre.ListeValeurs->GetRowCount() - Fenetre.ListeValeurs->GetFixedRows(), 12);
  // Sorted by number: the sort mark shows on that column.
  EXPECT_EQ(Fenetre.ListeValeurs->GetNomColonneTri(1),
            Fenetre.ListeValeurs->GetListe()->ColonnesGrille().GetInfoColonneRang(0)->Nom);
  // Without the calling list's display index, the explanation shows.
  EXPECT_TRUE(Fenetre.LBlPasDIndex->GetVisible());
  // Operators depend on the column's type: an integer column offers comparisons and hides the text
  // search.
  Fenetre.PreparerMenuColonne(Fenetre.GetColonne(2));
  EXPECT_TRUE(Fenetre.GetMenuOperateur(u">="_s)->GetVisible());
  EXPECT_FALSE(Fenetre.GetMenuOperateur(u"Contains"_s)->GetVisible());
}

TEST_F(TEssaiXiOverview, LesFiltresSeCumulentJusquALAnnulation) {
  Ouvrir();
  Filtrer(2, u">"_s, u"5"_s);
  EXPECT_EQ(Niveaux(), (QList<Integer>{6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(FFenetre->PanelSearch->GetVisible());
  // Applied on top of the first filter: levels 6 to 12 are narrowed to 6 to 9, not recomputed from
  // all twelve rows.
  Filtrer(2, u"<"_s, u"10"_s);
  EXPECT_EQ(Niveaux(), (QList<Integer>{6, 7, 8, 9}));
  // A value that does not convert changes nothing.
  Filtrer(2, u"="_s, u"abc"_s);
  EXPECT_EQ(Niveaux().size(), 4);
  // The third filter acts on another column and drops 6 and 8 from the four levels left.
  Filtrer(1, u"NOT Contains"_s, u"no"_s);
  EXPECT_EQ(Niveaux(), (QList<Integer>{7, 9}));
  // One click removes the three filters together and hides the search panel.
  FFenetre->BtnCancelFilterClick();
  EXPECT_EQ(Niveaux().size(), 12);
  EXPECT_FALSE(FFenetre->PanelSearch->GetVisible());
}

TEST_F(TEssaiXiOverview, UnReelSeTapeAvecUnPointDansUneLocaleAVirgule) {
  const QLocale Avant;
  // In French the decimal separator is a comma. If "11.5" were read by the default locale it would
  // not convert, and the filter would leave all rows in place.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Ouvrir();
  Filtrer(3, u">="_s, u"11.5"_s);
  // The default locale is shared by the whole process, so it is put back before anything else
  // runs.
  QLocale::setDefault(Avant);
  EXPECT_EQ(Niveaux(), (QList<Integer>{11, 12}));
}

TEST_F(TEssaiXiOverview, LesGroupesResistentAuFiltre) {
  Ouvrir();
  FFenetre->PreparerMenuColonne(FFenetre->GetColonne(1));
  FFenetre->MnuGroupByClick();
  // No level is below zero, so this filter hides all the articles; the two rows that remain are
  // the groups.
  Filtrer(2, u"<"_s, u"0"_s);
  TTableAffDebug& Table = FFenetre->GetTableAff();
  EXPECT_EQ(Table.GetNombreLignesTriees(), 2);
  EXPECT_TRUE(Niveaux().isEmpty());
  FFenetre->PreparerMenuColonne(FFenetre->GetColonne(1));
  EXPECT_TRUE(FFenetre->MnuGroupBy->GetChecked());
}

TEST_F(TEssaiXiOverview, SansIndexLaRechercheDansLaListeAppelanteEstRefusee) {
  Ouvrir();
  FFenetre->SelectionnerArticle(5);
  // Selecting inside the overview works without an index; only the jump to the calling list below
  // is refused, with a message.
  EXPECT_EQ(FFenetre->ListeValeurs->GetListe()->GetLignesSelectionnees(), QList<Cardinal>{5});
  FFenetre->MenuItemListeOrigineClick();
  EXPECT_EQ(FMessages.Journal, QStringList{ZvXiOverview_RS_IndexNecessaire.Chaine() + u" | "_s});
}

// Stands for the calling list: it notes the numbers it is asked to select and answers false for 3,
// as if that article were not visible there.
class TListeOrigineEssai final : public TImplemente<TObjetInterfacable, IListeOrigineVisuTableAff> {
  NORVIK_CLASSE(TListeOrigineEssai, TObjetInterfacable);

public:
  explicit TListeOrigineEssai(QList<Cardinal>& ADemandes) : TImplemente(true), FDemandes(ADemandes) {}
  bool SelectionnerNumero(Cardinal ANumero) override {
    FDemandes << ANumero;
    return ANumero != 3;
  }

private:
  // Held by reference, so the list of requests must outlive this object.
  QList<Cardinal>& FDemandes;
};

// The factory: its three developer messages word for word, then a window over the table's collection.
TEST_F(TEssaiXiOverview, LaFabriqueVerifieLaTableDeLaListe) {
  const IRef<IInstanciateurVisuTableAff> Fabrique(::Creer<TInstanciateurVisualisateurTableAffXi>());
  auto* const Liste = Creer<TZvSkinListe>();
  EXPECT_FALSE(Fabrique->CreerVisualisateur(Liste, TPoint{0, 0}, nullptr, nullptr, true));
  {
    TPossede<TAffichageTableXi> Partie(::Creer<TAffichageTableXi>(nullptr));
    const IRef<IInterfaceurListe> Orpheline = Partie->GetInterfaceur();
    // Destroys the display while its interface object is still held, which leaves that object
    // without a collection and leads to the second refusal.
    Partie = nullptr;
    EXPECT_FALSE(Fabrique->CreerVisualisateur(Liste, TPoint{0, 0}, Orpheline.Get(), nullptr, true));
  }
  // Both refusals return no window and explain themselves in a message, in the order of the two
  // calls.
  EXPECT_EQ(FMessages.Journal,
            (QStringList{u"La table d'affichage de cette liste n'implémente pas IInterfaceurListe | "_s,
                         u"Attention ! FXi de l'interfaceur n'est pas assigné ! | "_s}));
  // Only the wording is checked here; no call in this test triggers this message.
  EXPECT_EQ(InstanciateurVisualisateurTableAffXi_RS_SansCustomXi.Chaine(),
            u"La table d'affichage de cette liste n'implemente pas IGetCustomXi"_s);

  TPossede<TAffichageTableXi> Affichage(::Creer<TAffichageTableXi>(nullptr));
  Affichage->ChargerTable(FSource.Get());
  QList<Cardinal> Demandes;
  const IRef<IFicheVisuTableAff> Fiche =
      Fabrique->CreerVisualisateur(Liste, TPoint{0, 0}, Affichage->GetInterfaceur().Get(),
                                   IRef<IListeOrigineVisuTableAff>(::Creer<TListeOrigineEssai>(Demandes)), true);
  ASSERT_TRUE(Fiche);
  auto* const Fenetre = dynamic_cast<TXiOverview*>(Fiche.Get());
  ASSERT_NE(Fenetre, nullptr);
  EXPECT_EQ(Fenetre->Owner(), FFiche.Get());
  EXPECT_TRUE(Fenetre->GetVisible());
  // A calling list was supplied, so the explanation about the missing index is hidden.
  EXPECT_FALSE(Fenetre->LBlPasDIndex->GetVisible());
  // The context menu's item shows over a data row only and keeps its source article.
  Fenetre->ListeValeursInitBeforePopup();
  EXPECT_FALSE(Fenetre->GetMenuListeOrigine()->GetVisible());
  EXPECT_EQ(Fenetre->GetNumeroOrigine(), 0u);
  Fiche->SelectionnerArticle(3);
  Fenetre->ListeValeursInitBeforePopup();
  EXPECT_TRUE(Fenetre->GetMenuListeOrigine()->GetVisible());
  EXPECT_EQ(Fenetre->GetNumeroOrigine(), 3u);
  EXPECT_EQ(Fenetre->ListeValeurs->GetListe()->PopupMenu()->Items()->Items(0), Fenetre->GetMenuListeOrigine());
  // Drops the two refusals above so that only the click's message is compared.
  FMessages.Journal.clear();
  Fenetre->MenuItemListeOrigineClick();
  // The request is sent with the number kept when the menu opened; the list's false answer then
  // produces the message.
  EXPECT_EQ(Demandes, QList<Cardinal>{3});
  EXPECT_EQ(FMessages.Journal, QStringList{u"L'article n'est pas visible dans la liste | "_s});
}

// The window takes its list's size, at most 900 × 700: a short list gives a shorter window than designed.
TEST_F(TEssaiXiOverview, LaFenetreSeDimensionneSurSaListe) {
  Ouvrir().Show();
  const Integer Courte = FFenetre->ClientHeight();
  EXPECT_LT(Courte, 458);
  EXPECT_LE(FFenetre->ClientWidth(), 900);
  // The window is closed and opened again so that its size is worked out from the enlarged
  // collection: 12 rows plus 188 make 200, enough to grow but still capped at 700.
  FFenetre->Free();
  for (Integer Niveau = 13; Niveau <= 200; ++Niveau)
    FSource->Ajouter(Mesure{u"Est"_s, Niveau, 0});
  Ouvrir().Show();
  EXPECT_GT(FFenetre->ClientHeight(), Courte);
  EXPECT_LE(FFenetre->ClientHeight(), 700);
}

}  // namespace
