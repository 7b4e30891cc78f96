/*
 * Exercises a column-chooser window that splits a list's columns between a displayed and a hidden
 * side, with grouping levels taken by the first displayed columns. The first fixture holds five
 * column descriptors, builds the window from them, selects rows by name, drives the real buttons
 * and combo, then reads back names, descriptors and recorded messages. Descriptors are handed over
 * when the display is built, so a test alters them beforehand. The second fixture gets a variant
 * of the window from the list services' factory, where utility objects add or withdraw columns as
 * a number is chosen. Modal tests queue their clicks before the window is shown.
 */
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "listes/listes/InstanciateursServicesListe.h"
#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composites/InfoColChoixColonne.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "vcl/graphiques/Images.h"
#include "plateforme/ALaSortie.h"

#include "support/FicheEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"

namespace {

// The short title is the first three letters of the name, so Note gives "Not"; the dragged-title
// test counts on that when it empties the long title.
TypeDescriptifColonne Colonne(const String& ANom, bool AVisible, bool ACumulable) {
  TypeDescriptifColonne Resultat =
      TypeDescriptifColonne::Create(ANom, ANom.left(3), ANom, String(), AVisible, false, false, 0, 0);
  Resultat.Cumulable = ACumulable;
  return Resultat;
}

// A chooser over: Nom Σ, Prénom Σ, Classe, Age Σ (hidden), Note.
class TEssaiChoixColonne : public TEssaiSurFiche {
protected:
  // Registers an image cache before any window is built. The vector order matters: tests reach the
  // columns by index, from 0 for Nom to 4 for Note.
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
    FColonnes = {Colonne(u"Nom"_s, true, true), Colonne(u"Prénom"_s, true, true), Colonne(u"Classe"_s, true, false),
                 Colonne(u"Age"_s, false, true), Colonne(u"Note"_s, true, false)};
  }
  // The extension dictionary is reached through static calls and outlives the fixture, so what
  // SetUp registered has to be withdrawn here.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID); }

  // Each call creates a new window and repoints FFicheChoix, so the helpers below act on the
  // latest one. Note the order passed on: the cumulable count and the zero option go before the
  // two grouping counts.
  TFicheCPChoixColonne& Construire(Integer ANombreCumuls, Integer ANombreCumulsMax = 3, bool AAvecZeroCumul = false,
                                   Integer ANbCumulables = 0) {
    FFicheChoix = new TFicheCPChoixColonne(FFiche.Get());
    FFicheChoix->ConstruireAffichage(FColonnes, ANbCumulables, u"Personnalisation de la liste"_s, AAvecZeroCumul,
                                     ANombreCumuls, ANombreCumulsMax, true);
    return *FFicheChoix;
  }
  // Usable only once FFicheChoix is set, as are the helpers below; it is null until a window is
  // built.
  TZvSkinTransfert& Transfert() { return *FFicheChoix->GetTransfert(); }
  QStringList Affichees() { return FFicheChoix->GetNomsAffiches().GetCopieTableau(); }
  // Rows count from 1 and an empty name marks the end, so a column without a name would cut the
  // list short.
  QStringList Cachees() {
    QStringList Noms;
    for (Integer Ligne = 1; !FFicheChoix->GetNomColonne(TypeListeSelection::Origine, Ligne).isEmpty(); ++Ligne)
      Noms << FFicheChoix->GetNomColonne(TypeListeSelection::Origine, Ligne);
    return Noms;
  }
  // Selects the rows of those names on their side.
  void Selectionner(bool ADestination, const QStringList& ANoms) {
    const TypeListeSelection Zone = ADestination ? TypeListeSelection::Destination : TypeListeSelection::Origine;
    // Row numbers are gathered by walking the side, so the order of ANoms has no effect and a name
    // absent from that side is simply not selected.
    TypeEnsemble<Cardinal> Lignes;
    for (Integer Ligne = 1; !FFicheChoix->GetNomColonne(Zone, Ligne).isEmpty(); ++Ligne)
      if (ANoms.contains(FFicheChoix->GetNomColonne(Zone, Ligne))) Lignes.Inclure(Cardinal(Ligne));
    TZvCustomSkinListe* const Liste = ADestination ? Transfert().GetListeDestination() : Transfert().GetListeOrigine();
    Liste->GetListe()->Selection().AffecterLignesSelectionnees(Lignes);
    // The selection was put straight on the inner grid; the transfer control is refreshed
    // afterwards, before a test reads its button states or clicks.
    Transfert().Actualiser();
  }
  // Looks the number up by its text because the choices may start at 0 or at 1: with "1", "2",
  // "3", asking for 3 selects index 2. OnChange is then called by hand to run the window's
  // reaction to the choice.
  void ChoisirNombreCumuls(Integer ANombre) {
    FFicheChoix->CBNombresCumuls->SetItemIndex(
        FFicheChoix->CBNombresCumuls->GetItems().indexOf(String::number(ANombre)));
    FFicheChoix->CBNombresCumuls->OnChange(FFicheChoix->CBNombresCumuls);
  }

