// The event journal as an attachment: read from its source when its content is asked for.
#include "objets/assistance/PieceJointeJournalEvenement.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A journal of one entry, or a source that fails; counts the readings.
class TSourceEssai final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  // The counter is public so that the test can tell when the attachment reads its source.
  NORVIK_CLASSE(TSourceEssai, TObjetInterfacable);
  explicit TSourceEssai(bool AEnPanne) : TImplemente(true), FEnPanne(AEnPanne) {}

  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override {
    ++Lectures;
    // The attachment is expected to ask for the journal without any category filter, and for page
    // 0.
    EXPECT_TRUE(ACategories.isEmpty());
    EXPECT_EQ(APage, 0);
    // Thrown after the reading is counted. The attachment has to catch it, since the test expects
    // a false answer and not an exception.
    if (FEnPanne) throw Exception(u"journal indisponible"_s);
    return IDOMDocument::DepuisTexte(u"<journal><evenement id=\"1\"/></journal>"_s);
  }
  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

  int Lectures = 0;

protected:
  // Protected, so outside code cannot delete a source directly; the test holds it through IRef.
  ~TSourceEssai() override = default;

private:
  bool FEnPanne;
};

}  // namespace

TEST(PieceJointeJournalEvenement, ContenuLuALEnvoi) {
  // Held by its concrete type to keep Lectures within reach after the attachment has received it.
  const IRef<TSourceEssai> Source = Creer<TSourceEssai>(false);
  const IRef<IPieceJointeCourrierAssistance> Journal{Creer<TPieceJointeJournalEvenement>(Source)};
  EXPECT_EQ(Source->Lectures, 0);
  EXPECT_EQ(Journal->GetNomFichier(), u"JournalEvenements.xml"_s);
  EXPECT_TRUE(Journal->AvecCaseACocher());
  EXPECT_TRUE(Journal->GetJointe());
  TBytesStream Flux;
  ASSERT_TRUE(Journal->EcrireContenu(Flux));
  // One writing makes one reading: neither the creation nor the getters called above have touched
  // the source.
  EXPECT_EQ(Source->Lectures, 1);
  EXPECT_TRUE(Flux.Bytes().contains("<journal><evenement id=\"1\"/></journal>")) << Flux.Bytes().toStdString();

  const IRef<IPieceJointeCourrierAssistance> EnPanne{
      Creer<TPieceJointeJournalEvenement>(IRef<ISourceJournalEvenements>(Creer<TSourceEssai>(true)))};
  TBytesStream Vide;
  EXPECT_FALSE(EnPanne->EcrireContenu(Vide));
}
