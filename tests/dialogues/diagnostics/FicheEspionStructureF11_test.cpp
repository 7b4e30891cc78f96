/*
 * Exercises the F11 spy, a window that shows a form's controls as a tree and lets the selected
 * ones be inspected and edited. Most tests put controls on a sample form, build the spy over one
 * of them with Espion, act on its tree, editors or boxes, then read both the spy and the controls.
 * A few call the property report, the search under the cursor or the F11 key filter directly.
 * Application-wide state that a test changes, such as the main form, the spy option or a
 * registered extension, is put back by an object whose destructor runs when the test ends.
 */
#include "dialogues/diagnostics/FicheEspionStructureF11.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "controles/controles/ZvBoutonElevation.h"
#include "controles/controles/ZvRadioCheck.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/editeurs/couleurs/ZvColorDialog.h"
#include "fenetres/fenetres/ZvFlowPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "dialogues/diagnostics/Debug_ImagesDessinees.h"
#include "dialogues/diagnostics/EspionControles.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "dialogues/diagnostics/FiltreEspionF11.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "html/ZvHTMLUtils.h"
#include "dialogues/diagnostics/ProprietesEspion.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "objets/options/OptionsLibrairies.h"
#include "vcl/controles/ExtCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "plateforme/ALaSortie.h"

#include "BoitesScriptees.h"
#include "support/ModaleEssai.h"
#include "support/VidageAttendu.h"
#include "support/FicheEssai.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Owner and parent are passed apart because they play different roles: the owner is what the spy
// names in its owner field, the parent decides where the control sits in the tree. The bounds are
// set last, with the control already in its parent, and callers that need an alignment set it
// afterwards on the returned pointer.
template <class T>
T* Ajouter(TComponent* AProprietaire, TWinControl* AParent, const String& ANom, const TRect& ABornes) {
  auto* const Controle = new T(AProprietaire);
  Controle->SetName(ANom);
  Controle->SetParent(AParent);
  Controle->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
  return Controle;
}

// A panel that offers debug texts and commands; Infos tells what GetInfosDebug answers.
class TPanneauDebug final : public TComposantImplemente<TPanel, IInfoDebug, ICommandesDebug> {
  NORVIK_CLASSE(TPanneauDebug, TPanel);

public:
  using TComposantImplemente::TComposantImplemente;

  // Keeps the kinds asked for, then returns Infos as it stands. An unset Infos means that the
  // panel answers no dictionary, while a set but empty one means that it answers without any text;
  // the tests use both.
  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override {
    Demandes = AGenres;
    return Infos;
  }
  TDbgCommandList GetCommandesDebug() override {
    TDbgCommandList Liste;
    // The first command carries an action and the tag 3, so one run adds 3 to Executions. The
    // action captures the panel itself, so the list must not be run once the panel is gone.
    Liste.AjouterCommande(
        u"Compter"_s, [this](const TDbgCommand& ACommande) { Executions += ACommande.Tag; }, 3);
    // This command names a class and has no action of its own; it comes second so that its menu
    // item is at position 1.
    Liste.AjouterCommandeClasse(u"Source"_s, u"TPanneauDebug"_s);
    return Liste;
  }

  // Starts unset; a test that wants texts fills it before the spy reads it, or calls
  // RefreshInfosDebug after changing it.
  std::optional<TypeDicoDebug> Infos;
  TypeEnsembleDebugGenerique Demandes;
  Integer Executions = 0;

protected:
  ~TPanneauDebug() override = default;
};

// A sample form of 400 × 300, shown: the spy is built over one of its controls.
class TEssaiEspionStructure : public TEssaiSurFiche {
protected:
  // The name set here is what the form's node shows, as in "Fiche: TForm", so the expected
  // captions depend on it.
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FFiche->SetName(u"Fiche"_s);
  }
  // Shows the form, then builds the spy's tree at once through Construire, without waiting for the
  // posted message that the F11 path relies on. A second call puts a new spy in FEspion, so a test
  // must go on with FEspion or the new reference and drop the one it got before.
  TFicheEspionStructureF11& Espion(TControl* AControle, const TF11Params& AParametres = TF11Params()) {
    FFiche->Show();
    FEspion =
        TPossede<TFicheEspionStructureF11>(new TFicheEspionStructureF11(nullptr, AParametres, AControle, nullptr));
    FEspion->Construire();
    return *FEspion;
  }
  // Modal windows wait in the application's nested wait, given while the result lives.
  [[nodiscard]] std::shared_ptr<void> AttenteModale() {
    // The loop is held by a shared pointer because the registered wait refers to it by reference
    // and must not outlive it.
    auto Boucle = std::make_shared<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*Boucle)));
    // A shared pointer calls its deleter even when it holds null, so this one serves purely as a
    // scope guard: the extension is removed when the last copy goes. The deleter also holds the
    // loop through its capture, which keeps it alive until after that removal. The caller must
    // store the result in a variable, or the wait is withdrawn at once.
    return {nullptr, [Boucle](void*) { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); }};
  }
  // Turns controls into node numbers and selects them in the order given, which matters because
  // the panel describes the first one. A control without a node would give 0. Espion must have
  // been called before.
  void Selectionner(std::initializer_list<const TControl*> AControles) {
    std::vector<Cardinal> Noeuds;
    for (const TControl* const Controle : AControles)
      Noeuds.push_back(FEspion->ArbreControles().Noeud(Controle));
    FEspion->TVControls->SelectionnerNoeuds(Noeuds);
    // Selecting by code raises no node change.
    FEspion->RafraichirProprietes();
  }
  // Looks the node up anew at each call, so the caption is the one the tree holds now.
  String Legende(const TControl* AControle) const {
    return FEspion->TVControls->GetNoeud(FEspion->ArbreControles().Noeud(AControle)).Caption;
  }

  // Held by the fixture so that the spy lives on after Espion returns and the helpers above can
  // reach it.
  TPossede<TFicheEspionStructureF11> FEspion;
};

}  // namespace