  std::vector<TypeDescriptifColonne> FColonnes;
  TFicheCPChoixColonne* FFicheChoix = nullptr;
  // Each message shown is recorded as one string, its two parts joined by " | ", so an empty
  // journal means that no message appeared.
  TJournalMessages FMessages;
};

TEST_F(TEssaiChoixColonne, LesColonnesSePartagentEntreAfficheesEtCachees) {
  TFicheCPChoixColonne& Fiche = Construire(2);
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Prénom"_s, u"Classe"_s, u"Note"_s}));
  EXPECT_EQ(Cachees(), QStringList{u"Age"_s});
  EXPECT_EQ(Fiche.GetColonnesCumulees(), (QStringList{u"Nom"_s, u"Prénom"_s}));
  EXPECT_EQ(Fiche.GetCaption(), u"Personnalisation de la liste"_s);
  EXPECT_EQ(Fiche.GetSujetAide(), u"MFichePersonnaliserLaListe"_s);
  // Without zero, from 1 up to the maximum.
  EXPECT_EQ(Fiche.CBNombresCumuls->GetItems(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
  // Index 1 is the number 2, since the choices start at 1 here.
  EXPECT_EQ(Fiche.CBNombresCumuls->GetItemIndex(), 1);
  // The elements' texts are the rows' hints.
  EXPECT_EQ(Transfert().GetLibelle(1), u"Age"_s);
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

TEST_F(TEssaiChoixColonne, LeNombreDeCumulsProposes) {
  struct TCas {
    Integer NombreCumuls, Maximum;
    bool AvecZero;
    // A limit on the choices passed by the caller, independent of the columns themselves: 12 is
    // accepted below although only three of the five columns are cumulable. Zero sets no limit, as
    // the third case shows.
    Integer NbCumulables;
    QStringList Proposes;
    bool GroupeVisible;
    Integer Retenu;
  };
  const QStringList DeZeroAHuit{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
  // The first case stops at 8 although both limits are 12; the second stops at its 2 cumulable
  // columns. In the third, 0 is asked for but not offered, so 1 is kept. In the last, a maximum of
  // 0 empties the choices, hides the group and brings the requested 1 down to 0.
  const TCas Cas[] = {
      {0, 12, true, 12, DeZeroAHuit, true, 0},
      {0, 12, true, 2, {u"0"_s, u"1"_s, u"2"_s}, true, 0},
      {0, 2, false, 0, {u"1"_s, u"2"_s}, true, 1},
      {1, 0, true, 0, {}, false, 0},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Maximum);
    TFicheCPChoixColonne& Fiche = Construire(LCas.NombreCumuls, LCas.Maximum, LCas.AvecZero, LCas.NbCumulables);
    EXPECT_EQ(Fiche.CBNombresCumuls->GetItems(), LCas.Proposes);
    EXPECT_EQ(Fiche.GB_DefinitionCumul->GetVisible(), LCas.GroupeVisible);
    EXPECT_EQ(Fiche.GetNombreCumuls(), LCas.Retenu);
  }
}

TEST_F(TEssaiChoixColonne, TroisCumulsSontRefusesQuandLaTroisiemeColonneNEstPasCumulable) {
  TFicheCPChoixColonne& Fiche = Construire(1);
  // A third level would fall on Classe, the third displayed column, which is not cumulable. The
  // choice is refused with a message, and both the count and the combo go back to 1.
  ChoisirNombreCumuls(3);
  EXPECT_EQ(FMessages.Journal, QStringList{u"Seules les colonnes marquées de (Σ) peuvent être cumulables | "
                                           u"Modification impossible"_s});
  EXPECT_EQ(Fiche.GetNombreCumuls(), 1);
  EXPECT_EQ(Fiche.CBNombresCumuls->GetItemIndex(), 0);
  // Two levels need only Nom and Prénom, both cumulable, so this choice passes and the journal
  // keeps its single entry.
  ChoisirNombreCumuls(2);
  EXPECT_EQ(Fiche.GetNombreCumuls(), 2);
  EXPECT_EQ(Fiche.GetColonnesCumulees(), (QStringList{u"Nom"_s, u"Prénom"_s}));
  EXPECT_EQ(FMessages.Journal.size(), 1);
}

TEST_F(TEssaiChoixColonne, UneColonneCacheePuisRemontreeRetrouveSaPlace) {
  // With zero grouping levels, no grouping rule holds Prénom back when it is sent to the hidden
  // side.
  TFicheCPChoixColonne& Fiche = Construire(0, 3, true);
  Selectionner(true, {u"Prénom"_s});
  Transfert().GetBoutonVersOrigine()->Click();
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Classe"_s, u"Note"_s}));
  QList<TypeColonneChoisie> Colonnes;
  // The return value counts the displayed columns, while the filled list also holds the hidden
  // ones at their place: Prénom is still at index 1, marked as not displayed.
  EXPECT_EQ(Fiche.GetColonnes(Colonnes), 3);
  EXPECT_EQ(Colonnes.at(1), (TypeColonneChoisie{u"Prénom"_s, false}));

  Selectionner(false, {u"Age"_s, u"Prénom"_s});
  Transfert().GetBoutonVersDestination()->Click();
  // Neither column is appended at the end: Prénom returns between Nom and Classe, and Age, never
  // displayed until now, lands between Classe and Note.
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Prénom"_s, u"Classe"_s, u"Age"_s, u"Note"_s}));
  const std::vector<TypeDescriptifColonne> Descriptifs = Fiche.GetDescriptifs();
  ASSERT_EQ(Descriptifs.size(), 5u);
  EXPECT_EQ(Descriptifs[3].Nom, u"Age"_s);
  // Ranks count from 1, so the descriptor at index 3 has rank 4.
  EXPECT_EQ(Descriptifs[3].Rang, 4);
  EXPECT_TRUE(Descriptifs[3].Visible);
}

// Always visible and fixed at the right: never to the hidden side; the others go.
TEST_F(TEssaiChoixColonne, LesColonnesToujoursVisiblesResteAffichees) {
  FColonnes[2].ToujoursVisible = true;
  FColonnes[4].FixedRight = true;
  // Being fixed at the right wins over this flag: Note is displayed all the same.
  FColonnes[4].Visible = false;
  Construire(0, 3, true);
  EXPECT_TRUE(Affichees().contains(u"Note"_s));
  // Asks to hide everything; only Nom and Prénom leave, as nothing pins them.
  Transfert().GetBoutonAucun()->Click();
  EXPECT_EQ(Affichees(), (QStringList{u"Classe"_s, u"Note"_s}));
  Selectionner(true, {u"Note"_s});
  EXPECT_FALSE(Transfert().GetBoutonVersOrigine()->GetEnabled());
}

// Grouping columns Nom and Prénom; the one that follows, Classe, cannot group.
TEST_F(TEssaiChoixColonne, LesDeplacementsRespectentLesCumuls) {
  TFicheCPChoixColonne& Fiche = Construire(2);
  // GetEtatFleches fills the down flag first and the up flag second; swapping the two arguments
  // would invert the checks below.
  bool Bas = false, Haut = false;
  // Classe cannot take a grouping place.
  Selectionner(true, {u"Classe"_s});
  Transfert().GetEtatFleches(Bas, Haut);
  EXPECT_FALSE(Haut);
  EXPECT_TRUE(Bas);
  // Prénom leaving the block would let Classe in.
  Selectionner(true, {u"Prénom"_s});
  Transfert().GetEtatFleches(Bas, Haut);
  EXPECT_FALSE(Bas);
  EXPECT_TRUE(Haut);
  // A negative step moves up. Prénom goes from row 2 to row 1, which stays inside the two-row
  // grouping block, so the move is allowed and the grouping order follows it.
  Transfert().DeplacerSelectionDestination(-1);
  EXPECT_EQ(Affichees(), (QStringList{u"Prénom"_s, u"Nom"_s, u"Classe"_s, u"Note"_s}));
  EXPECT_EQ(Fiche.GetColonnesCumulees(), (QStringList{u"Prénom"_s, u"Nom"_s}));
  // The display order follows, hidden Age keeping its place.
  QList<TypeColonneChoisie> Colonnes;
  Fiche.GetColonnes(Colonnes);
  EXPECT_EQ(Colonnes.first().Nom, u"Prénom"_s);
  // The full order is now Prénom, Nom, Classe, Age, Note, hence index 3 for the hidden column.
  EXPECT_EQ(Colonnes.at(3).Nom, u"Age"_s);

  // Free grouping columns move anywhere.
  Fiche.SetCumulsLibres(true);
  // Selecting again refreshes the transfer control, so the arrow states are read under the new
  // rule.
  Selectionner(true, {u"Classe"_s});
  Transfert().GetEtatFleches(Bas, Haut);
  EXPECT_TRUE(Haut);
}

TEST_F(TEssaiChoixColonne, UnOrdreFigeNeBougePas) {
  for (TypeDescriptifColonne& Descriptif : FColonnes)
    Descriptif.Fixe = true;
  TFicheCPChoixColonne& Fiche = Construire(0, 3, true);
  EXPECT_TRUE(Fiche.GetOrdreFige());
  // The help topic changes with the frozen order, as the window then offers everything but
  // reordering.
  EXPECT_EQ(Fiche.GetSujetAide(), u"MFichePersoListeSaufOrdre"_s);
  Selectionner(true, {u"Prénom"_s});
  // The move is requested directly, without going through an arrow button, and must still leave
  // the order unchanged.
  Transfert().DeplacerSelectionDestination(1);
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Prénom"_s, u"Classe"_s, u"Note"_s}));
}

// A grouping column leaves only when a displayed cumulable column can take its level.
TEST_F(TEssaiChoixColonne, UneColonneDeCumulNePartQuAvecUneRemplacante) {
  TFicheCPChoixColonne& Fiche = Construire(1);
  // Prénom takes Nom's level.
  Selectionner(true, {u"Nom"_s});
  EXPECT_TRUE(Transfert().GetBoutonVersOrigine()->GetEnabled());
  // Hiding Prénom with Nom leaves no cumulable column: Nom stays, Prénom goes.
  Selectionner(true, {u"Nom"_s, u"Prénom"_s});
  Transfert().GetBoutonVersOrigine()->Click();
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Classe"_s, u"Note"_s}));
  EXPECT_EQ(Fiche.GetColonnesCumulees(), QStringList{u"Nom"_s});
  // Nom is now the last displayed cumulable column. Age is cumulable too, but it is hidden and so
  // cannot take over the level.
  Selectionner(true, {u"Nom"_s});
  EXPECT_FALSE(Transfert().GetBoutonVersOrigine()->GetEnabled());
}

// A dragged row shows the column's long title, else its short one, else its hint; after its glyph or else its
// picture, as list HTML then.
TEST_F(TEssaiChoixColonne, LesTitresGlisses) {
  FColonnes[0].InfoPelmFont =
      TypeInfoChar::CreateBasic(C_icon_question_sign, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  TBitmap Image(4, 4);
  QImage Pixels(4, 4, QImage::Format_ARGB32);
  Pixels.fill(Qt::blue);
  Image.Assign(Pixels);
  // The descriptor keeps only a pointer, so the bitmap must stay alive as long as the titles are
  // being read.
  FColonnes[1].Image = &Image;
  // The ampersand checks escaping: once the title becomes HTML because of its picture, it must
  // read "&amp;".
  FColonnes[1].LibelleLong = u"Prénom & co"_s;
  // With both titles empty, Age is left with its hint as the only text to show.
  FColonnes[3].LibelleLong = String();
  FColonnes[3].LibelleCourt = String();
  FColonnes[3].Hint = u"Âge de l'élève"_s;
  FColonnes[4].LibelleLong = String();
  Construire(0, 0);
  const auto Titre = [this](bool ADestination, Integer ALigne) {
    TZvCustomSkinListe* const Liste = ADestination ? Transfert().GetListeDestination() : Transfert().GetListeOrigine();
    // Turns a column row counted from 1 into a grid row counted from 0 that includes the fixed
    // rows: with one fixed row, row 1 stays 1; with two it becomes 2.
    return Liste->OnDragTitle(Liste, 0, ALigne + Liste->GetFixedRows() - 1);
  };
  const String Glyphe = GlyphePelmFontVersHtml(FColonnes[0].InfoPelmFont, String(), 0, String(), String());
  EXPECT_EQ(Titre(true, 1), MarquerHtmlNorvik(Glyphe + u" Nom"_s, 0));
  EXPECT_EQ(Titre(true, 2),
            MarquerHtmlNorvik(ImagePngVersHtml(&Image, 0, TRect{}, String(), String()) + u" Prénom &amp; co"_s, 0));
  EXPECT_EQ(Titre(true, 3), u"Classe"_s);
  EXPECT_EQ(Titre(true, 4), u"Not"_s);
  EXPECT_EQ(Titre(false, 1), u"Âge de l'élève"_s);
  // Only four rows are displayed, so row 9 is out of range and gives an empty title rather than an
  // error.
  EXPECT_EQ(Titre(true, 9), String());
}

// The help-card service of the windows, as the application would register it.
class TAideEssai final : public TImplemente<TObjetInterfacable, IMonsieurFiche> {
  NORVIK_CLASSE(TAideEssai, TObjetInterfacable);

public:
  TAideEssai() : TImplemente(true) {}
  Integer AfficherAide(const String& AIdentifiant) override {
    // Topics are kept in call order, which lets the test check both which help was asked for and
    // in what sequence.
    Sujets << AIdentifiant;
    return 0;
  }
  String GetTitreAide(const String&) override { return String(); }

  QStringList Sujets;
};

// The footer's help button opens the window's help on its topic; without a help service nothing happens.
TEST_F(TEssaiChoixColonne, LeBoutonDAide) {
  // No help service is registered yet, so this click must pass without effect; the final list
  // holds just the two later topics.
  Construire(0, 3, true).BtnFicheAide->Click();
  const IRef<TAideEssai> Aide(::Creer<TAideEssai>());
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID}, IRef<IMonsieurFiche>(Aide.Get()));
  // Withdraws the service when the test's scope ends, so that it does not stay registered for the
  // tests that follow.
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID); });
  EXPECT_EQ(FFicheChoix->BtnFicheAide->GetParent(), FFicheChoix->PanelPiedDePage);
  FFicheChoix->BtnFicheAide->Click();
  // The window already built keeps its topic; the flag counts for the one built next, which
  // therefore asks for the other topic.
  for (TypeDescriptifColonne& Descriptif : FColonnes)
    Descriptif.Fixe = true;
  Construire(0, 3, true).BtnFicheAide->Click();
  EXPECT_EQ(Aide->Sujets, (QStringList{u"MFichePersonnaliserLaListe"_s, u"MFichePersoListeSaufOrdre"_s}));
}

