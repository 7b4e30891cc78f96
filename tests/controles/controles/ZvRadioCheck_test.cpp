/*
 * Covers check boxes and radio buttons whose caption may be HTML: conversion of plain captions,
 * clicks shared between links and the box, sizes, radio groups and hints. Creer builds a control,
 * records the links it opens in FOuverts and paints it once. PointTexte then picks a click
 * position from the rectangles left by that painting, so a control must be painted before it is
 * searched.
 */
#include "controles/controles/ZvRadioCheck.h"

#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

class TCaseEssai final : public TZvCheckBox {
  NORVIK_CLASSE(TCaseEssai, TZvCheckBox);
  using TZvCheckBox::HintShow;
  using TZvCheckBox::TZvCheckBox;
};

class TEssaiRadioCheck : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 500, 300);
  }
  template <class T>
  T* Creer(const String& ACaption, bool AHtml = false, TWinControl* AParent = nullptr) {
    auto* const Controle = new T(FFiche.Get());
    Controle->SetParent(AParent ? AParent : FFiche.Get());
    // The HTML mode is chosen before the caption is given, so the new text is set directly in its
    // final mode.
    Controle->SetHTMLCaption(AHtml);
    Controle->SetCaption(ACaption);
    Controle->Legende().OuvreurLien = [this](const String& AUrl) { FOuverts.push_back(AUrl); };
    // Painted once, so that the caption's nodes have their place.
    Controle->grab();
    return Controle;
  }
  // The middle of the first text run inside the link, or of the first run outside any.
  static QPoint PointTexte(TLegendeHtml& ALegende, bool ALien) {
    // A text run without a rectangle is skipped, which is why an unpainted caption gives {-1, -1}.
    // The comparison with ALien reads both ways: true keeps runs with a URL, false keeps runs
    // without one.
    for (THtmlContent* Noeud : ALegende.Document().Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) && !Noeud->FRects.empty() &&
          (Noeud->FURL.isEmpty() != ALien)) {
        const TRect& R = Noeud->FRects.front();
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      }
    return {-1, -1};
  }

  TPossede<TForm> FFiche;
  // Shared by all the controls of a test, so the addresses add up across controls until the list
  // is cleared.
  std::vector<String> FOuverts;
};

}  // namespace

TEST(ZvRadioCheck, EsperluettesDeLaLegende) {
  struct TCas {
    const char16_t* Legende;
    const char16_t* Contenu;
  };
  // A double "&" gives one literal "&", escaped as "&amp;". The first single "&" underlines the
  // next letter, here the J of Jacques, while a later one, as in "&et", just disappears, and so
  // does one at the end. Tags in a plain caption are escaped and stay visible as text.
  const TCas Cas[] = {
      {u"Pierre && Paul, &Jacques &et Jean",
       u"Pierre &amp; Paul, <span style=\"text-decoration: underline;\">J</span>acques et Jean"},
      {u"Fin&", u"Fin"},
      {u"<b>&Gras</b>", u"&lt;b&gt;<span style=\"text-decoration: underline;\">G</span>ras&lt;/b&gt;"},
  };
  for (const TCas& LCas : Cas)
    EXPECT_EQ(LegendeVersHtml(String::fromUtf16(LCas.Legende)),
              u"<pre style=\"font-family: Arial;\">"_s + String::fromUtf16(LCas.Contenu) + u"</pre>"_s);
}

