/*
 * Fills the screen's cursor list with the library's numbered cursors, read from XPM resources at
 * start-up. A static initialiser registers ChargerCurseurs with the start-up hook; when it runs,
 * it goes through the table of CurseursLibrairie, loads each picture and takes the hot spot from
 * the XPM text through PointSensible. A resource that is absent or does not load is passed over,
 * so one bad picture does not stop the others.
 */
#include "controles/controles/ZvCurseurs.h"

#include "plateforme/InitialisationApplication.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Ressources.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {

// The values line of an XPM picture: width, height, colours, characters per pixel, then the hot spot.
QPoint PointSensible(const QByteArray& AXpm) {
  // The values line is the first quoted string of the text; when no closing quote is found, the
  // hot spot is the top left corner.
  const qsizetype Debut = AXpm.indexOf('"');
  const qsizetype Fin = Debut < 0 ? -1 : AXpm.indexOf('"', Debut + 1);
  if (Fin < 0) return {};
  // simplified() folds runs of blanks, so the split gives no empty fields. "32 32 5 1 8 3" has six
  // values and gives (8, 3); the first four alone give (0, 0).
  const QList<QByteArray> Valeurs = AXpm.mid(Debut + 1, Fin - Debut - 1).simplified().split(' ');
  return Valeurs.size() >= 6 ? QPoint(Valeurs[4].toInt(), Valeurs[5].toInt()) : QPoint();
}

// The comma expression makes the registration a side effect of initialising this constant;
// ChargerCurseurs reads it so that it does not count as unused.
const bool CurseursChaines = (ChainerInitialisationApplication(&ChargerCurseurs), true);

}  // namespace

// Defined with the loading: any user of the numbers links the unit, and its start chains the loading.
const TCursor crCurseurClic = 25;

const std::vector<TypeCurseurNumerote>& CurseursLibrairie() {
  // Built on the first call, so the table does not depend on the order in which units are
  // initialised.
  static const std::vector<TypeCurseurNumerote> Curseurs{
      {1, u"CurseurDoubleClic"},
      {2, u"CurseurClicDroit"},
      {3, u"CurseurFlecheAvecPoigneeVersLeBas"},
      {4, u"CurseurFlecheAvecPoigneeVersLeHaut"},
      {5, u"CurseurFlecheAvecPoigneeDoubleVerticale"},
      {6, u"CurseurFlecheAvecPoigneeVersLaDroite"},
      {7, u"CurseurFlecheAvecPoigneeVersLaGauche"},
      {8, u"CurseurFlecheAvecPoigneeDoubleHorizontale"},
      {9, u"CurseurAbsence"},
      {10, u"CurseurRetard"},
      {11, u"CurseurEclusion"},
      {12, u"CurseurSensInterdit"},
      {13, u"CurseurPinceau"},
      {14, u"CurseurPinceauBleu"},
      {15, u"CurseurPinceauMagenta"},
      {16, u"CurseurPinceauViolet"},
      {17, u"CurseurPinceauBleuClair"},
      {18, u"CurseurPinceauOrange"},
      {19, u"CurseurPinceauRouge"},
      {20, u"CurseurPinceauVert"},
      {21, u"CurseurCliclong"},
      {22, u"CurseurMainOuverte"},
      {23, u"CurseurCreationCours"},
      {24, u"CurseurInfirmerie"},
      {25, u"CurseurClic"},
      {26, u"CurseurPinceauGris"},
      {27, u"CurseurAssistantActive"},
      {28, u"CurseurPeriodeCloturee"},
      {29, u"CurseurPinceauBlanc"},
      {30, u"CurseurCtrl+Clic"},
      {31, u"CurseurInclureDans"},
      {32, u"CurseurDeplacerIci"},
      {33, u"CurseurCalcul2"},
      {34, u"CurseurDevoirCloture"},
      {35, u"CurseurSilhouetteEleve"},
      {36, u"CurseurAppelVerrouille"},
      {37, u"CurseurSeuil"},
      {38, u"CurseurActionImpossible"},
      {39, u"CurseurChangerGroupe"},
      {40, u"CurseurChangerListe"},
      {41, u"CurseurChangerOrdre"},
      {42, u"CurseurSuppression"},
  };
  return Curseurs;
}

void ChargerCurseurs() {
  (void)CurseursChaines;
  // A program without windows may link the controls: it has no cursor to show, and no pixmap can be made there.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  for (const TypeCurseurNumerote& Curseur : CurseursLibrairie()) {
    const String Nom = String::fromUtf16(Curseur.Nom);
    if (!RessourceExiste(TypeRessourceCurseur, Nom)) continue;
    const QByteArray Xpm = LireRessource(TypeRessourceCurseur, Nom);
    QPixmap Image;
    if (!Image.loadFromData(Xpm, "XPM")) continue;
    const QPoint Point = PointSensible(Xpm);
    Screen().SetCursors(Curseur.Numero, QCursor(Image, Point.x(), Point.y()));
  }
}