TEST_F(TEssaiChoixColonne, ApparenceDesCellules) {
  FColonnes[2].ToujoursVisible = true;
  FColonnes[3].Cachee = true;
  FColonnes[3].Visible = true;
  FColonnes[4].ToujoursVisible = true;
  FColonnes[4].Cachee = true;
  TFicheCPChoixColonne& Fiche = Construire(1);
  // The grid's own columns are named "1" and "2". The cast is unchecked and relies on both being
  // of the chooser's column type.
  auto* const Un =
      static_cast<TInfoColonneChoixColonne*>(Transfert().GetListeDestination()->GetListe()->GetInfoColonneNom(u"1"_s));
  auto* const Deux =
      static_cast<TInfoColonneChoixColonne*>(Transfert().GetListeDestination()->GetListe()->GetInfoColonneNom(u"2"_s));
  struct TCas {
    Integer Ligne;
    TColor CouleurUn, CouleurDeux;
    bool Gras;
    TypeMarqueSigma Sigma;
    Integer Niveau;
  };
  // Red marks an always-visible column and grey one flagged Cachee. When both apply, as for Note,
  // the first cell is grey and the second red. A column that cannot group gets msPlace, which
  // keeps the room of the Σ without drawing it.
  const TCas Cas[] = {
      {1, 0, 0, true, TypeMarqueSigma::msActive, 1},                   // Nom groups
      {2, 0, 0, false, TypeMarqueSigma::msInactive, 0},                // Prénom may group
      {3, clRed, clRed, false, TypeMarqueSigma::msPlace, 0},           // Classe always visible
      {4, 0x808080, 0x808080, false, TypeMarqueSigma::msInactive, 0},  // Age greyed
      {5, 0x808080, clRed, false, TypeMarqueSigma::msPlace, 0},        // Note both
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Ligne);
    const TypeApparenceChoixColonne VueUn = Un->Apparence(LCas.Ligne);
    const TypeApparenceChoixColonne VueDeux = Deux->Apparence(LCas.Ligne);
    EXPECT_EQ(VueUn.CouleurTexte, LCas.CouleurUn);
    EXPECT_EQ(VueDeux.CouleurTexte, LCas.CouleurDeux);
    EXPECT_EQ(VueDeux.Gras, LCas.Gras);
    EXPECT_EQ(VueDeux.Sigma, LCas.Sigma);
    EXPECT_EQ(VueDeux.Niveau, LCas.Niveau);
    EXPECT_EQ(VueDeux.Texte, Fiche.GetNomColonne(TypeListeSelection::Destination, LCas.Ligne));
  }
  // Without grouping levels, no Σ and no room for it.
  Construire(0, 0);
  // Fetched again because the call above built another window; Un and Deux belong to the earlier
  // one.
  const auto* const Autre =
      static_cast<TInfoColonneChoixColonne*>(Transfert().GetListeDestination()->GetListe()->GetInfoColonneNom(u"2"_s));
  EXPECT_EQ(Autre->Apparence(1).Sigma, TypeMarqueSigma::msAucune);
  EXPECT_EQ(Autre->Apparence(1).Niveau, 0);
}

