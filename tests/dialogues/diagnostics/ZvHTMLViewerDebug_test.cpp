#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "dialogues/diagnostics/Debug_ImagesDessinees.h"
#include "dialogues/diagnostics/ZvHTMLTVDebugger.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/controles/Memo.h"
#include "vcl/menus/Menus.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "html/ZvHTMLUtils.h"
#include "vcl/formes/Application.h"

#include "application/TracePngEcran.h"
#include "objets/options/OptionsLibrairies.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"

#include "support/VisionneuseEssai.h"

#include <QApplication>
#include <QDir>

#include <algorithm>

#include <sys/stat.h>

namespace {

using enum TZvCustomHTMLViewer::TypeElementMenu;

class TEssaiDebug : public TEssaiVisionneuse {
protected:
  void SetUp() override {
    TEssaiVisionneuse::SetUp();
    FDebugAvant = OptionsLibrairies().debug;
    TSingletonInstanciateursServicesComposants::Set(
        IRef<IInstanciateursServicesComposants>(::Creer<TInstanciateursServicesComposants>(
            nullptr, nullptr, [] { return IRef<IInstanciateurTVDebugger>(::Creer<TInstanciateurTVDebugger>()); })));
  }
  void TearDown() override {
    TSingletonInstanciateursServicesComposants::Set(nullptr);
    OptionsLibrairies().debug = FDebugAvant;
    TEssaiVisionneuse::TearDown();
  }
  QStringList Visibles() const {
    QStringList Resultat;
    TMenuItem* const Racine = Visionneuse->MenuDeveloppeur()->Items();
    for (Integer I = 0; I < Racine->Count(); ++I)
      if (Racine->Items(I)->GetVisible()) Resultat << Racine->Items(I)->GetCaption();
    return Resultat;
  }
  static Integer FenetresDebugger() {
    Integer Nombre = 0;
    for (QWidget* Fenetre : QApplication::topLevelWidgets())
      if (dynamic_cast<TZvHtmlDebugger*>(Fenetre)) ++Nombre;
    return Nombre;
  }
  TZvHtmlDebugger* Debugger() const { return dynamic_cast<TZvHtmlDebugger*>(Visionneuse->Debugger()); }

  bool FDebugAvant = false;
};

String Paragraphes(Integer ANombre) {
  String Source;
  for (Integer I = 0; I < ANombre; ++I)
    Source += u"<p>Ligne %1</p>"_s.arg(I);
  return Source;
}

}  // namespace

using ZvHTMLViewerDebug = TEssaiDebug;

// Without the option "debug" only the separator and the copy show (the copy only with SelectText); with it,
// every item.
TEST_F(ZvHTMLViewerDebug, MenuSelonLOptionDebug) {
  Visionneuse->AffecterHTML(u"<p>Texte</p>"_s);
  OptionsLibrairies().debug = false;
  Visionneuse->PreparerMenu();
  EXPECT_EQ(Visibles(), (QStringList{u"-"_s, u"Copier la sélection"_s}));
  Visionneuse->SetSelectText(false);
  Visionneuse->PreparerMenu();
  EXPECT_EQ(Visibles(), QStringList{u"-"_s});
  Visionneuse->SetSelectText(true);
  OptionsLibrairies().debug = true;
  Visionneuse->PreparerMenu();
  EXPECT_EQ(Visibles().size(), Integer(TZvCustomHTMLViewer::NombreElementsMenu));

  // The structure spy's commands: every item with a click, tagged with its position.
  QStringList Noms;
  QList<Integer> Positions;
  const TDbgCommandList Commandes = Visionneuse->GetCommandesDebug();
  for (const TDbgCommand& Commande : Commandes.Commandes()) {
    Noms << Commande.Name;
    Positions << Commande.Tag;
  }
  EXPECT_EQ(Noms, (QStringList{u"Afficher les contours des blocs"_s, u"Afficher les contours des inlines"_s,
                               u"Afficher les parents"_s, u"Voir debugger"_s, u"Voir le source"_s, u"SaveToFile"_s,
                               u"Extraire le texte"_s, u"Recharger"_s, u"Copier la sélection"_s,
                               u"Transformer en texte brut"_s}));
  EXPECT_EQ(Positions, (QList<Integer>{0, 1, 2, 3, 4, 5, 6, 8, 10, 11}));
}

