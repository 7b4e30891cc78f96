#include "noyau/fichiers/FichierCorrompu.h"

#include "plateforme/Encodage.h"

#include <QFile>

String NomCopieCorrompue(const String& ANomFichier) {
  const qsizetype LPoint = ANomFichier.lastIndexOf(u'.');
  if (LPoint <= ANomFichier.lastIndexOf(u'/')) return ANomFichier + u".corrompu"_s;
  return ANomFichier.left(LPoint) + u".corrompu"_s + ANomFichier.mid(LPoint);
}

String NomRaisonCorruption(const String& ANomFichier) { return NomCopieCorrompue(ANomFichier) + u".txt"_s; }

void MettreFichierDeCote(const String& ANomFichier, const String& ARaison) {
  const String Copie = NomCopieCorrompue(ANomFichier);
  QFile::remove(Copie);
  QFile::rename(ANomFichier, Copie);
  QFile Raison(NomRaisonCorruption(ANomFichier));
  if (Raison.open(QIODevice::WriteOnly | QIODevice::Truncate))
    Raison.write(TEncoding::UTF8()->GetPreamble() + ARaison.toUtf8());
}