TEST_F(TEssaiChoixColonne, LesSousColonnesSuiventLeurSurcolonne) {
  FColonnes[0].IndexSurcolonne = 1;
  FColonnes[1].IndexSurcolonne = 1;
  FFicheChoix = new TFicheCPChoixColonne(FFiche.Get());
  // Set before the display is built, which is why this test does not go through Construire.
  FFicheChoix->SetAvecSurcolonnes(true);
  FFicheChoix->ConstruireAffichage(FColonnes, 0, String(), false, 1, 3, false);
  // The two sub-columns share a single displayed row, labelled with their super-column, so four
  // visible columns make three rows.
  EXPECT_EQ(Affichees(), (QStringList{u"Surcol_1 / Prénom"_s, u"Classe"_s, u"Note"_s}));
  const std::vector<TypeDescriptifColonne> Descriptifs = FFicheChoix->GetDescriptifs();
  // The descriptors are expanded again: the shared row gives back Nom and Prénom side by side,
  // with ranks that follow on, and hidden Age is included.
  ASSERT_EQ(Descriptifs.size(), 5u);
  EXPECT_EQ(Descriptifs[0].Nom, u"Nom"_s);
  EXPECT_EQ(Descriptifs[1].Nom, u"Prénom"_s);
  EXPECT_EQ(Descriptifs[1].Rang, 2);
  // Only the first cumulable sub-column of a grouping super-column groups.
  EXPECT_TRUE(Descriptifs[0].Cumulee);
  EXPECT_FALSE(Descriptifs[1].Cumulee);
  EXPECT_TRUE(Descriptifs[1].Visible);
}