// The nodes of a sample form: masked, delegated, hidden, disabled, unnamed controls and a lone alClient
// child, with their images and colours; the hidden ones and what is below them only on demand.
TEST_F(TEssaiEspionStructure, ArbreDeLaFiche) {
  auto* const Haut = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"PanneauHaut"_s, Bounds(0, 0, 400, 40));
  Haut->SetAlign(TAlign::alTop);
  // Made without Ajouter, which would have named it: the missing name is the case under test.
  auto* const SansNom = new TZvLabel(FFiche.Get());
  SansNom->SetParent(Haut);
  auto* const Bouton = Ajouter<TZvButton>(FFiche.Get(), Haut, u"Bouton"_s, Bounds(100, 5, 80, 25));
  // Runs from x = 350 to x = 450 in a form 400 wide, so its right half lies outside and it must be
  // reported as masked.
  auto* const Deborde = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Deborde"_s, Bounds(350, 100, 100, 50));
  auto* const Cache = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Cache"_s, Bounds(0, 100, 100, 50));
  auto* const SousCache = Ajouter<TPanel>(FFiche.Get(), Cache, u"SousCache"_s, Bounds(0, 0, 10, 10));
  // Hides the parent alone. SousCache keeps its own visible state, yet it must be marked invisible
  // as well, since nothing below a hidden control can be seen.
  Cache->SetVisible(false);
  auto* const Inactif = Ajouter<TZvEdit>(FFiche.Get(), FFiche.Get(), u"Inactif"_s, Bounds(0, 160, 100, 22));
  Inactif->SetEnabled(false);
  auto* const Titre = Ajouter<TZvCustomPanelTitre>(FFiche.Get(), FFiche.Get(), u"Titre"_s, Bounds(0, 200, 400, 30));
  // An ordinary panel placed inside a title panel: it is the parent's class that makes the spy
  // mark this child as delegated.
  auto* const NonPlace = Ajouter<TPanel>(FFiche.Get(), Titre, u"NonPlace"_s, Bounds(0, 0, 10, 10));
  auto* const Conteneur = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Conteneur"_s, Bounds(200, 100, 100, 50));
  // The lone alClient child is the anomaly, but the image for it is expected on Conteneur, its
  // parent.
  Ajouter<TPanel>(FFiche.Get(), Conteneur, u"Seul"_s, Bounds(0, 0, 10, 10))->SetAlign(TAlign::alClient);

  TFicheEspionStructureF11& Fiche = Espion(Bouton);
  EXPECT_EQ(Fiche.GetControleSelectionne(), Bouton);
  const TColor Rouge = GetCouleurRouge(false);
  // Taken from a default node rather than written as a constant, so the expectation follows the
  // tree's own default colour.
  const TColor Defaut = TypeTreeNode::DefaultTreeNode(String(), nullptr).FontColor;
  // The captions of nodes with controls below them end with their counts.
  const struct {
    TControl* Controle;
    String Legende;
    QList<Integer> Images;
    TColor Couleur;
  } Cas[] = {
      {FFiche.Get(), u"Fiche: TForm [ "_s, {ImageFiche}, GetCouleurVert(false)},
      {SansNom, u"[PAS DE NOM]: TZvLabel"_s, {}, Defaut},
      {Deborde, u"MASQUE - Deborde: TPanel"_s, {ImageMasque}, Rouge},
      {Cache, u"INVISIBLE - Cache: TPanel [ 1 - 2/3 ]"_s, {}, Rouge},
      {SousCache, u"INVISIBLE - SousCache: TPanel"_s, {}, Rouge},
      {Inactif, u"Inactif: TZvEdit"_s, {}, GetCouleurTexte(false)},
      {NonPlace, u"DELEGATE - NonPlace: TPanel"_s, {ImageDelegue}, Rouge},
      {Conteneur, u"Conteneur: TPanel [ 1 - 2/3 ]"_s, {ImageSeulFilsAlClient}, Defaut},
  };
  // Captions are compared by their start because the form's case leaves out its counts. Images are
  // compared as a whole list, so an extra image or another order fails too.
  for (const auto& LCas : Cas) {
    const TypeTreeNode Noeud = Fiche.TVControls->GetNoeud(Fiche.ArbreControles().Noeud(LCas.Controle));
    EXPECT_TRUE(Noeud.Caption.startsWith(LCas.Legende)) << Noeud.Caption.toStdString();
    EXPECT_EQ(Noeud.LeftImageIndex.GetCopieTableau(), LCas.Images) << LCas.Legende.toStdString();
    EXPECT_EQ(Noeud.FontColor, LCas.Couleur) << LCas.Legende.toStdString();
  }

  // The whole tree as "Export Childs" writes it, then each control's report; window handles vary.
  String Vidage = Fiche.ArbreControles().TexteBranche(Fiche.ArbreControles().Noeud(FFiche.Get()));
  // Reuses the cases above, so a control added to that table also adds a section to the expected
  // dump. Lines that report an anomaly begin with "! ", the others with two spaces.
  for (const auto& LCas : Cas) {
    Vidage += u"\n== "_s + NomOuPasDeNom(LCas.Controle) + u'\n';
    for (const TLigneProprietes& Ligne : LignesProprietes(LCas.Controle))
      Vidage += (Ligne.Anomalie ? u"! "_s : u"  "_s) + Ligne.Texte + u'\n';
  }
  // Replaces the number alone, since it changes from run to run. The pattern asks for digits, so a
  // line that says the handle is not allocated stays as it is and is still compared.
  Vidage.replace(QRegularExpression(u"Handle : \\d+"_s), u"Handle : <n>"_s);
  ComparerAuFichierAttendu(QString::fromUtf8(DOSSIER_VIDAGES_DIAGNOSTICS) + u"/arbre-espion.txt"_s, Vidage);

  TF11Params SansInvisibles;
  // Builds a second spy with hidden controls left out. Node number 0 means that a control has no
  // node: Cache and SousCache get none, while Deborde keeps its own because it is cut off and not
  // hidden.
  SansInvisibles.AfficherInvisibles = false;
  Espion(Bouton, SansInvisibles);
  EXPECT_EQ(FEspion->ArbreControles().Noeud(Cache), 0u);
  EXPECT_EQ(FEspion->ArbreControles().Noeud(SousCache), 0u);
  EXPECT_NE(FEspion->ArbreControles().Noeud(Deborde), 0u);
}

