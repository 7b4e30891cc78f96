// A sample document of the HTML engine for people to look at: headings, styled runs, lists, a table, icon
// glyphs and form inputs, laid out at 96 PPI in 560 pixels and painted into a PNG saved to the path given.
// With a second path, the windows built on it photographed side by side: the viewer showing the document with
// a selection, its node-tree debugger, the access-control editor of a URL reservation, a certificate's view
// and the certificate chooser, the HTTP configuration dialog and the Internet-problem box.

#include "controles/controles/ZvBoutonElevation.h"
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "dialogues/diagnostics/ZvHTMLTVDebugger.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvDrawHTML.h"
#include "gui/http/DialogueTestAccesInternet.h"
#include "gui/http/FicheConfigClientsHttp.h"
#include "gui/securite/DialoguesCertificats.h"
#include "gui/securite/EditeurSddl.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/InitialisationApplication.h"
#include "securite/certificats/Certificat.h"
#include "securite/droits/ModeleSddl.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "vcl/graphiques/Images.h"

#include "plateforme/Possession.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Width in pixels given to the measuring pass, the painting pass and the image itself, so that the
// lines wrap at the same places in each. PhotographierFenetres has a local of the same name that
// hides it.
constexpr Integer Largeur = 560;

// The glyph character itself is written as the value of the pelmcode attribute, not as a number.
// ACouleur goes into the style as it stands, so it has to be a CSS colour without a quote, such as
// #3273B5.
String Glyphe(TypeCodeChar ACode, const char16_t* ACouleur) {
  return u"<pelmfont pelmcode=\""_s + QChar(ACode) + u"\" style=\"color: "_s + QString::fromUtf16(ACouleur) + u"\"/>"_s;
}

// Feeds both the saved image and the viewer of the window captures. The drag over the viewer uses
// fixed points and the debugger takes a child of the tree by its index, so a change at the top of
// this text moves what those two captures show selected.
String Exemple() {
  return u"<h3>Relais kiv-relais-02</h3>"_s + Glyphe(C_icon_serveur, u"#3273B5") +
         u" <b>En service</b> depuis <span style=\"color: #0A9B6A\">12 jours</span>, "
         u"<i>mise à jour</i> prévue à <span style=\"background-color: #FFCA80\">22 h 30</span>. "
         u"<a href=\"aide\">En savoir plus</a>"
         u"<p style=\"text-align: justify\">Les sessions ouvertes seront reprises par le relais de secours ; les "
         u"transferts en cours reprendront d'eux-mêmes une fois le relais revenu.</p>"
         u"<ol><li>Certificats renouvelés</li><li>Routes rechargées<ul><li>IPv4</li><li>IPv6</li></ul></li>"
         u"<li>Journal archivé</li></ol>"
         u"<table border=\"1\" style=\"width: 100%\"><tr><th>Relais</th><th>Sessions</th><th>État</th></tr>"
         u"<tr><td>kiv-relais-01</td><td style=\"text-align: right\">42</td><td>en service</td></tr>"
         u"<tr><td>kiv-relais-02</td><td style=\"text-align: right\">7</td><td>"_s +
         Glyphe(C_icon_bug, u"#C00000") +
         u" en maintenance</td></tr></table>"
         u"<p>Nom : <input type=\"text\" value=\"console-03\"> <input type=\"checkbox\" checked> actif "
         u"<input type=\"radio\" checked> relais <select><option>Bleu</option><option>Neutre</option></select> "
         u"<input type=\"submit\" value=\"Enregistrer\"></p>"_s;
}

