/*
 * Tests a group box whose title is a check box laid over the frame. The frame's own caption is
 * filled with blanks to leave a gap as wide as the check box, and the tests read both captions to
 * compare them. The second test follows the check state and counts the click events raised by code
 * and by the mouse.
 */
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <QFontMetrics>

namespace {

using TEssaiCheckBoxGroupBox = TEssaiSurFiche;

// Width of one blank in the control's font, the unit in which the gap is counted.
Integer LargeurBlanc(TControl* AControle) {
  return QFontMetrics(AControle->Font().VersQFont()).horizontalAdvance(u' ');
}

}  // namespace

TEST_F(TEssaiCheckBoxGroupBox, LegendeDuCadreEnBlancsSousLaCase) {
  auto* const Groupe = Creer<TZvCheckBoxGroupBox>();
  Groupe->SetBounds(10, 10, 300, 120);
  // The qualified call reads the frame's caption; the plain GetCaption gives the visible title.
  EXPECT_EQ(Groupe->TZvCustomGroupBox::GetCaption(), String()) << "le cadre naît sans légende";
  EXPECT_EQ(Groupe->GetCheckBox()->Left(), 0);
  EXPECT_EQ(Groupe->GetCheckBox()->Top(), 0);
  Groupe->SetCaption(u"Journal des opérations"_s);
  EXPECT_EQ(Groupe->GetCaption(), u"Journal des opérations"_s);
  const String Legende = Groupe->TZvCustomGroupBox::GetCaption();
  // Integer division drops the remainder: a check box 130 wide with blanks of 4 would give 32
  // blanks.
  EXPECT_EQ(Legende.size(), Groupe->GetCheckBox()->Width() / LargeurBlanc(Groupe));
  EXPECT_GT(Legende.size(), 0);
  EXPECT_EQ(Legende, String(Legende.size(), u' '));

  // A later change of the box's width keeps the old gap until the caption is given again.
  TFont Grande;
  Grande.Assign(Groupe->GetCheckBox()->Font());
  Grande.SetSize(Grande.GetSize() * 2);
  Groupe->GetCheckBox()->SetFont(Grande);
  EXPECT_EQ(Groupe->TZvCustomGroupBox::GetCaption(), Legende);
  Groupe->SetCaption(Groupe->GetCaption());
  EXPECT_EQ(Groupe->TZvCustomGroupBox::GetCaption().size(), Groupe->GetCheckBox()->Width() / LargeurBlanc(Groupe));
  EXPECT_GT(Groupe->TZvCustomGroupBox::GetCaption().size(), Legende.size());
}

TEST_F(TEssaiCheckBoxGroupBox, CocherAvecOuSansClicEtTagPartage) {
  auto* const Groupe = Creer<TZvCheckBoxGroupBox>();
  Groupe->SetCaption(u"Option"_s);
  std::vector<Int64> Clics;
  // Records the sender's tag, so each entry shows both that a click came and which tag it carried.
  Groupe->SetOnCBClick([&](TObject* ASender) { Clics.push_back(static_cast<TComponent*>(ASender)->GetTag()); });
  Groupe->SetTag(7);
  EXPECT_EQ(Groupe->GetTag(), 7);
  EXPECT_EQ(Groupe->GetCheckBox()->GetTag(), 7);

  Groupe->SetCBChecked(true);
  EXPECT_TRUE(Groupe->GetCBChecked());
  EXPECT_EQ(Clics, std::vector<Int64>{7}) << "comme un clic de l'utilisateur";
  // Changes the state without raising the event, so the count stays at 1.
  Groupe->SetCBCheckedSansClic(false);
  EXPECT_FALSE(Groupe->GetCBChecked());
  EXPECT_EQ(Clics.size(), 1u);
  // Greying is allowed before the grey state is set; that change counts as the second click.
  Groupe->SetCBAllowGrayed(true);
  Groupe->SetCBState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(Groupe->GetCBState(), TCheckBoxState::cbGrayed);
  EXPECT_EQ(Clics.size(), 2u);

  Groupe->GetCheckBox()->grab();
  // Clicks near the left edge at mid-height. From grey, the box goes to checked.
  CliquerEn(Groupe->GetCheckBox(), QPoint(5, Groupe->GetCheckBox()->Height() / 2));
  EXPECT_EQ(Clics.size(), 3u) << "le clic sur la case";
  EXPECT_EQ(Groupe->GetCBState(), TCheckBoxState::cbChecked);
}
