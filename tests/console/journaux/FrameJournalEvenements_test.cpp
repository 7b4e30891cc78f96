// The journal frame on a shown form over a source of pages: the message column follows the width of the list
// both ways, and the events that a loading leaves out are told in an error box.

#include "console/journaux/FrameJournalEvenements.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "support/MessagesEssai.h"
#include "support/SourisEssai.h"
#include "vcl/formes/Forms.h"

#include <gtest/gtest.h>

namespace {

// One page of two events, the older one's date unreadable.
class TSourcePage final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourcePage, TObjetInterfacable);
  TSourcePage() : TImplemente(true) {}

  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

  IDOMDocument GetJournalDocument(const QStringList&, Integer APage) override {
    if (APage > 0) return {};
    return IDOMDocument::DepuisTexte(
        u"<ROOT><EVENTS><EVENT><DATE>hier</DATE><STATUT>0</STATUT><MESSAGE>illisible</MESSAGE>"
        u"<CATEGORIE>HIST</CATEGORIE></EVENT><EVENT><DATE>2026-12-05T10:00:00</DATE><STATUT>0</STATUT>"
        u"<MESSAGE>lu</MESSAGE><CATEGORIE>HIST</CATEGORIE></EVENT></EVENTS></ROOT>"_s);
  }
};

// One page of two events of two categories.
class TSourceDeuxCategories final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceDeuxCategories, TObjetInterfacable);
  TSourceDeuxCategories() : TImplemente(true) {}

  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

  IDOMDocument GetJournalDocument(const QStringList&, Integer APage) override {
    if (APage > 0) return {};
    return IDOMDocument::DepuisTexte(
        u"<ROOT><EVENTS><EVENT><DATE>2026-12-04T10:00:00</DATE><STATUT>0</STATUT><MESSAGE>un</MESSAGE>"
        u"<CATEGORIE>HIST</CATEGORIE></EVENT><EVENT><DATE>2026-12-05T10:00:00</DATE><STATUT>1</STATUT>"
        u"<MESSAGE>deux</MESSAGE><CATEGORIE>SECURITE</CATEGORIE></EVENT></EVENTS></ROOT>"_s);
  }
};

class FrameJournalEvenements : public testing::Test {
protected:
  void SetUp() override {
    FFiche->SetBounds(100, 100, 800, 400);
    FFrame->SetParent(FFiche.Get());
    FFrame->SetAlign(TAlign::alClient);
    FFiche->Show();
  }

  // First: the application exists before the form.
  TJournalMessages FMessages;
  TPossede<TForm> FFiche{new TForm(nullptr)};
  TFrameJournalDesEvenements* const FFrame = new TFrameJournalDesEvenements(FFiche.Get());
};

}  // namespace

TEST_F(FrameJournalEvenements, DateIllisibleSignalee) {
  FFrame->Initialiser(IRef<ISourceJournalEvenements>(Creer<TSourcePage>()), {});
  EXPECT_EQ(FFrame->GetTable()->GetNombreEvenementsAffiches(), 1);
  ASSERT_EQ(FMessages.Journal.size(), 1);
  EXPECT_TRUE(FMessages.Journal.front().startsWith(
      u"L'événement 1 de la page 1 du journal est ignoré, sa date est illisible : 'hier'"_s))
      << FMessages.Journal.front().toStdString();
}

// Narrower than its columns, then as wide as at first: the message column has its first width again.
TEST_F(FrameJournalEvenements, ColonneDuMessageApresRetrecissement) {
  FFrame->Initialiser(IRef<ISourceJournalEvenements>(Creer<TSourcePage>()), {});
  TZvSkinListe& Liste = FFrame->Liste();
  const Integer Largeur = Liste.GetLargeurColonne(u"colMessage"_s);
  EXPECT_EQ(Liste.GetLargeurTotale(), Liste.Width());
  FFiche->SetBounds(100, 100, 150, 400);
  EXPECT_EQ(Liste.GetLargeurColonne(u"colMessage"_s), Liste.GetListe()->DefaultMinColWidth());
  FFiche->SetBounds(100, 100, 800, 400);
  EXPECT_EQ(Liste.GetLargeurColonne(u"colMessage"_s), Largeur);
  EXPECT_EQ(Liste.GetLargeurTotale(), Liste.Width());
}

// With two categories the families button shows, and the category column with it while the rows are not grouped
// by category; with one category met, the column is not shown. The assistance button is the picture that sends
// the journal.
TEST_F(FrameJournalEvenements, ColonneDesCategoriesEtBoutonAssistance) {
  FFrame->Initialiser(IRef<ISourceJournalEvenements>(Creer<TSourceDeuxCategories>()), {});
  TZvSkinListe& Liste = FFrame->Liste();
  const String Categorie = u"colCategorie"_s;
  TZvSkinListeBoutonImage* const Familles = Liste.GetBoutonInterne(TypeBoutonInterne::bCumulEnListe);
  ASSERT_TRUE(Familles && Familles->GetVisible());
  EXPECT_TRUE(Liste.EstColonneVisible(Categorie));
  Cliquer(*Familles);
  ASSERT_TRUE(FFrame->EstGroupeParCategorie());
  EXPECT_FALSE(Liste.EstColonneVisible(Categorie));
  Cliquer(*Familles);
  ASSERT_FALSE(FFrame->EstGroupeParCategorie());
  EXPECT_TRUE(Liste.EstColonneVisible(Categorie));
  EXPECT_EQ(FFrame->BtnAssistance().GetHint(), u"Envoyer le journal d'évènements à l'assistance d'Norvik"_s);

  FFrame->Initialiser(IRef<ISourceJournalEvenements>(Creer<TSourcePage>()), {});
  EXPECT_FALSE(Liste.EstColonneVisible(Categorie));
}
