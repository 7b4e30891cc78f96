#include "courrier/mime/ObjetMime.h"

#include "courrier/mime/EncodageEnteteMime.h"
#include "noyau/texte/Chaine.h"

namespace {

constexpr qsizetype CLongueurLigneBase64 = 76;
const String CFinDeLigneMime = u"\r\n"_s;

// Cut after each ";" followed by a blank, the rest going on a line that begins with a tab; a "; " whose ";"
// follows a blank (from the third character on) is left.
void Plier(String ALigne, QStringList& ALignes) {
  for (;;) {
    qsizetype Position = -1;
    for (qsizetype Depart = 0; (Position = ALigne.indexOf(u"; ", Depart)) >= 0; Depart = Position + 2)
      if (Position < 2 || ALigne[Position - 1] != u' ') break;
    if (Position < 0) {
      ALignes << ALigne;
      return;
    }
    ALignes << ALigne.left(Position + 1);
    ALigne = u'\t' + ALigne.mid(Position + 2);
  }
}

// A line break or another control character in a value would end the header line and start another one
// of the caller's choosing: each becomes a blank. Tabs of folded lines stay.
String SansControles(String ALigne) {
  for (QChar& C : ALigne)
    if (C.unicode() < 32 && C != u'\t') C = u' ';
  return ALigne;
}

}  // namespace

TObjetMime::TObjetMime(const String& ATypeMedia, const String& ACodage) {
  FEntetes << u"Content-Type: "_s + ATypeMedia;
  if (!ACodage.isEmpty()) FEntetes << u"Content-Transfer-Encoding: "_s + ACodage;
}

void TObjetMime::AjouterEntete(const String& AEntete) { FEntetes << AEntete; }

TObjetMime* TObjetMime::AjouterSection(const String& ATypeMedia, const String& ACodage) {
  FSections.emplace_back(new TObjetMime(ATypeMedia, ACodage));
  return FSections.back().Get();
}

void TObjetMime::Vider() { FSections.clear(); }

String TObjetMime::EnChaine(const QStringList& AEntetesSup, bool AConteneur) const {
  if (FSections.size() == 1 && FReduireSiUneSeuleSection) return FSections.front()->EnChaine(AEntetesSup, AConteneur);
  QStringList Lignes;
  if (AConteneur) Lignes << u"MIME-Version: 1.0"_s;
  for (const String& Entete : FEntetes + AEntetesSup)
    Plier(SansControles(Entete), Lignes);
  String Texte;
  for (const String& Ligne : Lignes)
    Texte += TEncodageEnteteMime::EncoderEntete(Ligne, false) + CFinDeLigneMime;
  if (FSections.empty()) return Texte + CFinDeLigneMime + Rogner(FContenu) + CFinDeLigneMime;
  if (AConteneur) Texte += CFinDeLigneMime + u"This is a multi-part message in MIME format."_s + CFinDeLigneMime;
  for (const TPossede<TObjetMime>& Section : FSections)
    Texte += CFinDeLigneMime + u"--"_s + FSeparateur + CFinDeLigneMime + Section->EnChaine({}, false);
  return Texte + CFinDeLigneMime + u"--"_s + FSeparateur + u"--"_s + CFinDeLigneMime;
}

String TObjetMime::EncoderEnBase64(const TBytes& AOctets) {
  const TBytes Base64 = AOctets.toBase64();
  QStringList Lignes;
  for (qsizetype Debut = 0; Debut < Base64.size(); Debut += CLongueurLigneBase64)
    Lignes << QString::fromLatin1(Base64.mid(Debut, CLongueurLigneBase64));
  return Lignes.join(CFinDeLigneMime);
}
