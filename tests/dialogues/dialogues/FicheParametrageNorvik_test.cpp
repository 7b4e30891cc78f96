#include "dialogues/dialogues/FicheParametrageNorvik.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"

#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/options/OptionsWrapperTest.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/ModaleEssai.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace {

struct TypeOptionsEssai {
  bool Actif = false;
  Integer Nombre = 3;
  String Texte = u"abc"_s;
};

// A real option list of three kinds; AFin tells when it is freed.
class TOptionsEssai final : public TOptionsWrapper {
  NORVIK_CLASSE(TOptionsEssai, TOptionsWrapper);

  explicit TOptionsEssai(const String& ANom, bool* AFin = nullptr) : FFin(AFin) { SetNom(ANom); }
  void DeclarerOptions(bool ARelire) override {
    DeclarerOption(u"Actif"_s, Options.Actif, Defauts.Actif, u"un booléen"_s, ARelire);
    DeclarerOption(u"Nombre"_s, Options.Nombre, Defauts.Nombre, u"un entier"_s, ARelire);
    DeclarerOption(u"Texte"_s, Options.Texte, Defauts.Texte, u"un texte"_s, ARelire);
  }

  TypeOptionsEssai Options;
  TypeOptionsEssai Defauts;

protected:
  ~TOptionsEssai() override {
    if (FFin) *FFin = true;
  }

private:
  bool* FFin;
};

class TOptionsVides final : public TOptionsWrapper {
  NORVIK_CLASSE(TOptionsVides, TOptionsWrapper);

  TOptionsVides() { SetNom(u"Alpha"_s); }
  void DeclarerOptions(bool) override {}

protected:
  ~TOptionsVides() override = default;
};

class FicheParametrageNorvik : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    // Saved option files go to the private folder.
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
    EnregistrerSurchargesRepertoires(Surcharges.Get());
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"prog"_s, u"-essai"_s});
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    TEssaiBoucleApplication::TearDown();
  }

  // A shown window over "Zeta" (three options) and the empty "Alpha", in that order.
  TZvFicheParametrageNorvik& Ouvrir(bool AModeDistant) {
    FFiche = TPossede<TZvFicheParametrageNorvik>(CreerFicheParametrage(u"Options"_s, false, AModeDistant));
    FFiche->AjouterOptions(FZeta.Get());
    FFiche->AjouterOptions(FAlpha.Get());
    FFiche->Show();
    return *FFiche;
  }
  TTableAffOptions& Table() const { return FFiche->GetTableAffOptions(); }

  // The displayed rows: a group row as "[name]", an option as its identifier.
  QStringList Affichees() const {
    QStringList Textes;
    for (Integer Rang = 1; Rang <= Table().GetNombreLignesTriees(); ++Rang) {
      const TypeOption& Ligne = Table().LirePere(Table().GetNumeroAuRang(Rang));
      Textes.append(Ligne.EstGroupe() ? u"[%1]"_s.arg(Ligne.FInfos[2]) : Ligne.FInfos[1]);
    }
    return Textes;
  }
  Cardinal NumeroOption(const String& AIdentifiant) const {
    for (const auto [Numero, Ligne] : Table())
      if (Ligne.EstOption() && Ligne.FInfos[1] == AIdentifiant) return Numero;
    ADD_FAILURE() << qPrintable(AIdentifiant);
    return 0;
  }
  TypeInfosCell Cellule(TypeColonneListe AColonne, Cardinal ANumero) {
    TTableAffOptions& LTable = Table();
    TPossede<TInfoColonneOption> Colonne(new TInfoColonneOption(AColonne, LTable, *FFiche));
    TListKivDrawState Etat;
    TypeInfosCell Infos;
    EXPECT_TRUE(Colonne->GetInfosCell(ANumero, Etat, Infos));
    return Infos;
  }

  TEnvironnementPrive Environnement;
  TPossede<TOptionsEssai> FZeta{new TOptionsEssai(u"Zeta"_s)};
  TPossede<TOptionsVides> FAlpha{new TOptionsVides};
  TPossede<TZvFicheParametrageNorvik> FFiche;
};

