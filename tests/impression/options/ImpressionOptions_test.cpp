/*
 * Exercises the print settings: option groups written to and read back from a property store,
 * margins and document sizes converted between units, and options copied between output targets.
 * The store tests flatten the tree into "path=value" lines, so one comparison covers the keys,
 * their order and the default values. The pixel conversions of margins go through a process-wide
 * converter that a scoped object installs and removes. Tests that touch printer measures first
 * point CUPS at a socket that does not exist, so that the result does not depend on the machine's
 * printers.
 */
#include "impression/options/ImpressionOptions.h"

#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;

// Every leaf of the store as "chemin=valeur", in the store's order.
QStringList Feuilles(const TProprietes& AProprietes) {
  QStringList Resultat;
  TEnumerateurProprietes Enumerateur(AProprietes);
  while (Enumerateur.MoveNext()) {
    const TProprietes::TypeCoupleEnumere Couple = Enumerateur.Current();
    const TypeValeurProp& V = Couple.ValeurProp;
    String Texte;
    // Numbers and booleans are turned into text here, so the expected lists do not depend on how
    // EnString would show them; the remaining types go through EnString.
    switch (V.TypeProp) {
    case TProprietes::TypeTypeProp::tvInteger: Texte = QString::number(V.VInteger); break;
    case TProprietes::TypeTypeProp::tvCardinal: Texte = QString::number(V.VCardinal); break;
    // QString::number drops trailing zeros, so a margin of 1.0 reads "1" and one of 2.5 would read
    // "2.5".
    case TProprietes::TypeTypeProp::tvDouble: Texte = QString::number(V.VDouble); break;
    case TProprietes::TypeTypeProp::tvBoolean: Texte = V.VBoolean ? u"true"_s : u"false"_s; break;
    default: Texte = V.EnString();
    }
    Resultat << Couple.PathProp + u"="_s + Texte;
  }
  return Resultat;
}

// A converter of the run at 600 DPI for the test's life.
class TConvertisseur600 {
public:
  TConvertisseur600() {
    SetConvertisseurUnitesCourant(std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel));
  }
  // The current converter is global: without this reset, tests run later in the same process would
  // still convert with this one.
  ~TConvertisseur600() { SetConvertisseurUnitesCourant(nullptr); }
};

TEST(OptionsRapport, EcritureDesValeursParDefaut) {
  TProprietes Proprietes;
  TOptionsRapport().EcrireProps(Proprietes);
  // Orientation 1 is landscape. An empty footer still writes its key, with nothing after the
  // equals sign.
  EXPECT_EQ(Feuilles(Proprietes),
            (QStringList{u"Orientation=1"_s, u"Page.AvecPied=true"_s, u"Page.Entete.Date=true"_s,
                         u"Page.Entete.NomBase=false"_s, u"Page.Entete.NomEtablissement=true"_s,
                         u"Page.Entete.NumPage=true"_s, u"Page.Entete.Photo=false"_s, u"Page.Marges.Bas=1"_s,
                         u"Page.Marges.Droite=1"_s, u"Page.Marges.Gauche=1"_s, u"Page.Marges.Haut=1"_s, u"Page.Pied="_s,
                         u"PolicePied.Nom=Arial"_s, u"PolicePied.TailleMin=5"_s, u"PolicePied.TailleSouhaitee=8"_s,
                         u"ZoomApercu.Paysage=100"_s, u"ZoomApercu.Portrait=100"_s}));
}

TEST(OptionsRapport, RelectureDUnMagasinEcrit) {
  TOptionsRapport Options;
  // The values set here differ from the defaults (landscape, margin 1, Arial, zoom 100, date
  // shown), so the checks below cannot pass on a freshly built object that read nothing.
  Options.Orientation = TPrinterOrientation::poPortrait;
  Options.Pied = {u"Ligne 1"_s, u"Ligne 2"_s};
  Options.MargesPage.SetGauche(2.5);
  Options.PolicePied.SetNom(u"Courier"_s);
  Options.SetZoomApercu(TPrinterOrientation::poPortrait, 75);
  Options.AvecDate = false;
  TProprietes Proprietes;
  Options.EcrireProps(Proprietes);
  TOptionsRapport Relu;
  Relu.LireProps(Proprietes);
  EXPECT_EQ(Relu.Orientation, TPrinterOrientation::poPortrait);
  EXPECT_EQ(Relu.Pied, (QStringList{u"Ligne 1"_s, u"Ligne 2"_s}));
  EXPECT_EQ(Relu.MargesPage.GetGauche(), 2.5);
  EXPECT_EQ(Relu.PolicePied.GetNom(), u"Courier"_s);
  EXPECT_EQ(Relu.GetZoomApercu(TPrinterOrientation::poPortrait), 75);
  EXPECT_FALSE(Relu.AvecDate);
}

