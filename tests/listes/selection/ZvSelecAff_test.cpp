// The generic content over a display table, in a real selection list: group checks, items shown twice, checks
// that follow references across sorts and changes, exclusive checks, the search by the sort column, and the
// creation and cell edits through the editor.

#include "listes/listes/grille/PeintureGrille.h"
#include "listes/selection/ZvSelecAff.h"

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/Possession.h"
#include "support/ApplicationWidgets.h"
#include "support/BulleEssai.h"
#include "support/Leve.h"

#include "LigneArbreEssai.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using enum TypeEtatCoche;
using enum TypeOptionListeSelec;

// By name, ascending or not; a group row checks from its children and passes its check down.
class TTableEssai final : public TTableAff<LigneArbreEssai> {
  NORVIK_CLASSE(TTableEssai, TTableAff<LigneArbreEssai>);
  TTableEssai() : TTableAff(u"Rang"_s, u"Ref"_s, u"Pere"_s, u"Deploye"_s) {}

  TypeOptionsAffichageCumul GetOptionsAffichage(Cardinal, const LigneArbreEssai& ALigne) override {
    TypeOptionsAffichageCumul Options;
    Options.FEstUnCumul = Options.FEstCheckCumul = Options.FPropagerCoche = ALigne.Groupe;
    if (ALigne.Groupe && AvecBoutons) {
      Options.FNiveau = 1;
      Options.FNiveauMax = 2;
      Options.FBoutonsCumul = {TypeBoutonCumul::bcPlus};
    }
    return Options;
  }
  Integer Comparer(const LigneArbreEssai& A, const LigneArbreEssai& B) override {
    return Sens * A.Nom.compare(B.Nom, Qt::CaseInsensitive);
  }
  String GetTexte(Integer AColonne, const LigneArbreEssai& ALigne) override {
    return AColonne == 1 ? ALigne.Nom : ALigne.Detail;
  }

  Integer Sens = 1;
  // Group rows drawn as a level with their button.
  bool AvecBoutons = false;
};

// Entries answered from a script: a text, nullopt for an abandoned entry, "!" for a failure.
class TContenuEssai final : public TContenuSelecAff<LigneArbreEssai> {
  NORVIK_CLASSE(TContenuEssai, TContenuSelecAff<LigneArbreEssai>);
  using TContenuSelecAff::TContenuSelecAff;

  bool Saisir(TListeSelec*, TypeModeEditionSelec, Integer AColonne, Integer&, LigneArbreEssai& AContenu) override {
    const std::optional<String> Reponse = Reponses.isEmpty() ? std::nullopt : Reponses.takeFirst();
    if (Reponse == u"!"_s) throw Exception(u"Saisie impossible"_s);
    if (!Reponse) return false;
    (AColonne == 1 ? AContenu.Nom : AContenu.Detail) = *Reponse;
    return true;
  }
  void InitialiserNouveau(LigneArbreEssai& AContenu) override { AContenu.Detail = u"défaut"_s; }
  bool GererException(Integer, const Exception&) override { return ExceptionsGerees; }
  void ModifierColonne(Cardinal AArticle, const LigneArbreEssai& AContenu, Integer) override {
    GetTable()->Ecrire(AArticle, AContenu);
  }
  LigneArbreEssai GetContenuDepuisTexte(TListeSelec*, Integer, const String& ATexte) override {
    LigneArbreEssai Cle;
    Cle.Nom = ATexte;
    return Cle;
  }
  // The button of a group row marks it; any other row is left as it is.
  bool SurClicBoutonCumulContenu(TListeSelec*, TypeBoutonCumul, const TRect&, LigneArbreEssai& AContenu) override {
    AContenu.Detail = u"ouvert"_s;
    return AContenu.Groupe;
  }
  String GetHintBoutonCumulContenu(TListeSelec*, TypeBoutonCumul, const LigneArbreEssai& AContenu) override {
    return u"Ouvrir "_s + AContenu.Nom;
  }
  TypeInfoChar GetInfoCharCellule(TListeSelec*, Integer, const LigneArbreEssai& AContenu,
                                  TypeOptionsAffichageImageCellule&) override {
    TypeInfoChar Glyphe;
    Glyphe.FPelmString = AContenu.Nom;
    return Glyphe;
  }

  QList<std::optional<String>> Reponses;
  bool ExceptionsGerees = false;
};

