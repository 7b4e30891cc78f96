#include "SkinListeEssai.h"
#include "listes/listes/grille/DebugGrille.h"

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "controles/menus/ZvPopupMenu.h"
#include "vcl/graphiques/ImgList.h"
#include "vcl/systeme/Clipboard.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using TEssaiOutilsListe = TEssaiListeSur<TZvSkinListe>;

// The automatic hint of column c1 is its whole text once the column is too narrow for it.
constexpr Integer ColonneEtroite = 20;

}  // namespace

// A copy asks each cell's indexation: a text before the cell's own, in its place, or for the rest of the line.
TEST_F(TEssaiOutilsListe, IndexationDesLignesCopiees) {
  Remplir({60, 60, 60});
  FListe->OnIndexationLigne = [](TObject* ASender, Integer ACol, Integer ARow, TypeIndexation& AGenre, String& ATexte) {
    EXPECT_NE(dynamic_cast<TNorvikListe*>(ASender), nullptr);
    if (ARow == 0 && ACol == 0) {
      ATexte = u"avant"_s;
    } else if (ARow == 1 && ACol == 1) {
      AGenre = TypeIndexation::idxRemplacerCellule;
      ATexte = u"remplacé"_s;
    } else if (ARow == 2 && ACol == 1) {
      AGenre = TypeIndexation::idxRemplacerLigne;
      ATexte = u"fin"_s;
    }
  };
  FListe->CopierListe(-1);
  const QStringList Lignes = Clipboard().GetAsText().split(u"\r\n"_s, Qt::SkipEmptyParts);
  ASSERT_EQ(Lignes.size(), 4);
  EXPECT_EQ(Lignes[1], u"avant\t\"Ligne 1\"\t\"Ligne 1\"\t\"Ligne 1\""_s);
  EXPECT_EQ(Lignes[2], u"\"Ligne 2\"\tremplacé\t\"Ligne 2\""_s);
  EXPECT_EQ(Lignes[3], u"\"Ligne 3\"\tfin"_s);
  EXPECT_EQ(FListe->GetSablier(), nullptr);
}

// The report judges each visible column's handler against the automatic hint.
TEST_F(TEssaiOutilsListe, RapportSurAccederHint) {
  Remplir({ColonneEtroite, 200});
  EXPECT_TRUE(FListe->RapportSurAccederHint().isEmpty());
  QMap<Integer, String> HintsAuto;
  for (Integer Row = 1; Row <= 3; ++Row)
    HintsAuto[Row] = FListe->GetHintAutomatique({0, Row});
  ASSERT_FALSE(HintsAuto[1].isEmpty());
  struct LCas {
    const char* Nom;
    std::function<String(Integer)> Hint;
    const char16_t* Verdict;
  };
  const LCas Cas[] = {
      {"le hint auto", [&HintsAuto](Integer ARow) { return HintsAuto.value(ARow); },
       u"DOUBLONS (100%) => SurAccederHint inutile ?"},
      {"rien, hint auto présent", [](Integer) { return String(); }, u"Le hint auto fonctionne"},
      {"autre texte", [](Integer ARow) { return u"<b>autre %1</b>"_s.arg(ARow); },
       u"Aucun doublon => SurAccederHint spécifique ?"},
  };
  for (const LCas& UnCas : Cas) {
    FListe->SurAccederHint = [&UnCas](TObject*, Integer ACol, Integer ARow, const String&, Integer&) {
      return ACol == 1 ? UnCas.Hint(ARow) : String();
    };
    const String Rapport = FListe->RapportSurAccederHint();
    EXPECT_TRUE(Rapport.contains(String::fromUtf16(UnCas.Verdict))) << UnCas.Nom;
    // The second column's text fits: no automatic hint, no data.
    EXPECT_TRUE(Rapport.contains(u"Stoppé à 3 test auto, pas de données !"_s)) << UnCas.Nom;
    // Texts of the handler are escaped.
    EXPECT_FALSE(Rapport.contains(u"<b>autre"_s)) << UnCas.Nom;
  }
  EXPECT_TRUE(FListe->RapportSurAccederHint().contains(u"GetInfosCell : renseigner"_s));

  const TypeDicoDebug Dico = FListe->GetListe()->GetInfosDebug({TypeDebugGenerique::dgSurAccederHint}).value();
  EXPECT_TRUE(Dico.Texte(TypeDebugGenerique::dgSurAccederHint).contains(u"Evaluation SurAccederHint"_s));
  const TDbgCommandList Commandes = FListe->GetListe()->GetCommandesDebug();
  EXPECT_TRUE(std::any_of(Commandes.Commandes().begin(), Commandes.Commandes().end(), [](const TDbgCommand& C) {
    return C.Name == u"Exporter le rapport éradication SurAccederHint"_s;
  }));
  // Outside the debug mode the report is not written.
  EXPECT_TRUE(FListe->GetListe()->Debug().ExporterRapportSurAccederHint().isEmpty());
}

