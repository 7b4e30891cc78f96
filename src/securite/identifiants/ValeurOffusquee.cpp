#include "securite/identifiants/ValeurOffusquee.h"

#include "noyau/texte/Hexa.h"
#include "plateforme/Exceptions.h"
#include "securite/identifiants/Effacement.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <QtEndian>

namespace {

constexpr qsizetype ChiffresMode = 8;

bool EstBlancOuControle(QChar ACaractere) { return ACaractere.unicode() <= 0x20; }

} // namespace

Cardinal ModeComparaisonVersCode(TOptionsComparaison AMode) {
  Cardinal code = 0;
  if (AMode.testFlag(TOptionComparaison::IgnorerCasse))
    code |= 1;
  if (AMode.testFlag(TOptionComparaison::IgnorerAccents))
    code |= 2;
  return code;
}

TOptionsComparaison CodeVersModeComparaison(Cardinal ACode) {
  TOptionsComparaison mode;
  mode.setFlag(TOptionComparaison::IgnorerCasse, (ACode & 1) != 0);
  mode.setFlag(TOptionComparaison::IgnorerAccents, (ACode & 2) != 0);
  return mode;
}

namespace valeur_offusquee {

TBytes OffusquerRogne(const String& AValeur) {
  qsizetype debut = 0;
  qsizetype fin = AValeur.size();
  while (debut < fin && EstBlancOuControle(AValeur[debut]))
    ++debut;
  while (fin > debut && EstBlancOuControle(AValeur[fin - 1]))
    --fin;
  String rogne = AValeur.mid(debut, fin - debut);
  const TChaineEffacee effacement(rogne);
  return OffusquerChaine(rogne);
}

String VersHexa(const TBytes& AValeur, TOptionsComparaison AMode) {
  const quint32 code = qToLittleEndian(ModeComparaisonVersCode(AMode));
  return TableauOctetsVersHexa(AValeur, true) + OctetsVersHexa(&code, sizeof code, true);
}

void DepuisHexa(const String& ATexte, TBytes& AValeur, TOptionsComparaison& AMode) {
  const qsizetype longueurValeur = ATexte.size() - ChiffresMode;
  if (longueurValeur < 0 || longueurValeur % 2 != 0)
    throw EConvertError(Hexa_RS_ValeurHexaIncorrecte);
  TBytes valeur(longueurValeur / 2, Qt::Uninitialized);
  HexaVersOctets(ATexte.left(longueurValeur), valeur.data(), static_cast<std::size_t>(valeur.size()));
  quint32 code = 0;
  HexaVersOctets(ATexte.right(ChiffresMode), &code, sizeof code);
  AValeur = valeur;
  AMode = CodeVersModeComparaison(qFromLittleEndian(code));
}

} // namespace valeur_offusquee
