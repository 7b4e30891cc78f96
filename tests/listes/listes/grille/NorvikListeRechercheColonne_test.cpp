// The column that the type-ahead search reads at its first keystroke and keeps for the next ones: what it
// keeps, when it reads it again, and what the grid repaints.

#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include "support/BoucleQtTest.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Counts the paint events that a widget receives.
class TCompteurPeintures final : public QObject {
public:
  bool eventFilter(QObject*, QEvent* AEvenement) override {
    if (AEvenement->type() == QEvent::Paint) ++Nombre;
    return false;
  }
  Integer Nombre = 0;
};

}  // namespace

class TEssaiRechercheColonne : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FProprietaire.ColonneTri = 1;
  }
  TColonnePeinte& ColonneCherchee() const { return *static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(1)); }
  // A new search: a pause longer than the longest delay of the last one.
  void TaperApresPause(const String& ATexte) {
    Maintenant += 3000;
    Taper(FGrille, ATexte);
  }
};

// Each keystroke, the first that reads the column as the next, selects its row and shows it in one paint,
// which draws one new frame.
TEST_F(TEssaiRechercheColonne, UnePeintureParFrappe) {
  TCompteurPeintures Peintures;
  FGrille->installEventFilter(&Peintures);
  Integer Images = 0;
  FGrille->Peinture().SetSurEtapePeinture([&Images](TNorvikListe*, Integer AEtape, bool&) {
    if (AEtape == 0) ++Images;
  });
  FGrille->show();
  ASSERT_TRUE(TraiterEvenementsJusqua([&Peintures] { return Peintures.Nombre > 0; }));
  QCoreApplication::processEvents();
  for (const auto& [Touche, Ligne] : {std::pair{u"c"_s, Cardinal(5)}, std::pair{u"i"_s, Cardinal(6)}}) {
    Peintures.Nombre = 0;
    Images = 0;
    Taper(FGrille, Touche);
    // The search ends after its pause and paints again: kept out of the count, however slow the machine.
    FGrille->KillTimer(TNorvikListe::TimerRecherche);
    EXPECT_EQ(Lignes(), QList<Cardinal>{Ligne}) << Touche.toStdString();
    ASSERT_TRUE(TraiterEvenementsJusqua([&Peintures] { return Peintures.Nombre > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Peintures.Nombre, 1) << Touche.toStdString();
    EXPECT_EQ(Images, 1) << Touche.toStdString();
  }
  FGrille->removeEventFilter(&Peintures);
}

// The kept texts are those of the rows when the column was read: changed rows are read again once the cache
// is emptied, in the memory of the last reading, and texts longer than the search compares still match.
TEST_F(TEssaiRechercheColonne, TextesGardesEtRelus) {
  Textes[3] = u"Abcdefghijklmnopqrstuvwxyz un"_s;
  Textes[4] = u"Abcdefghijklmnopqrstuvwxyz deux"_s;
  Taper(FGrille, u"abcdefghijklmnopqrstuvwxyz d"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{3}) << "comparés sur vingt caractères, la première ligne";
  Textes[7] = u"Zèbre"_s;
  TaperApresPause(u"z"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{8}) << "le cache garde « Datte » : « Figue » est la plus proche";
  FGrille->Recherche().ViderCacheRecherche();
  TaperApresPause(u"ze"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{7});
  TaperApresPause(u"fi"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{8});
}

// A column that raises while it is read leaves nothing behind: the next keystroke reads every row again.
TEST_F(TEssaiRechercheColonne, ColonneQuiLeveEnLecture) {
  bool Echec = true;
  ColonneCherchee().Cellule = [this, &Echec](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    if (Echec && ANumero == 4) throw EInvalidOperation(u"ligne illisible"_s);
    return Decrire(ANumero, AInfosCell);
  };
  QChar Touche(u'f');
  EXPECT_LEVE(Controle(*FGrille).KeyPress(Touche), EInvalidOperation, u"ligne illisible"_s);
  Echec = false;
  TaperApresPause(u"f"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{8}) << "Figue, après la ligne qui a levé";
}
