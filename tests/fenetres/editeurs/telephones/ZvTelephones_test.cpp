/*
 * Checks an edit control that stacks one line per kind of telephone number, each with a prefix, a
 * number and an SMS box. Setters that change what is shown only ask for a layout, done at the next
 * paint or by calling MettreEnPage, so sizes and visibility are read after one of these. Typing
 * goes the other way: it updates the stored value and calls back at once, without asking for a
 * layout.
 */
#include "fenetres/editeurs/telephones/ZvTelephones.h"

#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>

namespace {

using enum TypeGenreTelephone;

class TEssaiTelephones : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FEdit = Creer<TZvTelephonesEdit>();
    FFiche->Show();
    FEdit->MettreEnPage();
  }
  // Ligne answers for all four kinds, shown or not, so visibility is what tells them apart. The
  // result follows the order of this list, not the positions on screen.
  std::vector<TypeGenreTelephone> LignesVisibles() const {
    std::vector<TypeGenreTelephone> Genres;
    for (const TypeGenreTelephone Genre : {TGTFixe, TGTMobile, TGTBureau, TGTFax})
      if (FEdit->Ligne(Genre)->GetVisible()) Genres.push_back(Genre);
    return Genres;
  }

  TZvTelephonesEdit* FEdit = nullptr;
};

}  // namespace

TEST_F(TEssaiTelephones, LignesDesGenresDemandes) {
  EXPECT_EQ(LignesVisibles(), (std::vector<TypeGenreTelephone>{TGTFixe, TGTMobile, TGTBureau}));
  EXPECT_EQ(FEdit->GetLibelle()->GetCaption(), u"Téléphones"_s);
  const TPanelTelephoneEdition* const Ligne = FEdit->Ligne(TGTFixe);
  // Each line takes one pixel more than its own height, and the total is the label plus one such
  // step per visible line.
  const Integer HauteurLigne = Ligne->Height() + 1;
  EXPECT_EQ(FEdit->Height(), FEdit->GetLibelle()->Height() + 3 * HauteurLigne);
  EXPECT_EQ(FEdit->Width(), Ligne->GetLargeurUtile());
  EXPECT_GT(Ligne->GetEditNumero()->Left(), Ligne->GetEditIndicatif()->Left() + Ligne->GetEditIndicatif()->Width());

  FEdit->SetGenreTelephones({TGTFixe, TGTMobile, TGTBureau, TGTFax});
  EXPECT_TRUE(FEdit->GetMiseEnPageDemandee());
  // Rendering the widget to a pixmap forces a paint without waiting for the event loop.
  FEdit->grab();
  EXPECT_FALSE(FEdit->GetMiseEnPageDemandee()) << "la mise en page se fait à la peinture";
  EXPECT_EQ(LignesVisibles().size(), 4u);
  EXPECT_EQ(FEdit->Height(), FEdit->GetLibelle()->Height() + 4 * HauteurLigne);
  EXPECT_LT(FEdit->Ligne(TGTBureau)->Top(), FEdit->Ligne(TGTFax)->Top());

  FEdit->SetGenreTelephones({TGTMobile});
  FEdit->MettreEnPage();
  EXPECT_EQ(LignesVisibles(), (std::vector<TypeGenreTelephone>{TGTMobile}));
  EXPECT_EQ(FEdit->Height(), FEdit->GetLibelle()->Height() + HauteurLigne);
}