// Records the displayed names at each change. FNoms refers to the test's own list, which must
// outlive the decorator; the panel is merely pointed to, is not freed here and may be null.
class TDecorateurEssai final : public TImplemente<TObjetInterfacable, IDecorateurChoixColonne> {
  NORVIK_CLASSE(TDecorateurEssai, TObjetInterfacable);

public:
  TDecorateurEssai(TControl* APanneau, QStringList& ANoms) : TImplemente(true), FPanneau(APanneau), FNoms(ANoms) {}
  TControl* GetPanneau() override { return FPanneau; }
  bool SuitLesChangements() override { return true; }
  void SurChangement(const QStringList& ANoms, Integer) override { FNoms = ANoms; }

private:
  TControl* FPanneau;
  QStringList& FNoms;
};

// What the list does: the registry's factory, the decorator, a modal run validated.
TEST_F(TEssaiChoixColonne, LaListeValideSonChoix) {
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // Declared after Boucle and so destroyed before it: the waiting service is withdrawn while the
  // loop it was built on still exists.
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  const IRef<IInstanciateursServicesListe> Services(::Creer<TInstanciateursServicesListe>());
  const IRef<IFicheCPChoixColonne> Fiche = Services->GetInstanciateurFicheChoixColonne()->CreerFiche(FFiche.Get());
  ASSERT_TRUE(Fiche);
  Fiche->ConstruireAffichage(FColonnes, 3, u"Personnalisation de la liste"_s, false, 1, 3, true);
  QStringList Noms;
  auto* const Panneau = new TZvCustomSkinPanel(FFiche.Get());
  Panneau->SetAlign(TAlign::alBottom);
  Fiche->SetDecorateur(IRef<IDecorateurChoixColonne>(::Creer<TDecorateurEssai>(Panneau, Noms)));
  // Queued before ShowModal, which returns only once the window is closed; the clicks run while it
  // is open.
  QuandModaleOuverte<TFicheCPChoixColonne>([&](TFicheCPChoixColonne& AFiche) {
    // Points the fixture at the window the factory made, since Selectionner works through
    // FFicheChoix.
    FFicheChoix = &AFiche;
    Selectionner(true, {u"Note"_s});
    AFiche.GetTransfert()->GetBoutonVersOrigine()->Click();
    AFiche.BtnFermer->Click();
  });
  // Leaving by BtnFermer gives 1; the cancelled run further down gives 2.
  EXPECT_EQ(Fiche->ShowModal(), 1);
  EXPECT_EQ(Noms, (QStringList{u"Nom"_s, u"Prénom"_s, u"Classe"_s}));
  QList<TypeColonneChoisie> Colonnes;
  EXPECT_EQ(Fiche->GetColonnes(Colonnes), 3);
  EXPECT_EQ(Fiche->GetNombreCumuls(), 1);
  Fiche->LibererDecorateur();
  // Releasing the decorator takes its panel out of the window, leaving it without a parent.
  EXPECT_EQ(Panneau->GetParent(), nullptr);
}