class TEssaiSelecAff : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 300);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->InitialiserChoix({1, 2}, {100, 100}, {}, {});
  }
  void TearDown() override {
    FListe->DetacherContenu();
    FFiche = {};
  }

  Cardinal Ajouter(const String& ANom, Cardinal ARef, Cardinal APere = 0, bool AGroupe = false) {
    LigneArbreEssai Nouvelle;
    Nouvelle.Ref = ARef;
    Nouvelle.Pere = APere;
    Nouvelle.Nom = ANom;
    Nouvelle.Groupe = AGroupe;
    return FTable->Ajouter(Nouvelle);
  }
  bool Lier(TypeOptionsListeSelec AOptions) { return FListe->SetContenu(FContenu.Get(), AOptions); }
  Integer LigneDe(Cardinal AArticle) const { return FTable->LigneDArticle(AArticle); }
  QStringList NomsCoches() {
    QStringList Noms;
    for (const Integer LigneArbreEssai : FListe->GetIndicesLignesCochees())
      Noms.append(FContenu->GetTexte(FListe, 1, LigneArbreEssai));
    return Noms;
  }

  TTableEssai* FTable = new TTableEssai();
  TPossede<TContenuEssai> FContenu{Creer<TContenuEssai>(FTable)};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// A group row is pseudo-checked when all its visible children are, pseudo-mixed when some are, unchecked when
// none is; its state follows the children as they change.
TEST_F(TEssaiSelecAff, EtatDUnGroupeSelonSesEnfants) {
  const Cardinal Groupe = Ajouter(u"Groupe"_s, 1, 0, true);
  const QList<Cardinal> Enfants{Ajouter(u"a"_s, 2, Groupe), Ajouter(u"b"_s, 3, Groupe), Ajouter(u"c"_s, 4, Groupe)};
  ASSERT_TRUE(Lier({cSelecAvecCheck, cSelecAvecMultiSelection}));
  struct LCas {
    QList<Integer> Coches;
    TypeEtatCoche Attendu;
  };
  const LCas Cas[] = {{{0, 1, 2}, cEtatPseudoCoche}, {{1}, cEtatPseudoMixte}, {{}, cEtatDecoche}};
  for (const LCas& C : Cas) {
    QList<Integer> Lignes;
    for (const Integer Indice : C.Coches)
      Lignes.append(LigneDe(Enfants[Indice]));
    FListe->SetLignesCochees(Lignes);
    EXPECT_EQ(FContenu->EtatCourant(FListe, Groupe), C.Attendu) << C.Coches.size();
    EXPECT_EQ(FContenu->GetEtatCocheInitial(FListe, LigneDe(Groupe)), C.Attendu);
  }
}

// Checking an item shown under two parents checks both rows; unchecking it unchecks both.
TEST_F(TEssaiSelecAff, UnElementMontreDeuxFoisSeCocheDeuxFois) {
  const Cardinal P1 = Ajouter(u"P1"_s, 1), P2 = Ajouter(u"P2"_s, 2);
  const Cardinal X1 = Ajouter(u"x"_s, 7, P1), X2 = Ajouter(u"x"_s, 7, P2);
  Ajouter(u"y"_s, 8, P2);
  ASSERT_TRUE(Lier({cSelecAvecCheck, cSelecAvecMultiSelection}));
  FListe->SetLignesCochees({LigneDe(X1)});
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{LigneDe(X1), LigneDe(X2)}));
  EXPECT_EQ(FContenu->GetCoches().GetCopieTableau(), (QList<Cardinal>{X1, X2}));
  EXPECT_EQ(FContenu->NombreCoches(), 1) << "un élément, deux lignes";
  FListe->SetLignesCochees({});
  EXPECT_TRUE(FListe->GetIndicesLignesCochees().isEmpty());
}

// Checks follow the references, not the row numbers: across a re-sort and an addition above them.
TEST_F(TEssaiSelecAff, LesCochesSuiventLesReferences) {
  Ajouter(u"Alpha"_s, 1);
  Ajouter(u"bravo"_s, 2);
  Ajouter(u"Charlie"_s, 3);
  ASSERT_TRUE(Lier({cSelecAvecCheck, cSelecAvecMultiSelection}));
  FListe->SetLignesCochees({1});
  ASSERT_EQ(NomsCoches(), QStringList{u"bravo"_s});

  FTable->Sens = -1;
  FListe->AppliquerChangementTri();
  EXPECT_EQ(FContenu->GetTexte(FListe, 1, 0), u"Charlie"_s);
  EXPECT_EQ(NomsCoches(), QStringList{u"bravo"_s});

  FTable->Sens = 1;
  Ajouter(u"Aaron"_s, 4);
  FListe->Actualiser(true);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>{2});
  EXPECT_EQ(NomsCoches(), QStringList{u"bravo"_s});
}