TEST(OptionsRapport, UneCleAbsenteGardeLaValeurEtLeZoomGardeSonOctetBas) {
  TProprietes Proprietes;
  // This is the only key in the store: portrait zoom and orientation must therefore keep their
  // defaults after the reading.
  Proprietes.Ajouter(u"ZoomApercu.Paysage"_s, TypeValeurProp::DepuisInteger(150));
  TOptionsRapport Options;
  Options.LireProps(Proprietes);
  EXPECT_EQ(Options.GetZoomApercu(TPrinterOrientation::poLandscape), 150);
  EXPECT_EQ(Options.GetZoomApercu(TPrinterOrientation::poPortrait), 100);
  EXPECT_EQ(Options.Orientation, TPrinterOrientation::poLandscape);
  // Zoom keeps only the low byte of what is read: 150 fits, but 300 becomes 300 - 256 = 44. No
  // error is raised for the larger value.
  Proprietes.Affecter(u"ZoomApercu.Paysage"_s, TypeValeurProp::DepuisInteger(300));
  Options.LireProps(Proprietes);
  EXPECT_EQ(Options.GetZoomApercu(TPrinterOrientation::poLandscape), 44);
}

TEST(OptionsRapport, UnTypeFauxLeveEtGardeLesOptionsDejaLues) {
  TProprietes Proprietes;
  Proprietes.Ajouter(u"Orientation"_s, TypeValeurProp::DepuisInteger(0));
  // The date flag is expected to be a boolean, so this string stops the reading.
  Proprietes.Ajouter(u"Page.Entete.Date"_s, TypeValeurProp::DepuisString(u"oui"_s));
  Proprietes.Ajouter(u"Page.AvecPied"_s, TypeValeurProp::DepuisBoolean(false));
  TOptionsRapport Options;
  EXPECT_LEVE(Options.LireProps(Proprietes), EExceptionProprieteTypeMismatch,
              Format(Proprietes_RS_TypeMismatch_DD, {5, 4}));
  // Reading is not rolled back. Orientation comes before the faulty key and is already portrait,
  // while AvecPied, still true although the store says false, shows that the later key was not
  // applied.
  EXPECT_EQ(Options.Orientation, TPrinterOrientation::poPortrait);
  EXPECT_TRUE(Options.AvecPied);
}

TEST(OptionsRapport, EnTetePagePresente) {
  TOptionsRapport Options;
  Options.AvecDate = false;
  Options.AvecPage = false;
  Options.AvecBase = true;
  // Blank text does not count as content: neither the base name nor the left heading makes a
  // header, even though their flags are on.
  Options.NomBase = u"   "_s;
  Options.EnteteGauche = u" "_s;
  EXPECT_FALSE(Options.EnTetePagePresente());
  Options.EnteteGauche = u"Lycée"_s;
  EXPECT_TRUE(Options.EnTetePagePresente());
  // The left heading counts only while the establishment name is switched on; turning the flag off
  // removes the header although the text is still "Lycée".
  Options.AvecNomEtablissement = false;
  EXPECT_FALSE(Options.EnTetePagePresente());
  Options.NomBase = u"Base"_s;
  EXPECT_TRUE(Options.EnTetePagePresente());
}

TEST(OptionsImprimable, EcritureEtModelePiedDUnAutreType) {
  TOptionsImprimable Options;
  Options.IdentModelePied = 7;
  Options.GestionRenvois = TypeGestionRenvoisImp::impRenvoisApresPage;
  TProprietes Proprietes;
  Options.EcrireProps(Proprietes);
  // The title has no key in this list, which is why the object read back below shows its default
  // title.
  EXPECT_EQ(
      Feuilles(Proprietes),
      (QStringList{u"Entete.IdentModeleEnteteEtablissement=0"_s, u"EstRenvoisParBloc=false"_s, u"GestionRenvois=2"_s,
                   u"Pied.IdentModelePied=7"_s, u"Police.Nom=Arial"_s, u"Police.TailleMin=3"_s,
                   u"Police.TailleSouhaitee=8"_s, u"PoliceCommentaire.Nom=Arial"_s, u"PoliceCommentaire.TailleMin=3"_s,
                   u"PoliceCommentaire.TailleSouhaitee=8"_s, u"RenduTitre.Police.Nom=Arial"_s,
                   u"RenduTitre.Police.TailleMin=5"_s, u"RenduTitre.Police.TailleSouhaitee=12"_s}));
  TOptionsImprimable Relu;
  Relu.LireProps(Proprietes);
  EXPECT_EQ(Relu.IdentModelePied, 7u);
  EXPECT_EQ(Relu.GestionRenvois, TypeGestionRenvoisImp::impRenvoisApresPage);
  EXPECT_EQ(Relu.Titre, u"Titre non précisé"_s);
  // A value of another type under this key is passed over without an exception, unlike the date
  // flag of the report options: the 7 read before stays instead of 9.
  Proprietes.Affecter(u"Pied.IdentModelePied"_s, TypeValeurProp::DepuisInteger(9));
  Relu.LireProps(Proprietes);
  EXPECT_EQ(Relu.IdentModelePied, 7u);
}