// Tree mode: groups by name, each list's options below it, an empty list still has its row; the flat mode
// hangs every option under the hidden root and hides the groups; back in tree mode each option is home again.
TEST_F(FicheParametrageNorvik, ModesArbreEtPlat) {
  TZvFicheParametrageNorvik& Fiche = Ouvrir(false);
  EXPECT_EQ(Fiche.GetCaption(), u"Options"_s);
  EXPECT_FALSE(Fiche.BtnDemo->GetVisible());
  EXPECT_EQ(Affichees(), (QStringList{u"[Alpha]"_s, u"[Zeta]"_s, u"Actif"_s, u"Nombre"_s, u"Texte"_s}));
  EXPECT_EQ(Table().NombreOptions(), 3);
  EXPECT_EQ(Fiche.ListeParam->GetRowCount() - Fiche.ListeParam->GetFixedRows(), 5);

  Fiche.ListeParamBoutonNiveauClick();
  EXPECT_FALSE(Table().GetModeArbre());
  EXPECT_EQ(Affichees(), (QStringList{u"Actif"_s, u"Nombre"_s, u"Texte"_s}));
  EXPECT_EQ(Table().NombreOptions(), 3);
  for (const auto [Numero, Ligne] : Table())
    if (Ligne.EstOption()) {
      EXPECT_EQ(Ligne.FNumeroPere, Table().GetNumeroRacineCumul());
    }
  EXPECT_FALSE(Fiche.ListeParam->EstColonneVisible(u"colId"_s));

  Fiche.ListeParamBoutonNiveauClick();
  EXPECT_EQ(Affichees(), (QStringList{u"[Alpha]"_s, u"[Zeta]"_s, u"Actif"_s, u"Nombre"_s, u"Texte"_s}));
  for (const auto [Numero, Ligne] : Table())
    if (Ligne.EstOption()) {
      EXPECT_EQ(Ligne.FNumeroPere, Ligne.FPereBackup);
    }
  EXPECT_TRUE(Fiche.ListeParam->EstColonneVisible(u"colId"_s));

  // A folded group hides its options; only group rows fold.
  const Cardinal Zeta = Table().LirePere(NumeroOption(u"Actif"_s)).FNumeroPere;
  QList<Cardinal> Modifies;
  EXPECT_FALSE(Table().DeployerLigne(NumeroOption(u"Actif"_s), false, 0, Modifies));
  EXPECT_TRUE(Table().DeployerLigne(Zeta, false, 0, Modifies));
  EXPECT_EQ(Affichees(), (QStringList{u"[Alpha]"_s, u"[Zeta]"_s}));
  EXPECT_FALSE(Table().ToutEstDeploye());
  EXPECT_TRUE(Table().ToutDeployer(true, 0, Modifies));
  EXPECT_EQ(Affichees().size(), 5);

  EXPECT_EQ(Fiche.ListeParamSurAccederHint(Fiche.ListeParam->GetFixedRows() + 2), u"un booléen"_s);
  EXPECT_FALSE(Fiche.ListeParamSurRequeteSelection(TListCoord{1, Fiche.ListeParam->GetFixedRows()}));
  EXPECT_TRUE(Fiche.ListeParamSurRequeteSelection(TListCoord{1, Fiche.ListeParam->GetFixedRows() + 2}));
  EXPECT_THROW(Table().LirePere(9999), EExceptionArticleInexistant);
}

// The options follow the grid's sort column and direction; the group rows stay by name.
TEST_F(FicheParametrageNorvik, TriParColonne) {
  TZvFicheParametrageNorvik& Fiche = Ouvrir(false);
  Fiche.EditerOption(TypeColonneListe::colVal, NumeroOption(u"Actif"_s));
  const struct {
    TypeColonneListe Colonne;
    ShortInt Sens;
    QStringList Attendu;
  } Cas[] = {
      {TypeColonneListe::colProp, -1, {u"Texte"_s, u"Nombre"_s, u"Actif"_s}},
      {TypeColonneListe::colId, 1, {u"Actif"_s, u"Nombre"_s, u"Texte"_s}},
      {TypeColonneListe::colId, -1, {u"Texte"_s, u"Nombre"_s, u"Actif"_s}},
      // Only Actif differs from its default; equal rows keep their order.
      {TypeColonneListe::colDefault, 1, {u"Actif"_s, u"Nombre"_s, u"Texte"_s}},
      {TypeColonneListe::colDefault, -1, {u"Nombre"_s, u"Texte"_s, u"Actif"_s}},
      {TypeColonneListe::colDesc, 1, {u"Actif"_s, u"Nombre"_s, u"Texte"_s}},
  };
  for (const auto& C : Cas) {
    // The grid numbers its columns from 1.
    Fiche.ListeParam->AppliquerTri(*Fiche.ListeParam->GetCurseurTri(1), Integer(C.Colonne) + 1, C.Sens);
    EXPECT_EQ(Table().GetColonneTri(), Byte(C.Colonne));
    EXPECT_EQ(Affichees(), QStringList({u"[Alpha]"_s, u"[Zeta]"_s}) + C.Attendu) << int(C.Colonne) << " " << C.Sens;
  }
}

