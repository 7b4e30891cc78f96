#include "noyau/traces/TraceSimple.h"

#include "support/DossierTemporaire.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Possession.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class TraceSimpleEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    THorlogeApplication::DefinirNow([] { return EncodeDateTime(2026, 3, 7, 9, 5, 4, 21); });
  }
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  QByteArray Contenu() const {
    QFile Fichier(Chemin(u"sous/dossier/maj.traces"_s));
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
};

TEST_F(TraceSimpleEssai, NiveauxEtLignesDeControle) {
  const TPossede Trace(new TTraceSimple(u"TracesMaJ"_s, Chemin(u"sous/dossier/maj.traces"_s), false, 3, true));
  Trace->Tracer(u"avant"_s, 1);
  TTraceSimple::Activer(u"TracesMaJ"_s, 1);
  Trace->Tracer(u"niveau 2"_s, 2);
  TTraceSimple::Tracer(u"TracesMaJ"_s, u"niveau 1"_s, 1);
  TTraceSimple::Activer(u"tracesmaj"_s, 3);
  TTraceSimple::Tracer(u"Inconnue"_s, u"perdu"_s, 0);
  Trace->Activer(3);
  Trace->Activer(3);
  Trace->FormatterEtTracer(u"%d étapes, mot_de_passe=%s"_s, {2, u"Clef"_s}, 3);
  Trace->TracerSi(u"faux"_s, false, 1);
  Trace->Desactiver();
  EXPECT_EQ(Contenu(), u"Trace activée (1).\r\nniveau 1\r\nTrace activée (3).\r\n2 étapes, mot_de_passe=********\r\n"
                       u"Trace désactivée.\r\n"_s.toUtf8());
}

TEST_F(TraceSimpleEssai, LigneDateeSansMarque) {
  const TPossede Trace(new TTraceSimple(u"Datee"_s, Chemin(u"sous/dossier/maj.traces"_s), true, 1, false));
  Trace->Activer(1);
  Trace->Tracer(u"début"_s, 1);
  Trace->Tracer(u"fin"_s, 1);
  EXPECT_EQ(Contenu(), u"07/03/2026 09:05:04:021 : début\r\n07/03/2026 09:05:04:021 : fin\r\n"_s.toUtf8());
}

TEST_F(TraceSimpleEssai, ListeParNom) {
  auto* Trace = new TTraceSimple(u"Liste"_s, Chemin(u"x.traces"_s), false, 1, false);
  EXPECT_EQ(TTraceSimple::Trouver(u"Liste"_s), Trace);
  Trace->Free();
  EXPECT_EQ(TTraceSimple::Trouver(u"Liste"_s), nullptr);
}

TEST_F(TraceSimpleEssai, FichierImpossiblePerdSilencieusement) {
  QFile(Chemin(u"bloque"_s)).open(QIODevice::WriteOnly);
  const TPossede Trace(new TTraceSimple(u"Bloquee"_s, Chemin(u"bloque/t.traces"_s), false, 1, true));
  EXPECT_NO_THROW(Trace->Activer(1));
  EXPECT_FALSE(QFile::exists(Chemin(u"bloque/t.traces"_s)));
}

}  // namespace
