/*
 * Types, deletes and pastes in two telephone edits, one for numbers and one for dialling codes,
 * and checks the text as it is regrouped, the caret and the warning bubble. A fixture template
 * builds either edit on a shown form, finds its inner line editor and gives it the focus, so the
 * tests send keys to that editor but read the results from the edit. Digits fill the template from
 * the right, which is why blanks move as digits come and go.
 */
#include "controles/controles/editions/ZvTelephoneEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "plateforme/Possession.h"
#include "vcl/systeme/Clipboard.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

// Shared by both edits. TEdit must be constructible from an owner and offer the text, selection
// and bubble accessors used below.
template <class TEdit>
class TEssaiTelephone : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FEdit = new TEdit(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 200, 20);
    FFiche->Show();
    // The template keyword is required because the type of FEdit depends on TEdit.
    FEditeur = FEdit->template findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
    EnvoyerFocus(FEditeur, true);
  }
  // No bubble object and an empty bubble both read as an empty string, so a row can expect "" in
  // either case.
  String TexteBulle() const { return FEdit->GetInfoBulle() ? FEdit->GetInfoBulle()->GetTexte() : String(); }
  // The text with the caret shown as "|".
  String AvecCaret() const { return String(FEdit->GetText()).insert(FEdit->GetSelStart(), u'|'); }

  TPossede<TForm> FFiche;
  TEdit* FEdit = nullptr;
  QLineEdit* FEditeur = nullptr;
};

using TEssaiNumTelephone = TEssaiTelephone<TZvNumTelephoneEdit>;
using TEssaiIndiceTelephonique = TEssaiTelephone<TZvIndiceTelephoniqueEdit>;

}  // namespace

TEST_F(TEssaiNumTelephone, GabaritParDefaut) {
  EXPECT_EQ(FEdit->GetGabarit(), u"99 99 99 99 99 99"_s);
  EXPECT_EQ(FEdit->GetNbChiffresMax(), 12);
  // Removing the mask empties the template but leaves the limit at 12, so the limit does not
  // simply follow the current template.
  FEdit->SetMasque(String());
  EXPECT_EQ(FEdit->GetGabarit(), String());
  EXPECT_EQ(FEdit->GetNbChiffresMax(), 12);
}

TEST_F(TEssaiNumTelephone, FrappeDisposeeParLaDroite) {
  struct TCas {
    const char16_t* Frappe;
    const char16_t* Texte;
    const char16_t* Bulle;
  };
  // The rows build on one another, as the text is not reset between them. After "3" the five
  // digits 06123 read "0 61 23", pairs being formed from the right; seven more make the full
  // twelve, and one more is refused. A dot or a blank is dropped silently, a letter raises the
  // bubble, and the next accepted digits clear it.
  const TCas Cas[] = {
      {u"0", u"0", u""},
      {u"6", u"06", u""},
      {u"1", u"0 61", u""},
      {u"2", u"06 12", u""},
      {u"3", u"0 61 23", u""},
      {u".", u"0 61 23", u""},
      {u" ", u"0 61 23", u""},
      {u"a", u"0 61 23", u"Caractère non autorisé pour la saisie d'un numéro de téléphone"},
      {u"4567890", u"06 12 34 56 78 90", u""},
      {u"1", u"06 12 34 56 78 90", u"Nombre maximal de chiffres saisissables est de 12 pour un numéro de téléphone"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(LCas.Frappe).toStdString());
    Taper(FEditeur, QString::fromUtf16(LCas.Frappe));
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(TexteBulle(), QString::fromUtf16(LCas.Bulle));
  }
}