// A changed value is bold and loses its mark; "Défaut" brings it back, and does nothing on a default value;
// the modal window leaves the record alone.
TEST_F(FicheParametrageNorvik, ModificationGrasEtDefaut) {
  Ouvrir(false);
  const Cardinal Actif = NumeroOption(u"Actif"_s);
  const Cardinal Nombre = NumeroOption(u"Nombre"_s);
  EXPECT_EQ(Cellule(TypeColonneListe::colDefault, Actif).FDrawCell, TypeDrawCell::dwImage);
  EXPECT_TRUE(Cellule(TypeColonneListe::colProp, Actif).FFontStyle.EstVide());

  FFiche->EditerOption(TypeColonneListe::colVal, Actif);
  EXPECT_FALSE(Table().LirePere(Actif).FDefault);
  EXPECT_FALSE(FZeta->Options.Actif);
  for (const TypeColonneListe Colonne :
       {TypeColonneListe::colProp, TypeColonneListe::colDesc, TypeColonneListe::colType, TypeColonneListe::colVal})
    EXPECT_TRUE(Cellule(Colonne, Actif).FFontStyle.Contient(TFontStyle::fsBold)) << int(Colonne);
  EXPECT_NE(Cellule(TypeColonneListe::colDefault, Actif).FDrawCell, TypeDrawCell::dwImage);
  EXPECT_TRUE(Cellule(TypeColonneListe::colProp, Nombre).FFontStyle.EstVide());
  EXPECT_EQ(Cellule(TypeColonneListe::colId, Nombre).FTexte, u"2"_s);

  FFiche->EditerOption(TypeColonneListe::colDefault, Nombre);
  EXPECT_TRUE(Table().LirePere(Nombre).FDefault);
  FFiche->EditerOption(TypeColonneListe::colDefault, Actif);
  EXPECT_TRUE(Table().LirePere(Actif).FDefault);
  EXPECT_TRUE(FZeta->EstValeurParDefaut(0));
}

// The reset button: every option of every list, in both modes; the pop-up command: the selected rows only.
TEST_F(FicheParametrageNorvik, ReinitialisationDesValeurs) {
  for (const bool Plat : {false, true}) {
    FZeta->Options = TypeOptionsEssai{true, 7, u"xyz"_s};
    TZvFicheParametrageNorvik& Fiche = Ouvrir(false);
    if (Plat) Fiche.ListeParamBoutonNiveauClick();
    Fiche.ListeParam->GetListe()->Selection().AffecterArticlesSelectionnes({NumeroOption(u"Nombre"_s)});
    Fiche.CmdValeurParDefautClick();
    EXPECT_FALSE(FZeta->EstValeurParDefaut(0));
    EXPECT_TRUE(FZeta->EstValeurParDefaut(1));
    EXPECT_FALSE(FZeta->EstValeurParDefaut(2));
    Fiche.BtnValeursParDefautClick();
    for (Integer I = 0; I < FZeta->NbOptions(); ++I)
      EXPECT_TRUE(FZeta->EstValeurParDefaut(I)) << Plat << " " << I;
    EXPECT_TRUE(Table().LirePere(NumeroOption(u"Actif"_s)).FDefault);
    FFiche = nullptr;
  }
}