// The counts of a branch: two children, one of them with three, the deepest at level 3.
TEST_F(TEssaiEspionStructure, CompteDeLaBranche) {
  Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Vide"_s, Bounds(0, 0, 50, 50));
  auto* const Plein = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Plein"_s, Bounds(60, 0, 200, 50));
  TControl* Dernier = nullptr;
  // Dernier ends on the third child, Fils2, which the spy is then opened on.
  for (Integer I = 0; I < 3; ++I)
    Dernier = Ajouter<TPanel>(FFiche.Get(), Plein, u"Fils"_s + QString::number(I), Bounds(I * 20, 0, 10, 10));
  TFicheEspionStructureF11& Fiche = Espion(Dernier);
  // The counts read as controls below, then own level over deepest level. For the form: Vide,
  // Plein and the three Fils make 5, at level 1 of 3. Plein has 3 below it and is at level 2.
  // Fils2 has none, so its caption ends at the class.
  EXPECT_EQ(Legende(FFiche.Get()), u"Fiche: TForm [ 5 - 1/3 ]"_s);
  EXPECT_EQ(Legende(Plein), u"Plein: TPanel [ 3 - 2/3 ]"_s);
  EXPECT_EQ(Legende(Dernier), u"Fils2: TPanel"_s);
  EXPECT_TRUE(Fiche.ArbreControles().HintNoeud(Fiche.ArbreControles().Noeud(Plein)).contains(u"<b>3</td>"_s));

  const QTemporaryDir Dossier;
  // The directory is removed when the test ends; the file object is declared after it and so is
  // closed first.
  const QString Chemin = Dossier.filePath(u"fils.txt"_s);
  // ExporterFils takes a path and no node: the branch it writes is the one selected here. The
  // output starts with that node at the margin and indents its children by four spaces.
  Fiche.TVControls->SelectionnerNoeud(Fiche.ArbreControles().Noeud(Plein));
  Fiche.ExporterFils(Chemin);
  QFile Fichier(Chemin);
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(Fichier.readAll()),
            u"Plein: TPanel [ 3 - 2/3 ]\n    Fils0: TPanel\n    Fils1: TPanel\n    Fils2: TPanel\n"_s);

  Fiche.AfficherNoeudLePlusProfond();
  EXPECT_EQ(Fiche.TVControls->GetNoeud(Fiche.ArbreControles().NoeudLePlusProfond()).Level, 3);
}

// A form whose only child is aligned alClient: images 0 then 1, selected as an anomaly, and its hint ends
// with the advice; a tree without any anomaly says so in a box.
TEST_F(TEssaiEspionStructure, Anomalies) {
  auto* const Seul = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Seul"_s, Bounds(0, 0, 10, 10));
  Seul->SetAlign(TAlign::alClient);
  TFicheEspionStructureF11& Fiche = Espion(Seul);
  // The anomaly is carried by the parent's node and not by the child's, so the number of the
  // form's node is kept for the checks that follow.
  const Cardinal NoeudFiche = Fiche.ArbreControles().Noeud(FFiche.Get());
  const TypeTreeNode Noeud = Fiche.TVControls->GetNoeud(NoeudFiche);
  // An assertion that stops the test, because the next two lines read elements 0 and 1 and need
  // both to exist.
  ASSERT_EQ(Noeud.LeftImageIndex.Nombre, 2);
  EXPECT_EQ(Noeud.LeftImageIndex.GetElement(0), ImageFiche);
  EXPECT_EQ(Noeud.LeftImageIndex.GetElement(1), ImageSeulFilsAlClient);
  Fiche.SelectionnerAnomalies();
  EXPECT_EQ(Fiche.TVControls->GetNoeudsSelectionnes(), QList<Cardinal>{NoeudFiche});
  EXPECT_TRUE(Fiche.ArbreControles().HintNoeud(NoeudFiche).endsWith(u"mise à l'échelle au DPI</li></ul>"_s));

  Seul->SetAlign(TAlign::alNone);
  // The tree is built again after the alignment changes, so that its nodes are made from the
  // child's new state and hold no anomaly.
  Fiche.ConstruireArbre();
  // Must exist before the call that opens the box: it answers mrOk in the user's place and records
  // the title and text in Journal, separated by a bar.
  TBoitesScriptees Boites({mrOk});
  Fiche.SelectionnerAnomalies();
  ASSERT_EQ(Boites.Journal.size(), 1);
  EXPECT_TRUE(Boites.Journal[0].startsWith(u"Suggestions | Aucun conseil disponible dans cet arbre"_s));
  EXPECT_TRUE(Fiche.TVControls->GetNoeudsSelectionnes().isEmpty());
}

// A node holds a guarded pointer: once its control is gone it gives none, and the panels show nothing.
TEST_F(TEssaiEspionStructure, ControleDisparu) {
  auto* const Passager = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Passager"_s, Bounds(0, 0, 50, 50));
  TFicheEspionStructureF11& Fiche = Espion(Passager);
  // The number is taken while the control still exists, since afterwards there is no valid pointer
  // to look it up with. The node itself stays in the tree; what it loses is its control.
  const Cardinal Noeud = Fiche.ArbreControles().Noeud(Passager);
  ASSERT_EQ(Fiche.GetControleSelectionne(), Passager);
  Passager->Free();
  EXPECT_EQ(Fiche.ArbreControles().Controle(Noeud), nullptr);
  EXPECT_EQ(Fiche.GetControleSelectionne(), nullptr);
  // Both refreshes are called with a selected node whose control is gone, so they must cope with a
  // null control and leave the information text empty.
  Fiche.RafraichirProprietes();
  Fiche.RefreshInfosDebug();
  EXPECT_EQ(Fiche.HtmlInfos(), String());
}

// Dragging: the main form's node starts nothing, a label takes no drop, a panel becomes the new parent.
TEST_F(TEssaiEspionStructure, ChangerDeParent) {
  auto* const Etiquette = Ajouter<TZvLabel>(FFiche.Get(), FFiche.Get(), u"Etiquette"_s, Bounds(0, 0, 50, 20));
  auto* const Panneau = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Panneau"_s, Bounds(0, 50, 200, 100));
  auto* const Bouton = Ajouter<TZvButton>(FFiche.Get(), FFiche.Get(), u"Bouton"_s, Bounds(250, 50, 80, 25));
  TFicheEspionStructureF11& Fiche = Espion(Bouton);
  const TArbreControlesEspion& Arbre = Fiche.ArbreControles();
  // The refusal to drag applies to the main form, so the sample form has to be made the main one
  // first. The guard below sets it back to none however the test ends.
  Application().SetMainForm(FFiche.Get());
  const TALaSortie Remettre([] { Application().SetMainForm(nullptr); });
  EXPECT_FALSE(Fiche.PeutGlisser(Arbre.Noeud(FFiche.Get())));
  EXPECT_TRUE(Fiche.PeutGlisser(Arbre.Noeud(Bouton)));
  // A label is not a windowed control and cannot be the parent of others, whereas a panel can.
  EXPECT_FALSE(Fiche.PeutDeposer(Arbre.Noeud(Etiquette)));
  EXPECT_TRUE(Fiche.PeutDeposer(Arbre.Noeud(Panneau)));
  // Takes the dragged node first and the target second; the button changes parent at once, without
  // a real drag.
  Fiche.Deposer(Arbre.Noeud(Bouton), Arbre.Noeud(Panneau));
  EXPECT_EQ(Bouton->GetParent(), Panneau);
}