// A press at ADepart, a drag to AArrivee and a release, on AZone.
void Glisser(QWidget* AZone, QPoint ADepart, QPoint AArrivee) {
  // ATenus is the state of the buttons once the event has happened: the left one is still held
  // during the press and the move, none at the release. The global position is worked out from the
  // zone, as a real event would carry it.
  const auto Envoyer = [AZone](QEvent::Type AType, QPoint APoint, Qt::MouseButtons ATenus) {
    QMouseEvent Evenement(AType, QPointF(APoint), AZone->mapToGlobal(QPointF(APoint)), Qt::LeftButton, ATenus,
                          Qt::NoModifier);
    // sendEvent delivers at once and returns when the event has been handled, so the event may
    // live on the stack and the press is dealt with before the move begins.
    QApplication::sendEvent(AZone, &Evenement);
  };
  Envoyer(QEvent::MouseButtonPress, ADepart, Qt::LeftButton);
  Envoyer(QEvent::MouseMove, AArrivee, Qt::LeftButton);
  Envoyer(QEvent::MouseButtonRelease, AArrivee, Qt::NoButton);
}

// A self-signed certificate made by the openssl command in ADossier; nil when it could not be made.
IRef<ICertificat> CertificatExemple(const QTemporaryDir& ADossier, const String& ANom, const String& ASujet,
                                    const QStringList& AExtensions) {
  const String Certificat = ADossier.filePath(ANom + u".pem"_s);
  // With -nodes the key is written without a passphrase and with -subj the name is given in
  // advance, so openssl has no question to ask that would leave the process waiting.
  QStringList Arguments{u"req"_s,
                        u"-x509"_s,
                        u"-newkey"_s,
                        u"rsa:2048"_s,
                        u"-nodes"_s,
                        u"-keyout"_s,
                        ADossier.filePath(ANom + u".key"_s),
                        u"-out"_s,
                        Certificat,
                        u"-days"_s,
                        u"397"_s,
                        u"-subj"_s,
                        ASujet};
  // openssl wants one -addext before each extension: the two of the server certificate add four
  // arguments, the single one of the client adds two.
  for (const String& Extension : AExtensions)
    Arguments << u"-addext"_s << Extension;
  QProcess Openssl;
  // Its key-generation dots would bury the capture's own messages.
  Openssl.setStandardErrorFile(QProcess::nullDevice());
  Openssl.start(u"openssl"_s, Arguments);
  // The wait also fails when openssl cannot be started, and it gives up after 60 seconds. The exit
  // code is tested besides the exit status because a command that refuses its arguments still ends
  // normally, with a code other than 0.
  if (!Openssl.waitForFinished(60000) || Openssl.exitStatus() != QProcess::NormalExit || Openssl.exitCode() != 0)
    return {};
  // Just the certificate is read back; its key stays in ADossier, which deletes its content when
  // it is destroyed.
  QFile Fichier(Certificat);
  if (!Fichier.open(QIODevice::ReadOnly)) return {};
  return ChargerCertificat(Fichier.readAll());
}

