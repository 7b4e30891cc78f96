/*
 * Exercises a frame that picks an editor from a value's kind, shows the value in it and reads it
 * back, then the modal entry built around that frame. The first tests drive the frame directly:
 * Initialiser chooses and fills the editor, the test alters its content, and LireValeur reports
 * whether that content could be read. The last test goes through EditerValeurProp, mostly by way
 * of the fixture's Editer, which plays the user while the dialog is open.
 */
#include "dialogues/dialogues/FrameDeSaisieDiverse.h"

#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"

#include "support/BoucleApplicationEssai.h"

#include <QTimer>

#include <functional>

namespace {

using TValeur = TProprietes::TypeValeurProp;
using enum TypeGenreSaisieDiverse;

// Ordinal n goes to byte n / 8 under mask 1 << (n % 8): {1, 2, 3, 7} gives 2 + 4 + 8 + 128 = 142
// in byte 0. Ordinals must be non-negative and inside the array, as no range is checked here.
TProprietes::TypeByteSet Set(std::initializer_list<Integer> ABits) {
  TProprietes::TypeByteSet Resultat{};
  for (const Integer Bit : ABits)
    Resultat[Bit / 8] |= Byte(1u << (Bit % 8));
  return Resultat;
}

class FrameDeSaisieDiverse : public TEssaiBoucleApplication {
protected:
  // The entry opened on AValeur; AAgir types on the frame, then OK is pressed (or Cancel with AAnnuler).
  bool Editer(TValeur& AValeur, const QStringList& ANoms, Integer ABasNumero,
              std::function<void(TFrameDeSaisieDiverse&)> AAgir, bool AAnnuler = false) {
    // The zero timer fires once an event loop runs, here the modal loop inside EditerValeurProp.
    // That call blocks until the dialog closes, so the timer must be queued before it.
    QTimer::singleShot(0, [AAgir = std::move(AAgir), AAnnuler] {
      auto* const Boite = dynamic_cast<TZvCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
      ASSERT_NE(Boite, nullptr);
      AAgir(*dynamic_cast<TFrameDeSaisieDiverse*>(Boite->GetControle()));
      Boite->GetBouton(AAnnuler ? TZvBDBouton::ZvBCancel : TZvBDBouton::ZvBOK)->Click();
    });
    return EditerValeurProp(nullptr, AValeur, u"Modification"_s, nullptr, ANoms, ABasNumero);
  }
};

// What each kind shows and reads back.
TEST_F(FrameDeSaisieDiverse, EditeursParGenre) {
  const TPossede<TFrameDeSaisieDiverse> Frame(new TFrameDeSaisieDiverse(nullptr));
  const QStringList Noms = {u"un"_s, u"deux"_s, u"trois"_s};
  struct LCas {
    const char* Nom;
    TypeGenreSaisieDiverse Genre;
    TValeur Valeur;
    QStringList Noms;
    Integer BasNumero;
    TWinControl* Editeur;
  };
  const LCas Cas[] = {
      {"entier nommé", gsdInteger, TValeur::DepuisInteger(2), Noms, 1, &Frame->ComboSaisie()},
      {"entier", gsdInteger, TValeur::DepuisInteger(-7), {}, 0, &Frame->EditNumerique()},
      {"cardinal nommé", gsdCardinal, TValeur::DepuisCardinal(1), Noms, 5, &Frame->ComboSaisie()},
      {"int64", gsdInt64, TValeur::DepuisInt64(Int64(1) << 40), {}, 0, &Frame->EditChaine()},
      {"réel", gsdDouble, TValeur::DepuisDouble(2.5), {}, 0, &Frame->EditNumerique()},
      {"texte", gsdString, TValeur::DepuisString(u"abc"_s), {}, 0, &Frame->EditChaine()},
      {"ensemble en texte", gsdSet, TValeur::DepuisSet(Set({1, 2, 3, 7}).data(), 32), {}, 0, &Frame->EditChaine()},
      {"date", gsdDateTime, TValeur::DepuisDateTime(TDateTime(45000)), {}, 0, &Frame->EditDate()},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Frame->Initialiser(C.Genre, C.Valeur, C.Noms, C.BasNumero, 32);
    EXPECT_EQ(Frame->EditeurVisible(), C.Editeur);
    for (TWinControl* const Editeur : std::initializer_list<TWinControl*>{&Frame->ComboSaisie(), &Frame->EditChaine(),
                                                                          &Frame->EditNumerique(), &Frame->EditDate()})
      EXPECT_EQ(Editeur->GetVisible(), Editeur == C.Editeur);
    // The copy keeps whatever is not cleared below, so the final equality holds only if LireValeur
    // has really filled the value back in.
    TValeur Lue = C.Valeur;
    Lue.VInteger = Lue.VInt64 = 0;
    Lue.VCardinal = 0;
    Lue.VDouble = 0;
    Lue.VString.clear();
    Lue.VSet = {};
    Lue.VTDateTime = TDateTime(0);
    ASSERT_TRUE(Frame->LireValeur(Lue));
    EXPECT_TRUE(Lue == C.Valeur);
    EXPECT_GT(Frame->Height(), 0);
  }
  // The last case with names is the cardinal 1 with a lowest number of 5: index 1 shows that a
  // cardinal is used as the index itself. The integer 2 with lowest number 1 reaches the same
  // index by 2 - 1.
  EXPECT_EQ(Frame->ComboSaisie().GetItemIndex(), 1);
  Frame->Initialiser(gsdSet, TValeur::DepuisSet(Set({1, 2, 3, 7}).data(), 32), {}, 0, 32);
  EXPECT_EQ(Frame->EditChaine().GetText(), u"[1..3,7]"_s);
}

// A set with names: one check box per name, the bit of each at its position plus the lowest ordinal.
TEST_F(FrameDeSaisieDiverse, EnsembleAvecNoms) {
  const TPossede<TFrameDeSaisieDiverse> Frame(new TFrameDeSaisieDiverse(nullptr));
  // With 3 as the lowest ordinal, a, b and c stand for bits 3, 4 and 5, so the set {3, 5} checks
  // the first and last boxes.
  Frame->Initialiser(gsdSet, TValeur::DepuisSet(Set({3, 5}).data(), 4), {u"a"_s, u"b"_s, u"c"_s}, 3, 4);
  ASSERT_EQ(Frame->CasesSet().size(), 3u);
  EXPECT_EQ(Frame->EditeurVisible(), nullptr);
  EXPECT_TRUE(Frame->CasesSet()[0]->GetChecked());
  EXPECT_FALSE(Frame->CasesSet()[1]->GetChecked());
  EXPECT_TRUE(Frame->CasesSet()[2]->GetChecked());
  Frame->CasesSet()[0]->SetChecked(false);
  Frame->CasesSet()[1]->SetChecked(true);
  // Starts with bits that no box stands for; the expected {4, 5} shows that reading replaces the
  // whole set instead of merging into it.
  TValeur Lue = TValeur::DepuisSet(Set({0, 1, 200}).data(), 32);
  ASSERT_TRUE(Frame->LireValeur(Lue));
  EXPECT_EQ(Lue.VSet, Set({4, 5}));
}

// Values that cannot be read give false and leave the value alone.
TEST_F(FrameDeSaisieDiverse, ValeursIllisibles) {
  const TPossede<TFrameDeSaisieDiverse> Frame(new TFrameDeSaisieDiverse(nullptr));
  struct LCas {
    const char* Nom;
    TypeGenreSaisieDiverse Genre;
    QStringList Noms;
    Integer TailleSet;
    std::function<void()> Saisir;
  };
  const LCas Cas[] = {
      {"int64 non numérique", gsdInt64, {}, 32, [&] { Frame->EditChaine().SetText(u"12a"_s); }},
      {"ensemble mal écrit", gsdSet, {}, 32, [&] { Frame->EditChaine().SetText(u"[1,x]"_s); }},
      {"ensemble sans taille", gsdSet, {}, 0, [&] { Frame->EditChaine().SetText(u"[1]"_s); }},
      {"aucun nom choisi", gsdInteger, {u"a"_s}, 32, [&] { Frame->ComboSaisie().SetItemIndex(-1); }},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Frame->Initialiser(C.Genre, TValeur(), C.Noms, 0, C.TailleSet);
    C.Saisir();
    // 42 is a marker, used even where the kind is a set or an integer, to reveal a write made
    // before the reading failed.
    TValeur Lue = TValeur::DepuisInt64(42);
    EXPECT_FALSE(Frame->LireValeur(Lue));
    EXPECT_EQ(Lue.VInt64, 42);
  }
}

TEST_F(FrameDeSaisieDiverse, EditionDUnePropriete) {
  TValeur Entier = TValeur::DepuisInteger(1);
  // Value 1 with lowest number 1 is the first name; choosing index 2 gives 2 + 1 = 3.
  EXPECT_TRUE(Editer(Entier, {u"un"_s, u"deux"_s, u"trois"_s}, 1,
                     [](TFrameDeSaisieDiverse& AFrame) { AFrame.ComboSaisie().SetItemIndex(2); }));
  EXPECT_EQ(Entier.EnInteger(), 3);

  TValeur Grand = TValeur::DepuisInt64(5);
  // OK is pressed here too, yet the answer is false because the text is no number: true means that
  // a value was read, not just that the dialog was accepted.
  EXPECT_FALSE(Editer(Grand, {}, 0, [](TFrameDeSaisieDiverse& AFrame) { AFrame.EditChaine().SetText(u"cinq"_s); }));
  EXPECT_EQ(Grand.EnInt64(), 5);

  TValeur Texte = TValeur::DepuisString(u"avant"_s);
  EXPECT_FALSE(Editer(
      Texte, {}, 0, [](TFrameDeSaisieDiverse& AFrame) { AFrame.EditChaine().SetText(u"après"_s); }, true));
  EXPECT_EQ(Texte.EnString(), u"avant"_s);
  EXPECT_TRUE(Editer(Texte, {}, 0, [](TFrameDeSaisieDiverse& AFrame) { AFrame.EditChaine().SetText(u"après"_s); }));
  EXPECT_EQ(Texte.EnString(), u"après"_s);

  TValeur Ensemble = TValeur::DepuisSet(Set({}).data(), 32);
  EXPECT_TRUE(Editer(Ensemble, {}, 0, [](TFrameDeSaisieDiverse& AFrame) { AFrame.EditChaine().SetText(u"[2,4]"_s); }));
  EXPECT_EQ(Ensemble.EnSet(), Set({2, 4}));

  // Refused without a window.
  TValeur Booleen = TValeur::DepuisBoolean(true);
  // No action is queued for this call, so a dialog opened by mistake would have nothing to close
  // it.
  EXPECT_FALSE(EditerValeurProp(nullptr, Booleen, u"b"_s, nullptr, {}, 0));
  EXPECT_TRUE(Booleen.EnBoolean());
}

}  // namespace