// "Voir debugger" twice makes one window; a new source closes it; without component services nothing opens.
TEST_F(ZvHTMLViewerDebug, UneSeuleFenetre) {
  Visionneuse->AffecterHTML(Paragraphes(5));
  const Integer Avant = FenetresDebugger();
  Visionneuse->AfficherDebugger(true);
  ASSERT_NE(Debugger(), nullptr);
  TZvHtmlDebugger* const Premier = Debugger();
  Visionneuse->AfficherDebugger(true);
  EXPECT_EQ(Debugger(), Premier);
  EXPECT_EQ(FenetresDebugger(), Avant + 1);
  EXPECT_TRUE(Visionneuse->ElementMenu(emNavigation)->GetChecked());
  EXPECT_TRUE(Visionneuse->ElementMenu(emDebugger)->GetChecked());
  TZvTreeviewListe& Arbre = Premier->Arbre();
  const Cardinal Racine = Arbre.GetPremierNoeud();
  EXPECT_EQ(Arbre.GetNoeud(Racine).Caption, u"html");
  EXPECT_EQ(Arbre.GetNumerosFils(Racine).size(), 5);
  EXPECT_TRUE(Arbre.GetNoeud(Racine).EstDeploye);
  // The verification's button sits on the tree's own bar, after its first button.
  EXPECT_EQ(Premier->BoutonVerification()->GetParent(), Arbre.GetAscenseurV());

  Visionneuse->AffecterHTML(Paragraphes(2));
  EXPECT_EQ(Visionneuse->Debugger(), nullptr);
  EXPECT_EQ(FenetresDebugger(), Avant);
  EXPECT_FALSE(Visionneuse->ElementMenu(emNavigation)->GetEnabled());

  TSingletonInstanciateursServicesComposants::Set(nullptr);
  Visionneuse->AfficherDebugger(true);
  EXPECT_EQ(Visionneuse->Debugger(), nullptr);
}

// A node chosen in the tree below the view scrolls the viewer so that its top shows 20 pixels below the top;
// a node already in view does not scroll; the node's details go to the memo.
TEST_F(ZvHTMLViewerDebug, NoeudDefileA20Pixels) {
  Visionneuse->AffecterHTML(Paragraphes(60));
  Visionneuse->AfficherDebugger(true);
  ASSERT_NE(Debugger(), nullptr);
  THtmlContent* const Loin = Run(u"Ligne 40"_s)->Parent();
  Debugger()->ChoisirNoeud(Loin);
  EXPECT_EQ(Visionneuse->PositionDefilement(), Loin->FRects.front().Top - 20);
  EXPECT_TRUE(Debugger()->Memo()->GetText().startsWith(Loin->DebugLine(false)));
  const Integer Position = Visionneuse->PositionDefilement();
  Debugger()->ChoisirNoeud(Run(u"Ligne 41"_s)->Parent());
  EXPECT_EQ(Visionneuse->PositionDefilement(), Position);

  // While "Navigation automatique" is ticked, the node under the mouse is selected in the tree.
  THtmlInLine* const Survole = Run(u"Ligne 42"_s);
  Bouger(Milieu(Survole));
  EXPECT_EQ(Debugger()->NoeudSelectionne(), Survole);
}

// Each node's caption is HTML: its kind in bold red, its colour sample and its description, the document's text
// kept as text; a node's title extends its hint.
TEST_F(ZvHTMLViewerDebug, LegendesEtBulles) {
  Visionneuse->AffecterHTML(u"<div title=\"Aide &amp; co\">a &lt;b&gt; c</div>"_s);
  Visionneuse->AfficherDebugger(true);
  ASSERT_NE(Debugger(), nullptr);
  TZvTreeviewListe& Arbre = Debugger()->Arbre();
  THtmlInLine* const Texte = Run(u"a <b> c"_s);
  ASSERT_NE(Texte, nullptr);
  const Cardinal NumeroTexte = Arbre.TrouverNoeudParData(Texte);
  ASSERT_NE(NumeroTexte, 0U);
  const TypeTreeNode Noeud = Arbre.GetNoeud(NumeroTexte);
  ASSERT_NE(Noeud.HtmlDocument, nullptr);
  const String Legende = Noeud.HtmlDocument->HTMLString();
  EXPECT_TRUE(Legende.startsWith(
      u"<span style=\"font-weight: bold; color: red; font-family: Courier New;\">%1&nbsp;</span>"_s.arg(
          Texte->TypeToString())))
      << Legende.toStdString();
  EXPECT_TRUE(Legende.contains(u"&nbsp;F&nbsp;</span>"_s)) << Legende.toStdString();
  EXPECT_TRUE(Noeud.HtmlDocument->ToPlainText(true, false).contains(u"a <b> c"_s))
      << Noeud.HtmlDocument->ToPlainText(true, false).toStdString();

  Arbre.DeployerNoeud(Arbre.GetPremierNoeud(), true);
  Integer Largeur = 0;
  const Cardinal NumeroDiv = Arbre.GetNumeroPere(NumeroTexte);
  const auto Bulle = [&](Cardinal ANumero) {
    return Arbre.SurAccederHint(&Arbre, 0, Arbre.LigneDuNoeud(ANumero) + Arbre.GetFixedRows() - 1, String(), Largeur);
  };
  EXPECT_EQ(Bulle(NumeroDiv), u"<div>Title: Aide &amp; co<div>");
  EXPECT_EQ(Bulle(NumeroTexte), String());
}