// Five lines laid out two to a row give three rows, the last with a single cell. The first cell of
// a row carries the 50% width, an anomaly adds the red colour, and a first cell that is also an
// anomaly has both in one style. The text "<e>" must come out escaped. Entries written without a
// second value are not anomalies.
TEST(ProprietesEspion, Rapport) {
  const QList<TLigneProprietes> Cinq{{u"a"_s}, {u"b"_s, true}, {u"c"_s}, {u"d"_s}, {u"<e>"_s, true}};
  EXPECT_EQ(RapportProprietes(Cinq),
            u"<table style=\"width: 100%;\"><tr><td style=\"width: 50%;\">a</td><td style=\"color: red;\">b</td>"
            u"</tr><tr><td style=\"width: 50%;\">c</td><td>d</td></tr><tr><td style=\"width: 50%; color: red;\">"
            u"&lt;e&gt;</td></tr></table>"_s);
}

// The report's lines by case: alignment and anchors, hint without ShowHint, equal colours, a window not
// made yet.
TEST_F(TEssaiEspionStructure, LignesDuRapport) {
  auto* const Haut = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Haut"_s, Bounds(0, 0, 400, 40));
  Haut->SetAlign(TAlign::alTop);
  auto* const Bouton = Ajouter<TZvButton>(FFiche.Get(), FFiche.Get(), u"Bouton"_s, Bounds(0, 50, 80, 25));
  // Anchored on the left and on the right without an alignment: this is the set reported as
  // incompatible with a change of DPI, and the line lists the anchors in brackets.
  Bouton->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
  Bouton->SetHint(u"<i>aide</i>"_s);
  Bouton->SetShowHint(false);
  Bouton->SetColor(clRed);
  // Same value as the background on the line above, which produces the anomaly about equal
  // colours.
  Bouton->Font().SetColor(clRed);
  const auto Contient = [](TControl* AControle, const TLigneProprietes& ALigne) {
    return LignesProprietes(AControle).contains(ALigne);
  };
  EXPECT_TRUE(Contient(Haut, {u"      Anchors : Align"_s}));
  EXPECT_TRUE(Contient(Bouton, {u"Anchors incompatible DPI ! [akLeft,akTop,akRight]"_s, true}));
  EXPECT_TRUE(Contient(Bouton, {u"Hint sans ShowHint :<i>aide</i>"_s, true}));
  EXPECT_TRUE(Contient(Bouton, {u"Couleur Font = Arrière-plan !!!"_s, true}));
  // Neither the form is shown nor a spy opened in this test, so the button's window has not been
  // made; showing the form first could change this line.
  EXPECT_TRUE(Contient(Bouton, {u"       Handle : NOT ALLOCATED"_s}));
  EXPECT_FALSE(Contient(Bouton, {u"Desynchronisation Vcl Enabled/Visible !"_s, true}));
  // The lines hold the hint as it was given, as the check above shows; the escaping is done when
  // RapportProprietes turns them into HTML.
  EXPECT_TRUE(RapportProprietes(LignesProprietes(Bouton)).contains(u"&lt;i&gt;aide&lt;/i&gt;"_s));
  // An automatic size on a windowed control comes first, as an anomaly.
  auto* const Edition = Ajouter<TZvSpellRichEdit>(FFiche.Get(), FFiche.Get(), u"Edition"_s, Bounds(0, 80, 80, 40));
  // Checked before and after the change, so the line is known to come from the automatic size and
  // not from the class of the control.
  EXPECT_FALSE(Contient(Edition, {u"Autosize non recommandé sur un TWinControl"_s, true}));
  Edition->SetAutoSize(true);
  const TLigneProprietes Anomalie{u"Autosize non recommandé sur un TWinControl"_s, true};
  EXPECT_EQ(LignesProprietes(Edition).front(), Anomalie);
  // The class given as second argument is the bound of the chain and is not written: it stops at
  // TWinControl, just before TControl.
  EXPECT_EQ(ChaineClasses(Bouton, &TControl::Classe),
            u"TZvButton > TCustomButton > TButtonControl > TCustomControl > TWinControl"_s);
}

// The panel: the report of the selected control, its owner ("nil" without one), the enabled box; two
// controls hidden at once, the report then describing the first.
TEST_F(TEssaiEspionStructure, PanneauDesProprietes) {
  // Created without an owner, so the owner field must read "nil". Nothing else is declared to own
  // it, hence the explicit Free at the end of the test.
  auto* const Orphelin = new TPanel(nullptr);
  Orphelin->SetName(u"Orphelin"_s);
  Orphelin->SetParent(FFiche.Get());
  auto* const Autre = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Autre"_s, Bounds(100, 0, 50, 50));
  TFicheEspionStructureF11& Fiche = Espion(Orphelin);
  EXPECT_EQ(Fiche.EdOwner->GetText(), u"nil"_s);
  EXPECT_EQ(Fiche.EdName->GetText(), u"Orphelin"_s);
  EXPECT_EQ(Fiche.EdUnit->GetText(), u"Form"_s);
  EXPECT_EQ(Fiche.EdClassUnit->GetText(), u"Panel"_s);
  EXPECT_TRUE(Fiche.HtmlRapport().contains(u"TabOrder"_s));
  // The order counts: Orphelin comes first, so the panel must still describe it after the change.
  const std::vector<Cardinal> Deux{Fiche.ArbreControles().Noeud(Orphelin), Fiche.ArbreControles().Noeud(Autre)};
  Fiche.TVControls->SelectionnerNoeuds(Deux);
  // Sets the box without running its handler, which is then called by hand, so the change is
  // applied once to the two selected controls.
  SetCheckedSansOnClick(Fiche.CBVisible, false);
  Fiche.CBVisibleClick();
  EXPECT_FALSE(Orphelin->GetVisible());
  EXPECT_FALSE(Autre->GetVisible());
  EXPECT_EQ(Fiche.EdName->GetText(), u"Orphelin"_s);
  EXPECT_FALSE(Fiche.CBVisible->GetChecked());
  Orphelin->Free();
}