// Columns "Mois 1" to "Mois <maximum>", the first <value> of them shown; hidden ones appear on the hidden side.
class TUtilitaireMoisEssai final : public TImplemente<TObjetInterfacable, IUtilitaireAffichageColonneDynamique> {
  NORVIK_CLASSE(TUtilitaireMoisEssai, TObjetInterfacable);

public:
  TUtilitaireMoisEssai(const String& ALibelle, Integer AMax, Integer AValeur, QStringList ACachees = {})
      : TImplemente(true), Libelle(ALibelle), Max(AMax), Valeur(AValeur), Cachees(std::move(ACachees)) {}
  String GetTitreLong(const String& ANom) override { return ANom; }
  // Keeps the last character only, which is enough for single-digit months: "Mois 3" gives "M3".
  String GetTitreCourt(const String& ANom) override { return u"M"_s + ANom.right(1); }
  String GetHintTitreParDefaut(const String& ANom) override { return u"Colonne "_s + ANom; }
  bool EstToujoursVisible(const String& ANom) override { return !Cachees.contains(ANom); }
  Integer GetValeurMax() override { return Max; }
  Integer GetValeurCourante() override { return Valeur; }
  // Returns the columns that differ between the current number and the new one, whichever is
  // larger, then stores the new one. Going from 1 to 3 gives Mois 2 and Mois 3, and so does going
  // back from 3 to 1. The result depends on the previous call, and repeating a number gives an
  // empty list.
  QStringList GetNomsColonnes(Integer AValeur) override {
    QStringList Noms;
    for (Integer Mois = std::min(Valeur, AValeur) + 1; Mois <= std::max(Valeur, AValeur); ++Mois)
      Noms << u"Mois %1"_s.arg(Mois);
    Valeur = AValeur;
    return Noms;
  }
  void Annuler() override { ++Annulations; }
  void Demarrer() override { ++Demarrages; }
  String GetLibelle() override { return Libelle; }