// Cells are flagged only for a difference of height; any other node for any difference.
TEST_F(ZvHTMLViewerDebug, VerificationDesRectangles) {
  Visionneuse->AffecterHTML(u"<table><tr><td>A</td><td>B</td></tr></table><div>C</div><div>D</div>"_s);
  Visionneuse->AfficherDebugger(true);
  ASSERT_NE(Debugger(), nullptr);
  std::vector<THtmlContent*> Cellules, Divisions;
  for (THtmlContent* Noeud : Visionneuse->Document().Noeuds())
    if (Noeud->EstBloc() && static_cast<THtmlBlock*>(Noeud)->EstCellule())
      Cellules.push_back(Noeud);
    else if (THtmlDocument::TestBlockType(Noeud, {TypeHtmlBlock::hbDiv}))
      Divisions.push_back(Noeud);
  ASSERT_EQ(Cellules.size(), 2U);
  ASSERT_EQ(Divisions.size(), 2U);
  // A drawn rectangle and its measured counterpart, this much wider and taller.
  const auto Ecarter = [](THtmlContent* ANoeud, Integer ALargeur, Integer AHauteur) {
    ANoeud->FRects = {Rect(10, 10, 60, 30)};
    ANoeud->FCalcRects = ANoeud->FRects;
    ANoeud->FCalcRects.front().Right += ALargeur;
    ANoeud->FCalcRects.front().Bottom += AHauteur;
  };
  Ecarter(Cellules[0], 5, 0);
  Ecarter(Cellules[1], 0, 3);
  Ecarter(Divisions[0], 1, 0);
  Ecarter(Divisions[1], 0, 0);
  Debugger()->VerifierRectangles();
  EXPECT_FALSE(Debugger()->EstSignale(Cellules[0]));
  EXPECT_TRUE(Debugger()->EstSignale(Cellules[1]));
  EXPECT_TRUE(Debugger()->EstSignale(Divisions[0]));
  EXPECT_FALSE(Debugger()->EstSignale(Divisions[1]));
}

// The spy's "SaveToFile" writes the source in every mode, straight in the system temporary folder, as
// "Html <name> - <date>.html" with the user's day and month names, readable by its user only, and hands it to
// the opener; a program without a name leaves nothing between "Html " and " - ".
TEST_F(ZvHTMLViewerDebug, EnregistrementDuSource) {
  Visionneuse->AffecterHTML(u"<p>Texte</p>"_s);
  THorlogeApplication::DefinirNow([] { return EncodeDateTime(2026, 3, 2, 14, 5, 9, 0); });
  const TALaSortie Remettre([] {
    THorlogeApplication::DefinirNow(nullptr);
    Application().SetName(String());
  });
  const struct {
    bool Debug;
    const char16_t* Nom;
  } Cas[] = {{true, u"Essai"}, {false, u"Essai"}, {false, u""}};
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Debug);
    OptionsLibrairies().debug = LCas.Debug;
    Application().SetName(String::fromUtf16(LCas.Nom));
    Ouverts.clear();
    const TDbgCommandList Commandes = Visionneuse->GetCommandesDebug();
    const auto Commande = std::ranges::find(Commandes.Commandes(), u"SaveToFile"_s, &TDbgCommand::Name);
    ASSERT_NE(Commande, Commandes.Commandes().end());
    Commande->Execute(*Commande);
    ASSERT_EQ(Ouverts.size(), 1);
    const String Chemin = Ouverts.front();
    EXPECT_EQ(Chemin, QDir::tempPath() + u"/Html "_s + String::fromUtf16(LCas.Nom) + u" - "_s +
                          FormatSettings.ShortDayNames[1] + u" 02 "_s + FormatSettings.ShortMonthNames[2] +
                          u" 14h05 09.html"_s);
    QFile Fichier(Chemin);
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(Fichier.readAll(), QByteArray("<p>Texte</p>"));
    struct stat Etat {};
    ASSERT_EQ(stat(QFile::encodeName(Chemin).constData(), &Etat), 0);
    EXPECT_EQ(Etat.st_mode & 0777, 0600u);
    QFile::remove(Chemin);
  }
}