// Remote mode only records names, the last of Save and Delete winning; local mode writes and deletes files.
TEST_F(FicheParametrageNorvik, SauvegardeEtSuppression) {
  const QStringList Noms{u"Zeta"_s, u"Alpha"_s};
  const struct {
    QList<bool> Sauvegardes;
    QStringList ASauvegarder;
    QStringList ASupprimer;
  } Cas[] = {{{true}, Noms, {}}, {{true, false}, {}, Noms}, {{false, true}, Noms, {}}, {{true, true}, Noms, {}}};
  for (const auto& C : Cas) {
    TZvFicheParametrageNorvik& Fiche = Ouvrir(true);
    for (const bool Sauvegarde : C.Sauvegardes)
      (Sauvegarde ? Fiche.BtnSave : Fiche.BtnDelete)->Click();
    EXPECT_EQ(Fiche.GetOptionsASauvegarder(), C.ASauvegarder);
    EXPECT_EQ(Fiche.GetOptionsASupprimer(), C.ASupprimer);
    EXPECT_FALSE(QFile::exists(FZeta->GetNomFichier()));
    FFiche = nullptr;
  }

  TZvFicheParametrageNorvik& Fiche = Ouvrir(false);
  EXPECT_NE(Fiche.BtnSave->GetHint(), Fiche.BtnDelete->GetHint());
  FZeta->ModifierOption(0, nullptr);
  Fiche.BtnSave->Click();
  EXPECT_TRUE(QFile::exists(FZeta->GetNomFichier()));
  EXPECT_TRUE(Fiche.GetOptionsASauvegarder().isEmpty());
  Fiche.BtnDelete->Click();
  EXPECT_FALSE(QFile::exists(FZeta->GetNomFichier()));
}

// "Ok" answers the names; "Annuler" answers false and nothing, whatever was clicked before.
TEST_F(FicheParametrageNorvik, ParametrerOptionsReponses) {
  for (const bool Valider : {true, false}) {
    QuandModaleOuverte<TZvFicheParametrageNorvik>([Valider](TZvFicheParametrageNorvik& AFiche) {
      EXPECT_TRUE(AFiche.GetModeSauvegardeDistante());
      AFiche.BtnDelete->Click();
      (Valider ? AFiche.BtnFermer : AFiche.BtnAnnuler)->Click();
    });
    QStringList ASauvegarder{u"reste"_s}, ASupprimer{u"reste"_s};
    EXPECT_EQ(ParametrerOptions({FZeta.Get(), FAlpha.Get()}, u"Options du serveur"_s, ASauvegarder, ASupprimer),
              Valider);
    EXPECT_TRUE(ASauvegarder.isEmpty());
    EXPECT_EQ(ASupprimer, Valider ? QStringList({u"Zeta"_s, u"Alpha"_s}) : QStringList());
  }
}

// The test list's saved file is read before the window shows it.
TEST_F(FicheParametrageNorvik, EditerOptionsTestChargeLaSauvegarde) {
  FZeta->Actualiser();
  FZeta->ModifierOption(0, nullptr);
  FZeta->SauverFichier();
  FZeta->RetablirValeurParDefaut(0);
  FZeta->RelierOptions();
  bool Modifiee = false;
  QuandModaleOuverte<TZvFicheParametrageNorvik>([&Modifiee](TZvFicheParametrageNorvik& AFiche) {
    EXPECT_FALSE(AFiche.BtnDemo->GetVisible());
    for (const auto [Numero, Ligne] : AFiche.GetTableAffOptions())
      if (Ligne.EstOption() && Ligne.FInfos[1] == u"Actif"_s) Modifiee = !Ligne.FDefault;
    AFiche.BtnAnnuler->Click();
  });
  EXPECT_EQ(EditerOptionsTest(FZeta.Get(), u"Jeux de tests"_s), mrCancel);
  EXPECT_TRUE(Modifiee);
  EXPECT_TRUE(FZeta->Options.Actif);
  FZeta->SupprimerFichier();
}