  String Libelle;
  Integer Max, Valeur;
  QStringList Cachees;
  Integer Demarrages = 0, Annulations = 0;
};

// Reuses the helpers of the first fixture, but its Construire hides the inherited one and only
// creates the window; a test that needs columns must call ConstruireAffichage itself.
class TEssaiChoixColonneDynamique : public TEssaiChoixColonne {
protected:
  // Made by the factory that the list services hand out.
  TFicheCPChoixColonneDynamique& Construire(std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires) {
    const IRef<IInstanciateursServicesListe> Services(::Creer<TInstanciateursServicesListe>());
    FInterface = Services->GetInstanciateurFicheChoixColonne()->CreerFicheDynamique(FFiche.Get(), AUtilitaires);
    // Checks that the factory returned the dynamic variant, whose combos the interface type does
    // not give access to in these tests.
    auto* const Fiche = dynamic_cast<TFicheCPChoixColonneDynamique*>(FInterface.Get());
    EXPECT_NE(Fiche, nullptr);
    FFicheChoix = Fiche;
    return *Fiche;
  }
  // The value serves directly as the index because these choices always start at 0, unlike those
  // of the grouping combo.
  void Choisir(TZvComboBox* ACombo, Integer AValeur) {
    ACombo->SetItemIndex(AValeur);
    ACombo->OnChange(ACombo);
  }

  // Holds the reference to the window, while FFicheChoix is a plain pointer to the same object.
  IRef<IFicheCPChoixColonne> FInterface;
};