// The editors' states follow the control: alignment, windowed or not, list component, scroll box.
TEST_F(TEssaiEspionStructure, EtatsDesEditeurs) {
  auto* const Haut = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Haut"_s, Bounds(0, 0, 400, 40));
  Haut->SetAlign(TAlign::alTop);
  auto* const Gauche = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Gauche"_s, Bounds(0, 40, 60, 100));
  Gauche->SetAlign(TAlign::alLeft);
  Gauche->SetAlignWithMargins(true);
  auto* const Libelle = Ajouter<TZvLabel>(FFiche.Get(), FFiche.Get(), u"Libelle"_s, Bounds(100, 50, 80, 20));
  auto* const Liste = Ajouter<TZvSkinListe>(FFiche.Get(), FFiche.Get(), u"Liste"_s, Bounds(100, 80, 150, 100));
  Liste->SetScrollBars(TScrollStyle::ssVertical);
  auto* const Edition = Ajouter<TZvSpellRichEdit>(FFiche.Get(), FFiche.Get(), u"Edition"_s, Bounds(260, 80, 80, 40));
  TFicheEspionStructureF11& Fiche = Espion(Haut);
  // The expected states follow a few rules. An alignment to the top fixes left and width, one to
  // the left fixes top and height, and the matching editors are disabled. The margins box needs an
  // alignment, and the margin editors also need that box checked. Inner margins need a windowed
  // control, so the label has none. Here the scroll bar box is enabled for the list alone, the
  // automatic size for the label and the rich edit.
  const struct {
    TControl* Controle;
    bool LeftWidth, TopHeight, AvecMarges, Marges, Interieur, Barres, AutoSize;
  } Cas[] = {
      {Haut, false, true, true, false, true, false, false},    {Gauche, true, false, true, true, true, false, false},
      {Libelle, true, true, false, false, false, false, true}, {Edition, true, true, false, false, true, false, true},
      {Liste, true, true, false, false, true, true, false},
  };
  for (const auto& LCas : Cas) {
    Selectionner({LCas.Controle});
    const String Nom = LCas.Controle->GetName();
    EXPECT_EQ(Fiche.EdLeft->GetEnabled(), LCas.LeftWidth) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdWidth->GetEnabled(), LCas.LeftWidth) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdTop->GetEnabled(), LCas.TopHeight) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdHeight->GetEnabled(), LCas.TopHeight) << Nom.toStdString();
    EXPECT_EQ(Fiche.CBAlignWithMargins->GetEnabled(), LCas.AvecMarges) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdMgLeft->GetEnabled(), LCas.Marges) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdPdBottom->GetEnabled(), LCas.Interieur) << Nom.toStdString();
    EXPECT_EQ(Fiche.CBVScroll->GetEnabled(), LCas.Barres) << Nom.toStdString();
    EXPECT_EQ(Fiche.CBAutosize->GetEnabled(), LCas.AutoSize) << Nom.toStdString();
    // The entries of the combo box are in the order of TAlign, so an index can be compared
    // directly with the enumeration's value.
    EXPECT_EQ(Fiche.CBAlign->GetItemIndex(), Integer(LCas.Controle->GetAlign())) << Nom.toStdString();
    EXPECT_EQ(Fiche.EdWidth->GetValue(), LCas.Controle->Width()) << Nom.toStdString();
  }
  // These checks rely on the loop having ended on Liste, which must stay the last case: it is the
  // control still selected, with its vertical bar on.
  EXPECT_TRUE(Fiche.CBVScroll->GetChecked());
  EXPECT_FALSE(Fiche.CBHScroll->GetChecked());
  SetCheckedSansOnClick(Fiche.CBHScroll, true);
  // The handler reads both boxes. The vertical one is still checked, so adding the horizontal one
  // gives ssBoth and not ssHorizontal.
  Fiche.CBScrollClick();
  EXPECT_EQ(Liste->GetScrollBars(), TScrollStyle::ssBoth);
}

// Selecting a control scrolled out of its scroll box brings it into view.
TEST_F(TEssaiEspionStructure, SelectionRendueVisible) {
  auto* const Boite = Ajouter<TScrollBox>(FFiche.Get(), FFiche.Get(), u"Boite"_s, Bounds(10, 10, 150, 100));
  auto* const Loin = Ajouter<TPanel>(FFiche.Get(), Boite, u"Loin"_s, Bounds(20, 300, 50, 30));
  // The spy is opened on the box and not on the far panel, so that the position is still 0 before
  // the selection that is tested.
  TFicheEspionStructureF11& Fiche = Espion(Boite);
  ASSERT_EQ(Boite->GetPositionVerticale(), 0);
  Selectionner({Loin});
  EXPECT_EQ(Fiche.GetControleSelectionne(), Loin);
  EXPECT_GT(Boite->GetPositionVerticale(), 0);
  // The panel starts at 300 in a box 100 high. Its Top is measured from the visible part and drops
  // as the box scrolls, so it must end between 0 and the bottom of the client area with its whole
  // height of 30.
  EXPECT_GE(Loin->Top(), 0);
  EXPECT_LE(Loin->Top() + Loin->Height(), Boite->ClientRect().Bottom);
}

// A scroll box's boxes are enabled and show its bars; checked, a bar shows, unchecked it goes.
TEST_F(TEssaiEspionStructure, BarresDUneBoiteDefilante) {
  auto* const Boite = Ajouter<TScrollBox>(FFiche.Get(), FFiche.Get(), u"Boite"_s, Bounds(10, 10, 200, 150));
  TFicheEspionStructureF11& Fiche = Espion(Boite);
  Selectionner({Boite});
  EXPECT_TRUE(Fiche.CBHScroll->GetEnabled());
  EXPECT_TRUE(Fiche.CBVScroll->GetEnabled());
  EXPECT_FALSE(Fiche.CBHScroll->GetChecked());
  // One bar alone, then both, then none: the steps cover adding a bar beside one already there and
  // removing the two together.
  for (const auto& [Horizontale, Verticale] :
       {std::pair{true, false}, std::pair{true, true}, std::pair{false, false}}) {
    SetCheckedSansOnClick(Fiche.CBHScroll, Horizontale);
    SetCheckedSansOnClick(Fiche.CBVScroll, Verticale);
    Fiche.CBScrollClick();
    EXPECT_EQ(Boite->BarreHorizontaleVisible(), Horizontale);
    EXPECT_EQ(Boite->BarreVerticaleVisible(), Verticale);
    // The refresh that follows the click reads the control again, so this shows that the box
    // agrees with the real bar and was not reset.
    EXPECT_EQ(Fiche.CBHScroll->GetChecked(), Horizontale) << "relu après le rafraîchissement";
  }
}

