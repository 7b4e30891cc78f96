// Two print windows for people to look at: the preview of a sample report (a table of relay servers over
// three pages, with its header, footer and page numbers) at the zoom that fits, and a list's print window
// with its settings panel beside it; the screen is photographed and saved as PNG to the path given.

#include "impression/cibles/CibleRapportPDF.h"
#include "impression/fenetres/apercu/FicheImp_Apercu.h"
#include "impression/fenetres/parametres/ZvSkinFormImpression.h"
#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/InitialisationApplication.h"
#include "vcl/formes/Application.h"

#include "commun/PhotographieFenetre.h"

#include <QApplication>

#include <cstdio>

namespace {

// The order matters: the switch in Cellule goes by these indexes, and the number of titles sets
// the width of the printed cells and the elements offered in the settings panel.
const QStringList Colonnes{u"Serveur"_s, u"Adresse"_s, u"Port"_s, u"Version"_s, u"État"_s, u"Volume"_s};

// One row of six framed cells per block, a title row first.
class TImprimableServeurs final : public TImprimable {
  NORVIK_CLASSE(TImprimableServeurs, TImprimable);

  explicit TImprimableServeurs(TRapport& ARapport) : TImprimable(ARapport) {
    Options().GouttieresBlocs = TGouttieres(0, 0);
  }

  // Prints the row FLigne points to and does not move on; Suivant does that.
  bool Imprimer(TBlocImpression& ABloc, bool) override {
    TCanvas& Canvas = *ABloc.Canvas();
    TDessinImp::FixerPolice(Canvas.Font(), u"Arial"_s, 10);
    // Set for the ordinary rows too, so that the bold of the title row does not stay on the canvas
    // for the rows that follow.
    Canvas.Font().SetStyle(FLigne == 0 ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
    const TRect Ligne = ABloc.Rect();
    // Integer division: a row 1000 pixels wide gives six cells of 166, which cover 996 and leave 4
    // pixels free at the right.
    const Integer Largeur = Ligne.Width() / Integer(Colonnes.size());
    for (Integer C = 0; C < Colonnes.size(); ++C) {
      // The right edge is computed exactly as the left edge of the next cell, so the frames meet
      // without a gap.
      const TRect Case = Rect(Ligne.Left + C * Largeur, Ligne.Top, Ligne.Left + (C + 1) * Largeur, Ligne.Bottom);
      TDessinImp::EncadrerRect(Canvas, Case, {TypeTraitCellule::impTraitCadre});
      EcrireTexteDansMarges(Canvas, Case, Cellule(C), TAlignment::taLeftJustify, TAlignment::taCenter, true, u"."_s);
    }
    return true;
  }
  void Suivant() override { ++FLigne; }
  // Row 0 is the title and rows 1 to 100 are the servers, so the content ends when FLigne reaches
  // 101, after 101 blocks.
  bool ContenuTermine() override { return FLigne > NombreServeurs; }
  void ViderDonnees() override { FLigne = 0; }
  // The two flags are ignored: title and servers get the same block, as wide as the page and 0.7
  // cm high, converted to pixels by the current unit converter.
  TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override {
    AOptions = {TypeOptionBloc::obALaLigne, TypeOptionBloc::obHauteurFixe};
    return {Rapport().GetTaillePage().cx, ConvertisseurUnitesCourant()->CentimetresEnPixelsY(0.7)};
  }

protected:
  ~TImprimableServeurs() override = default;

private:
  static constexpr Integer NombreServeurs = 100;

  // The values are computed from the row number, so that each run prints the same report.
  String Cellule(Integer AColonne) const {
    if (FLigne == 0) return Colonnes[AColonne];
    switch (AColonne) {
    case 0: return u"relais-%1"_s.arg(FLigne, 3, 10, QChar(u'0'));
    case 1: return u"10.0.%1.%2"_s.arg(FLigne / 50).arg(FLigne % 50 + 10);
    case 2: return String::number(8400 + FLigne % 7);
    case 3: return u"2026.1.%1"_s.arg(FLigne % 4);
    // Rows 9, 18 and so on up to 99 are stopped, 11 of the 100.
    case 4: return FLigne % 9 == 0 ? u"Arrêté"_s : u"En service"_s;
    // The remainder keeps the volume below 1000: row 27 gives 999 Mo, row 28 gives 36 Mo.
    default: return u"%1 Mo"_s.arg(FLigne * 37 % 1000);
    }
  }

  // The only state of the content: 0 is the title row, Suivant moves it on and ViderDonnees brings
  // it back to 0 so that the report can be gone through again.
  Integer FLigne = 0;
};

void DefinirColonnes(TZvSkinTransfert* ATransfert) {
  // Elements are numbered from 1 and Colonnes from 0, hence the shift by one. Element 5, État, is
  // the one added with false.
  for (Cardinal Element = 1; Element <= Cardinal(Colonnes.size()); ++Element) {
    ATransfert->AjouterLibelle(Element, Colonnes[Integer(Element) - 1]);
    ATransfert->AjouterElement(Element, Element != 5, false);
  }
  ATransfert->Actualiser();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_impression <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  // Registered before the first window is built and removed after the last one is freed, so the
  // windows find the cache during their whole life.
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));