TEST(Marges, PixelsParLeConvertisseurCourant) {
  // Must stay alive through the conversions below, since the margins ask the current converter.
  const TConvertisseur600 Convertisseur;
  TMarges Marges;
  Marges.SetGauche(1.0);
  // One centimetre is 600 / 2.54 = 236.2 pixels, rounded to 236.
  EXPECT_EQ(Marges.GetGaucheEnPixels(), 236);
  // Changing the unit keeps the number and reinterprets it: the 1.0 that was a centimetre is now
  // an inch, hence 600 pixels.
  Marges.SetUnite(TypeUniteImp::impInch);
  EXPECT_EQ(Marges.GetGaucheEnPixels(), 600);
  Marges.SetUnite(TypeUniteImp::impPixel);
  Marges.SetGauche(10.5);
  // A half rounds up: 10.5 gives 11, where rounding to even would give 10.
  EXPECT_EQ(Marges.GetGaucheEnPixels(), 11);
  Marges.SetUnite(TypeUniteImp::impCentimetre);
  Marges.SetBas(2.0);
  // Setting one margin in pixels switches the unit of the whole object. The bottom margin, entered
  // as 2.0 centimetres, is not converted and then counts as 2 pixels.
  Marges.SetHautEnPixels(50);
  EXPECT_EQ(Marges.GetUnite(), TypeUniteImp::impPixel);
  EXPECT_EQ(Marges.GetHautEnPixels(), 50);
  EXPECT_EQ(Marges.GetBasEnPixels(), 2);
  // At 600 DPI, 100 pixels correspond to 12 points: 12 × 600 / 72.
  EXPECT_EQ(TPoliceImpression().TailleSouhaiteeEnPixels(4), 100);
}

TEST(Marges, Millimetres) {
  ApplicationWidgets();
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  // The first two arguments are the left and top margins, in centimetres by default: 1.5 gives 15
  // mm.
  TMarges Marges(1.5, 1.0, 0, 0);
  EXPECT_DOUBLE_EQ(Marges.GaucheEnMillimetres(), 15.0);
  Marges.SetUnite(TypeUniteImp::impInch);
  EXPECT_NEAR(Marges.HautEnMillimetres(), 25.4, 1e-9);
  // 600 pixels of the printer without printer are 96 screen pixels: one inch.
  Marges.SetUnite(TypeUniteImp::impPixel);
  Marges.SetGauche(600);
  EXPECT_NEAR(Marges.GaucheEnMillimetres(), 25.4, 1e-9);
}

TEST(RenduImage, TailleBorneeEtTaillesDuDocument) {
  ApplicationWidgets();
  TRenduImage Rendu;
  // Custom sizes are clamped on entry rather than refused: 5 is raised to 38 and 5000 lowered to
  // 2646.
  Rendu.SetTailleDocumentPersonnaliseX(5);
  EXPECT_EQ(Rendu.GetTailleDocumentPersonnaliseX(), 38);
  Rendu.SetTailleDocumentPersonnaliseX(5000);
  EXPECT_EQ(Rendu.GetTailleDocumentPersonnaliseX(), 2646);
  // Sizes named MM are in tenths of a millimetre, so A4 is 2100 × 2970. At 96 pixels per inch,
  // 2100 / 254 × 96 = 793.7, which rounds to 794.
  EXPECT_EQ(Rendu.TailleDocumentMM(), (TSize{2100, 2970}));
  EXPECT_EQ(Rendu.TailleDocumentPixel(), (TSize{794, 1123}));
  Rendu.SetFormatDocument(TypeFormatDocument::impPersonnalise);
  Rendu.SetTailleDocumentPersonnaliseY(96);
  EXPECT_EQ(Rendu.TailleDocumentPixel(), (TSize{2646, 96}));
  // The reverse conversion rounds too: 2646 × 254 / 96 = 7000.9 gives 7001, and 96 pixels are
  // exactly one inch, 254.
  EXPECT_EQ(Rendu.TailleDocumentPersonnaliseMM(), (TSize{7001, 254}));
}