// Other kinds open the value entry over the window, titled with the option; a cancelled entry changes nothing.
TEST_F(FicheParametrageNorvik, SaisieDUneValeur) {
  TZvFicheParametrageNorvik& Fiche = Ouvrir(false);
  String Titre;
  QuandModaleOuverte<TZvCustomBoiteDeDialogue>([&Titre](TZvCustomBoiteDeDialogue& ABoite) {
    Titre = ABoite.GetCaption();
    ABoite.GetBouton(TZvBDBouton::ZvBCancel)->Click();
  });
  const Cardinal Nombre = NumeroOption(u"Nombre"_s);
  Fiche.EditerOption(TypeColonneListe::colVal, Nombre);
  EXPECT_TRUE(Titre.startsWith(u"Modification de Nombre ("_s)) << qPrintable(Titre);
  EXPECT_TRUE(Table().LirePere(Nombre).FDefault);
  EXPECT_EQ(FZeta->Options.Nombre, 3);
}

// The type names of enumerations and sets, longer than the usual ones and bold once changed, show whole in
// the "Type" column at the window's size.
TEST_F(FicheParametrageNorvik, NomsDeTypesLongsEntiers) {
  const TPossede<TOptionsWrapperTest> Exemple(new TOptionsWrapperTest);
  Exemple->SetNom(u"Test"_s);
  const TPossede<TZvFicheParametrageNorvik> Fiche(CreerFicheParametrage(u"Options"_s, false, false));
  Fiche->AjouterOptions(Exemple.Get());
  Fiche->Show();
  TNorvikListe& Grille = *Fiche->ListeParam->GetListe();
  const Integer Colonne = Integer(Grille.ColonnesVisibles().indexOf(Grille.GetInfoColonneNom(u"colType"_s)));
  ASSERT_GE(Colonne, 0);
  QStringList Types;
  for (const auto [Numero, Ligne] : Fiche->GetTableAffOptions())
    if (Ligne.EstOption()) Types << Ligne.FInfos[std::size_t(TypeColonneListe::colType)];
  ASSERT_TRUE(Types.contains(u"TypeSet<TypeEnumPourTest>"_s)) << qPrintable(Types.join(u", "_s));
  Grille.AppliquerPoliceGras();
  Integer Texte = 0;
  for (const String& Type : Types)
    Texte = std::max(Texte, Grille.GetCanvasDessin().TextWidth(Type));
  EXPECT_GE(Grille.GetLargeurColonneBrute(Colonne), Texte + 2 * Grille.GetEcart4());
}

// The non-modal window applies each change at once, then frees itself and its lists when closed.
TEST_F(FicheParametrageNorvik, AfficherOptionsAppliqueEtLibere) {
  bool Libere = false;
  auto* const Liste = new TOptionsEssai(u"Console"_s, &Libere);
  const QPointer<TZvFicheParametrageNorvik> Fiche(AfficherOptions({Liste}, u"Options de debug"_s, true));
  ASSERT_TRUE(Fiche);
  EXPECT_TRUE(Fiche->isVisible());
  EXPECT_FALSE(Fiche->BtnAnnuler->GetVisible());
  EXPECT_TRUE(Fiche->BtnDemo->GetVisible());
  EXPECT_EQ(Fiche->BtnFermer->GetCaption(), u"Fermer"_s);
  for (const auto [Numero, Ligne] : Fiche->GetTableAffOptions())
    if (Ligne.EstOption() && Ligne.FInfos[1] == u"Actif"_s) Fiche->EditerOption(TypeColonneListe::colVal, Numero);
  EXPECT_TRUE(Liste->Options.Actif);
  // The reset of one option applies at once as well.
  for (const auto [Numero, Ligne] : Fiche->GetTableAffOptions())
    if (Ligne.EstOption() && Ligne.FInfos[1] == u"Actif"_s) Fiche->EditerOption(TypeColonneListe::colDefault, Numero);
  EXPECT_FALSE(Liste->Options.Actif);
  for (const auto [Numero, Ligne] : Fiche->GetTableAffOptions())
    if (Ligne.EstOption() && Ligne.FInfos[1] == u"Actif"_s) Fiche->EditerOption(TypeColonneListe::colVal, Numero);
  Fiche->BtnValeursParDefautClick();
  EXPECT_FALSE(Liste->Options.Actif);

  Fiche->BtnFermer->Click();
  QApplication::processEvents();
  EXPECT_FALSE(Fiche);
  EXPECT_TRUE(Libere);
}

}  // namespace