  TRapport Rapport;
  auto* const Cible = Creer<TCibleRapportPDF>(Rapport);
  Rapport.ListeCibles().AjouterCible(Cible, TypeCibleRapport::impCiblePDF);
  // The target was added to the report's list just before; here the same object becomes the
  // current one.
  Rapport.SetCibleRapport(Cible, TypeCibleRapport::impCiblePDF);
  Rapport.Options().Orientation = TPrinterOrientation::poPortrait;
  Rapport.Options().NomBase = u"Relais de Lyon"_s;
  Rapport.Options().AvecBase = true;
  Rapport.Options().Pied = {u"Liste des serveurs relais"_s};
  Creer<TImprimableServeurs>(Rapport)->Options().Titre = u"Serveurs relais"_s;
  // Comes once the options and the content are in place. LibererApercu answers it at the end,
  // after the preview window is freed.
  Rapport.LancerApercu();
  auto* const Apercu = new TFicheApercuImp(nullptr);
  Apercu->SetRapport(&Rapport);
  Apercu->SetTypeCible(TypeCibleRapport::impCiblePDF);
  Apercu->SetBounds(0, 0, 1000, 900);
  Apercu->Show();
  // The same bounds again, because a form takes its place once shown.
  Apercu->SetBounds(0, 0, 1000, 900);
  Apercu->BoutonPageSuiv->Click();
  Apercu->BoutonZoomAjuste->Click();

  auto* const Forme = new TZvSkinFormImpression(nullptr, u"Serveurs relais"_s, nullptr);
  Forme->SetCaption(u"Imprimer la liste des serveurs relais"_s);
  auto* const Panneau = new TZvSkinImprimanteListeDesign(Forme);
  Panneau->SetContenuAffichage(true);
  // Assigned before Loaded, so that the handler is already there whenever the panel asks for its
  // columns.
  Panneau->OnDefinirContenuListe = [](TObject*, TZvSkinTransfert* ATransfert) { DefinirColonnes(ATransfert); };
  Panneau->SetParent(Forme);
  Panneau->Loaded();
  Panneau->RBTout->SetChecked(true);
  Panneau->RBSortieImprimante->SetChecked(true);
  // The host shows the panel of the output chosen.
  for (TZvCustomSkinPanel* const Sortie :
       {Panneau->PanelEmail, Panneau->PanelPDF, Panneau->PanelIcal, Panneau->PanelMaileva})
    Sortie->SetVisible(false);
  // Starts 10 pixels to the right of the preview, which is 1000 wide.
  Forme->SetBounds(1010, 0, 720, 600);
  Forme->Show();
  Forme->DemanderAjustement();
  // Puts back the place and the width but keeps the height the form has after its adjustment,
  // instead of the 600 given at first.
  Forme->SetBounds(1010, 0, 720, Forme->Height());
  QApplication::setActiveWindow(Apercu);
  // 1740 by 910 goes 10 pixels past the right edge of the settings window (1010 + 720) and the
  // bottom of the preview (900). The result is kept until the windows are freed, then returned.
  const int Resultat = PhotographierFenetre(Apercu, 800, 1740, 910, argv[1]);
  Forme->Free();
  Apercu->Free();
  Rapport.LibererApercu();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  return Resultat;
}