TEST_F(TEssaiChoixColonneDynamique, UneLigneParUtilitaireAvecLibelle) {
  const IRef<TUtilitaireMoisEssai> Mois(::Creer<TUtilitaireMoisEssai>(u"Nombre de mois :"_s, 3, 1));
  const IRef<TUtilitaireMoisEssai> SansLibelle(::Creer<TUtilitaireMoisEssai>(String(), 2, 0));
  const IRef<IUtilitaireAffichageColonneDynamique> Utilitaires[] = {
      IRef<IUtilitaireAffichageColonneDynamique>(Mois.Get()),
      IRef<IUtilitaireAffichageColonneDynamique>(SansLibelle.Get())};
  TFicheCPChoixColonneDynamique& Fiche = Construire(Utilitaires);
  // Every utility starts with the window, once.
  EXPECT_EQ(Mois->Demarrages, 1);
  EXPECT_EQ(SansLibelle->Demarrages, 1);
  // Combos are numbered like the utilities, so one without a label still takes a number but gives
  // a null combo.
  ASSERT_NE(Fiche.GetComboUtilitaire(0), nullptr);
  EXPECT_EQ(Fiche.GetComboUtilitaire(1), nullptr);
  EXPECT_EQ(Fiche.GetComboUtilitaire(0)->GetItems(), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
  EXPECT_EQ(Fiche.GetComboUtilitaire(0)->GetItemIndex(), 1);
  // One labelled utility makes one row: the combo's height plus a margin of 5 scaled to the
  // screen's DPI.
  EXPECT_EQ(Fiche.PanelUtilitaires->Height(), Fiche.GetComboUtilitaire(0)->Height() + AdapterDPIEcran(5));
  EXPECT_LT(Fiche.PanelUtilitaires->Top(), Fiche.GB_DefinitionCumul->Top());

  // Cancelling reaches both utilities, including the one that has no row in the window.
  Fiche.BtnAnnuler->Click();
  EXPECT_EQ(Mois->Annulations, 1);
  EXPECT_EQ(SansLibelle->Annulations, 1);
}

// Mois 1 is one of the list's columns already; Mois 2 appears hidden.
TEST_F(TEssaiChoixColonneDynamique, ChoisirUnNombreAjouteOuRetireLesColonnes) {
  FColonnes.push_back(Colonne(u"Mois 1"_s, true, false));
  const IRef<TUtilitaireMoisEssai> Mois(
      ::Creer<TUtilitaireMoisEssai>(u"Nombre de mois :"_s, 4, 0, QStringList{u"Mois 2"_s}));
  const IRef<IUtilitaireAffichageColonneDynamique> Utilitaires[] = {
      IRef<IUtilitaireAffichageColonneDynamique>(Mois.Get())};
  TFicheCPChoixColonneDynamique& Fiche = Construire(Utilitaires);
  Fiche.ConstruireAffichage(FColonnes, 0, String(), false, 1, 3, true);
  QStringList Noms;
  // A null panel is enough here: the decorator serves only to follow the changes.
  Fiche.SetDecorateur(IRef<IDecorateurChoixColonne>(::Creer<TDecorateurEssai>(nullptr, Noms)));
  TZvComboBox* const Combo = Fiche.GetComboUtilitaire(0);

  // Going from 0 to 3 yields Mois 1, 2 and 3. Mois 1 is already in the list and is not added
  // twice, Mois 2 goes to the hidden side and Mois 3 to the end of the displayed one.
  Choisir(Combo, 3);
  const QStringList Avant{u"Nom"_s, u"Prénom"_s, u"Classe"_s, u"Note"_s, u"Mois 1"_s};
  EXPECT_EQ(Affichees(), Avant + QStringList{u"Mois 3"_s});
  EXPECT_EQ(Cachees(), (QStringList{u"Age"_s, u"Mois 2"_s}));
  EXPECT_EQ(Noms, Affichees());
  const TypeDescriptifColonne& Descripteur = Fiche.GetDescripteurs().value(u"Mois 3"_s);
  EXPECT_EQ(Descripteur.LibelleCourt, u"M3"_s);
  EXPECT_EQ(Descripteur.LibelleLong, u"Mois 3"_s);
  EXPECT_EQ(Descripteur.Hint, u"Colonne Mois 3"_s);
  // Its element number: after the six columns given.
  EXPECT_EQ(Descripteur.Rang, 8);
  EXPECT_EQ(Transfert().GetLibelle(8), u"Colonne Mois 3"_s);

  // Mois 3 moves before Note, then 1 takes Mois 2 and Mois 3 out.
  Selectionner(true, {u"Mois 3"_s});
  // Two rows up, past Mois 1 and then Note. This place differs from the default one at the end, so
  // the later return shows that it was remembered.
  Transfert().DeplacerSelectionDestination(-2);
  Choisir(Combo, 1);
  // Mois 1 stays, being outside the span from 2 to 3 that the utility returned.
  EXPECT_EQ(Affichees(), Avant);
  EXPECT_EQ(Cachees(), QStringList{u"Age"_s});
  // Back to 3: both return, Mois 3 at its place.
  Choisir(Combo, 3);
  EXPECT_EQ(Affichees(), (QStringList{u"Nom"_s, u"Prénom"_s, u"Classe"_s, u"Mois 3"_s, u"Note"_s, u"Mois 1"_s}));
  EXPECT_EQ(Cachees(), (QStringList{u"Age"_s, u"Mois 2"_s}));
  EXPECT_EQ(Fiche.GetColonnesCumulees(), QStringList{u"Nom"_s});
}

// What a caller does: a modal run cancelled after a change.
TEST_F(TEssaiChoixColonneDynamique, AnnulerPrevientLesUtilitaires) {
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  const IRef<TUtilitaireMoisEssai> Mois(::Creer<TUtilitaireMoisEssai>(u"Nombre de mois :"_s, 2, 0));
  const IRef<IUtilitaireAffichageColonneDynamique> Utilitaires[] = {
      IRef<IUtilitaireAffichageColonneDynamique>(Mois.Get())};
  Construire(Utilitaires);
  FInterface->ConstruireAffichage(FColonnes, 3, u"Personnalisation de la liste"_s, false, 1, 3, true);
  QuandModaleOuverte<TFicheCPChoixColonneDynamique>([&](TFicheCPChoixColonneDynamique& AFiche) {
    // Changes the columns before cancelling, so the utility has a number to go back on when it is
    // told.
    Choisir(AFiche.GetComboUtilitaire(0), 2);
    AFiche.BtnAnnuler->Click();
  });
  EXPECT_EQ(FInterface->ShowModal(), 2);
  // Exactly one notice is expected: the button click and the end of the modal run must not each
  // send one.
  EXPECT_EQ(Mois->Annulations, 1);
}

}  // namespace