TEST_F(TEssaiRadioCheck, UnLienSOuvreSansCocherLeResteCoche) {
  TZvCheckBox* const Case = Creer<TZvCheckBox>(u"Voir <a href=\"https://exemple.fr/aide\">l'aide</a> ici"_s, true);
  Integer Clics = 0;
  Case->OnClick = [&](TObject*) { ++Clics; };
  const QPoint Lien = PointTexte(Case->Legende(), true);
  // A negative x would mean that no link run was found, and the click below would prove nothing.
  ASSERT_GE(Lien.x(), 0);
  CliquerEn(Case, Lien);
  ASSERT_EQ(FOuverts.size(), 1u);
  EXPECT_EQ(FOuverts[0], u"https://exemple.fr/aide"_s);
  EXPECT_FALSE(Case->GetChecked()) << "le clic sur le lien ne coche pas";
  EXPECT_EQ(Clics, 0);
  CliquerEn(Case, PointTexte(Case->Legende(), false));
  EXPECT_TRUE(Case->GetChecked()) << "ailleurs sur la légende, le clic coche";
  EXPECT_EQ(Clics, 1);

  TZvCheckBox* const Piege = Creer<TZvCheckBox>(u"<a href=\"file:///etc/passwd\">fichier</a>"_s, true);
  CliquerEn(Piege, PointTexte(Piege->Legende(), true));
  // The list still holds the address opened by the first box, so a size of 1 means that this click
  // added nothing.
  EXPECT_EQ(FOuverts.size(), 1u) << "un schéma refusé n'ouvre rien";
  EXPECT_FALSE(Piege->GetChecked());
}

// A link without scheme opens as a web address; what "http://" does not make valid stays unopened.
TEST_F(TEssaiRadioCheck, UnLienSansSchemaSOuvreEnHttp) {
  for (const auto& [Lien, Ouvert] :
       {std::pair{u"www.exemple.fr/aide"_s, u"http://www.exemple.fr/aide"_s},
        std::pair{u" exemple.fr "_s, u"http://exemple.fr"_s}, std::pair{u"//"_s, String()}}) {
    // The three rounds share the list, so it is emptied to compare the current link alone.
    FOuverts.clear();
    TZvCheckBox* const Case = Creer<TZvCheckBox>(u"<a href=\"%1\">site</a>"_s.arg(Lien), true);
    CliquerEn(Case, PointTexte(Case->Legende(), true));
    EXPECT_EQ(FOuverts, Ouvert.isEmpty() ? std::vector<String>() : std::vector<String>{Ouvert}) << Lien.toStdString();
  }
}

TEST_F(TEssaiRadioCheck, OnBeforeBrowseOuvreEtCoche) {
  TZvRadioButton* const Radio = Creer<TZvRadioButton>(u"<a href=\"https://exemple.fr\">site</a>"_s, true);
  // Setting the last argument makes the click on the link check the button as well as open the
  // address. Without a handler, as in the check box test above, the link opens and the state stays
  // as it was.
  Radio->Legende().OnBeforeBrowse = [](TObject*, THtmlContent*, bool&, bool& ACocher) { ACocher = true; };
  CliquerEn(Radio, PointTexte(Radio->Legende(), true));
  EXPECT_EQ(FOuverts.size(), 1u);
  EXPECT_TRUE(Radio->GetChecked());
}

TEST_F(TEssaiRadioCheck, TailleEtPlaceDeLaCase) {
  TZvCheckBox* const Case = Creer<TZvCheckBox>(u"Activer le journal des opérations"_s);
  EXPECT_GT(Case->Width(), 100);
  EXPECT_EQ(Case->Height(), 17);
  EXPECT_EQ(Case->Width(), Case->Legende().RectTexte().Right) << "la légende et ses 2 pixels";
  // The caption now starts at 0 and the box moves to the right edge, which must follow the width
  // again once the caption is shortened.
  Case->SetAlignment(TAlignment::taLeftJustify);
  Case->SetCaption(u"Activer"_s);
  EXPECT_EQ(Case->Legende().RectCase().Right, Case->Width()) << "la case à droite";
  EXPECT_EQ(Case->Legende().RectTexte().Left, 0);
  // Kept to show that the width really changed when the control was stretched across the form, and
  // was not equal to it by chance.
  const Integer Largeur = Case->Width();
  Case->SetAlign(TAlign::alTop);
  Case->SetCaption(u"Activer le journal"_s);
  EXPECT_EQ(Case->Width(), FFiche->ClientWidth()) << "alignée en haut, seule la hauteur suit";
  EXPECT_NE(Case->Width(), Largeur);
}

