/*
 * Checks the tracer through the strings its calls return, the stream it writes to and the file it
 * leaves on disk. The fixture freezes the application clock at a known instant before each test
 * and releases it afterwards, so a dated line can be compared character by character. The file
 * test works in a temporary folder and reads the bytes back once the tracers are destroyed.
 */
#include "noyau/traces/Trace.h"

#include "support/DossierTemporaire.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Possession.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// At namespace scope because the clock lambda captures nothing; it reads the value at each call.
TDateTime GMaintenant;

class TraceEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    GMaintenant = EncodeDateTime(2026, 3, 7, 9, 5, 4, 321);
    THorlogeApplication::DefinirNow([] { return GMaintenant; });
  }
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  static QByteArray Contenu(const QString& AChemin) {
    QFile Fichier(AChemin);
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
};

TEST_F(TraceEssai, SansFichierEnMemoire) {
  for (const QString& Nom : {QString(), u"/dossier/inexistant/trace.log"_s}) {
    // An empty name and a path whose folder does not exist both end in a memory stream; the
    // reference cast below throws if the stream is of another type.
    const TPossede Traceur(new TCustomTraceur(Nom));
    EXPECT_EQ(Traceur->TracerChaine(u"ligne"_s), u"ligne\r\n"_s);
    auto& Flux = dynamic_cast<TMemoryStream&>(Traceur->GetStream());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Flux.Memory()), Flux.GetSize()), "\xEF\xBB\xBFligne\r\n");
  }
}

TEST_F(TraceEssai, MarqueDOrdreSeulementEnTeteDeFichier) {
  const QString Nom = Chemin(u"trace.log"_s);
  {
    const TPossede Traceur(new TCustomTraceur(Nom));
    Traceur->TracerChaine(u"un"_s);
    Traceur->TracerChaine(u"deux"_s);
  }
  {
    // The first tracer is gone by now: the second appends to its file, and must not write the byte
    // order mark again.
    const TPossede Traceur(new TCustomTraceur(Nom));
    Traceur->TracerChaine(u"trois"_s);
  }
  EXPECT_EQ(Contenu(Nom), "\xEF\xBB\xBFun\r\ndeux\r\ntrois\r\n");
}

TEST_F(TraceEssai, NumeroDateEtIndentation) {
  const TPossede Traceur(new TCustomTraceur(QString()));
  Traceur->SetAvecNumerosDeLigne(true);
  Traceur->SetAvecDateEtHeure(true);
  for (int I = 1; I <= 6; ++I)
    Traceur->TracerChaine(u"ligne %d"_s, {I});
  // The number is padded to six characters, and the 321 milliseconds of the frozen clock are
  // dropped.
  EXPECT_EQ(Traceur->TracerChaine(u"septième"_s), u"[     7 ] 07/03/26 09:05:04 | septième\r\n"_s);

  Traceur->SetAvecNumerosDeLigne(false);
  Traceur->SetAvecDateEtHeure(false);
  Traceur->SetIndentation(2);
  // Two levels give four spaces, repeated on each line of a multi-line text.
  EXPECT_EQ(Traceur->TracerChaine(u"a\r\nb"_s), u"    a\r\n    b\r\n"_s);
  Traceur->SetTailleIndent(20);
  Traceur->SetIndentation(-3);
  // The requested 20 is capped at 8, and the level of -3 indents nothing in the line below.
  EXPECT_EQ(Traceur->GetTailleIndent(), 8);
  EXPECT_EQ(Traceur->TracerAttribut(u"Serveur"_s, u"smtp"_s), u"Serveur = smtp\r\n"_s);
}

TEST_F(TraceEssai, InactifOuVideNeCompteRien) {
  const TPossede Traceur(new TCustomTraceur(QString()));
  Traceur->SetAvecNumerosDeLigne(true);
  QStringList Notifiees;
  Traceur->SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& ALigne) { Notifiees << ALigne; });
  Traceur->SetActif(false);
  EXPECT_TRUE(Traceur->TracerChaine(u"perdu"_s).isEmpty());
  Traceur->SetActif(true);
  EXPECT_TRUE(Traceur->TracerChaine(QString()).isEmpty());
  EXPECT_TRUE(Traceur->TracerFinParagraphe(u"P"_s).isEmpty());
  Traceur->TracerDebutParagraphe(u"P"_s, u"Paragraphe"_s);
  EXPECT_EQ(Notifiees, QStringList{u"[     1 ] Paragraphe\r\n"_s});
}

TEST_F(TraceEssai, SecretsMasques) {
  const TPossede Traceur(new TCustomTraceur(QString()));
  EXPECT_EQ(Traceur->TracerAttribut(u"password"_s, u"Secret-123"_s), u"password = ********\r\n"_s);
  EXPECT_EQ(Traceur->TracerChaine(u"C: AUTH PLAIN %s"_s, {u"AHVzZXIAU2VjcmV0LTEyMw=="_s}),
            u"C: AUTH PLAIN ********\r\n"_s);
}

}  // namespace