// The windows photographed one after the other, left to right, on a white ground.
int PhotographierFenetres(const char* AChemin) {
  // Needed for the windows alone: main has already drawn and saved the document image by now,
  // without this step.
  ExecuterInitialisationApplication();
  QList<QPixmap> Images;
  // The events are processed between Show and grab so that the pending layout and painting are
  // done before the picture is taken. grab renders the widget itself and not the screen, so
  // another window lying over it does not matter.
  const auto Photographier = [&Images](TWinControl* AFenetre) {
    AFenetre->Show();
    QApplication::processEvents();
    Images.append(AFenetre->grab());
    AFenetre->Hide();
  };

  // Lives until the end of the function, because the debugger photographed further down belongs to
  // the viewer placed on this form.
  TPossede<TForm> FicheVisionneuse(new TForm(nullptr));
  FicheVisionneuse->SetBounds(0, 0, 420, 380);
  auto* const Visionneuse = new TZvHTMLViewer(FicheVisionneuse.Get());
  Visionneuse->SetParent(FicheVisionneuse.Get());
  Visionneuse->SetAlign(TAlign::alClient);
  FicheVisionneuse->Show();
  Visionneuse->AffecterHTML(Exemple());
  // Lets the shown form settle its layout before the drag, whose points must fall on text already
  // in place.
  QApplication::processEvents();
  // The points are in the coordinates of the viewer's zone, 160 pixels to the right and 40 down
  // from press to release. The release comes before the photograph, which thus shows a finished
  // selection.
  Glisser(Visionneuse->Zone(), {60, 70}, {220, 110});
  Photographier(FicheVisionneuse.Get());

  // The debugger beside its viewer, a node of the table chosen.
  OptionsLibrairies().debug = true;
  // This factory and the debug option are shared by the whole process. Both are set for the
  // debugger's capture and put back to nullptr and false after it, before the other windows are
  // built.
  TSingletonInstanciateursServicesComposants::Set(
      IRef<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesComposants>(
          nullptr, nullptr, [] { return IRef<IInstanciateurTVDebugger>(Creer<TInstanciateurTVDebugger>()); })));
  FicheVisionneuse->Show();
  Visionneuse->AfficherDebugger(true);
  // The cast gives null when the viewer has no debugger or one of another class. The capture then
  // goes on with one picture fewer and no error.
  if (auto* const Debugger = dynamic_cast<TZvHtmlDebugger*>(Visionneuse->Debugger())) {
    Debugger->SetBounds(0, 0, 520, 420);
    TZvTreeviewListe& Arbre = Debugger->Arbre();
    const Cardinal Racine = Arbre.GetPremierNoeud();
    Arbre.DeployerNoeud(Racine, true);
    // The third child of the root is wanted, so the size is tested before index 2 is read; with
    // fewer children nothing is selected and the photograph is still taken.
    if (const QList<Cardinal> Fils = Arbre.GetNumerosFils(Racine); Fils.size() > 2) Arbre.SelectionnerNoeud(Fils[2]);
    Photographier(Debugger);
    Visionneuse->AfficherDebugger(false);
  }
  FicheVisionneuse->Hide();
  TSingletonInstanciateursServicesComposants::Set(nullptr);
  OptionsLibrairies().debug = false;

  // The masks are Windows' generic rights: 0x20000000 is generic execute, written GX in the
  // descriptor below, and 0x40000000 generic write, written GW. The texts are the names the editor
  // is given for them.
  const QList<TypeDroitAcces> Droits{{0x20000000, u"Écouter"_s}, {0x40000000, u"Déléguer"_s}};
  // The descriptor holds three entries: GX allowed to the built-in Users group, given by its SID,
  // GW denied to everyone (WD), and GA, all generic rights, allowed to the built-in administrators
  // (BA).
  TPossede<TEditeurSddl> Editeur(new TEditeurSddl(
      nullptr, u"http://+:8443/relais/"_s, TModeleSddl(u"D:(A;;GX;;;S-1-5-32-545)(D;;GW;;;WD)(A;;GA;;;BA)"_s), Droits));
  Photographier(Editeur.Get());

  QTemporaryDir DossierCertificats;
  const IRef<ICertificat> Serveur =
      CertificatExemple(DossierCertificats, u"serveur"_s, u"/CN=kiv-relais-02.exemple.fr/O=Exemple"_s,
                        {u"subjectAltName=DNS:kiv-relais-02.exemple.fr"_s, u"extendedKeyUsage=serverAuth"_s});
  const IRef<ICertificat> Client = CertificatExemple(DossierCertificats, u"client"_s, u"/CN=console-03/O=Exemple"_s,
                                                     {u"extendedKeyUsage=clientAuth"_s});
  // Both certificates are needed, since the chooser lists the two. When one is missing, both
  // windows are left out and a message is written, but the function goes on and its result does
  // not change.
  if (Serveur && Client) {
    // The same class gives both windows: one certificate and false for the view, two certificates
    // and true for the chooser.
    TPossede<TFicheListeCertificats> Vue(new TFicheListeCertificats(nullptr, {Serveur}, false));
    Photographier(Vue.Get());
    TPossede<TFicheListeCertificats> Choix(new TFicheListeCertificats(nullptr, {Serveur, Client}, true));
    Photographier(Choix.Get());
  } else {
    std::fprintf(stderr, "Certificats d'exemple impossibles à créer (openssl).\n");
  }

  // A new temporary folder, so nothing written by an earlier run is found there. Its path is
  // passed with a closing slash added.
  QTemporaryDir Dossier;
  const IRef<TSessionsClientsHttp> Sessions(Creer<TSessionsClientsHttp>(Dossier.path() + u"/"_s, u"Capture/1.0"_s));
  Sessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  // The address is added to the known proxies and also set as the one in use; the exception below
  // is likewise both known and in use.
  Sessions->AjouterProxyConnu(u"proxy.exemple.fr:3128"_s);
  Sessions->SetProxyHttpNorvik(u"proxy.exemple.fr:3128"_s);
  Sessions->AjouterExceptionProxiesConnue(u"*.intranet.local"_s);
  Sessions->SetTabExceptionsProxiesNorvik({u"*.intranet.local"_s});
  TPossede<TFicheConfigClientsHttp> Configuration(new TFicheConfigClientsHttp(nullptr, *Sessions, nullptr));
  // As a user who is not the administrator sees it, whoever runs the capture.
  Configuration->GetBoutonCopierVersSysteme()->SetElevationRequired(true);
  Photographier(Configuration.Get());
  // The dialog was given *Sessions by reference, so it is let go here while the sessions still
  // exist.
  Configuration = nullptr;

  TPossede<TZvInformationProblemeInternet> Probleme(
      new TZvInformationProblemeInternet(nullptr, u"Console Kiv"_s, u"console-kiv"_s));
  Photographier(Probleme.Get());

  constexpr int Marge = 12;
  // Starts with the left margin, then adds a width and a margin for each picture: widths of 420
  // and 520 give 12 + 432 + 532 = 976. The height is that of the tallest picture plus two margins,
  // 444 for one of 420.
  int Largeur = Marge;
  int Hauteur = 0;
  for (const QPixmap& Image : Images) {
    Largeur += Image.width() + Marge;
    Hauteur = std::max(Hauteur, Image.height());
  }
  QImage Planche(Largeur, Hauteur + 2 * Marge, QImage::Format_RGB32);
  // A new QImage has undefined pixels; without this fill the margins and the space under the
  // shorter pictures would show whatever was in memory.
  Planche.fill(Qt::white);
  QPainter Peintre(&Planche);
  // Advances by the same steps as the sum above, so the last picture ends one margin before the
  // right edge.
  int X = Marge;
  for (const QPixmap& Image : Images) {
    Peintre.drawPixmap(X, Marge, Image);
    X += Image.width() + Marge;
  }
  // Ended by hand because the painter is still in scope when the image is saved.
  Peintre.end();
  // The path comes from the command line, hence the local 8-bit decoding. The format is named, so
  // a PNG is written whatever the extension.
  if (!Planche.save(QString::fromLocal8Bit(AChemin), "PNG")) {
    std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", AChemin);
    return 1;
  }
  return 0;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when an image cannot be saved and 0 otherwise. The
