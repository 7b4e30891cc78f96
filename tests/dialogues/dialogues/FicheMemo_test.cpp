/*
 * Runs the memo dialog through its modal entry point and checks what the caller gets back: the
 * validation result, the modified flag and the text. A shared helper arms a handler, opens the
 * dialog and gathers the three values, while the handler acts on the live form. Anything read from
 * the form is copied to locals inside the handler, since the form is only reached there.
 */
#include "dialogues/dialogues/FicheMemo.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "support/BoucleApplicationEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"

#include <QTextEdit>

#include <functional>

namespace {

class FicheMemo : public TEssaiBoucleApplication {
protected:
  struct TResultat {
    bool Valide = false;
    bool Modifie = false;
    String Texte;
  };

  // The handler is armed first because the dialog call blocks until the form closes. The text goes
  // in and comes back through the same field, so the result holds whatever the dialog left there.
  TResultat Saisir(const String& ATexte, bool AEditable, bool AMultiLignes, std::function<void(TFicheMemo&)> AAgir) {
    QuandModaleOuverte(std::move(AAgir));
    TResultat Resultat;
    Resultat.Texte = ATexte;
    Resultat.Valide = SaisirMemo(u"Commentaire"_s, u"Votre commentaire :"_s, 200, Resultat.Texte, Resultat.Modifie,
                                 AEditable, u"Décrivez ce que vous faisiez."_s, AMultiLignes);
    return Resultat;
  }
  static QTextEdit* Editeur(TFicheMemo& AFiche) { return AFiche.MemoTexte().findChild<QTextEdit*>(); }
};

TEST_F(FicheMemo, LectureSeule) {
  // Each flag starts at the opposite of its expected value, so the test fails if the handler never
  // runs.
  bool LectureSeule = false, ValiderActif = true, FocusAnnuler = false;
  String Titre, Libelle;
  const TResultat Resultat = Saisir(u"texte"_s, false, false, [&](TFicheMemo& AFiche) {
    Titre = AFiche.GetCaption();
    Libelle = AFiche.LabelMemo().GetCaption();
    LectureSeule = AFiche.MemoTexte().GetReadOnly();
    ValiderActif = AFiche.BtnValider().EstActif();
    FocusAnnuler = AFiche.BtnAnnule().Focused();
    // The key goes straight to the editor although the cancel button has the focus; it must
    // neither validate the dialog nor alter the text.
    EnvoyerTouche(Editeur(AFiche), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  });
  EXPECT_EQ(Titre, u"Commentaire"_s);
  EXPECT_EQ(Libelle, u"Votre commentaire :"_s);
  EXPECT_TRUE(LectureSeule);
  EXPECT_FALSE(ValiderActif);
  EXPECT_TRUE(FocusAnnuler);
  EXPECT_FALSE(Resultat.Valide);
  EXPECT_EQ(Resultat.Texte, u"texte"_s);
}

// Not multi-line, Shift+Return breaks the line and Return validates; multi-line, Return breaks the line.
TEST_F(FicheMemo, EntreeSelonLeMode) {
  String Aide;
  TResultat Resultat = Saisir(u"ab"_s, true, false, [&](TFicheMemo& AFiche) {
    Aide = AFiche.LabelRetourALaLigne().GetCaption();
    EXPECT_TRUE(AFiche.MemoTexte().Focused());
    EnvoyerTouche(Editeur(AFiche), Qt::Key_Return, Qt::ShiftModifier, u"\r"_s);
    Taper(Editeur(AFiche), u"c"_s);
    EnvoyerTouche(Editeur(AFiche), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  });
  EXPECT_EQ(Aide, u"Décrivez ce que vous faisiez.\nPour insérer un retour à la ligne taper Maj. + Entrée"_s);
  EXPECT_TRUE(Resultat.Valide);
  EXPECT_TRUE(Resultat.Modifie);
  EXPECT_EQ(Resultat.Texte.count(u"c"_s), 1);
  EXPECT_TRUE(Resultat.Texte.startsWith(u"ab"_s));
  // "ab" and "c" make 3 characters, so a longer text shows that the line break was kept, without
  // fixing how it is encoded.
  EXPECT_GT(Resultat.Texte.size(), 3);

  bool Ouvert = false;
  Resultat = Saisir(u"ab"_s, true, true, [&](TFicheMemo& AFiche) {
    Aide = AFiche.LabelRetourALaLigne().GetCaption();
    EnvoyerTouche(Editeur(AFiche), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    Taper(Editeur(AFiche), u"d"_s);
    // Read before the click on validate: a form still visible with no modal result shows that
    // Return did not close it.
    Ouvert = AFiche.isVisible() && AFiche.GetModalResult() == mrNone;
    AFiche.BtnValider().Click();
  });
  EXPECT_EQ(Aide, u"Décrivez ce que vous faisiez."_s);
  EXPECT_TRUE(Ouvert);
  EXPECT_TRUE(Resultat.Valide);
  EXPECT_GT(Resultat.Texte.size(), 3);
  EXPECT_TRUE(Resultat.Texte.endsWith(u"d"_s));

  // Validating untouched text returns true but leaves the modified flag false, so the two results
  // are independent.
  Resultat = Saisir(u"même"_s, true, true, [](TFicheMemo& AFiche) { AFiche.BtnValider().Click(); });
  EXPECT_TRUE(Resultat.Valide);
  EXPECT_FALSE(Resultat.Modifie);
}

}  // namespace
