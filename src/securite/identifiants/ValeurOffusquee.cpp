#include "securite/identifiants/ValeurOffusquee.h"

#include "noyau/texte/Hexa.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <QtEndian>

namespace {

// Four bytes of mode code, two digits each.
constexpr qsizetype ChiffresMode = 8;

bool EstBlancOuControle(QChar ACaractere) { return ACaractere.unicode() <= 0x20; }

}  // namespace

Cardinal ModeComparaisonVersCode(TOptionsComparaison AMode) {
  Cardinal Code = 0;
  if (AMode.testFlag(TOptionComparaison::IgnorerCasse)) Code |= 1;
  if (AMode.testFlag(TOptionComparaison::IgnorerAccents)) Code |= 2;
  return Code;
}

TOptionsComparaison CodeVersModeComparaison(Cardinal ACode) {
  TOptionsComparaison Mode;
  Mode.setFlag(TOptionComparaison::IgnorerCasse, (ACode & 1) != 0);
  Mode.setFlag(TOptionComparaison::IgnorerAccents, (ACode & 2) != 0);
  return Mode;
}

namespace valeur_offusquee {

TBytes OffusquerRogne(const String& AValeur) {
  qsizetype Debut = 0;
  qsizetype Fin = AValeur.size();
  while (Debut < Fin && EstBlancOuControle(AValeur[Debut]))
    ++Debut;
  while (Fin > Debut && EstBlancOuControle(AValeur[Fin - 1]))
    --Fin;
  // A separate copy, so the guard below acts on it and not on the caller's text.
  String Rogne = AValeur.mid(Debut, Fin - Debut);
  const TChaineEffacee Effacement(Rogne);
  return OffusquerChaine(Rogne);
}

String VersHexa(const TBytes& AValeur, TOptionsComparaison AMode) {
  // Fixes the byte order whatever the machine: case and accents ignored is code 3, written
  // "03000000".
  const quint32 Code = qToLittleEndian(ModeComparaisonVersCode(AMode));
  return TableauOctetsVersHexa(AValeur, true) + OctetsVersHexa(&Code, sizeof Code, true);
}

void DepuisHexa(const String& ATexte, TBytes& AValeur, TOptionsComparaison& AMode) {
  const qsizetype LongueurValeur = ATexte.size() - ChiffresMode;
  // Exactly 8 characters is accepted and gives an empty value.
  if (LongueurValeur < 0 || LongueurValeur % 2 != 0) throw EConvertError(Hexa_RS_ValeurHexaIncorrecte);
  // Decoded into locals first, so a bad digit raises before the caller's value or mode has
  // changed.
  TBytes Valeur(LongueurValeur / 2, Qt::Uninitialized);
  HexaVersOctets(ATexte.left(LongueurValeur), Valeur.data(), static_cast<std::size_t>(Valeur.size()));
  quint32 Code = 0;
  HexaVersOctets(ATexte.right(ChiffresMode), &Code, sizeof Code);
  AValeur = Valeur;
  AMode = CodeVersModeComparaison(qFromLittleEndian(Code));
}

}  // namespace valeur_offusquee