// Every selected control takes the bounds, margins, inner margins, alignment and font size; selecting a
// control whose font differs changes no font.
TEST_F(TEssaiEspionStructure, EditionDesControlesSelectionnes) {
  auto* const Un = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Un"_s, Bounds(0, 0, 50, 50));
  auto* const Deux = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Deux"_s, Bounds(100, 0, 50, 50));
  // A size unlike the form's font, so that writing it into the size editor during a selection
  // would be noticed if it reached another control.
  Deux->Font().SetSize(20);
  TFicheEspionStructureF11& Fiche = Espion(Un);
  // Selecting Deux loads 20 into the editor. Loading must not count as an edit, so Un keeps the
  // size it shares with the form.
  Selectionner({Deux});
  EXPECT_EQ(Fiche.EdFontSize->GetValue(), 20);
  EXPECT_EQ(Un->Font().GetSize(), FFiche->Font().GetSize()) << "aucune police changée";
  Selectionner({Un, Deux});
  // Setting a value in these numeric editors is enough to apply it to the selected controls, with
  // no handler called by hand. The value is absolute: both panels end with Left at 30, though they
  // started at 0 and 100.
  Fiche.EdMgLeft->SetValue(7);
  Fiche.EdPdTop->SetValue(4);
  Fiche.EdLeft->SetValue(30);
  for (TPanel* const Panneau : {Un, Deux}) {
    EXPECT_EQ(Panneau->Left(), 30);
    EXPECT_EQ(Panneau->Margins().Left, 7);
    EXPECT_EQ(Panneau->Padding().Top, 4);
  }
  Fiche.EdFontSize->SetValue(12);
  EXPECT_EQ(Un->Font().GetSize(), 12);
  EXPECT_EQ(Deux->Font().GetSize(), 12);
  Fiche.CBAlign->SetItemIndex(Integer(TAlign::alBottom));
  // Unlike the numeric editors above, the combo box has its change handler called explicitly here,
  // after the index is set.
  Fiche.CBAlign->OnChange(Fiche.CBAlign);
  EXPECT_EQ(Un->GetAlign(), TAlign::alBottom);
  EXPECT_EQ(Deux->GetAlign(), TAlign::alBottom);
  // The editors' states are refreshed after the change: aligned to the bottom, a control no longer
  // chooses its left position but keeps its top editor, and the margins box becomes available.
  EXPECT_FALSE(Fiche.EdLeft->GetEnabled());
  EXPECT_TRUE(Fiche.EdTop->GetEnabled());
  EXPECT_TRUE(Fiche.CBAlignWithMargins->GetEnabled());
}

// The colour chooser opens on the first control's colour; confirmed, a label loses its transparency and
// takes the colour, which the edit then describes; cancelled, nothing changes.
TEST_F(TEssaiEspionStructure, CouleurChoisie) {
  auto* const Libelle = Ajouter<TZvLabel>(FFiche.Get(), FFiche.Get(), u"Libelle"_s, Bounds(0, 0, 80, 20));
  Libelle->SetColor(clYellow);
  TFicheEspionStructureF11& Fiche = Espion(Libelle);
  // Must be named and kept to the end of the test, since both choosers below wait in it.
  const auto Attente = AttenteModale();
  TColor Ouverture = clNone;
  // Registered before the chooser is opened, because ChoisirCouleurFond returns only once the
  // dialog is closed. The colour is read before it is replaced, which shows what the dialog opened
  // on.
  QuandModaleOuverte<TZvPickColorDialog>([&](TZvPickColorDialog& ADialogue) {
    Ouverture = ADialogue.GetCouleur();
    ADialogue.SetCouleurInitiale(clNavy);
    ADialogue.SetModalResult(mrOk);
  });
  Fiche.ChoisirCouleurFond();
  EXPECT_EQ(Ouverture, clYellow);
  EXPECT_FALSE(Libelle->GetTransparent());
  EXPECT_EQ(Libelle->GetColor(), clNavy);
  EXPECT_EQ(Fiche.PColor->GetColor(), clNavy);
  EXPECT_TRUE(Fiche.EdColor->GetText().startsWith(u"clNavy"_s)) << Fiche.EdColor->GetText().toStdString();
  // The second round picks another colour but cancels, so the red must not reach the label's font.
  QuandModaleOuverte<TZvPickColorDialog>([](TZvPickColorDialog& ADialogue) {
    ADialogue.SetCouleurInitiale(clRed);
    ADialogue.SetModalResult(mrCancel);
  });
  Fiche.ChoisirCouleurPolice();
  EXPECT_NE(Libelle->Font().GetColor(), clRed);
}

// The band of boxes doubles its height when the window is too narrow for them on one line.
TEST_F(TEssaiEspionStructure, HauteurDuBandeauDesCases) {
  TFicheEspionStructureF11& Fiche = Espion(FFiche.Get());
  // The width is scaled to the screen's DPI so that the boxes fit on one line on any screen; the
  // height read next is the reference for one line.
  Fiche.SetWidth(AdapterDPIEcran(1800));
  const Integer Simple = Fiche.PanelTitreInfosDebug->Height();
  // Leaves about 200 pixels beside the tree, too few for the boxes on one line. Widening again
  // afterwards checks that the height comes back and does not keep doubling.
  Fiche.SetWidth(Fiche.TVControls->Width() + 200);
  EXPECT_EQ(Fiche.PanelTitreInfosDebug->Height(), 2 * Simple);
  Fiche.SetWidth(AdapterDPIEcran(1800));
  EXPECT_EQ(Fiche.PanelTitreInfosDebug->Height(), Simple);
}

// The information panel: a control's texts by the checked kinds, its own "Menu" text; nothing at all when
// it answers no dictionary; Alt and a click keeps one kind, remembered in the options.
TEST_F(TEssaiEspionStructure, PanneauDesInformations) {
  auto* const Panneau = Ajouter<TPanneauDebug>(FFiche.Get(), FFiche.Get(), u"Debug"_s, Bounds(0, 0, 100, 100));
  TF11Params Parametres;
  // With efficiency and pictures off, the HTML holds nothing but the debug texts and can be
  // compared exactly.
  Parametres.Efficience = false;
  Parametres.Images = false;
  Parametres.InfosDebug.Include(TypeDebugGenerique::dgInfosMenu);
  TypeDicoDebug Dico;
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"texte"_s);
  Dico.AjouterTexte(TypeDebugGenerique::dgInfosMenu, u"menu"_s);
  // This kind is not checked in the parameters, so its text must be missing from the result
  // although the panel offers it.
  Dico.AjouterTexte(TypeDebugGenerique::dgInfosColonnes, u"colonnes"_s);
  Panneau->Infos = Dico;
  TFicheEspionStructureF11& Fiche = Espion(Panneau, Parametres);
  // The "Menu" section comes before "Infos" although its text was added second: the order is the
  // spy's own and not that of the dictionary.
  EXPECT_EQ(Fiche.HtmlInfos(), SectionEspion(u"Menu"_s, u"menu"_s) + SectionEspion(u"Infos"_s, u"texte"_s));
  Panneau->Infos = TypeDicoDebug();
  Fiche.RefreshInfosDebug();
  EXPECT_EQ(Fiche.HtmlInfos(), String());
  Panneau->Infos.reset();
  Fiche.RefreshInfosDebug();
  EXPECT_EQ(Fiche.HtmlInfos(), String());

  Panneau->Infos = Dico;
  // The boxes are indexed by the value of the debug kind, so this picks the one for dgInfos.
  TZvCheckBox* const Infos = Fiche.CasesInfosDebug[std::size_t(TypeDebugGenerique::dgInfos)];
  // The second argument stands for the Alt key held down: the kind clicked is kept and the others
  // are unchecked, so "Menu" disappears from the text and from the remembered options.
  Fiche.CBInfosDebugClick(Infos, true);
  EXPECT_EQ(Fiche.HtmlInfos(), SectionEspion(u"Infos"_s, u"texte"_s));
  EXPECT_EQ(Fiche.GetParametres().InfosDebug, TypeEnsembleDebugGenerique{TypeDebugGenerique::dgInfos});
  EXPECT_FALSE(Fiche.GetParametres().Efficience);
  EXPECT_FALSE(Fiche.CBPictures->GetChecked());
}