// windows are photographed only once the document image has been saved.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Usage : capture_html <image.png> [fenetres.png]\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  // Set before the document is measured, so that the height found does not depend on the screen of
  // the machine.
  Screen().SetPixelsPerInchEssai(96);
  TPossede<THtmlDocument> Document(new THtmlDocument);
  Document->SetCouleursAuto(false);
  // One pixel high to begin with: the measuring pass needs a canvas, but the height is not known
  // until it has run.
  TBitmap Image(Largeur, 1);
  // Loads the text and the font again at each call, so both passes start from the same state. The
  // rectangle goes down to LongueurMaxHtml to leave the height free, and the canvas is asked for
  // at each call because the image is resized in between.
  const auto Dessiner = [&](TypeDrawOptions AOptions) {
    Document->AffecterHTML(Exemple());
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
    TypeDrawErrors Erreurs;
    return Document->Draw(Image.Canvas(), Rect(0, 0, Largeur, LongueurMaxHtml), AOptions, Erreurs);
  };
  // The measuring pass runs first, as an argument of SetSize; a document 400 pixels high gives an
  // image of 408. The call after it paints into the resized image.
  Image.SetSize(Largeur, Dessiner({TypeDrawOption::doCalcSize}).Height() + 8);
  Dessiner({});
  if (!Image.Image().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", argv[1]);
    return 1;
  }
  return argc == 3 ? PhotographierFenetres(argv[2]) : 0;
}
