// The end of the application that a server asks for (its stop for an update), while the user types in place.

#include "gui/serveurs/ApplicationServeursFenetres.h"

#include "support/EssaiSaisieSurPlace.h"

#include "vcl/formes/Application.h"

namespace {

class ApplicationServeursFenetresEssai : public TEssaiSaisieSurPlace {
protected:
  void SetUp() override {
    TEssaiSaisieSurPlace::SetUp();
    Application().SetBoucle(FBoucle.get());
  }
  void TearDown() override {
    Application().SetBoucle(nullptr);
    TEssaiSaisieSurPlace::TearDown();
  }
};

}  // namespace

// What was typed is validated, as the window's own closing does, not dropped with the application's loop.
TEST_F(ApplicationServeursFenetresEssai, LaFinDemandeeParUnServeurValideLaSaisieEnCours) {
  Scenario({[this] {
    Editeur()->setText(u"nouveau"_s);
    ::Creer<TApplicationServeursFenetres>()->Terminer();
  }});
  String Texte = u"ancien"_s;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  EXPECT_TRUE(SaisirSurPlace(FHote, 100, false, false, nullptr, Touche, Texte, {}));
  EXPECT_EQ(Texte, u"nouveau"_s);
  EXPECT_TRUE(ScenarioJoue());
  EXPECT_TRUE(Application().GetTerminated());
}