// Sort 1 shows black arrows and sort 2 white ones, up for ascending and down for descending.
TEST_F(TEssaiOutilsListe, ImagesDuMenuDeTri) {
  Remplir({60, 60});
  FListe->SetNombreTris(2);
  FListe->ConstruireMenuTri();
  TZvPopupMenu* const Menu = FListe->GetMenuTri();
  ASSERT_NE(Menu, nullptr);
  ASSERT_EQ(Menu->Items()->Count(), 4);
  auto Couleurs = [Menu](Integer AItem) {
    const QImage Image = Menu->GetImages()->Image(Menu->Items()->Items(AItem)->GetImageIndex());
    Integer Haut = -1;
    Integer Bas = -1;
    bool Noir = false;
    bool Blanc = false;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) {
        const QRgb Pixel = Image.pixel(X, Y) & 0xFFFFFF;
        if (Pixel == 0xFFFFFF) Blanc = true;
        if (Pixel != 0) continue;
        Noir = true;
        if (Haut < 0) Haut = Y;
        Bas = Y;
      }
    return std::tuple{Noir, Blanc, Haut, Bas};
  };
  for (Integer Item = 0; Item < 4; ++Item) {
    const auto [Noir, Blanc, Haut, Bas] = Couleurs(Item);
    EXPECT_TRUE(Noir) << Item;
    EXPECT_EQ(Blanc, Item >= 2) << Item;
  }
  // Ascending and descending arrows are each other's mirror.
  EXPECT_NE(Menu->GetImages()->Image(0), Menu->GetImages()->Image(1));
}

// Without a registered chooser the key button fires the before-modal event only and changes nothing; the
// descriptors follow the columns.
TEST_F(TEssaiOutilsListe, ChoixDesColonnes) {
  Remplir({60, 60, 60});
  FListe->GetListe()->Zoomer(1);
  FListe->SetColonneVisible(u"c3"_s, false);
  QList<TActionPersoColonne> Actions;
  FListe->OnActionPersoColonne = [&Actions](TObject*, TActionPersoColonne AAction) {
    Actions.append(AAction);
    return false;
  };
  FListe->DoBoutonCleClick();
  EXPECT_EQ(Actions, QList<TActionPersoColonne>{TActionPersoColonne::pcAvantModale});
  EXPECT_EQ(FListe->GetListe()->NiveauZoom(), 1);
  EXPECT_FALSE(FListe->VisualiserTableAff());

  bool TitresCourts = true;
  Integer Visibles = 0;
  const std::vector<TypeDescriptifColonne> Descriptifs =
      FListe->GetDescriptifsColonnes({u"c2"_s}, {u"c3"_s}, {}, {u"c1"_s}, TitresCourts, Visibles);
  ASSERT_EQ(Descriptifs.size(), 3u);
  EXPECT_EQ(Visibles, 2);
  EXPECT_EQ(Descriptifs[0].Nom, u"c1"_s);
  EXPECT_TRUE(Descriptifs[0].Cumulable);
  EXPECT_TRUE(Descriptifs[1].Fixe && Descriptifs[1].ToujoursVisible);
  EXPECT_TRUE(Descriptifs[2].Cachee);
  EXPECT_FALSE(Descriptifs[2].Visible);
}