TEST(OptionsCible, PlageDePagesIgnoreeAvecUnDocumentParRessource) {
  TOptionsCiblePDF Options;
  Options.SetLimiteNumeroPremierePage(3);
  Options.SetUnDocumentParRessource(true);
  // Once there is one document per resource, a new first page is ignored; the 3 set before the
  // switch remains readable.
  Options.SetLimiteNumeroPremierePage(5);
  EXPECT_EQ(Options.GetLimiteNumeroPremierePage(), 3);
}

TEST(OptionsCible, AssignDUneAutreClasseLeveSansRienCopier) {
  ApplicationWidgets();
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  TOptionsCiblePDF Pdf;
  Pdf.SetUnDocumentParRessource(true);
  TOptionsCibleImprimante Imprimante;
  EXPECT_LEVE(Imprimante.Assign(Pdf), EInvalidCast, u"Transtypage incorrect"_s);
  // The class is checked before anything is copied, so the flag set on the PDF options has not
  // reached the printer options.
  EXPECT_FALSE(Imprimante.GetUnDocumentParRessource());
  // Without printer the unprintable margins are 0.
  EXPECT_EQ(Imprimante.MargesNonImprimable().GetGauche(), 0);
  TOptionsCiblePDF Copie;
  Pdf.SetRepertoire(u"/tmp/pdf"_s);
  Pdf.SetOuvertureFichier(true);
  Pdf.SetPDFMotDePasse(u"secret"_s);
  Copie.Assign(Pdf);
  EXPECT_EQ(Copie.GetRepertoire(), u"/tmp/pdf"_s);
  // Assign leaves out the option to open the file, although the source has it on; the folder, the
  // password and the document-per-resource flag are copied.
  EXPECT_FALSE(Copie.GetOuvertureFichier());
  EXPECT_EQ(Copie.GetPDFMotDePasse(), u"secret"_s);
  EXPECT_TRUE(Copie.GetUnDocumentParRessource());
}

TEST(OptionsCible, LeMotDePassePdfNestJamaisEcrit) {
  TOptionsCiblePDF Options;
  Options.SetPDFMotDePasse(u"secret"_s);
  Options.SetPDFProtegeParMdp(true);
  TProprietes Proprietes;
  Options.EcrireProps(Proprietes);
  // The password key is written but left empty, while the protection flag is stored normally.
  EXPECT_EQ(Feuilles(Proprietes),
            (QStringList{u"FormatDocument=1"_s, u"InclurePolices=false"_s, u"OuvertureDossier=false"_s,
                         u"PDFImprimable=true"_s, u"PDFMdP="_s, u"PDFModifiable=false"_s, u"PDFProtegeParMdp=true"_s,
                         u"TailleDocumentPersonnaliseX=1024"_s, u"TailleDocumentPersonnaliseY=768"_s,
                         u"UnDocumentParRessource=false"_s, u"UniteDocumentPersonnalise=0"_s}));
  // Reading ignores the password as well: even a store that holds one leaves it empty, so a
  // reloaded object can be marked as protected without having a password.
  Proprietes.Affecter(u"PDFMdP"_s, TypeValeurProp::DepuisString(u"ancien"_s));
  TOptionsCiblePDF Relu;
  Relu.LireProps(Proprietes);
  EXPECT_TRUE(Relu.GetPDFMotDePasse().isEmpty());
  EXPECT_TRUE(Relu.GetPDFProtegeParMdp());
}

TEST(OptionsCible, AncienneDispositionImageHTML) {
  ApplicationWidgets();
  TProprietes Proprietes;
  // Keys under the ImageHTML prefix win over the same key at the root: format 0 (A5) is kept, not
  // 2. The width read this way is clamped like any other, from 5 to 38.
  Proprietes.Ajouter(u"ImageHTML.FormatDocument"_s, TypeValeurProp::DepuisInteger(0));
  Proprietes.Ajouter(u"ImageHTML.TailleDocumentPersonnaliseX"_s, TypeValeurProp::DepuisInteger(5));
  Proprietes.Ajouter(u"FormatDocument"_s, TypeValeurProp::DepuisInteger(2));
  TOptionsCibleMaileva Options;
  Options.LireProps(Proprietes);
  EXPECT_EQ(Options.RenduImage().GetFormatDocument(), TypeFormatDocument::impA5);
  EXPECT_EQ(Options.RenduImage().GetTailleDocumentPersonnaliseX(), 38);
}

}  // namespace