// Without a row comparison any number of rows stay checked together; with one, checking a row unchecks the
// rows it declares incompatible.
TEST_F(TEssaiSelecAff, CochesExclusivesSelonLaComparaison) {
  Ajouter(u"Alpha"_s, 1);
  Ajouter(u"Avril"_s, 2);
  Ajouter(u"Bravo"_s, 3);
  struct LCas {
    bool AvecComparaison;
    QStringList Attendus;
  };
  const LCas Cas[] = {{false, {u"Alpha"_s, u"Avril"_s, u"Bravo"_s}}, {true, {u"Avril"_s, u"Bravo"_s}}};
  for (const LCas& C : Cas) {
    FContenu->SetComparaisonLignes(
        C.AvecComparaison
            ? [](const LigneArbreEssai& A, const LigneArbreEssai& B) { return A.Nom.front() != B.Nom.front(); }
            : TContenuEssai::TypeMethodeComparaisonContenuLignes());
    ASSERT_TRUE(Lier({cSelecAvecCheck, cSelecAvecMultiSelection}));
    FListe->Actualiser(false);
    for (const Integer LigneArbreEssai : {0, 1, 2})
      FListe->BasculerCoche(LigneArbreEssai, 0);
    FListe->NotifierChangementCoches(false, true);
    EXPECT_EQ(NomsCoches(), C.Attendus) << C.AvecComparaison;
  }
}

// Typing with the sort-column search selects the first row at or after the text, or the last row.
TEST_F(TEssaiSelecAff, RechercheParLaColonneDeTri) {
  for (const auto& [Nom, Ref] : {std::pair{u"Alpha"_s, 1u}, {u"Bravo"_s, 2u}, {u"Charlie"_s, 3u}})
    Ajouter(Nom, Ref);
  FListe->SetColonnesTri(1, -1);
  ASSERT_TRUE(Lier({cSelecParseurSurColonneDeTri}));
  ASSERT_TRUE(FListe->GetOptions().Contient(cSelecParseurSurColonneDeTri));
  const std::pair<String, Integer> Cas[] = {{u""_s, 0}, {u"b"_s, 1}, {u"BRAVO"_s, 1}, {u"bz"_s, 2}, {u"zz"_s, 2}};
  for (const auto& [Texte, Attendu] : Cas)
    EXPECT_EQ(FContenu->Parser(FListe, Texte), Attendu) << Texte.toStdString();
}

// A new record goes through its creation columns and is added once the last is validated; an abandoned or
// failed column adds nothing and leaves the editor idle; a failure the content handles is a refusal.
TEST_F(TEssaiSelecAff, CreationParLaLigneNouveau) {
  FListe->DefinirColonnesEditables({1, 2}, {1, 2});
  ASSERT_TRUE(Lier({cSelecAvecLigneNouveau, cSelecEditableDoubleClic}));
  struct LCas {
    QList<std::optional<String>> Reponses;
    bool Ajoute;
    bool Geree = false;
  };
  const LCas Cas[] = {{{u"Delta"_s, u"d"_s}, true},
                      {{u"Echo"_s, std::nullopt}, false},
                      {{u"Fox"_s, u"!"_s}, false},
                      {{u"Golf"_s, u"!"_s}, false, true}};
  for (const LCas& C : Cas) {
    const Integer Avant = FTable->GetXi()->GetNombreArticles();
    FContenu->Reponses = C.Reponses;
    FContenu->ExceptionsGerees = C.Geree;
    ASSERT_TRUE(FListe->CreerLigne(1, true));
    EXPECT_EQ(FContenu->GetTexte(FListe, 1, -1), *C.Reponses.first()) << "la ligne de création montre la saisie";
    EXPECT_EQ(FContenu->GetTexte(FListe, 2, -1), u"défaut"_s);
    if (C.Reponses.last() == u"!"_s && !C.Geree)
      EXPECT_LEVE(FListe->CreerLigne(2, true), Exception, u"Saisie impossible"_s);
    else
      EXPECT_EQ(FListe->CreerLigne(2, true), C.Ajoute);
    EXPECT_EQ(FContenu->GetEditeur()->GetNumeroArticleEnEdition(), 0u);
    EXPECT_EQ(FTable->GetXi()->GetNombreArticles(), Avant + (C.Ajoute ? 1 : 0));
  }
  ASSERT_EQ(FListe->GetNbLignes(), 1);
  EXPECT_EQ(FContenu->GetTexte(FListe, 2, 0), u"d"_s);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>{0}) << "la nouvelle ligne est sélectionnée";
}