TEST_F(TEssaiTelephones, CaseSMSDuMobileSeulement) {
  // Until SMS handling is turned on, even the mobile line hides its box.
  for (const TypeGenreTelephone Genre : {TGTFixe, TGTMobile, TGTBureau, TGTFax})
    EXPECT_FALSE(FEdit->Ligne(Genre)->GetCaseSMS()->GetVisible());
  const Integer Largeur = FEdit->Width();
  FEdit->SetGestionSMS(true);
  FEdit->MettreEnPage();
  TZvCheckBox* const Case = FEdit->Ligne(TGTMobile)->GetCaseSMS();
  EXPECT_TRUE(Case->GetVisible());
  EXPECT_FALSE(FEdit->Ligne(TGTFixe)->GetCaseSMS()->GetVisible());
  EXPECT_FALSE(Case->GetEnabled()) << "sans numéro de mobile";
  EXPECT_FALSE(Case->GetChecked());
  EXPECT_EQ(FEdit->Width(), Largeur + Case->Width());

  std::vector<bool> Consentements;
  // Set before the number is given, so a callback wrongly fired by SetNumero would be counted too.
  FEdit->AccepteSMSChanged = [&](bool AAccepte) { Consentements.push_back(AAccepte); };
  FEdit->SetNumero(TGTMobile, u"0612345678"_s);
  FEdit->MettreEnPage();
  EXPECT_TRUE(Case->GetEnabled());
  Case->grab();
  CliquerEn(Case, QPoint(5, Case->Height() / 2));
  EXPECT_EQ(Consentements, std::vector<bool>{true});
  // Going from one mobile number to another keeps the box ticked, and the count stays at the
  // single click.
  FEdit->SetNumero(TGTMobile, u"0712345678"_s);
  FEdit->MettreEnPage();
  EXPECT_TRUE(Case->GetChecked());
  EXPECT_EQ(Consentements.size(), 1u) << "changer le numéro ne dit rien du consentement";
}

TEST_F(TEssaiTelephones, NumerosTapesEtDonnes) {
  std::vector<std::pair<TypeGenreTelephone, String>> Numeros, Indicatifs;
  FEdit->NumeroDuGenreChanged = [&](TypeGenreTelephone AGenre, const String& AValeur) {
    Numeros.emplace_back(AGenre, AValeur);
  };
  FEdit->IndicatifDuGenreChanged = [&](TypeGenreTelephone AGenre, const String& AValeur) {
    Indicatifs.emplace_back(AGenre, AValeur);
  };
  QLineEdit* const Numero = FEdit->Ligne(TGTBureau)->GetEditNumero()->findChild<QLineEdit*>();
  ASSERT_NE(Numero, nullptr);
  EnvoyerFocus(Numero, true);
  Taper(Numero, u"0612"_s);
  // back() on an empty vector is undefined, so the test stops here if typing called nothing.
  ASSERT_FALSE(Numeros.empty());
  EXPECT_EQ(Numeros.back(), std::make_pair(TGTBureau, u"06 12"_s)) << "le texte tapé, avec ses blancs";
  // The callback gets the text as displayed, "06 12", while the stored number keeps the digits
  // alone.
  EXPECT_EQ(FEdit->GetNumero(TGTBureau), u"0612"_s);
  QLineEdit* const Indicatif = FEdit->Ligne(TGTFixe)->GetEditIndicatif()->findChild<QLineEdit*>();
  EnvoyerFocus(Indicatif, true);
  Taper(Indicatif, u"33"_s);
  EXPECT_EQ(Indicatifs.back(), std::make_pair(TGTFixe, u"33"_s));
  EXPECT_EQ(FEdit->GetIndicatif(TGTFixe), u"33"_s);
  EXPECT_FALSE(FEdit->GetMiseEnPageDemandee()) << "la frappe ne demande pas de mise en page";

  // Numbers are compared by their digits: "06.12" equals the typed "0612", so there is nothing to
  // lay out again.
  FEdit->SetNumero(TGTBureau, u"06.12"_s);
  EXPECT_FALSE(FEdit->GetMiseEnPageDemandee()) << "mêmes chiffres";
  FEdit->SetNumero(TGTFixe, u"01 23 45"_s);
  EXPECT_TRUE(FEdit->GetMiseEnPageDemandee());
  // The layout is what writes the given number into the field; that write must not come back
  // through the callback as if it had been typed.
  const std::size_t Avant = Numeros.size();
  FEdit->MettreEnPage();
  EXPECT_EQ(FEdit->Ligne(TGTFixe)->GetEditNumero()->GetText(), u"01 23 45"_s);
  EXPECT_EQ(Numeros.size(), Avant) << "un numéro donné n'est pas une frappe";
  FEdit->Vider();
  FEdit->MettreEnPage();
  EXPECT_EQ(FEdit->Ligne(TGTBureau)->GetEditNumero()->GetText(), String());
}