// The colour sample frames a node without frame colour in the theme's contrasting text colour, whatever colour the
// document gives the node (a disabled viewer's grey); a node's own frame colour shows as the document draws it.
TEST_F(ZvHTMLViewerDebug, EchantillonDuCadre) {
  const auto Legende = [this](const THtmlContent* ANoeud) {
    TZvTreeviewListe& Arbre = Debugger()->Arbre();
    Arbre.DeployerNoeud(Arbre.GetPremierNoeud(), true);
    const Cardinal Numero = Arbre.TrouverNoeudParData(const_cast<THtmlContent*>(ANoeud));
    const TypeTreeNode Noeud = Arbre.GetNoeud(Numero);
    return Numero != 0 && Noeud.HtmlDocument != nullptr ? Noeud.HtmlDocument->HTMLString() : String();
  };
  const auto Cadre = [](TColor ACouleur) { return u"border: 1px "_s + CouleurVersHtml(ACouleur) + u" solid;"_s; };
  for (const bool Actif : {true, false}) {
    SCOPED_TRACE(Actif);
    Visionneuse->SetEnabled(Actif);
    Visionneuse->AffecterHTML(u"<p>texte</p><hr>"_s);
    Visionneuse->AfficherDebugger(true);
    ASSERT_NE(Debugger(), nullptr);
    EXPECT_TRUE(Legende(Run(u"texte"_s)).contains(Cadre(GetCouleurTexteContraste())))
        << Legende(Run(u"texte"_s)).toStdString();
    const THtmlContent* const Trait = Inline(TypeHtmlInLine::hiHr);
    EXPECT_TRUE(Legende(Trait).contains(Cadre(Trait->ColorFrame()))) << Legende(Trait).toStdString();
    Visionneuse->AfficherDebugger(false);
  }
  Visionneuse->SetEnabled(true);
}

// Text drawn in the icon font is recorded for the spy as a picture's resource name while the viewer lays out and
// paints its document, and the spy's "Images" table of the viewer's drawing zone, which draws the document again,
// lists it; the same text in another font is not, and nothing is recorded with the spy's option off.
TEST_F(ZvHTMLViewerDebug, TexteEnPoliceIconesEnregistre) {
  const bool EspionAvant = OptionsLibrairies().EspionStructureNorvik;
  const TALaSortie Remettre([EspionAvant] {
    OptionsLibrairies().EspionStructureNorvik = EspionAvant;
    TDebuggerListeImage::Reset();
  });
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID); });
  const struct {
    const char16_t* Police;
    bool Espion;
    bool Liste;
  } Cas[] = {{u"Pelm-Font", true, true}, {u"Arial", true, false}, {u"Pelm-Font", false, false}};
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(String::fromUtf16(LCas.Police).toStdString() + (LCas.Espion ? " espion" : ""));
    OptionsLibrairies().EspionStructureNorvik = LCas.Espion;
    TDebuggerListeImage::Reset();
    Visionneuse->AffecterHTML(u"<p><span style=\"font-family: "_s + String::fromUtf16(LCas.Police) +
                              u"\">XQZ</span></p>"_s);
    const auto& Enregistrements = TDebuggerListeImage::GetEnregistrements();
    const auto Images = Enregistrements.find(TDebuggerListeImage::TDebugType::dtPng);
    EXPECT_EQ(Images != Enregistrements.end() && Images->second.Contient(u"XQZ"_s), LCas.Liste);
    EXPECT_EQ(ImagesDessineesEnHtml(Visionneuse->Zone()).contains(u"<tr><td>XQZ</td>"_s), LCas.Liste);
  }
}