// A validated cell edit is stored through ModifierColonne and the rows are sorted again; an abandoned one
// changes nothing.
TEST_F(TEssaiSelecAff, EditionDUneCellule) {
  Ajouter(u"Alpha"_s, 1);
  Ajouter(u"Bravo"_s, 2);
  FListe->DefinirColonnesEditables({1}, {});
  ASSERT_TRUE(Lier({cSelecEditableDoubleClic}));
  Integer LigneArbreEssai = 0;
  FContenu->Reponses = {std::nullopt};
  EXPECT_FALSE(FListe->ModifierCellule(LigneArbreEssai, 1, true));
  EXPECT_EQ(FContenu->GetTexte(FListe, 1, 0), u"Alpha"_s);
  FContenu->Reponses = {u"Zoulou"_s};
  EXPECT_TRUE(FListe->ModifierCellule(LigneArbreEssai, 1, true));
  EXPECT_EQ(FContenu->GetTexte(FListe, 1, 0), u"Bravo"_s);
  EXPECT_EQ(FContenu->GetTexte(FListe, 1, 1), u"Zoulou"_s);
  EXPECT_EQ(NomsCoches(), QStringList{u"Zoulou"_s}) << "la ligne modifiée reste sélectionnée";
  EXPECT_TRUE(FContenu->EstCelluleNonEditable(FListe, 1, 5)) << "pas d'article";
}

}  // namespace

// A group row's button, as the grid reports it by article number, reaches the row's record, which is written
// back when the content asks; its hint and the cells' glyphs come from the record; a number the list does not
// show does nothing.
TEST_F(TEssaiSelecAff, BoutonDUneLigneDeGroupe) {
  const Cardinal Groupe = Ajouter(u"Groupe"_s, 1, 0, true);
  const Cardinal Enfant = Ajouter(u"a"_s, 2, Groupe);
  ASSERT_TRUE(Lier({cSelecAvecCheck}));
  const auto Clic = [this](Cardinal AArticle) {
    FListe->GetListeChoix()->OnBoutonCumulClick(nullptr, AArticle, TypeBoutonCumul::bcPlus, TRect());
  };
  Clic(Groupe);
  Clic(Enfant);
  Clic(999);
  EXPECT_EQ(FContenu->GetTexte(FListe, 2, LigneDe(Groupe)), u"ouvert"_s);
  EXPECT_EQ(FContenu->GetTexte(FListe, 2, LigneDe(Enfant)), String());
  EXPECT_EQ(FContenu->GetHintBoutonCumul(FListe, LigneDe(Groupe), TypeBoutonCumul::bcPlus), u"Ouvrir Groupe"_s);
  EXPECT_EQ(FContenu->GetHintBoutonCumul(FListe, -1, TypeBoutonCumul::bcPlus), String());
  // The glyph of a cell comes from its row's record; a row without record has none.
  TypeOptionsAffichageImageCellule Options;
  EXPECT_EQ(FContenu->GetInfoChar(FListe, 1, LigneDe(Enfant), Options).FPelmString, u"a"_s);
  EXPECT_EQ(FContenu->GetInfoChar(FListe, 1, -1, Options).FPelmString, String());
}

// Hovering a group row's button, the grid asks the list, which asks the row's record; a plain row has no button.
TEST_F(TEssaiSelecAff, LaBulleDuBoutonSousLeCurseurVientDeLaLigne) {
  FTable->AvecBoutons = true;
  const Cardinal Groupe = Ajouter(u"Groupe"_s, 1, 0, true);
  const Cardinal Enfant = Ajouter(u"a"_s, 2, Groupe);
  ASSERT_TRUE(Lier({cSelecAvecCheck}));
  TNorvikListe* const Grille = FListe->GetGrille();
  Grille->Peinture().DessinerListe();
  const auto BullesDeLaLigne = [Grille](Integer ALigne) {
    const TRect Cellule = Grille->Geometrie().CellRect(0, ALigne + Grille->FixedRows(), false);
    QStringList Bulles;
    for (Integer X = 0; X < Grille->Width(); ++X) {
      THintInfo Infos;
      Infos.CursorPos = TPoint{X, (Cellule.Top + Cellule.Bottom) / 2};
      PreparerBulle(*Grille, Infos);
      if (!Infos.HintStr.isEmpty() && !Bulles.contains(Infos.HintStr)) Bulles.append(Infos.HintStr);
    }
    return Bulles;
  };
  EXPECT_TRUE(BullesDeLaLigne(LigneDe(Groupe)).contains(u"Ouvrir Groupe"_s));
  EXPECT_FALSE(BullesDeLaLigne(LigneDe(Enfant)).join(u'|').contains(u"Ouvrir"_s));
}
