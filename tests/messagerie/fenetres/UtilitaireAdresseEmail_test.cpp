// The address fields and the contact-address form.
#include "messagerie/fenetres/FicheChangementAdresseContact.h"
#include "messagerie/fenetres/UtilitaireAdresseEmail.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/ModaleEssai.h"

#include <gtest/gtest.h>

namespace {

class UtilitaireAdresseEmail : public TEssaiBoucleApplication {};

}  // namespace

// Red and an explaining hint for a badly formed address, the plural one for a list; the window-text colour
// and no hint otherwise, and for an empty field.
TEST_F(UtilitaireAdresseEmail, EditerDesAdresses) {
  const struct {
    const char16_t* Texte;
    const char16_t* Bulle;
  } Cas[] = {{u"moi@exemple.fr", u""},
             {u"", u""},
             {u"moi@exemple.fr; toi@exemple.fr", u""},
             {u"moi@exemple", u"Adresse e-mail est mal formée."},
             {u"moi@exemple.fr;toi", u"Au moins une des adresses e-mail est mal formée."},
             {u"moi@exemple.fr;", u"Au moins une des adresses e-mail est mal formée."}};
  const TPossede<TForm> Fiche(new TForm(nullptr));
  auto* const Edit = new TZvEdit(Fiche.Get());
  Edit->SetParent(Fiche.Get());
  for (const auto& LCas : Cas) {
    const String Texte = String::fromUtf16(LCas.Texte);
    const String Bulle = String::fromUtf16(LCas.Bulle);
    TUtilitaireAdresseEmail::EditerDesAdresses(Texte, *Edit);
    EXPECT_EQ(Edit->GetText(), Texte);
    EXPECT_EQ(Edit->GetHint(), Bulle) << Texte.toStdString();
    EXPECT_EQ(Edit->GetShowHint(), !Bulle.isEmpty()) << Texte.toStdString();
    EXPECT_EQ(Edit->Font().GetColor(), Bulle.isEmpty() ? clWindowText : CouleurAdresseMalFormee) << Texte.toStdString();
  }
  // Not for edition: a good address leaves the colour as it is.
  TFont Police;
  Police.SetColor(clRed);
  EXPECT_TRUE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(u"moi@exemple.fr"_s, Police, false));
  EXPECT_EQ(Police.GetColor(), clRed);
  EXPECT_FALSE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(u"moi@exemple.fr;toi@exemple.fr"_s, Police, false));
  EXPECT_EQ(Police.GetColor(), CouleurAdresseMalFormee);
}

// A list holding a badly formed address shows the plural hint and the form refuses to close, even cancelled;
// a single well-formed address closes it on "Valider" and "Annuler" alike.
TEST_F(UtilitaireAdresseEmail, FicheChangementAdresseContact) {
  for (const bool Valider : {true, false}) {
    const TPossede<TFicheChangementAdresseContact> Fiche(new TFicheChangementAdresseContact(nullptr));
    EXPECT_EQ(Fiche->GetCaption(), u"E-mail du destinataire :"_s);
    Fiche->SetAdresse(u"a@exemple.fr;pas-une-adresse"_s);
    QuandModaleOuverte<TFicheChangementAdresseContact>([Valider](TFicheChangementAdresseContact& AFiche) {
      EXPECT_EQ(AFiche.edtEmailContact().GetText(), u"a@exemple.fr;pas-une-adresse"_s);
      EXPECT_EQ(AFiche.edtEmailContact().GetHint(), UtilitaireAdresseEmail_RS_AdressesMalFormees.Chaine());
      (Valider ? AFiche.btnOk() : AFiche.btnCancel()).Click();
      QApplication::processEvents();
      EXPECT_TRUE(AFiche.isVisible());
      AFiche.edtEmailContact().SetText(u"c@exemple.fr"_s);
      (Valider ? AFiche.btnOk() : AFiche.btnCancel()).Click();
    });
    EXPECT_EQ(Fiche->ShowModal(), Valider ? mrOk : mrCancel);
    EXPECT_EQ(Fiche->Adresse(), u"c@exemple.fr"_s);
  }
}