TEST_F(TEssaiNumTelephone, EffacementDansLeGabarit) {
  struct TCas {
    const char* Nom;
    int Cle;
    Qt::KeyboardModifiers Modificateurs;
    const char16_t* Resultat;
  };
  // Position 6 in "06 12 34" lies between the second blank and the 3. Backspace skips that blank
  // and removes the 2, and the remaining 06134 is regrouped as "0 61 34" with the caret still
  // before the 3.
  const TCas Cas[] = {
      {"retour arrière : le blanc et le 2", Qt::Key_Backspace, Qt::NoModifier, u"0 61 |34"},
      {"ctrl+retour arrière : le blanc et 12", Qt::Key_Backspace, Qt::ControlModifier, u"06 |34"},
      {"suppr : le 3", Qt::Key_Delete, Qt::NoModifier, u"0 61 2|4"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetText(u"06 12 34"_s);
    FEdit->SetSelStart(6);
    EnvoyerTouche(FEditeur, LCas.Cle, LCas.Modificateurs);
    EXPECT_EQ(AvecCaret(), QString::fromUtf16(LCas.Resultat));
  }
}

TEST_F(TEssaiNumTelephone, CollageFiltre) {
  struct TCas {
    const char* Nom;
    const char16_t* PressePapiers;
    const char16_t* Texte;
    const char16_t* Bulle;
  };
  // A paste is trimmed rather than refused: of fourteen digits the first twelve stay, and a hyphen
  // is dropped while the digits around it are kept. The bubble still gives the reason.
  const TCas Cas[] = {
      {"quatorze chiffres", u"06 12 34 56 78 90 12", u"06 12 34 56 78 90",
       u"Nombre maximal de chiffres saisissables est de 12 pour un numéro de téléphone"},
      {"tiret refusé", u"06-12", u"06 12", u"Caractère non autorisé pour la saisie d'un numéro de téléphone"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetText(String());
    Clipboard().SetAsText(QString::fromUtf16(LCas.PressePapiers));
    EnvoyerTouche(FEditeur, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(TexteBulle(), QString::fromUtf16(LCas.Bulle));
    // The filtering must leave the clipboard as the user filled it.
    EXPECT_EQ(Clipboard().GetAsText(), QString::fromUtf16(LCas.PressePapiers));
  }
}

TEST_F(TEssaiIndiceTelephonique, TroisChiffresApresLePlus) {
  // The fourth digit is refused, so "3312" leaves "331".
  Taper(FEditeur, u"3312"_s);
  EXPECT_EQ(FEdit->GetText(), u"331"_s);
  EXPECT_EQ(TexteBulle(), u"Nombre maximal de chiffres saisissables est de 3 pour un indice téléphonique"_s);
  // The editor has to start to the right of the prefix, or it would cover it.
  EXPECT_GE(FEditeur->geometry().left(), FEdit->GetLargeurPrefixe());
  const QImage Image = FEdit->grab().toImage();
  const QRect Prefixe(2, 2, FEdit->GetLargeurPrefixe() - 1, FEdit->Height() - 4);
  int Encre = 0;
  // The corner pixel is taken as the background; pixels that differ from it count as ink, so the
  // check needs no knowledge of the font or colours.
  const QRgb Fond = Image.pixel(Prefixe.topLeft());
  for (int Y = Prefixe.top(); Y <= Prefixe.bottom(); ++Y)
    for (int X = Prefixe.left(); X < Prefixe.right(); ++X)
      Encre += Image.pixel(X, Y) != Fond;
  EXPECT_GT(Encre, 0);
}

// A stored code of four digits, one more than the template holds: each key deletes the digit beside the caret.
TEST_F(TEssaiIndiceTelephonique, EffacementAuDelaDuGabarit) {
  struct TCas {
    const char* Nom;
    int Cle;
    Integer Caret;
    const char16_t* Resultat;
  };
  const TCas Cas[] = {
      {"suppr au début : le 1", Qt::Key_Delete, 0, u"|264"},
      {"retour arrière après le 1", Qt::Key_Backspace, 1, u"|264"},
      {"retour arrière au bout du gabarit : le 6", Qt::Key_Backspace, 3, u"12|4"},
      {"retour arrière au bout : le 4", Qt::Key_Backspace, 4, u"126|"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    // Setting the text is not held to the three digits that limit typing, which is how a fourth
    // digit gets in here.
    FEdit->SetText(u"1264"_s);
    FEdit->SetSelStart(LCas.Caret);
    EnvoyerTouche(FEditeur, LCas.Cle);
    EXPECT_EQ(AvecCaret(), QString::fromUtf16(LCas.Resultat));
  }
}
