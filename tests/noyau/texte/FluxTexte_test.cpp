/*
 * Checks reading and writing whole texts through memory streams, files and embedded resources. On
 * reading, a byte order mark decides the encoding and the caller's encoding serves only when there
 * is none. On writing, the mark comes first and the former content is replaced. The counts
 * returned are in bytes, mark included.
 */
#include "noyau/texte/FluxTexte.h"

#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FluxTexte, LireSelonLaMarque) {
  struct Cas {
    TBytes Octets;
    String Texte;
  };
  const Cas Table[] = {
      {TBytes("\xEF\xBB\xBF", 3), String()},
      {TBytes("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", 8), u"été"_s},
      {TBytes("\xFF\xFE\xE9\0t\0", 6), u"ét"_s},
      {TBytes("\xFE\xFF\0\xE9\0t", 6), u"ét"_s},
      // Truncated UTF-16: the odd byte is dropped; a lone surrogate stays readable.
      {TBytes("\xFF\xFEt\0x", 5), u"t"_s},
      {TBytes("\xFF\xFE\x00\xD8", 4), String(QChar(0xD800))},
      // No mark: the default encoding from the first byte.
      {TBytes("\xE9t\xE9", 3), u"été"_s},
  };
  for (const Cas& C : Table) {
    TFluxMemoireTexte Flux(C.Octets);
    // The old value shows that reading replaces the text instead of appending, even when the
    // stream is empty.
    String Texte = u"ancien"_s;
    // The byte count covers the whole stream, so also the odd byte that decoding drops.
    EXPECT_EQ(Flux.LireContenu(Texte, TEncoding::ANSI()), C.Octets.size());
    EXPECT_EQ(Texte, C.Texte);
  }
  TFluxMemoireTexte Vide;
  String Texte = u"ancien"_s;
  EXPECT_EQ(Vide.LireContenu(Texte, TEncoding::UTF8()), 0);
  EXPECT_TRUE(Texte.isEmpty());
}

TEST(FluxTexte, EncodageTrouve) {
  TBytesStream Flux(TBytes("\xFE\xFF\0a", 4));
  String Texte;
  TEncoding* Encodage = nullptr;
  EXPECT_EQ(LireContenuTexteFluxEncodage(Flux, Texte, TEncoding::UTF8(), Encodage), 4);
  EXPECT_EQ(Encodage, TEncoding::BigEndianUnicode());
  EXPECT_EQ(Texte, u"a"_s);
}

TEST(FluxTexte, FichierTexteAllerRetour) {
  QTemporaryDir Dossier;
  const String Nom = Dossier.filePath(u"f.txt"_s);
  {
    TFichierTexte Fichier(Nom, fmCreate);
    // The text has 29 characters and its è takes two bytes: 30, after a mark of 3.
    EXPECT_EQ(Fichier.EcrireContenu(u"première version, plus longue"_s, TEncoding::UTF8()), 3 + 30);
    EXPECT_EQ(Fichier.EcrireContenu(u"été"_s, TEncoding::UTF8()), 3 + 5);
    // The second, shorter write must also truncate the file, or the tail of the first would
    // remain.
    EXPECT_EQ(Fichier.Flux().GetSize(), 8);
  }
  TFichierTexte Fichier(Nom, fmOpenReadWrite);
  String Texte;
  EXPECT_EQ(Fichier.LireContenu(Texte, TEncoding::ANSI()), 8);
  EXPECT_EQ(Texte, u"été"_s);
  // An empty text writes no mark either: the file ends up with 0 bytes.
  EXPECT_EQ(Fichier.EcrireContenu(String(), TEncoding::UTF8()), 0);
  EXPECT_EQ(Fichier.Flux().GetSize(), 0);
}

}  // namespace

TEST(FluxTexte, RessourceTexte) {
  TRessourceTexte Ressource(u"texte-essai.txt"_s);
  String Texte;
  // The text has 15 characters, four of them é, hence 19 bytes. Its mark prevails over the ANSI
  // default.
  EXPECT_EQ(Ressource.LireContenu(Texte, TEncoding::ANSI()), 3 + 19);
  EXPECT_EQ(Texte, u"résumé intégré\n"_s);
  EXPECT_THROW(TRessourceTexte(u"absente.txt"_s), EResNotFound);
}