// The pictures of a real window, each under its kind: the PNG shield of a button, the icon-font glyph and the
// raw text that two drawing zones drew into their buffers before the spy opened; nothing while the spy
// option is off.
TEST_F(TEssaiEspionStructure, ImagesDessineesDUneFiche) {
  const bool Espion0 = OptionsLibrairies().EspionStructureNorvik;
  const TALaSortie Restaurer([Espion0] { OptionsLibrairies().EspionStructureNorvik = Espion0; });
  auto* const Panneau = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Images"_s, Bounds(0, 0, 300, 60));
  // The shield is part of the button's drawing when elevation is required, so the flag must be set
  // before the form is rendered.
  Ajouter<TZvBoutonElevation>(FFiche.Get(), Panneau, u"Bouclier"_s, Bounds(60, 0, 120, 30))->SetElevationRequired(true);
  Ajouter<TZvPelmFontImage>(FFiche.Get(), Panneau, u"Glyphe"_s, Bounds(0, 0, 30, 30))->SetGlyphe(C_icon_search, clNone);
  // Ordinary letters drawn with the icon-font function must be listed as raw text and not as a
  // glyph.
  Ajouter<TZvDrawingZone>(FFiche.Get(), Panneau, u"Texte"_s, Bounds(200, 0, 90, 30))->OnCustomDraw =
      [](TZvDrawingZone* ASender, TCanvas& ACanvas, TDrawContexts) {
        DessinerTextePelmFont(ACanvas, ASender->ClientRect(), u"Bonjour"_s, TAlignment::taLeftJustify,
                              TVerticalAlignment::taVerticalCenter, clNone, clNone);
      };
  // The image cache is registered for the time of this test. Its guard is declared after the one
  // for the option and so runs before it.
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID); });
  TF11Params Parametres;
  Parametres.Images = true;
  // The same value sets the option and is the expected answer of each search, so the second pass
  // proves that what the first one found is absent.
  for (const bool Option : {true, false}) {
    OptionsLibrairies().EspionStructureNorvik = Option;
    FFiche->Show();
    QImage Ecran(FFiche->size(), QImage::Format_ARGB32_Premultiplied);
    // Rendering into an image makes the controls paint themselves without depending on the real
    // screen. It has to come before the spy is built, as the spy lists what has already been
    // drawn.
    FFiche->render(&Ecran);
    const String Html = Espion(Panneau, Parametres).HtmlInfos();
    EXPECT_EQ(Html.contains(u"<th>PngImage</th></tr><tr><td>"_s + NomRessourceBouclier + u"</td>"_s), Option)
        << Html.toStdString();
    EXPECT_EQ(Html.contains(u"<th>PelmFont</th></tr><tr>"_s + CellulesCaracteresPelm(QString(QChar(C_icon_search)))),
              Option)
        << Html.toStdString();
    EXPECT_EQ(Html.contains(u"<th>Texte brut</th></tr><tr><td>Bonjour</td></tr>"_s), Option) << Html.toStdString();
  }
}

// A picture too wide for the information viewer is not laid out: its parent's zone says so in red.
TEST_F(TEssaiEspionStructure, ImageNonDisposeeSignalee) {
  auto* const Panneau = Ajouter<TPanneauDebug>(FFiche.Get(), FFiche.Get(), u"Debug"_s, Bounds(0, 0, 100, 100));
  TF11Params Parametres;
  Parametres.Efficience = false;
  Parametres.Images = false;
  Parametres.InfosDebug = {TypeDebugGenerique::dgInfos};
  // A picture 20 wide fits in the viewer and must give no warning; one of 4000 does not fit and
  // must give one.
  for (const auto& [Largeur, Signalee] : {std::pair{20, false}, std::pair{4000, true}}) {
    SCOPED_TRACE(Largeur);
    QImage Image(Largeur, 10, QImage::Format_ARGB32);
    Image.fill(Qt::blue);
    QByteArray Png;
    QBuffer Tampon(&Png);
    Tampon.open(QIODevice::WriteOnly);
    Image.save(&Tampon, "PNG");
    TypeDicoDebug Dico;
    // The picture is encoded as PNG, then as base64 text, and placed in a paragraph, which is the
    // parent whose zone should carry the warning.
    Dico.AjouterTexte(
        TypeDebugGenerique::dgInfos,
        u"<p>"_s + ImageVersHtml(String::fromLatin1(Png.toBase64()), 0, TRect(), String(), String()) + u"</p>"_s);
    Panneau->Infos = Dico;
    TFicheEspionStructureF11& Fiche = Espion(Panneau, Parametres);
    // The spy is shown before its viewer is rendered, so that the viewer has its real size and the
    // page is laid out for it.
    Fiche.Show();
    QImage Rendu(Fiche.HTMLViewer->size(), QImage::Format_ARGB32);
    Fiche.HTMLViewer->render(&Rendu);
    Integer Rouges = 0;
    for (Integer Y = 0; Y < Rendu.height(); ++Y)
      for (Integer X = 0; X < Rendu.width(); ++X)
        if (const QRgb P = Rendu.pixel(X, Y); qRed(P) > 150 && qGreen(P) < 80 && qBlue(P) < 80) ++Rouges;
    // Asks for more than ten pixels, so that a few reddish ones at the edge of a letter do not
    // pass for the warning.
    EXPECT_EQ(Rouges > 10, Signalee) << Rouges;
  }
}

// The debug commands become items of "Commandes debug" by position; a command with an action runs it,
// with the tag given.
TEST_F(TEssaiEspionStructure, CommandesDebug) {
  auto* const Panneau = Ajouter<TPanneauDebug>(FFiche.Get(), FFiche.Get(), u"Debug"_s, Bounds(0, 0, 100, 100));
  TFicheEspionStructureF11& Fiche = Espion(Panneau);
  ASSERT_EQ(Fiche.CmdDebug->Count(), 2);
  EXPECT_EQ(Fiche.CmdDebug->Items(0)->GetCaption(), u"Compter"_s);
  // The item's tag is the position of the command in the list, here 1, and not the tag given to
  // the command, which is what the action receives when item 0 is clicked.
  EXPECT_EQ(Fiche.CmdDebug->Items(1)->GetTag(), 1);
  Fiche.CmdDebug->Items(0)->Click();
  EXPECT_EQ(Panneau->Executions, 3);
}

