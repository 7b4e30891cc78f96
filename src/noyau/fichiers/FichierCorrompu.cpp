#include "noyau/fichiers/FichierCorrompu.h"

#include "noyau/fichiers/RemplacementFichier.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"

#include <QFile>

namespace {

// ANomFichier with ASuffixe before its extension.
String AvantExtension(const String& ANomFichier, const String& ASuffixe) {
  const qsizetype LPoint = ANomFichier.lastIndexOf(u'.');
  if (LPoint <= ANomFichier.lastIndexOf(u'/')) return ANomFichier + ASuffixe;
  return ANomFichier.left(LPoint) + ASuffixe + ANomFichier.mid(LPoint);
}

}  // namespace

String NomCopieCorrompue(const String& ANomFichier) { return AvantExtension(ANomFichier, u".corrompu"_s); }

String NomRaisonCorruption(const String& ANomFichier) { return NomCopieCorrompue(ANomFichier) + u".txt"_s; }

String NomCopieCorrompueLibre(const String& ANomFichier, TDateTime AMaintenant) {
  const String Premier = NomCopieCorrompue(ANomFichier);
  if (!QFile::exists(Premier)) return Premier;
  const String Date = u".corrompu_"_s + FormatDateTime(u"yyyy_mm_dd_hh_nn"_s, AMaintenant);
  String Nom = AvantExtension(ANomFichier, Date);
  for (Integer Compteur = 2; QFile::exists(Nom); ++Compteur)
    Nom = AvantExtension(ANomFichier, Date + u'_' + QString::number(Compteur));
  return Nom;
}

String MettreFichierDeCote(const String& ANomFichier, const String& ARaison) {
  const String Copie = NomCopieCorrompueLibre(ANomFichier, Now());
  QFile::rename(ANomFichier, Copie);
  // Written beside and renamed: a link planted at the reason's name is replaced, never written through.
  try {
    RemplacerFichier(Copie + u".txt"_s, TEncoding::UTF8()->GetPreamble() + ARaison.toUtf8());
  } catch (const Exception&) {
    // The copy is set aside all the same; only its reason is missing.
  }
  return Copie;
}