TEST_F(TEssaiRadioCheck, CocherSansOnClick) {
  TZvCheckBox* const Case = Creer<TZvCheckBox>(u"Option"_s);
  Integer Clics = 0;
  // Checked before the handler is attached, so the count starts at 0 with the box already checked.
  Case->SetChecked(true);
  Case->OnClick = [&](TObject*) { ++Clics; };
  SetCheckedSansOnClick(Case, false);
  EXPECT_FALSE(Case->GetChecked());
  EXPECT_EQ(Clics, 0);
  // A real click after the silent change proves that OnClick was put back: it must check the box
  // and count once.
  CliquerEn(Case, {5, 8});
  EXPECT_TRUE(Case->GetChecked());
  EXPECT_EQ(Clics, 1) << "le gestionnaire est remis";
}

TEST_F(TEssaiRadioCheck, GroupesDeBoutonsRadio) {
  TZvRadioButton* const A = Creer<TZvRadioButton>(u"A"_s);
  TZvRadioButton* const B = Creer<TZvRadioButton>(u"B"_s);
  TZvRadioButton* const C = Creer<TZvRadioButton>(u"C"_s);
  // C is alone in group 1. A and B keep the default group, and the button on the panel has that
  // same group but another parent.
  C->SetGroupeIndex(1);
  auto* const Panneau = new TWinControl(FFiche.Get());
  Panneau->SetParent(FFiche.Get());
  TZvRadioButton* const Ailleurs = Creer<TZvRadioButton>(u"D"_s, false, Panneau);
  Ailleurs->SetChecked(true);
  C->SetChecked(true);
  // A is checked last, so if its exclusion reached beyond its own group and parent, C or the
  // button on the panel would already be unchecked.
  A->SetChecked(true);
  EXPECT_TRUE(C->GetChecked()) << "un autre groupe n'est pas touché";
  EXPECT_TRUE(Ailleurs->GetChecked()) << "un autre parent non plus";
  // Giving B the tab stop checks it, which in turn unchecks A and takes A's tab stop away. Setting
  // a tab stop on a radio button is therefore a change of selection too.
  B->SetTabStop(true);
  EXPECT_TRUE(B->GetChecked()) << "un arrêt de tabulation coche";
  EXPECT_FALSE(A->GetChecked());
  EXPECT_TRUE(A->GetTabStop() == false);
}

TEST_F(TEssaiRadioCheck, BulleDuTitreOuDuControle) {
  TCaseEssai* const Case =
      Creer<TCaseEssai>(u"Texte <span title=\"Explication\">souligné</span> et la suite du texte"_s, true);
  Case->SetHint(u"Aide de la case"_s);
  // Asks for the hint at a point: the control's own hint goes in first, and HintShow replaces it
  // when the text under the point has a title.
  auto Bulle = [Case](TPoint APoint) {
    THintInfo Infos;
    Infos.HintStr = Case->GetHint();
    Infos.CursorPos = APoint;
    Case->HintShow(Infos);
    return Infos.HintStr;
  };
  // The negative start marks a run not found. Each run goes to Span when its parent has a title,
  // otherwise to Texte, and a later run overwrites an earlier one.
  TPoint Span{-1, -1}, Texte{-1, -1};
  for (THtmlContent* Noeud : Case->Legende().Document().Noeuds())
    if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) && !Noeud->FRects.empty()) {
      const TRect& R = Noeud->FRects.front();
      (Noeud->Parent() && !Noeud->Parent()->Title().isEmpty() ? Span : Texte) = {(R.Left + R.Right) / 2,
                                                                                 (R.Top + R.Bottom) / 2};
    }
  ASSERT_GE(Span.X, 0);
  EXPECT_EQ(Bulle(Span), u"Explication"_s);
  EXPECT_EQ(Bulle(Texte), u"Aide de la case"_s);
}