// A unit that the resolver cannot find: its message in a box, nothing opens.
TEST_F(TEssaiEspionStructure, UniteIntrouvable) {
  TFicheEspionStructureF11& Fiche = Espion(Creer<TPanel>());
  QStringList Ouverts;
  // Replaces the function that opens a source, so the test records the paths asked for and starts
  // no editor.
  Fiche.OuvreurSource = [&Ouverts](const String& AChemin) { Ouverts << AChemin; };
  // Two answers are scripted because each of the two calls below opens its own box.
  TBoitesScriptees Boites({mrOk, mrOk});
  Fiche.BtnOpenUnitClick();
  EXPECT_FALSE(Fiche.BtnDropDownUsesClick());
  EXPECT_EQ(Boites.Journal.size(), 2);
  EXPECT_TRUE(Ouverts.isEmpty());
}

// The control under a point of the screen: the deepest, a disabled one included; the form itself over its
// empty area; over nothing the active form, which is none here.
TEST_F(TEssaiEspionStructure, ControleSousLePoint) {
  auto* const Panneau = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Panneau"_s, Bounds(10, 10, 200, 100));
  auto* const Inactif = Ajouter<TPanel>(FFiche.Get(), Panneau, u"Inactif"_s, Bounds(20, 20, 50, 30));
  Inactif->SetEnabled(false);
  FFiche->Show();
  const auto Sous = [](const TPoint& APoint) {
    // The reference keeps the object alive while the raw pointer is used. The control returned
    // belongs to the form, so it stays valid after the object is released.
    const IRef<IInstanciateurFicheEspionStructureF11> Reference(::Creer<TInstanciateurF11>());
    auto* const Instanciateur = static_cast<TInstanciateurF11*>(Reference.Get());
    Instanciateur->LocaliserControle(APoint);
    return Instanciateur->ControleSousCurseur();
  };
  EXPECT_EQ(Sous(Inactif->ClientToScreen({5, 5})), Inactif);
  // The point (150, 80) is inside Panneau, which is 200 by 100, but outside Inactif, which covers
  // 20 to 70 across and 20 to 50 down. The next point, (350, 250), is beyond Panneau and falls on
  // the bare form.
  EXPECT_EQ(Sous(Panneau->ClientToScreen({150, 80})), Panneau);
  EXPECT_EQ(Sous(FFiche->ClientToScreen({350, 250})), FFiche.Get());
  EXPECT_EQ(Sous(FFiche->ClientToScreen({-5000, -5000})), Screen().ActiveCustomForm());
}

// F11: nothing with the option off; with it on the spy opens over the point, a second F11 while it is open
// opens nothing, and the next spy starts with the options the previous one left.
TEST_F(TEssaiEspionStructure, ToucheF11) {
  // The spy is modal: its run waits in the application's nested wait.
  const auto Attente = AttenteModale();
  auto* const Panneau = Ajouter<TPanel>(FFiche.Get(), FFiche.Get(), u"Panneau"_s, Bounds(10, 10, 200, 100));
  FFiche->Show();
  // The filter receives the cursor position through a function, so the test chooses the point and
  // does not depend on the mouse.
  TFiltreEspionF11 Filtre([Panneau] { return Panneau->ClientToScreen({5, 5}); });
  // Calls the filter directly with a key release, the event it reacts to. The result is true when
  // the key opened a spy, and the call returns after that spy is closed.
  const auto F11 = [&Filtre, this] {
    QKeyEvent Touche(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    return Filtre.eventFilter(FFiche.Get(), &Touche);
  };
  const bool Option = OptionsLibrairies().EspionStructureNorvik;
  const TALaSortie Remettre([Option] { OptionsLibrairies().EspionStructureNorvik = Option; });
  OptionsLibrairies().EspionStructureNorvik = false;
  EXPECT_FALSE(F11());
  // With the option off the key is ignored early enough that the object which opens the spy has
  // not even been created.
  EXPECT_EQ(Filtre.Instanciateur(), nullptr);

  OptionsLibrairies().EspionStructureNorvik = true;
  bool DeuxiemeOuvert = true;
  TControl* Selectionne = nullptr;
  // Queued before F11 is called, because that call blocks while the spy is open; the timer then
  // fires inside the modal wait. Capturing local variables by reference holds since the call
  // returns after this function has run.
  QTimer::singleShot(0, [&] {
    DeuxiemeOuvert = F11();
    auto* const Fiche = static_cast<TFicheEspionStructureF11*>(Filtre.Instanciateur()->FicheOuverte());
    // The tree is built on a posted message, which may come after a few passes.
    for (int I = 0; I < 100 && Selectionne == nullptr; ++I) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      Selectionne = Fiche->GetControleSelectionne();
    }
    // Index 2 corresponds to msZoneCliente, which the parameters kept after closing must show. The
    // change handler is called by hand after the index is set.
    Fiche->CBCtrlInfos->SetItemIndex(2);
    Fiche->CBCtrlInfosChange();
    // KeyDown takes the key by reference, so it needs a variable. Escape closes the spy, and that
    // is what lets the outer F11 call return.
    Word Echap = VK_ESCAPE;
    Fiche->KeyDown(Echap, {});
  });
  EXPECT_TRUE(F11());
  EXPECT_FALSE(DeuxiemeOuvert);
  EXPECT_EQ(Selectionne, Panneau);
  EXPECT_FALSE(Filtre.Instanciateur()->EspionOuvert());
  EXPECT_EQ(Filtre.Instanciateur()->Parametres().ModeSurimpression, TypeModeSurimpression::msZoneCliente);

  // Starts at a value that differs from the expected 2, so the last check fails if the timer never
  // ran.
  Integer ModeRepris = -1;
  QTimer::singleShot(0, [&] {
    auto* const Fiche = static_cast<TFicheEspionStructureF11*>(Filtre.Instanciateur()->FicheOuverte());
    // Read before anything is changed in this second spy, so the value can come only from what the
    // first one left.
    ModeRepris = Fiche->CBCtrlInfos->GetItemIndex();
    Word Echap = VK_ESCAPE;
    Fiche->KeyDown(Echap, {});
  });
  EXPECT_TRUE(F11());
  EXPECT_EQ(ModeRepris, 2);
}
